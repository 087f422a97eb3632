/*
 * Parses the runner's commands from script text or from single control lines. Both entry points
 * split a line with Words and share ParseCommand, which fills a ScriptCommand and returns an error
 * text, empty on success. ParseScript first takes "at T" off the front, stops at the first bad
 * line and sorts what it read; ParseControlLine starts at the first word and allows the extra
 * control forms.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Accepts a finite number that fills the whole word, exponents included.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    // from_chars does not take a leading plus, which clock moves such as +3600 use.
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// 10,000 years of 365.2425 days: beyond that a move leaves the date range.
constexpr double kClockLimitSeconds = 10'000 * 365.2425 * 86'400;

std::vector<std::string> Words(std::string raw) {
    // A '#' cuts the line wherever it stands, even inside a word. With splitting on white space,
    // this means a file or key name can hold neither.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    return w;
}

// Reads the command that starts at w[first] into c; the error text, or "".
std::string ParseCommand(const std::vector<std::string>& w, size_t first, bool control, ScriptCommand& c) {
    // Callers guarantee that w[first] exists: ParseScript demands three words and starts at 2,
    // ParseControlLine leaves on an empty list. On an error c may be partly filled and is dropped
    // by both.
    const std::string& cmd = w[first];
    // Words after the command: "at 1 tap 5 6" has 5 words and starts at 2, so 5 - 2 - 1 = 2.
    const size_t args = w.size() - first - 1;
    // A window pixel: finite as a float too, so 3e62 is as bad as inf.
    auto coordinate = [&](size_t i, double& out) {
        // The range is tested on the double, before point() narrows it to float.
        return Number(w[first + i], out) && std::fabs(out) <= std::numeric_limits<float>::max();
    };
    auto point = [&]() {
        double x = 0, y = 0;
        if (args != 2 || !coordinate(1, x) || !coordinate(2, y)) return false;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return true;
    };
    using K = ScriptCommand::Kind;
    if (cmd == "tap" || cmd == "press" || cmd == "release") {
        c.kind = cmd == "tap" ? K::Tap : (cmd == "press" ? K::Press : K::Release);
        if (!point()) return cmd + " wants X Y";
    } else if (cmd == "key") {
        if (args != 1) return "key wants one NAME";
        c.kind = K::Key;
        c.key = w[first + 1];
    } else if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
        if (args != 0) return cmd + " takes no arguments";
        c.kind = cmd == "background" ? K::Background : (cmd == "foreground" ? K::Foreground : K::Quit);
    } else if (cmd == "clock") {
        const std::string* s = args == 1 ? &w[first + 1] : nullptr;
        // The sign is required, so a move cannot be mistaken for an absolute time: "30" is
        // refused, "+30" is not.
        if (!s || ((*s)[0] != '+' && (*s)[0] != '-') || !Number(*s, c.seconds))
            return "clock wants +SECONDS or -SECONDS";
        // The limit is 315,569,520,000 seconds in either direction, so +3.2e11 is just too far.
        if (std::fabs(c.seconds) > kClockLimitSeconds) return "clock moves by at most 10000 years";
        c.kind = K::Clock;
    } else if (cmd == "dump" || cmd == "screenshot") {
        c.kind = cmd == "dump" ? K::Dump : K::Screenshot;
        const bool fileOptional = control && c.kind == K::Dump;
        if (args > 1 || (args == 0 && !fileOptional))
            return cmd + (fileOptional ? " takes at most one FILE" : " wants one FILE");
        // A control dump without a file keeps the path empty, which RunControl reads as a request
        // to answer on stdout.
        if (args == 1) c.path = w[first + 1];
    } else if (cmd == "step" && control) {
        double n = 0;
        // Read as a double, so "3e1" means 30 while "1.5" fails the floor test. The bounds come
        // before the cast, which therefore fits a long.
        if (args != 1 || !Number(w[first + 1], n) || n < 1 || n > 1e7 || n != std::floor(n))
            return "step wants a whole number of frames";
        c.kind = K::Step;
        c.frames = static_cast<long>(n);
    } else {
        return "unknown command '" + cmd + "'";
    }
    return {};
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse r;
    // A byte-order mark some editors put first is not part of the first line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so errors name the line an editor shows.
        ++lineNo;
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            r.error = "line " + std::to_string(lineNo) + ": " + why;
            // All or nothing: one bad line empties the list, so half a script is not run.
            r.commands.clear();
            return r;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (w.size() < 3 || w[0] != "at") return fail("expected 'at T COMMAND ...'");
        if (!Number(w[1], c.at) || c.at < 0) return fail("bad time '" + w[1] + "'");
        if (std::string why = ParseCommand(w, 2, false, c); !why.empty()) return fail(why);
        r.commands.push_back(c);
    }
    // RunScript walks the list only forwards and needs it in time order. The stable sort keeps
    // commands with equal times in the order they were written.
    std::stable_sort(r.commands.begin(), r.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return r;
}

ControlParse ParseControlLine(const std::string& line) {
    ControlParse r;
    std::vector<std::string> w = Words(line);
    if (w.empty()) return r;
    ScriptCommand c;
    // The command is set only when there is no error; a blank line leaves both empty, which
    // callers must tell apart from a failure.
    r.error = ParseCommand(w, 0, true, c);
    if (r.error.empty()) r.command = c;
    return r;
}
