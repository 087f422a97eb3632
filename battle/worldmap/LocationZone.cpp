/*
 * Shows a map zone as grey or coloured, either at once or faded over several frames. The
 * level-number overload chooses one of the two instant looks and passes it to the string overload,
 * which applies it through SetBanner and SetGrey or starts a coroutine. Part 1 does not lead into
 * part 2 by itself, so the caller has to request each in turn. A state name that matches no branch
 * changes nothing.
 */
#include "battle/worldmap/LocationZone.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {
constexpr float kBannerY = 75;
constexpr float kBannerRise = 165;
constexpr float kBannerRiseDelay = 0.35f;

Engine::Color Blend(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LocationZone::ChangeState(std::string_view state, int currentPointIndex) {
    if (state == "Opened") {
        SetBanner(false, 1);
        SetGrey(0, _colorW);
        for (auto& p : _levelPoints)
            if (LevelPoint* point = p.Get()) point->SetAlpha(1);
    } else if (state == "Locked") {
        SetBanner(true, 1);
        SetGrey(1, _colorG);
        for (auto& p : _levelPoints)
            if (LevelPoint* point = p.Get()) point->SetAlpha(0);
    } else if (state == "Opening_part_1") {
        StartCoroutine(Opening());
    } else if (state == "Opening_part_2") {
        // Opening leaves its loop before a full fade is drawn, so the banner is still active until
        // this call hides it.
        SetBanner(false, 1);
        StartCoroutine(Reveal(currentPointIndex));
    }
}

void LocationZone::ChangeState(int currentLevelNumber) {
    // One point at or below the current level is enough: points 4, 5 and 6 open at level 4 and
    // stay locked at level 3. An empty list gives "Locked".
    const bool opened = std::any_of(_levelPoints.begin(), _levelPoints.end(), [&](const Engine::Ref<LevelPoint>& p) {
        return p.Get() && p.Get()->Number <= currentLevelNumber;
    });
    ChangeState(opened ? "Opened" : "Locked", 0);
}

void LocationZone::StateUpdate() {
    const LevelPoint* last = _levelPoints.empty() ? nullptr : _levelPoints.back().Get();
    IsCompleted = last && last->IsCompleted;
}

void LocationZone::SetGrey(float amount, Engine::Color tint) {
    Engine::Image* art = _art.Get();
    if (!art) return;
    art->material()->SetFloat("_GrayscaleAmount", amount);
    art->SetColor(tint);
}

void LocationZone::SetBanner(bool on, float alpha) {
    Engine::GameObject* banner = _banner.Get();
    if (!banner) return;
    banner->SetActive(on);
    if (auto* group = banner->GetComponent<Engine::CanvasGroup>()) group->alpha = alpha;
}

Engine::Routine LocationZone::Opening() {
    for (float t = 0; t < 1; t += Engine::Time::DeltaTime() / kOpeningSeconds) {
        const float a = std::clamp(t, 0.f, 1.f);
        SetGrey(1 - a, Blend(_colorG, _colorW, a));
        if (Engine::GameObject* banner = _banner.Get()) {
            // t is a fraction of kOpeningSeconds, not seconds. The banner rests at 75 until t
            // passes 0.35, then climbs; near t = 1 it is at about 75 + 165 * 0.65 = 182.
            Engine::RectTransform::Of(*banner).SetAnchoredPosition(
                {0, kBannerY + kBannerRise * std::clamp(t - kBannerRiseDelay, 0.f, 1.f)});
            if (auto* group = banner->GetComponent<Engine::CanvasGroup>()) group->alpha = 1 - a;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine LocationZone::Reveal(int currentPointIndex) {
    for (float t = 0; t < 1; t += Engine::Time::DeltaTime() / kRevealSeconds) {
        for (auto& p : _levelPoints)
            if (LevelPoint* point = p.Get()) {
                point->PlayShow();
                point->SetAlpha(t);
            }
        co_await Engine::NextFrame{};
    }
    // Runs once the fade is over. The index counts from zero and Number from one, so index 4
    // leaves point 5 out of "Show".
    for (auto& p : _levelPoints)
        if (LevelPoint* point = p.Get(); point && point->Number != currentPointIndex + 1) point->ChangeState("Show");
}
