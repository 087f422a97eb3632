/*
 * Drives the fill amount of the bar's picture, either directly or through a tween.
 */
#include "shell/LoadingBar.h"

#include "platform/anim/Tweens.h"
#include "platform/ui/UITweens.h"

using namespace Engine;

void LoadingBar::SetValue(float a_value, bool a_instant) {
    Image* image = m_image.Get();
    if (!image) return;
    // Comes before both branches: a fill still running would otherwise overwrite a value set at
    // once.
    Tweens::Kill(image, false);
    if (a_instant)
        image->SetFillAmount(a_value);
    else
        UITweens::FillAmount(*image, a_value, kFillSeconds);
}
