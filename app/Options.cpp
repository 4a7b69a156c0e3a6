/*
 * Turns the argument list into an Options record in one pass from left to right. The first bad
 * argument ends the parse with a message; a repeated option simply overwrites its earlier value.
 * Rules that span several options are checked after the loop, when their order no longer matters.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
// Accepts the text only if strtoll consumes all of it and the result lies in lo..hi, both
// included. "12x" stops at the x and fails; on failure `out` keeps its value.
bool ParseInteger(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale error would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

const char* Usage() {
    return "usage: propbox [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--frames N]\n"
           "               [--offline] [--deny-camera] [--no-ads] [--from-notification] [--verbose]\n"
           "               [--fps] [--stats] [--renderer software|gpu] [--audio-out FILE.wav]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and advances the loop's own `i`, so the value is not read again
        // as an option. A following "--" word counts as a missing value: `--script --fps` fails
        // here, while `--seed -5` passes and is refused by the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--deny-camera") o.denyCamera = true;
        else if (a == "--no-ads") o.noAds = true;
        else if (a == "--from-notification") o.fromNotification = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--fps") o.fps = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // The upper limit fits even a 32-bit long, so the cast below loses nothing.
            if (!ParseInteger(v, 0, 1000000000LL, n)) {
                error = "option --frames expects a whole number from 0 to 1000000000, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = long(n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInteger(v, 0, (1LL << 62), n)) {
                error = "option --seed expects a non-negative whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = uint64_t(n);
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v != "software" && v != "gpu") {
                error = "option --renderer expects 'software' or 'gpu', not '" + v + "'";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--audio-out") {
            if (!value(v)) return std::nullopt;
            // The length test requires a character before the extension and keeps `size() - 4`
            // from wrapping around: "a.wav" has 5 and passes, ".wav" has 4 and fails. The
            // comparison is case-sensitive.
            if (v.size() < 5 || v.compare(v.size() - 4, 4, ".wav") != 0) {
                error = "option --audio-out expects a file name ending in .wav, not '" + v + "'";
                return std::nullopt;
            }
            o.audioOut = v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // `!o.frames` asks whether the option was given, not whether it is zero, so `--headless
    // --frames 0` is accepted.
    if (o.headless && !o.frames && o.script.empty()) {
        error = "option --headless needs --frames N or --script FILE (a headless run must end by itself)";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
