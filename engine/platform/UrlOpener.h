#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens https addresses in the user's browser by starting `xdg-open` directly
// (an argument vector, never a shell), after checking the address.
class UrlOpener {
public:
    enum class Result { Started, Rejected, Failed };

    // `program` is looked up on PATH; tests pass a stand-in.
    explicit UrlOpener(std::string program = "xdg-open");
    ~UrlOpener();

    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Scheme https, a host of letters, digits, dots and hyphens (optionally a port),
    // and nothing a shell or a browser would read specially: no spaces, control
    // characters, quotes, angle brackets, backslashes or stray percent signs.
    static bool IsWellFormedHttpsUrl(std::string_view url);

    // Problems are logged; nothing throws.
    Result Open(const std::string& url);

    // Collects finished launches (logging those that failed); `wait` blocks for all.
    void Reap(bool wait);
    std::size_t running() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
