/*
 * Checks an address against a strict https form and, if it passes, starts the configured program
 * as a separate process with the address as its single argument. Open collects launches that have
 * already ended, validates, spawns, and records the process id in children_. Reap takes ids off
 * that list and logs the launches that ended badly. A failure can therefore surface twice over: at
 * once, as the result of Open, or later, as a warning from Reap.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool ValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing dot is still examined: for "a." start becomes 2, equal to
    // the size, and the empty label found there is rejected.
    while (start <= host.size()) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label =
            host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsHostChar(c) || c == '.') return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

bool ValidPort(std::string_view port) {
    // Five digits at most keeps value at or below 99999, so the sum cannot overflow before the
    // range check.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Characters that are never needed unescaped and that shells, terminals or
// browsers may treat specially.
bool ForbiddenInRest(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return true;  // controls, space, DEL and non-ASCII bytes
    switch (c) {
        case '"':
        case '\'':
        case '`':
        case '<':
        case '>':
        case '\\':
        case '{':
        case '}':
        case '|':
        case '^':
            return true;
        default:
            return false;
    }
}

// For log lines: the address with anything unprintable masked.
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7f) ? '?' : c;
    }
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

// Does not wait, so a launched program that is still running cannot hold up destruction; its id is
// simply dropped.
UrlOpener::~UrlOpener() { Reap(false); }

bool UrlOpener::IsWellFormedHttpsUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;

    const std::string_view rest = url.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    const std::size_t colon = authority.find(':');
    // With no colon, substr takes the whole authority. User names and bracketed IPv6 addresses
    // fail here or in the port check, since '@' and '[' are not host characters or digits.
    if (!ValidHost(authority.substr(0, colon))) return false;
    if (colon != std::string_view::npos && !ValidPort(authority.substr(colon + 1))) return false;

    if (end == std::string_view::npos) return true;
    const std::string_view tail = rest.substr(end);
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const auto c = static_cast<unsigned char>(tail[i]);
        if (ForbiddenInRest(c)) return false;
        // Both hex digits must lie inside the tail: in "/%4" the percent sign is at 1 and 1 + 2
        // reaches the size 3, so it is refused, while "/%41" passes.
        if (c == '%' && (i + 2 >= tail.size() || !IsHex(tail[i + 1]) || !IsHex(tail[i + 2]))) return false;
    }
    return true;
}

UrlOpener::Result UrlOpener::Open(const std::string& url) {
    Reap(false);
    if (!IsWellFormedHttpsUrl(url)) {
        Log::Warning("not opening '" + Printable(url) + "': it is not a well-formed https address");
        return Result::Rejected;
    }
    // The argument vector needs writable char pointers, hence the local copies; they must outlive
    // the spawn call.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        Log::Error("could not start " + program_ + " to open " + Printable(url) + ": " + std::strerror(rc));
        return Result::Failed;
    }
    // The id must be kept until waitpid has collected it, or the ended process would remain as a
    // zombie.
    children_.push_back(pid);
    return Result::Started;
}

void UrlOpener::Reap(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t r = 0;
        do {
            r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // Zero comes only with WNOHANG and means the process is still running, so it stays on the
        // list.
        if (r == 0) {
            ++it;
            continue;
        }
        if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const std::string how = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                                      : std::string("was stopped by a signal");
            Log::Warning(program_ + " could not open the address (" + how + ")");
        }
        // Reached for a collected process and also when waitpid fails, so an id that can no longer
        // be waited for does not stay on the list.
        it = children_.erase(it);
    }
}

}  // namespace engine
