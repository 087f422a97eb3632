/*
 * Places visual effects on request. A dispatcher event reaches OnPlay, which unpacks the payload
 * and calls Play. Play looks up the kind's row, works out offset and mirroring, instantiates the
 * template under this object and starts its SimpleVFX. Kinds with a preview class go through the
 * preview first, if there is one, and it gets a callback that starts the effect. Awake subscribes
 * and OnDestroy unsubscribes.
 */
#include "battle/AnimationHandler.h"

#include "battle/SimpleVFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "shell/Dispatcher.h"

namespace {

struct KindRow {
    const char* state;
    const char* previewClass;  // nullptr: none
    // When true, Play mirrors the offset on a flipped request and stores the opposite flip.
    bool mirroredRule;
};

// Indexed by HAnimationType 0..7; other kinds play "" with no offset.
const KindRow kKinds[] = {
    {"AttackDefault", nullptr, false},
    {"AttackAdventurer", nullptr, true},
    {"AttackWarrior", nullptr, true},
    {"AttackArcher", nullptr, true},
    {"SpecAttackAdventurer", "Adventurer", false},
    {"SpecAttackWarrior", "Warrior", false},
    {"SpecAttackArcher", "Archer", false},
    {"BossExplosion", nullptr, false},
};

}  // namespace

void AnimationHandler::Awake() {
    if (!_preview) _preview = Engine::Runtime::Current().FindObjectOfType<SpecAttackPreviewVFX>(true);
    Dispatcher::OnPlaySimpleVFX += Dispatcher::OneArgHandler::Owned(this, [this](const std::any& a) { OnPlay(a); });
}

// The handler captures this, so it must be removed before the object goes.
void AnimationHandler::OnDestroy() { Dispatcher::OnPlaySimpleVFX.RemoveOwner(this); }

void AnimationHandler::OnPlay(const std::any& payload) {
    // The pointer form of any_cast gives null for another payload type, so such events are ignored
    // without an exception.
    if (const auto* request = std::any_cast<AnimationSpecData>(&payload)) Play(*request);
}

Engine::Vector2 AnimationHandler::NextDefaultCell(bool& mirrored) {
    // The field starts at 0, outside 1 to 4, so the first draw is accepted at once.
    int cell = _defaultAttackCell;
    while (cell == _defaultAttackCell) cell = Engine::Random::Range(1, 5);
    _defaultAttackCell = cell;
    // Cells 1 and 2 use _upRight, 3 and 4 _downRight; the even ones are mirrored. With _upRight
    // (1, 2), cell 1 gives (-1, 2) and cell 2 gives (1, 2).
    mirrored = cell == 2 || cell == 4;
    const Engine::Vector2 base = cell <= 2 ? _upRight : _downRight;
    return {mirrored ? base.x : -base.x, base.y};
}

void AnimationHandler::Play(const AnimationSpecData& request) {
    _animation = request.AnimationType;
    _flip = request.Flip;
    const int kind = static_cast<int>(request.AnimationType);
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kKinds));
    // An unknown number is kept from reading past the table; it still gets a copy, with an empty
    // state name.
    const KindRow row = known ? kKinds[kind] : KindRow{"", nullptr, false};
    float time = request.AnimationType == HAnimationType::BOSS_EXPLOSION ? -2.f : 0.25f;
    Engine::Vector2 offset;
    bool mirrored = false;
    switch (request.AnimationType) {
        case HAnimationType::ATTACK_DEFAULT:
            offset = NextDefaultCell(mirrored);
            break;
        case HAnimationType::ATTACK_ADVENTURER:
            offset = _right2;
            break;
        case HAnimationType::ATTACK_WARRIOR:
        case HAnimationType::ATTACK_ARCHER:
            offset = _right1;
            break;
        case HAnimationType::SPEC_ATTACK_ADVENTURER:
            offset = {0, 0.15f};
            break;
        case HAnimationType::SPEC_ATTACK_ARCHER:
            offset = {0, 0.25f};
            break;
        case HAnimationType::BOSS_EXPLOSION:
            offset = _center;
            break;
        default:
            break;
    }
    if (row.mirroredRule) {
        if (request.Flip) {
            // Drops the height too: an offset of (1, 0.5) becomes (-1, 0).
            offset = {-offset.x, 0};
            mirrored = true;
        }
        _flip = !request.Flip;
    }
    const Engine::Vector2 at = request.Position + offset;
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(_prefabVFX, {at.x, at.y, 0}, &transform());
    SimpleVFX* vfx = copy ? copy->GetComponent<SimpleVFX>() : nullptr;
    if (!vfx) return;
    const std::string state = row.state;
    if (row.previewClass) {
        // The callback takes a Ref and checks it, since the copy may be gone when the preview
        // calls back.
        Engine::Ref<SimpleVFX> handle(vfx);
        if (SpecAttackPreviewVFX* preview = _preview.Get())
            preview->Play(row.previewClass, [handle, state, mirrored] {
                if (SimpleVFX* v = handle.Get()) v->Play(state, mirrored, -2.f);
            });
        else
            vfx->Play(state, mirrored, -2.f);
        return;
    }
    vfx->Play(state, mirrored, time);
}

#ifdef WICKER_DEV_TOOLS
void AnimationHandler::Update() {
    // Raises the bare kind, which is not a request, so nothing plays.
    static const std::pair<const char*, HAnimationType> kKeys[] = {
        {"Q", HAnimationType::BOSS_EXPLOSION},      {"W", HAnimationType::ATTACK_DEFAULT},
        {"E", HAnimationType::ATTACK_ADVENTURER},   {"R", HAnimationType::ATTACK_WARRIOR},
        {"T", HAnimationType::ATTACK_ARCHER},       {"A", HAnimationType::SPEC_ATTACK_ADVENTURER},
        {"S", HAnimationType::SPEC_ATTACK_WARRIOR}, {"D", HAnimationType::SPEC_ATTACK_ARCHER},
    };
    for (const auto& [key, kind] : kKeys)
        if (Engine::Input::GetKeyUp(key)) Dispatcher::Send(HEvent::ON_PLAY_SIMPLE_VFX, std::any(kind));
}
#endif
