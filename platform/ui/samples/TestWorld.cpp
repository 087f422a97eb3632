/*
 * Builds a sample battlefield from fixed tables: tiled ground, props, sprite figures and animated
 * armatures, with a health bar over each figure. Register ties Build to the scene name, and Build
 * makes the objects in code. While the scene's input component is enabled, a tap on the world
 * looks up the drawable under the release point, finds the TestWorldUnit on it or above it and
 * takes one hit point. The unit then updates its own bar and label.
 */
#include "platform/ui/samples/TestWorld.h"

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/DragCamera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WorldCanvas.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

// The field: 9 x 14 cells of 0.75 units from (-3.375, -5.25), a road up the
// middle column crossed by one along row 9.
constexpr float kCell = 0.75f;
// Half of 9 * 0.75 = 6.75 and of 14 * 0.75 = 10.5, so the field is centred on the world origin.
constexpr Vector2 kOrigin{-3.375f, -5.25f};
// Column 4 of 0 to 8 is the middle one, its centre at x = -3.375 + 4.5 * 0.75 = 0.
constexpr int kColumns = 9, kRows = 14, kRoadColumn = 4, kRoadRow = 9;
// Health bars: 100 x 20 canvas units, 0.008 world units each.
constexpr Vector2 kBarSize{100, 20};
// Makes a bar 0.8 world units wide and 0.16 high.
constexpr float kBarScale = 0.008f;

// The table below fills these by position, so a new or moved field means changing every row. The
// point is the figure's centre and the size is in world units.
struct Figure {
    const char* name;
    const char* sprite;
    Vector2 at;
    Vector2 size;
    int hp, maxHp;
    bool mirrored, ally;
};

const Figure kFigures[] = {
    {"Boss", "boss", {0, 3.75f}, {1.4f, 1.4f}, 40, 40, false, false},
    {"Hut West", "hut", {-2, 3.2f}, {1.1f, 1.1f}, 12, 20, false, false},
    {"Tower East", "tower", {2, 3.4f}, {0.9f, 1.25f}, 20, 20, false, false},
    {"Hut South", "hut", {2.1f, -1}, {1.1f, 1.1f}, 5, 20, false, false},
    {"Goblin North", "goblin", {0.9f, 2.75f}, {0.7f, 0.7f}, 6, 6, false, false},
    {"Orc", "orc", {-1.6f, 0.9f}, {0.9f, 0.9f}, 11, 15, false, false},
    {"Skeleton", "skeleton", {1.7f, 1}, {0.75f, 0.75f}, 3, 8, false, false},
    {"Goblin", "goblin", {0.7f, 0.4f}, {0.7f, 0.7f}, 4, 6, false, false},
    {"Mage", "mage", {-1.8f, -1.5f}, {0.8f, 0.8f}, 9, 10, false, true},
    {"Knight Front", "knight", {0.4f, -1.6f}, {0.8f, 0.8f}, 10, 10, false, true},
    {"Knight", "knight", {-0.9f, -3.2f}, {0.8f, 0.8f}, 7, 10, false, true},
    {"Archer", "archer", {1, -3.4f}, {0.8f, 0.8f}, 8, 10, true, true},
};

struct Prop {
    const char* sprite;
    Vector2 at;
    float size;
};

// Skeletal figures, caught mid-animation by any frame after the first.
struct Armature {
    // Name of the scene object; the next field is the armature's name inside its data set.
    const char* object;
    const char* name;
    const char* dataSet;
    const char* animation;
    Vector2 at;
    float scale;
    int hp, maxHp;
    bool mirrored, ally;
};

const Armature kArmatures[] = {
    {"Hero Swinging", "Hero_3H_4B_2S", "Adventurer", "attack", {-2.3f, -3.25f}, 0.7f, 6, 10, false, true},
    {"Hero Running", "Hero_5H_6B_5S", "Adventurer", "run", {2.33f, 1.55f}, 0.7f, 10, 10, true, true},
    {"Orc Figure", "Orc", "Monsters", "idle", {2.15f, -2.9f}, 0.7f, 9, 15, true, false},
};

