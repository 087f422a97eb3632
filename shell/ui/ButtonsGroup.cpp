/*
 * Inverts each object's own flag, so a mixed group stays mixed.
 */
#include "shell/ui/ButtonsGroup.h"

void ButtonsGroup::UpdateState() {
    for (auto& b : _buttons)
        if (auto* go = b.Get()) go->SetActive(!go->activeSelf());
}
