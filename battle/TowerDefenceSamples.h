#pragma once

// Sample components kept beside the older tower-defence design: a grid map
// built from a data description, two movement samples, and (developer
// builds only) keys that show a booster effect or load the next scene.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Color.h"

#include <memory>
#include <string>
#include <vector>

// ---- Grid map ----

struct Tile {
    int type = 0;
};

// A tile kind: its name and the template a cell of that kind is made from.
struct TileDictionaryElement {
    std::string name;
    std::string tilePrefab;
};

struct MatrixLayout {
    int mapWidth = 8;
    int mapHeight = 8;
    std::vector<std::vector<Tile>> rows;
    std::vector<TileDictionaryElement> tiles{{"Default", ""}};
    std::vector<Engine::Color> tilesColor{Engine::Color{1, 0.92156863f, 0.015686275f, 1}};
};

// The map description (authored data).
struct MapData {
    MatrixLayout map;
};

// A cell made by the map: told its row and column.
class INode {
public:
    virtual ~INode() = default;
    virtual void Init(int x, int y) = 0;
};

class NodeBase : public Engine::Component, public INode {
public:
    int xCoordinate = 0, yCoordinate = 0;
    void Init(int x, int y) override {
        xCoordinate = x;
        yCoordinate = y;
    }
};

// Builds the map: a copy of its kind's template for every tile, under
// `mapContainer`, at row r and column c of the plane (x = r, y = c). A type
// outside the kinds, or a kind without a template, leaves its cell empty.
class MapManager : public Engine::Component {
public:
    std::shared_ptr<const MapData> mapData;
    Engine::Ref<Engine::GameObject> mapContainer;

    void Init();
};

// ---- Movement samples ----

// A side-view walker: pushed sideways by the horizontal keys (twice as hard
// with Shift), jumps with Space, keeps its first child upright.
class PlayerController : public Engine::Component {
public:
    static constexpr float kJumpSpeed = 10;
    float speed = 10;
    Engine::Ref<Engine::Rigidbody2D> rb;

    void Start() override;
    void FixedUpdate() override;
};

// Moves by the horizontal and vertical keys at `speed` units a second.
class PlayerMovement : public Engine::Component {
public:
    float speed = 2;
    Engine::Vector2 move;

    void Update() override;
    void FixedUpdate() override;
};

#if WICKER_DEV_TOOLS
// Developer keys: the release of I, O or P shows the medical kit, the health
// potion (40 s) or the swift-attack potion (15 s) from a copy of `_prefabVFX`.
class TestBoosterEffect : public Engine::Component {
public:
    std::string _prefabVFX;
    void Update() override;
};

// Developer key: M loads the scene after the current one in build order.
class NextScene : public Engine::Component {
public:
    void Update() override;
};
#endif
