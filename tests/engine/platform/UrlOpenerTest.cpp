/*
 * Checks which addresses count as well-formed https, and how an accepted one is handed to an
 * external program. The start tests put a small shell script in place of the real opener; it
 * records its arguments in a file, which the test reads back once the child has been collected.
 * Log output is captured as well, because refusals, failed starts and bad exit codes are reported
 * there. The order in these tests is Open, then Reap(true), then the checks, as the script runs in
 * a process of its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::UrlOpener;

TEST(PlatformUrlCheck, AcceptsOnlyWellFormedHttpsAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    // Most refused rows differ from an accepted one in a single detail. For ports, 8443 passes
    // while 0, 65536, an empty port and 80a do not. A percent sign needs two hex digits, so %20
    // passes and %zz and %4 fail.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.hidehunt", true},
        {"https://example.com", true},
        {"https://example.com/", true},
        {"HTTPS://Example.COM/path", true},
        {"https://sub-domain.example.co.uk:8443/a/b?c=d&e=f#frag", true},
        {"https://example.com/a%20b", true},
        {"https://localhost", true},
        {"http://example.com", false},
        {"ftp://example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"", false},
        {"example.com", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\x01", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/it's", false},
        {"https://example.com/`id`", false},
        {"https://example.com/<script>", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/a|b", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://example.com/\xC3\xA9", false},
        {"https://user@example.com", false},
        {"https://exa_mple.com", false},
        {"https://-example.com", false},
        {"https://example-.com", false},
        {"https://example..com", false},
        {"https://.example.com", false},
        {"https://example.com.", false},
        {"https://example.com:", false},
        {"https://example.com:0", false},
        {"https://example.com:65536", false},
        {"https://example.com:80a", false},
        {"https://[::1]/", false},
        {"https://example.com\n/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsWellFormedHttpsUrl(c.url), c.ok) << c.url;
    // The explicit length keeps the zero byte: 20 characters of address, the zero and an x make
    // 22. Built from the bare literal, the string would end at the zero and be a valid address.
    EXPECT_FALSE(UrlOpener::IsWellFormedHttpsUrl(std::string("https://example.com/\0x", 22)));
    // The characters are all allowed here; the total of 3020 is what gets it refused.
    EXPECT_FALSE(UrlOpener::IsWellFormedHttpsUrl("https://example.com/" + std::string(3000, 'a')));
    // DNS limits one label to 63 characters, so 64 is the first length that must fail.
    EXPECT_FALSE(UrlOpener::IsWellFormedHttpsUrl("https://" + std::string(64, 'a') + ".com"));
}

// A stand-in for xdg-open that writes each argument it got on a line of its own.
struct PlatformUrlOpener : ::testing::Test {
    std::filesystem::path dir;
    std::filesystem::path program;
    std::filesystem::path record;
    test_support::LogCapture log;

    void SetUp() override {
        char tmpl[] = "/tmp/hidehunt-url-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        record = dir / "args.txt";
        program = dir / "fake-open";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before it is made executable and run. Its exit code comes from FAKE_OPEN_EXIT,
        // or is 0 if that is unset.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
                               << "'; done\nexit ${FAKE_OPEN_EXIT:-0}\n";
        chmod(program.c_str(), 0755);
    }
    void TearDown() override {
        // The environment belongs to the whole test process, so a leftover exit code would leak
        // into later tests.
        unsetenv("FAKE_OPEN_EXIT");
        std::filesystem::remove_all(dir);
    }
    // Returns one entry per recorded argument. If the script never ran there is no file, the
    // stream fails to open and the result is empty.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool Logged(engine::LogLevel level, const std::string& part) const { return log.Has(level, part); }
};

TEST_F(PlatformUrlOpener, StartsTheProgramWithTheAddressAsOneArgumentAndNoShell) {
    UrlOpener opener(program.string());
    // A shell would run the command after ';' and expand $(...); started directly, it is just text.
    const std::string marker = (dir / "ran").string();
    // The text passes the address check yet is full of shell syntax. $IFS stands in for the space
    // that the check would refuse, so a shell really would run touch and create the marker.
    const std::string url = "https://example.com/a;touch$IFS" + marker + "&x=$(id)";
    ASSERT_TRUE(UrlOpener::IsWellFormedHttpsUrl(url));
    EXPECT_EQ(opener.Open(url), UrlOpener::Result::Started);
    // The script writes the record from its own process, so it has to be collected before the
    // record is read.
    opener.Reap(true);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{url}));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(PlatformUrlOpener, RefusesABadAddressWithoutStartingAnything) {
    UrlOpener opener(program.string());
    // Wrong in two ways, the http scheme and the escape byte; the byte is there for the log check
    // at the end.
    EXPECT_EQ(opener.Open("http://example.com/\x1b[31m"), UrlOpener::Result::Rejected);
    opener.Reap(true);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "not a well-formed https address"));
    // The escape byte is not echoed into the log.
    EXPECT_EQ(log.All().find('\x1b'), std::string::npos);
}

TEST_F(PlatformUrlOpener, AMissingProgramIsLoggedNotThrown) {
    UrlOpener opener((dir / "no-such-program").string());
    EXPECT_EQ(opener.Open("https://example.com"), UrlOpener::Result::Failed);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "could not start"));
    EXPECT_EQ(opener.running(), 0u);
}

TEST_F(PlatformUrlOpener, AProgramThatFailsIsReportedWhenCollected) {
    // Set before Open, because the child gets its environment when it is started. Starting still
    // succeeds; the 4 only becomes known when the child is collected.
    setenv("FAKE_OPEN_EXIT", "4", 1);
    UrlOpener opener(program.string());
    EXPECT_EQ(opener.Open("https://example.com"), UrlOpener::Result::Started);
    opener.Reap(true);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "exited with 4"));
}

}  // namespace