const Prop kProps[] = {
    {"tree", {-2.1f, -4.4f}, 0.9f}, {"tree", {2.1f, -4.45f}, 0.8f},  {"tree", {-2.2f, 4.5f}, 0.9f},
    {"rock", {2.25f, 0.1f}, 0.5f},  {"rock", {-2.3f, -0.4f}, 0.45f},
};

// Lower figures are drawn in front, as the game's sprite sorting does.
int DepthOrder(float y) { return -static_cast<int>(y * 100.f); }

SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Vector2 at, Vector2 size,
                          const std::string& layer) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    sr->SetSortingLayerName(layer);
    // The boss at y = 3.75 gets -375 and the mage at y = -1.5 gets 150, so the mage is drawn in
    // front. Steps finer than 0.01 units are cut off.
    sr->sortingOrder = DepthOrder(at.y);
    return sr;
}

void BuildGround() {
    GameObject* grassObject = GameObject::Create("Grass");
    grassObject->transform().SetPosition(kOrigin);
    auto* grass = grassObject->AddComponent<Tilemap>();
    grass->cellSize = {kCell, kCell};
    grass->SetSortingLayerName("Ground");
    GameObject* roadObject = GameObject::Create("Road");
    roadObject->transform().SetPosition(kOrigin);
    auto* road = roadObject->AddComponent<Tilemap>();
    road->cellSize = {kCell, kCell};
    road->SetSortingLayerName("Road");
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            // Neighbouring cells alternate: (0, 0) is light, (1, 0) dark, (1, 1) light again.
            grass->SetTile({x, y, 0}, (x + y) % 2 ? "grass_dark" : "grass_light");
            // The crossing comes first because cell (4, 9) also meets both conditions below. Cells
            // off the road get no road tile.
            if (x == kRoadColumn && y == kRoadRow)
                road->SetTile({x, y, 0}, "road_cross");
            else if (x == kRoadColumn)
                road->SetTile({x, y, 0}, "road_vertical");
            else if (y == kRoadRow)
                road->SetTile({x, y, 0}, "road_horizontal");
        }
}

// Hands world taps to the figure under them while the scene lives.
class TestWorldInput : public Component {
public:
    void OnEnable() override {
        // Only the release point picks the figure; the press point is ignored.
        UISystem::SetWorldTapHandler([](Vector2, Vector2 release) {
            WorldDrawable* hit = WorldPass::TopAt({release.x, release.y});
            // The drawable may be a child, such as the health bar or the armature's figure, while
            // the unit sits on the parent object. Ground and props have no unit, so a tap there
            // does nothing.
            if (auto* unit = hit ? hit->gameObject().GetComponentInParent<TestWorldUnit>() : nullptr) unit->Hit();
        });
    }
    void OnDisable() override { UISystem::SetWorldTapHandler(nullptr); }
};

}  // namespace

// Stops at 0, so the label never goes below "0/10" however often the figure is tapped.
void TestWorldUnit::Hit() {
    if (hp > 0) --hp;
    Refresh();
}

void TestWorldUnit::Refresh() {
    // The cast keeps 7 of 10 at 0.7 where whole-number division would give 0, and a maximum of 0
    // gives an empty bar instead of a division by zero.
    if (Image* f = fill.Get()) f->SetFillAmount(maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.f);
    if (TextLabel* l = label.Get()) l->SetText(std::to_string(hp) + "/" + std::to_string(maxHp));
}

