/*
 * Progress is kept only in the active flags of the child objects: Draw switches them on, ShowFull
 * sets them together and VisibleDashes counts them.
 */
#include "battle/worldmap/DashLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void DashLine::DrawLine() { StartCoroutine(Draw()); }

void DashLine::ShowFull(bool show) {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(show);
}

int DashLine::VisibleDashes() const {
    int count = 0;
    for (int i = 0; i < transform().childCount(); ++i)
        if (transform().GetChild(i)->gameObject().activeSelf()) ++count;
    return count;
}

Engine::Routine DashLine::Draw() {
    // A line without children skips the loop and raises onEnd with no wait.
    for (int i = 0; i < transform().childCount(); ++i) {
        if (Engine::Transform* dash = transform().GetChild(i)) dash->gameObject().SetActive(true);
        co_await Engine::WaitForSeconds{kDashSeconds};
    }
    onEnd.Invoke();
}
