/*
 * Builds controllers from CSV text and keeps them in one process-wide registry. Get answers from
 * the registry first, then from the names known to be missing, and only then loads and parses a
 * file, so each name is normally read once. Parse works in two passes, states and transitions
 * first and events second, and a bad row costs only itself. Results are handed out as shared
 * pointers to const, so animators can go on using a controller that the registry has dropped or
 * replaced.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <map>
#include <set>

namespace Engine {
namespace {

// missing holds controller names whose file could not be loaded; missingStates holds
// "controller/state" keys that were already reported.
struct Registry {
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
    std::set<std::string, std::less<>> missing;
    std::set<std::string, std::less<>> missingStates;
};

Registry& R() {
    static Registry r;
    return r;
}

// Succeeds only if the whole text is a number: "0.5" passes, "0.5s" and an empty cell do not. On
// trailing text, out may already have been written.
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

// With duplicate names the first state wins. The pointer goes into the states vector, so it holds
// only while the controller lives and that vector is not changed.
const AnimatorStateDef* AnimatorController::Find(std::string_view state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view name, std::string_view csv,
                                                              std::string_view file) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    // Columns: kind,state,length,loop,next,param,method,arg; a row's kind says which it uses.
    const GameDataTable table = GameDataTable::Parse(csv, c->name, std::string(file));
    int lineNo = 0;
    // Captures lineNo by reference, so both loops must set it before they report a row.
    auto bad = [&](std::string_view why) {
        Log::Warning(std::string(file) + ":" + std::to_string(lineNo) + ": " + std::string(why), c->name);
    };
    auto cell = [&](int row, std::string_view field) { return table.GetOptionalString(row, field); };
    std::vector<int> eventRows;
    for (int row = 0; row < table.RowCount(); ++row) {
        lineNo = table.RowLine(row);
        const std::string& kind = cell(row, "kind");
        if (kind == "state") {
            AnimatorStateDef s;
            s.name = cell(row, "state");
            if (s.name.empty() || !ParseFloat(cell(row, "length"), s.length) || s.length < 0) {
                bad("bad state row");
                continue;
            }
            s.loop = cell(row, "loop") == "1";
            s.next = cell(row, "next");
            c->states.push_back(std::move(s));
        } else if (kind == "trigger" || kind == "bool") {
            // Any arg other than "0", an empty cell included, makes a bool transition wait for
            // true.
            AnimatorTransitionDef t{cell(row, "state"), cell(row, "next"), kind == "trigger", cell(row, "param"),
                                    cell(row, "arg") != "0"};
            if (t.from.empty() || t.to.empty() || t.param.empty()) {
                bad("bad transition row");
                continue;
            }
            c->transitions.push_back(std::move(t));
        } else if (kind == "event") {
            eventRows.push_back(row);
        } else if (!kind.empty()) {
            bad("unknown row kind \"" + kind + "\"");
        }
    }
    // Events attach to states, which may be declared after them.
    for (int row : eventRows) {
        lineNo = table.RowLine(row);
        AnimatorEventDef e;
        // The cast is valid because the object was created non-const above. All states have been
        // added by now, so the vector no longer moves and the pointer holds.
        auto* state = const_cast<AnimatorStateDef*>(c->Find(cell(row, "state")));
        // For an event the length column carries its time within the state.
        if (!state || !ParseFloat(cell(row, "length"), e.time) || cell(row, "method").empty()) {
            bad("bad event row");
            continue;
        }
        e.method = cell(row, "method");
        // An empty or non-integer arg leaves intArg unset, and the message is then sent without an
        // argument.
        if (int v = 0; ParseInt(cell(row, "arg"), v)) e.intArg = v;
        state->events.push_back(std::move(e));
    }
    // Such transitions are only reported, not removed; an animator finds no target for them and
    // tries the next one.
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
        // Later calls return nullptr without touching storage or logging again, until Register
        // supplies the name or ClearRegistry runs.
        r.missing.emplace(name);
        Log::Error("Animator controller not found: " + std::string(name));
        return nullptr;
    }
    auto c = Parse(name, *text, path);
    r.byName.emplace(std::string(name), c);
    return c;
}

bool AnimatorController::FirstMissingState(std::string_view controller, std::string_view state) {
    // insert reports true only for a new key, so the second report of "Bad/Missing" gives false.
    return R().missingStates.insert(std::string(controller) + "/" + std::string(state)).second;
}

void AnimatorController::ClearRegistry() { R() = Registry{}; }

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    auto& r = R();
    if (auto it = r.missing.find(controller->name); it != r.missing.end()) r.missing.erase(it);
    // std::move is only a cast here, so the name can still be read for the key. Animators that
    // already hold a replaced controller keep it.
    r.byName[controller->name] = std::move(controller);
}

}  // namespace Engine
