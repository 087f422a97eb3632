/*
 * Polls the button each frame and writes the grayscale amount to both materials; an unset button
 * counts as unusable.
 */
#include "shell/ui/StateUpdaterButtonForgeItems.h"

void StateUpdaterButtonForgeItems::Update() {
    const float gray = _button && _button->interactable() ? 0.f : 1.f;
    if (auto* img = _image.Get()) img->material()->SetFloat("_GrayscaleAmount", gray);
    if (auto* icon = _icon.Get()) icon->material()->SetFloat("_GrayscaleAmount", gray);
}
