#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// 10,000 years of 365.2425 days: beyond that a move leaves the date range.
constexpr double kClockLimitSeconds = 10'000 * 365.2425 * 86'400;

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            r.error = "line " + std::to_string(lineNo) + ": " + why;
            r.commands.clear();
            return r;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (w.size() < 3 || w[0] != "at") return fail("expected 'at T COMMAND ...'");
        if (!Number(w[1], c.at) || c.at < 0) return fail("bad time '" + w[1] + "'");
        const std::string& cmd = w[2];
        auto point = [&]() {
            double x = 0, y = 0;
            if (w.size() != 5 || !Number(w[3], x) || !Number(w[4], y)) return false;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        };
        if (cmd == "tap" || cmd == "press" || cmd == "release") {
            c.kind = cmd == "tap" ? ScriptCommand::Kind::Tap
                                  : (cmd == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release);
            if (!point()) return fail(cmd + " wants X Y");
        } else if (cmd == "key") {
            if (w.size() != 4) return fail("key wants one NAME");
            c.kind = ScriptCommand::Kind::Key;
            c.key = w[3];
        } else if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
            if (w.size() != 3) return fail(cmd + " takes no arguments");
            c.kind = cmd == "background"
                         ? ScriptCommand::Kind::Background
                         : (cmd == "foreground" ? ScriptCommand::Kind::Foreground : ScriptCommand::Kind::Quit);
        } else if (cmd == "clock") {
            if (w.size() != 4 || (w[3][0] != '+' && w[3][0] != '-') || !Number(w[3], c.seconds))
                return fail("clock wants +SECONDS or -SECONDS");
            if (std::fabs(c.seconds) > kClockLimitSeconds) return fail("clock moves by at most 10000 years");
            c.kind = ScriptCommand::Kind::Clock;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        r.commands.push_back(c);
    }
    std::stable_sort(r.commands.begin(), r.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return r;
}
