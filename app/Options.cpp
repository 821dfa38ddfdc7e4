#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

}  // namespace

std::string UsageText() {
    return "usage: hidehunt [options]\n"
           "\n"
           "A casual hide-and-seek shooting game.\n"
           "\n"
           "options:\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window or sound device\n"
           "  --frames N           run N frames, then quit normally\n"
           "  --seed S             seed of the random generator (default 5489)\n"
           "  --data-dir DIR       keep the save in DIR instead of the user's data folder\n"
           "  --fixed-step SEC     length of a headless frame in seconds (default 1/60)\n"
           "  --verbose            print informational engine messages\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            long long n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames wants a whole number of frames, 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir wants a folder path";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--fixed-step") {
            const std::string* v = value("--fixed-step");
            if (!v) return std::nullopt;
            float s = 0.0f;
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s <= 0.0f || s > 1.0f) {
                error = "--fixed-step wants seconds between 0 and 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.fixedStep = s;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
