#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutGroup.h"

// Rescales the cells of a grid by how many there are, every frame: one cell
// large, up to six smaller and closer; seven or more are left as they are.
class AlignmentGridCells : public Engine::Component {
public:
    Engine::Ref<Engine::GridLayoutGroup> _gridLayout;

    void Alignment();
    void Update() override { Alignment(); }
};
