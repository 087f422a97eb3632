#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {

class GameObject;
class Image;
class Runtime;
class TextLabel;
class WorldCanvas;

// One figure of the test world: hit points shown on its health bar; a tap on
// it (or its bar) costs one point.
class TestWorldUnit : public Component {
public:
    int hp = 10;
    int maxHp = 10;
    Ref<Image> fill;
    Ref<TextLabel> label;

    void Hit();
    void Refresh();
};

// A small field of the world layer for screenshots, end-to-end runs and
// benchmarks: grass and road tile maps, a dozen figures and buildings (one
// mirrored), each with a world-space health bar, a few props, and a main
// camera with a drag camera. Taps on a figure go to its TestWorldUnit. New
// kinds of figure are added in Build with AddHealthBar over them.
class TestWorld {
public:
    static constexpr const char* kScene = "TestWorld";

    static void Register(Runtime& runtime);
    // Builds the field in the active scene.
    static void Build();
    // A bar `width` world units wide, its centre `height` above the object's
    // position, driven by a TestWorldUnit added to the object.
    static TestWorldUnit* AddHealthBar(GameObject& object, float height, int hp, int maxHp, bool ally = false);
};

}  // namespace Engine
