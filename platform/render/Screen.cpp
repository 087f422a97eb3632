/*
 * Keeps the screen size and safe area in one process-wide state, created on first use.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

struct State {
    int width = 540;
    int height = 960;
    std::optional<Rect> safeArea;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

Rect Screen::safeArea() {
    return S().safeArea.value_or(Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)});
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
    // The old area was in pixels of the old size, so SetSafeArea has to come after SetSize.
    S().safeArea.reset();
}

void Screen::SetSafeArea(Rect area) { S().safeArea = area; }

}  // namespace Engine
