#pragma once

#include "tests/Control.h"
#include "tests/E2E.h"

#include <cstdlib>
#include <string>

// Steps of the end-to-end tests that play the first level: reach it past its
// start banner, read a label, keep a screenshot.
namespace e2e {

// Steps until the level's scene (the first level's by default) runs and its
// start banner is gone; the dump then.
inline nlohmann::json ReachLevelPastBanner(Control& game, const std::string& scene = "Lvl1") {
    nlohmann::json dump = nlohmann::json::object();
    for (int i = 0; i < 40 && dump.value("scene", "") != scene; ++i) {
        game.Send("step 15");
        dump = game.Dump();
    }
    game.Send("step 30");
    dump = game.Dump();
    if (const nlohmann::json* banner = FindObject(dump, "Banner"); banner && banner->value("active", false)) {
        game.Send("tap " + TapPoint(*banner));
        game.Send("step 60");
        dump = game.Dump();
    }
    return dump;
}

// The plain text of the first object of that name ("<none>" without one).
inline std::string TextOf(const nlohmann::json& dump, const char* name) {
    const nlohmann::json* object = FindObject(dump, name);
    return object && object->contains("text") ? (*object)["text"].get<std::string>() : std::string("<none>");
}

// A screenshot kept in $WICKER_BATTLE_PNG_DIR when set, else in `dir`.
inline void KeepShot(Control& game, const TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_BATTLE_PNG_DIR");
    game.Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name)));
}

}  // namespace e2e
