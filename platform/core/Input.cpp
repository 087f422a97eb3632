/*
 * Keeps one shared pointer and key state that the Feed calls write and the queries read. Held
 * state lasts until a release, while the down and up edges last until EndFrame, which therefore
 * has to run after the frame's queries. Positions survive EndFrame.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace Engine {
namespace {

struct InputState {
    Vector2 position, press, release;
    bool held = false, down = false, up = false;
    std::vector<std::string> keysHeld, keysDown, keysUp;
};

InputState& S() {
    static InputState s;
    return s;
}

bool Has(const std::vector<std::string>& v, std::string_view name) {
    return std::find(v.begin(), v.end(), name) != v.end();
}

}  // namespace

Vector2 Input::mousePosition() { return S().position; }
Vector2 Input::pressPosition() { return S().press; }
Vector2 Input::releasePosition() { return S().release; }
// The single pointer is button 0; another number gives false.
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::GetKey(std::string_view name) { return Has(S().keysHeld, name); }
bool Input::GetKeyDown(std::string_view name) { return Has(S().keysDown, name); }
bool Input::GetKeyUp(std::string_view name) { return Has(S().keysUp, name); }
float Input::GetAxisRaw(std::string_view axis) {
    const auto held = [](std::string_view a, std::string_view b) { return GetKey(a) || GetKey(b); };
    // Opposite keys cancel out: Right with A gives 1 - 1 = 0. Right and D together still give 1.
    if (axis == "Horizontal") return (held("Right", "D") ? 1.f : 0.f) - (held("Left", "A") ? 1.f : 0.f);
    if (axis == "Vertical") return (held("Up", "W") ? 1.f : 0.f) - (held("Down", "S") ? 1.f : 0.f);
    return 0;
}

void Input::FeedPointerMove(Vector2 p) { S().position = p; }
void Input::FeedPointerDown(Vector2 p) {
    auto& s = S();
    s.position = s.press = p;
    s.held = s.down = true;
}
// Leaves down as it is, so a press and release fed in one frame show both edges with held false.
void Input::FeedPointerUp(Vector2 p) {
    auto& s = S();
    s.position = s.release = p;
    s.held = false;
    s.up = true;
}
void Input::FeedKeyDown(std::string name) {
    auto& s = S();
    // A repeated key down without a release keeps one held entry but adds another down edge.
    if (!Has(s.keysHeld, name)) s.keysHeld.push_back(name);
    s.keysDown.push_back(std::move(name));
}
void Input::FeedKeyUp(std::string name) {
    auto& s = S();
    // name is still needed for this comparison, so it is moved only afterwards.
    s.keysHeld.erase(std::remove(s.keysHeld.begin(), s.keysHeld.end(), name), s.keysHeld.end());
    s.keysUp.push_back(std::move(name));
}
void Input::EndFrame() {
    auto& s = S();
    s.down = s.up = false;
    s.keysDown.clear();
    s.keysUp.clear();
}
void Input::Reset() { S() = InputState{}; }

}  // namespace Engine
