#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <map>
#include <set>

namespace Engine {
namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
    std::set<std::string, std::less<>> missing;
};

Registry& R() {
    static Registry r;
    return r;
}

std::vector<std::string> SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    for (auto& s : cells) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
    }
    return cells;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

}  // namespace

const AnimatorStateDef* AnimatorController::Find(std::string_view state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view name, std::string_view csv,
                                                              std::string_view file) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    std::vector<std::pair<int, std::vector<std::string>>> events;
    int lineNo = 0;
    size_t pos = 0;
    auto bad = [&](std::string_view why) {
        Log::Warning(std::string(file) + ":" + std::to_string(lineNo) + ": " + std::string(why), c->name);
    };
    while (pos <= csv.size()) {
        size_t nl = csv.find('\n', pos);
        std::string_view line = csv.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? csv.size() + 1 : nl + 1;
        ++lineNo;
        if (lineNo == 1) continue;  // field names
        auto cells = SplitCsvLine(line);
        if (cells.size() == 1 && cells[0].empty()) continue;
        cells.resize(8);
        const std::string& kind = cells[0];
        if (kind == "state") {
            AnimatorStateDef s;
            s.name = cells[1];
            if (s.name.empty() || !ParseFloat(cells[2], s.length) || s.length < 0) {
                bad("bad state row");
                continue;
            }
            s.loop = cells[3] == "1";
            s.next = cells[4];
            c->states.push_back(std::move(s));
        } else if (kind == "trigger" || kind == "bool") {
            AnimatorTransitionDef t{cells[1], cells[4], kind == "trigger", cells[5], cells[7] != "0"};
            if (t.from.empty() || t.to.empty() || t.param.empty()) {
                bad("bad transition row");
                continue;
            }
            c->transitions.push_back(std::move(t));
        } else if (kind == "event") {
            events.emplace_back(lineNo, std::move(cells));
        } else {
            bad("unknown row kind \"" + kind + "\"");
        }
    }
    for (auto& [line, cells] : events) {
        lineNo = line;
        AnimatorEventDef e;
        auto* state = const_cast<AnimatorStateDef*>(c->Find(cells[1]));
        if (!state || !ParseFloat(cells[2], e.time) || cells[6].empty()) {
            bad("bad event row");
            continue;
        }
        e.method = cells[6];
        if (int v = 0; ParseInt(cells[7], v)) e.intArg = v;
        state->events.push_back(std::move(e));
    }
    for (auto& t : c->transitions)
        if ((t.from != "*" && !c->Find(t.from)) || !c->Find(t.to)) {
            Log::Warning(std::string(file) + ": transition to or from an unknown state", c->name);
        }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& r = R();
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    if (r.missing.contains(name)) return nullptr;
    const std::string path = "animators/" + std::string(name) + ".csv";
    auto text = Resources::LoadText(path);
    if (!text) {
        r.missing.emplace(name);
        Log::Error("Animator controller not found: " + std::string(name));
        return nullptr;
    }
    auto c = Parse(name, *text, path);
    r.byName.emplace(std::string(name), c);
    return c;
}

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    auto& r = R();
    if (auto it = r.missing.find(controller->name); it != r.missing.end()) r.missing.erase(it);
    r.byName[controller->name] = std::move(controller);
}

}  // namespace Engine