TestWorldUnit* TestWorld::AddHealthBar(GameObject& object, float height, int hp, int maxHp, bool ally) {
    GameObject* bar = GameObject::Create("HealthBar", &object.transform());
    bar->transform().SetLocalPosition({0, height});
    auto* canvas = bar->AddComponent<WorldCanvas>();
    canvas->size = kBarSize;
    canvas->worldScale = kBarScale;
    canvas->SetSortingLayerName("WorldUI");
    // Uses the y of the figure, not of the raised bar, so bars overlap in the same order as their
    // figures.
    canvas->sortingOrder = DepthOrder(object.transform().position().y);

    GameObject* back = GameObject::Create("Back", &bar->transform());
    RectTransform::Of(*back).Stretch();
    back->AddComponent<Image>()->SetSprite("health_back");
    GameObject* fillObject = GameObject::Create("Fill", &bar->transform());
    // Two units off each side leave a fill of 96 x 16 inside the 100 x 20 back.
    RectTransform::Of(*fillObject).Stretch(2, 2, 2, 2);
    auto* fill = fillObject->AddComponent<Image>();
    fill->SetSprite(ally ? "health_fill_ally" : "health_fill");
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    GameObject* labelObject = GameObject::Create("Label", &bar->transform());
    RectTransform::Of(*labelObject).Stretch();
    auto* label = labelObject->AddComponent<TextLabel>();
    label->SetFont("Grobold SDF");
    label->SetFontSize(16);
    label->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    label->raycastTarget = false;

    // Placed on the figure's object itself, where the upward search from the bar or the sprite
    // finds it.
    auto* unit = object.AddComponent<TestWorldUnit>();
    unit->hp = hp;
    unit->maxHp = maxHp;
    unit->fill = fill;
    unit->label = label;
    // Comes last because it reads both hit point values and writes to the fill and label set just
    // above.
    unit->Refresh();
    return unit;
}

void TestWorld::Build() {
    // The event system is otherwise made with the first Canvas, and this scene has only
    // WorldCanvas objects; without it no tap would arrive.
    EventSystem::Ensure();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 5;
    auto* drag = cameraObject->AddComponent<DragCamera>();
    // Both limits have x = 0, so only y has a range, from -1 to 1.
    drag->lowerLimit = {0, -1};
    drag->upperLimit = {0, 1};
    cameraObject->AddComponent<TestWorldInput>();

    BuildGround();
    for (const Prop& p : kProps) AddSprite(p.sprite, p.sprite, p.at, {p.size, p.size}, "Props");
    for (const Figure& f : kFigures) {
        SpriteRenderer* sr = AddSprite(f.name, f.sprite, f.at, f.size, "UnitsAndTowers");
        // The bar is a child and inherits the -1, but WorldBounds takes the absolute scale, so its
        // width stays 0.8.
        if (f.mirrored) sr->transform().SetLocalScale({-1, 1, 1});
        // Half the figure's height plus a gap: 1.4 / 2 + 0.15 = 0.85 above the boss's centre.
        AddHealthBar(sr->gameObject(), f.size.y / 2 + 0.15f, f.hp, f.maxHp, f.ally);
    }
    auto& factory = ArmatureFactory::Shared();
    for (const Armature& a : kArmatures) {
        factory.LoadDataSet(a.dataSet);
        // The figure is scaled (and mirrored) on a child, so its bar is not.
        GameObject* go = GameObject::Create(a.object);
        go->transform().SetPosition(a.at);
        GameObject* figure = GameObject::Create("Armature", &go->transform());
        figure->transform().SetLocalScale({a.mirrored ? -a.scale : a.scale, a.scale, 1});
        ArmatureComponent* arm = factory.BuildArmatureComponent(a.name, a.dataSet, figure);
        arm->SetSortingLayerName("UnitsAndTowers");
        arm->sortingOrder = DepthOrder(a.at.y);
        // Measured after the figure is placed and scaled but before Play, so the bar gets one
        // fixed height that the animation doesn't change.
        const Rect b = arm->PoseBounds();
        AddHealthBar(*go, b.Bottom() - a.at.y + 0.15f, a.hp, a.maxHp, a.ally);
        // Loops, so every frame shows a pose part-way through.
        arm->Play(a.animation, 0);
    }
}

void TestWorld::Register(Runtime& runtime) {
    runtime.RegisterScene(kScene, [](Scene&) { Build(); });
}

}  // namespace Engine
