/*
 * Turns command-line words into RunnerOptions in one pass from left to right. Flags with a value
 * fetch it through a local lambda that also advances the index, and numbers go through ParseNumber
 * and a range check. The first bad argument returns at once with a message, so callers must look
 * at error before using the options, which may be half filled. A repeated flag overwrites its
 * earlier value.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cmath>

namespace {

// The whole text must be a number that fits T: "2.5x" fails because reading stops before the end,
// and a leading '+' or space is refused by from_chars.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* RunnerUsage() {
    return "usage: wicker [--headless] [--fixed-dt S] [--seconds S | --frames N] [--data-dir DIR]\n"
           "              [--screenshot FILE.png] [--script FILE | --control] [--dump FILE.json] [--size WxH]\n"
           "              [--seed N] [--scene NAME]\n";
}

ParseResult ParseRunnerArgs(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            // A following word that starts with "--" counts as a missing value, so "--dump
            // --headless" is an error. A single dash passes, which lets "--frames -3" reach the
            // range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "wicker: " + flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--control") {
            // Implied here so that later code, such as the step command with its fixed dt, can
            // rely on it.
            o.control = o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--fixed-dt") {
            if (!value(v)) return r;
            float dt = 0;
            // Written as !(dt >= ...) because from_chars accepts "nan", for which every comparison
            // is false; infinity falls to the upper bound.
            if (!ParseNumber(v, dt) || !(dt >= 0.0001f) || dt > 1) {
                r.error = "wicker: --fixed-dt wants seconds between 0.0001 and 1, got '" + v + "'";
                return r;
            }
            o.fixedDt = dt;
        } else if (flag == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            // isfinite catches both "inf" and "nan", which would pass the test for negatives.
            if (!ParseNumber(v, s) || s < 0 || !std::isfinite(s)) {
                r.error = "wicker: --seconds wants a number of seconds, got '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (flag == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "wicker: --frames wants a whole number from 1, got '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) {
                r.error = "wicker: --data-dir wants a folder, got ''";
                return r;
            }
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (flag == "--script") {
            if (!value(o.script)) return r;
        } else if (flag == "--scene") {
            if (!value(o.scene)) return r;
            if (o.scene.empty()) {
                r.error = "wicker: --scene wants a scene name, got ''";
                return r;
            }
        } else if (flag == "--dump") {
            if (!value(o.dump)) return r;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            unsigned s = 0;
            // Reading into an unsigned type refuses "-1" instead of wrapping it.
            if (!ParseNumber(v, s)) {
                r.error = "wicker: --seed wants a whole number, got '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (flag == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first 'x': "270x480" gives 270 and 480, while "270x480x2" fails
            // because "480x2" is not wholly a number. Both sides must lie between 64 and 8192.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                r.error = "wicker: --size wants WIDTHxHEIGHT in pixels, got '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else {
            r.error = "wicker: unknown argument '" + flag + "'";
            return r;
        }
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (o.seconds && o.frames) r.error = "wicker: give --seconds or --frames, not both";
    if (o.control && !o.script.empty()) r.error = "wicker: give --script or --control, not both";
    return r;
}
