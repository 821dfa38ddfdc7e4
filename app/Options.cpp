/*
 * Turns the command line into one Options value and holds the help text that describes the same
 * flags. ParseOptions walks the arguments once from left to right, sends numeric values through
 * ParseNumber, and checks each range before storing the result. The first bad argument ends the
 * walk with an empty optional and a message in `error`, so the caller never sees half-filled
 * options. Conflicts between flags are checked after the walk, when the order they were typed in
 * no longer matters.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars skips no leading spaces,
// takes no plus sign and ignores the locale, so "0.5" reads the same everywhere. Callers check
// their own ranges.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Both halves are needed: the error code catches empty text and overflow, while the pointer
    // catches trailing characters. For "12abc" the parse itself succeeds with 12, but ptr stops at
    // 'a', so the result is false even though `out` has been written.
    return ec == std::errc() && ptr == last;
}

}  // namespace

// The defaults and exit codes here are plain text, not taken from the code. A change to the
// defaults in Options, or to the codes main and ValidateContent return, has to be repeated here.
std::string UsageText() {
    return "usage: hidehunt [options]\n"
           "\n"
           "A casual hide-and-seek shooting game.\n"
           "\n"
           "options:\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window or sound device\n"
           "  --frames N           run N frames, then quit normally\n"
           "  --autoplay N         a bot plays N levels headless from the current save through\n"
           "                       the game's own controls, prints one line per level and a\n"
           "                       summary line, then quits (hunt, hide and bonus levels)\n"
           "  --seed S             seed of the random generator (default 5489)\n"
           "  --data-dir DIR       keep the save in DIR instead of the user's data folder\n"
           "  --fixed-step SEC     length of a frame in seconds (headless default 1/60; in a window\n"
           "                       it replaces the real frame time, for repeatable screenshots)\n"
           "  --verbose            print informational engine messages\n"
           "  --stats              after a headless or autoplay run, print the frames run and\n"
           "                       the game time they make on stderr (for the benchmarks)\n"
           "  --window WxH         window size in pixels (default 540x960); F11 toggles full screen\n"
           "  --render-scale S     draw at S times the window's resolution, 0.5 to 1 (default 1)\n"
           "  --screenshot FILE    write the last frame drawn to FILE as PNG (windowed; see --frames)\n"
           "  --offline            behave as if there were no internet connection\n"
           "  --mute               play no sound in the window (no sound device is opened)\n"
           "  --ads-fill RATE      chance from 0 to 1 that an ad request fills (local ad service)\n"
           "  --ads-off            the remote configuration switches ads off\n"
           "  --skip-waits         start fast: pass the logo page at once and load the first\n"
           "                       level without waiting for the opening ad\n"
           "  --content-dir DIR    read the game's content from DIR instead of the one found\n"
           "                       next to the program\n"
           "  --validate-content   check every content file, list each problem and exit\n"
           "                       (0: all sound, 1: problems found)\n"
           "  --sample             show the engine's sample scene instead of the game\n"
           "  --sample-night       the sample at night, seen through the night-vision tint\n"
           "  --sample-no-outline  the sample without its outline highlight\n"
           "  --sample-no-ui       the sample without its canvas\n"
           "\n"
           "The save lives in the data folder ($XDG_DATA_HOME/hidehunt, by default\n"
           "~/.local/share/hidehunt). Each run also writes its messages to hidehunt.log\n"
           "there; the last three runs' logs are kept as hidehunt.log.1 to .3. Only one run\n"
           "at a time may use a data folder: a second one exits with code 3.\n";
}

// A repeated flag overwrites its earlier value, so the last one wins. On success `error` is left
// as the caller passed it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own `i`, so the loop does not read the value again as a flag. The
        // next argument is taken whatever it looks like, which is how "--frames -5" reaches the
        // range check. The pointer refers into `args`, and null means `error` is already filled.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Parsing goes on after this, so "--help --bogus" still ends in an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--autoplay") {
            const std::string* v = value("--autoplay");
            int n = 0;
            if (!v) return std::nullopt;
            // The null test above must come first, since this line dereferences `v`.
            if (!ParseNumber(*v, n) || n < 1) {
                error = "--autoplay wants a whole number of levels, 1 or more, not '" + *v + "'";
                return std::nullopt;
            }
            o.autoplay = n;
            // The bot run implies headless, which matters for the order of the screenshot checks
            // at the end.
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            long long n = 0;
            if (!v) return std::nullopt;
            // Zero is accepted and differs from leaving the flag out, which keeps `frames` empty.
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames wants a whole number of frames, 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Parses straight into the field, because a failure throws the whole of `o` away. With
            // an unsigned target from_chars refuses a minus sign, so "-1" fails instead of
            // wrapping round.
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty dataDir means the default folder, so an empty value would quietly open the
            // user's usual save.
            if (v->empty()) {
                error = "--data-dir wants a folder path";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--fixed-step") {
            const std::string* v = value("--fixed-step");
            if (!v) return std::nullopt;
            float s = 0.0f;
            // from_chars accepts "nan" and "inf", and NaN passes every comparison here, hence
            // isfinite. Zero must stay out because RunAutoplay divides by the step.
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s <= 0.0f || s > 1.0f) {
                error = "--fixed-step wants seconds between 0 and 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.fixedStep = s;
            // The field already holds 1/60 by default, so only this flag tells a windowed run that
            // a step was asked for.
            o.fixedStepGiven = true;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            const std::size_t x = v->find('x');
            int w = 0, h = 0;
            // For "540x960" x is 3, giving "540" and "960". The npos test must come first: without
            // an 'x', x + 1 wraps to 0 and "540" would pass as 540 by 540. "540x" fails on its
            // empty second half, and "1x2x3" fails on "2x3".
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window wants WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" + *v + "'";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--render-scale") {
            const std::string* v = value("--render-scale");
            if (!v) return std::nullopt;
            float s = 0.0f;
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0.5f || s > 1.0f) {
                error = "--render-scale wants a number from 0.5 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.renderScale = s;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            // An empty name is how the rest of the program knows that no screenshot is wanted.
            if (v->empty()) {
                error = "--screenshot wants a file name";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--content-dir") {
            const std::string* v = value("--content-dir");
            if (!v) return std::nullopt;
            // FindContentDir treats an empty path as a request to search the usual places.
            if (v->empty()) {
                error = "--content-dir wants a folder path";
                return std::nullopt;
            }
            o.contentDir = *v;
        } else if (a == "--validate-content") {
            o.validateContent = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--ads-off") {
            o.adsOff = true;
        } else if (a == "--skip-waits") {
            o.skipWaits = true;
        } else if (a == "--ads-fill") {
            const std::string* v = value("--ads-fill");
            if (!v) return std::nullopt;
            double rate = 0.0;
            // Both ends are allowed; a rate of 0 is still a given value, unlike an empty adsFill.
            if (!ParseNumber(*v, rate) || !std::isfinite(rate) || rate < 0.0 || rate > 1.0) {
                error = "--ads-fill wants a chance from 0 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.adsFill = rate;
        } else if (a == "--sample") {
            o.sample = true;
        } else if (a == "--sample-night") {
            // Each variant also turns the sample on, so it works without --sample, and variants
            // can be combined.
            o.sample = o.sampleNight = true;
        } else if (a == "--sample-no-outline") {
            o.sample = o.sampleNoOutline = true;
        } else if (a == "--sample-no-ui") {
            o.sample = o.sampleNoUi = true;
        } else {
            // Arguments without dashes land here too, as there are no positional ones.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tests whether a level count was given, not its value. The sample variants are caught as
    // well, since they set `sample`.
    if (o.autoplay && o.sample) {
        error = "--autoplay plays the game; leave out --sample";
        return std::nullopt;
    }
    // Must stay ahead of the headless check: --autoplay sets `headless`, so the other message
    // would tell the user to leave out a flag they may never have typed.
    if (o.autoplay && !o.screenshot.empty()) {
        error = "--screenshot needs the window; --autoplay runs without one";
        return std::nullopt;
    }
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs the window; leave out --headless";
        return std::nullopt;
    }
    return o;
}
