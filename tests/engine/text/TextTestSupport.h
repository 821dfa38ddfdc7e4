#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/FixedClock.h"

namespace engine {

// Readable date-times in test failures.
inline void PrintTo(const DateTime& t, std::ostream* os) {
    static const char* const kKinds[] = {"unknown", "utc", "local"};
    *os << DateTimeFormat::RoundTrip(t.WithKind(DateTimeKind::Unknown), FixedClock()) << " ("
        << kKinds[static_cast<int>(t.kind())] << ")";
}

namespace text_test {

// Sets TZ for one test and puts the old value back afterwards.
class TzGuard {
public:
    explicit TzGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TzGuard() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace text_test
}  // namespace engine
