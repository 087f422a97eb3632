#pragma once

#include <string>

namespace Engine {
class Runtime;
}

// What a player could observe, as JSON: the active scene's name, the frame,
// the time scale and the object tree (active scene, then objects kept across
// loads) with each object's name, active flag, tag, component type names,
// shown text and on-screen rect in window pixels; objects drawn in the world
// also give their world point. indent < 0 writes one line.
std::string DumpObservable(Engine::Runtime& runtime, int indent = 1);
