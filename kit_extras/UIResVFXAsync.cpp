/*
 * Flies one icon through two tween stages. SetDistort hides the icon and builds a sequence that
 * waits its turn, scatters and grows it, then hands over to SetStarPath. That moves and shrinks it
 * along a curve, and the end of the shrink calls OnStarLanded. The delayed callbacks test their
 * Refs, so an icon or destination that went away in between is skipped.
 */
#include "kit_extras/UIResVFXAsync.h"

#include "kit/Audio.h"
#include "kit/ExtensionMethods.h"
#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace WickerTools {

namespace {
constexpr float kScatterTime = 0.35f;
constexpr float kScatterGrowth = 1.5f;
constexpr float kPunch = 0.1f;
constexpr float kPunchTime = 0.1f;
constexpr int kPunchVibrato = 10;
}  // namespace

void UIResVFXAsync::SetDistort(int a_index, Engine::Transform* a_dest, Engine::GameObject* a_bunchGO,
                               std::function<void()> a_onCompleteAction) {
    m_idx = a_index;
    m_bunch.Reset(a_bunchGO);
    m_onCompleteAction = std::move(a_onCompleteAction);
    gameObject().SetActive(false);
    Engine::Transform& tr = transform();
    const Engine::Vector3 local = tr.localPosition();
    // With the default range an icon at local (0, 0) lands within 180 sideways and 150 up or down;
    // its local z becomes 0.
    const Engine::Vector3 scattered{local.x + Engine::Random::Range(-DistortRange.x, DistortRange.x),
                                    local.y + Engine::Random::Range(-DistortRange.y, DistortRange.y), 0};
    // Taken from the x scale alone: a start scale of 1 grows to 1.5.
    const float grown = kScatterGrowth * tr.localScale().x;
    const float delay = SmallDelay * static_cast<float>(m_idx);
    Engine::Ref<UIResVFXAsync> self(this);
    Engine::Ref<Engine::GameObject> dest(a_dest ? &a_dest->gameObject() : nullptr);
    auto seq = Engine::Tweens::MakeSequence();
    seq->AppendInterval(delay);
    seq->AppendCallback([self] {
        if (UIResVFXAsync* icon = self.Get()) icon->gameObject().SetActive(true);
    });
    Engine::TweenPtr move = Engine::Tweens::LocalMove(tr, scattered, kScatterTime);
    move->SetEase(Engine::Ease::OutSine);
    Engine::TweenPtr grow = Engine::Tweens::Scale(tr, grown, DistortDuration);
    grow->SetEase(Engine::Ease::OutCirc);
    seq->Append(move);
    seq->Join(grow);
    // Placed at a fixed time in the sequence, when the growth ends: index 2 with the defaults
    // gives 0.16 + 0.35 = 0.51 s.
    seq->InsertCallback(delay + DistortDuration, [self, dest] {
        if (UIResVFXAsync* icon = self.Get()) icon->SetStarPath(dest ? &dest->transform() : nullptr);
    });
    seq->SetTarget(&tr, gameObject().LifeCellOf());
    seq->SetUpdate(m_ignoreTimeScale);
}

void UIResVFXAsync::SetStarPath(Engine::Transform* Destination) {
    Engine::Transform& tr = transform();
    const Engine::Vector3 from = tr.position();
    const Engine::Vector3 to = Destination ? Destination->position() : from;
    // From (0, 0, 0) to (4, 0, 0) the default offset gives a middle point of (1, 2, 0).
    const Engine::Vector3 middle = (from + to) * 0.5f + MiddlePointOffset;
    Engine::Tweens::Path(tr, {middle, to}, PathDuration, Engine::PathType::CatmullRom)
        ->SetEase(Engine::Ease::Linear)
        .SetUpdate(m_ignoreTimeScale);
    Engine::Ref<UIResVFXAsync> self(this);
    Engine::Ref<Engine::GameObject> dest(Destination ? &Destination->gameObject() : nullptr);
    // Lasts as long as the path, so its completion stands for the landing.
    Engine::Tweens::Scale(tr, EndScale, PathDuration)->SetUpdate(m_ignoreTimeScale).OnComplete([self, dest] {
        if (UIResVFXAsync* icon = self.Get()) icon->OnStarLanded(dest ? &dest->transform() : nullptr);
    });
}

void UIResVFXAsync::OnStarLanded(Engine::Transform* Destination) {
    DoPunchScale(Destination);
    if (m_onCompleteAction) m_onCompleteAction();
    if (!AudioSound.empty()) Audio::PlaySound(AudioSound, -1, Audio::ESFXType::IN_GAME);
    // Read before the icon is destroyed, since m_bunch is a member of this component.
    Engine::GameObject* bunch = m_bunch.Get();
    ExtensionMethods::CustomDestroy(&gameObject());
    if (bunch) ExtensionMethods::CustomDestroy(bunch);
}

void UIResVFXAsync::DoPunchScale(Engine::Transform* StarParent) {
    if (!StarParent) return;
    // Icons can land in quick succession; ending the previous punch and going back to scale 1
    // keeps the punches from adding up.
    Engine::Tweens::Kill(StarParent);
    StarParent->SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::PunchScale(*StarParent, {kPunch, kPunch, kPunch}, kPunchTime, kPunchVibrato, 1);
}

}  // namespace WickerTools
