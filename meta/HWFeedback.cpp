/*
 * Shows a reward or notice popup, with one icon or two side by side, and hands over an attached
 * bonus when it goes away. Init reads the arguments as kind and text, followed by either a
 * BonusArgs or a second kind and text, and fills the matching layout. Show then displays the
 * popup, makes it wait or drops it, depending on what else is on screen. A tap or the auto-hide
 * timer leads to Hide, and DestroyRoutine sends the bonus as its last step before destroying the
 * object.
 */
#include "meta/HWFeedback.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemCatalogue.h"
#include "meta/TutorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameInstance.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <any>

namespace {

constexpr float kPairIconOffset = 230;

// Accepts both std::string and const char*, because a literal put into std::any is stored as a
// pointer. A null pointer, another type or a missing entry gives an empty string.
std::string TextArg(const ObjectArray& args, size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::any_cast<std::string>(&args[i])) return *s;
    if (const auto* c = std::any_cast<const char*>(&args[i])) return *c ? std::string(*c) : std::string();
    return {};
}

std::optional<FeedbackType> KindArg(const ObjectArray& args, size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const auto* k = std::any_cast<FeedbackType>(&args[i])) return *k;
    return std::nullopt;
}

// A range test on the enum: the zone kinds have to stay contiguous between these two values.
bool IsZone(FeedbackType t) { return t >= FeedbackType::ZONE_SNOW_MONSTERS && t <= FeedbackType::ZONE_QUICKSAND; }

void SetActive(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

Engine::GameObject* ParentOf(Engine::Component* c) {
    Engine::Transform* p = c ? c->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

}  // namespace

void HWFeedback::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    const ObjectArray empty;
    const ObjectArray& args = param ? *param : empty;
    if (std::optional<FeedbackType> kind = KindArg(args, 0)) {
        _feedbackType = *kind;
    } else {
        Engine::Log::Error("HWFeedback: the first argument is not a FeedbackType", Name());
    }
    // The type of the third argument tells the forms apart: BonusArgs attaches a bonus, a
    // FeedbackType with a fourth argument makes a pair.
    if (args.size() > 2) {
        if (const auto* bonus = std::any_cast<BonusArgs>(&args[2])) _bonus = *bonus;
        if (args.size() > 3)
            if (std::optional<FeedbackType> right = KindArg(args, 2)) {
                SetActive(_parentIcon.Get(), false);
                SetActive(_description ? &_description->gameObject() : nullptr, false);
                SetActive(ParentOf(_glow.Get()), false);
                SetActive(ParentOf(_glowL.Get()), true);
                SetActive(_parentIconDouble.Get(), true);
                SetUp(_feedbackType, TextArg(args, 1), _descriptionDoubleL.Get(), _glowL.Get(),
                      _parentIconDouble.Get());
                // SetUp does not return the icon it creates, so it is reached as the last child of
                // the shared parent. The left icon has to be moved before the right one is added
                // and becomes last.
                if (Engine::Transform* parent = _parentIconDouble ? &_parentIconDouble->transform() : nullptr;
                    parent && parent->childCount() > 0)
                    Engine::RectTransform::Of(parent->GetChild(parent->childCount() - 1)->gameObject())
                        .SetAnchoredPosition({-kPairIconOffset, 0});
                SetUp(*right, TextArg(args, 3), _descriptionDoubleR.Get(), _glowR.Get(), _parentIconDouble.Get());
                if (Engine::Transform* parent = _parentIconDouble ? &_parentIconDouble->transform() : nullptr;
                    parent && parent->childCount() > 0)
                    Engine::RectTransform::Of(parent->GetChild(parent->childCount() - 1)->gameObject())
                        .SetAnchoredPosition({kPairIconOffset, 0});
            }
    }
    // This part also runs for a pair, where it fills the single layout that was hidden above. A
    // description in the table takes precedence over the text argument.
    if (const FeedbackItemData* entry = _feedbackData ? _feedbackData->Find(_feedbackType) : nullptr) {
        if (Engine::Image* glow = _glow.Get()) glow->SetSprite(entry->Glow());
        if (Engine::TextLabel* d = _description.Get())
            d->SetText(entry->Description().empty() ? TextArg(args, 1) : entry->Description());
        if (!entry->IconPrefab().empty() && _parentIcon)
            if (Engine::GameObject* icon =
                    Engine::Runtime::Current().Instantiate(entry->IconPrefab(), &_parentIcon->transform()))
                if (_feedbackType == FeedbackType::ITEM) FillItemIcon(*icon, TextArg(args, 1));
        // A third argument rules out hiding by timer, so pairs and popups carrying a bonus stay
        // until tapped.
        if (entry->AutoHide() && args.size() <= 2) {
            // An auto-hiding popup needs no tap, so its background stops catching the pointer.
            if (Engine::Image* bg = _bg.Get()) bg->raycastTarget = false;
            _autoHiding = true;
            StartCoroutine(AutoHide());
        }
    }
    // Whatever the table says, a popup that does not hide by itself can be
    // tapped away.
    SetActive(_tapToContinue.Get(), !_autoHiding);
}

void HWFeedback::SetUp(FeedbackType type, const std::string& value, Engine::TextLabel* label, Engine::Image* glow,
                       Engine::GameObject* iconParent) {
    const FeedbackItemData* entry = _feedbackData ? _feedbackData->Find(type) : nullptr;
    if (!entry) return;
    if (glow) glow->SetSprite(entry->Glow());
    if (label) label->SetText(entry->Description().empty() ? value : entry->Description());
    if (entry->IconPrefab().empty() || !iconParent) return;
    if (Engine::GameObject* icon =
            Engine::Runtime::Current().Instantiate(entry->IconPrefab(), &iconParent->transform()))
        if (type == FeedbackType::ITEM) FillItemIcon(*icon, value);
}

void HWFeedback::FillItemIcon(Engine::GameObject& icon, const std::string& itemString) {
    NameDur nameDur;
    if (!Saver::TryGetNameDur(itemString, nameDur))
        Engine::Log::Warning("HWFeedback: the item \"" + itemString + "\" has no grade", Name());
    // A grade outside the authored backs is replaced by 0 before it is used to choose the
    // background and the picture.
    const int grades = static_cast<int>(ItemBackSpriteProvider::AuthoredBacks().size());
    if (nameDur.dur < 0 || nameDur.dur >= grades) {
        Engine::Log::Warning("HWFeedback: the item \"" + itemString + "\" has a grade out of range", Name());
        nameDur.dur = 0;
    }
    // The icon prefab carries the grade background on its root and the item picture on its first
    // child.
    if (auto* back = icon.GetComponent<Engine::Image>()) back->SetSprite(ItemBackSpriteProvider::BackOf(nameDur.dur));
    if (icon.transform().childCount() > 0)
        if (auto* picture = icon.transform().GetChild(0)->gameObject().GetComponent<Engine::Image>())
            picture->SetSprite(InventoryUI::GetNearestSprite(ItemCatalogue::Shared().GetItem(itemString), nameDur.dur));
}

void HWFeedback::TutorNewItem() {
    if (TutorController* tutor = TutorController::instance()) tutor->NewItem();
}

void HWFeedback::TutorNewXP() {
    if (TutorController* tutor = TutorController::instance()) tutor->NewXP();
}

// An open quest or shop panel does not block the popup, although other widgets on the stack do.
bool HWFeedback::CanShowNow() const {
    const ::UIHandler* host = UIHandler();
    return !host || host->StackWidget().Count() == 0 || host->IsShowPanelQuests || host->IsShowPanelShop;
}

void HWFeedback::Show() {
    if (CanShowNow()) {
        StartCoroutine(ShowAfterDelay());
        return;
    }
    // The bonus is sent by DestroyRoutine, so dropping this popup like the ones below would lose
    // it; it waits for a free screen instead.
    if (_bonus) {
        StartCoroutine(WaitForFreeScreen());
        return;
    }
    // A dropped item popup still tells the tutor about the item, which Hide would otherwise have
    // done.
    if (_feedbackType == FeedbackType::ITEM) TutorNewItem();
    Engine::Object::Destroy(&gameObject());
}

Engine::Routine HWFeedback::WaitForFreeScreen() {
    co_await Engine::WaitUntil{[this] { return CanShowNow(); }};
    co_await ShowAfterDelay();
}

Engine::Routine HWFeedback::ShowAfterDelay() {
    co_await Engine::WaitForSeconds{kShowDelay};
    // Paired with the true sent in DestroyRoutine; a new way of closing a shown popup has to send
    // that one as well.
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(false));
    SetActive(_content.Get(), true);
    _shown = true;
    Widget::Show();
}

Engine::Routine HWFeedback::AutoHide() {
    co_await Engine::WaitForSeconds{kAutoHideDelay};
    Hide();
}

void HWFeedback::OnPointerClick(Engine::PointerEventData& /*e*/) {
    if (_hide) return;
    Engine::GameObject* hint = _tapToContinue.Get();
    // The hint doubles as the permission to tap: Init leaves it inactive on an auto-hiding popup,
    // so taps there are ignored.
    if (!hint || !hint->activeSelf()) return;
    if (IsZone(_feedbackType)) Dispatcher::Send(HEvent::ON_OPENING_NEXT_ZONE);
    Hide();
}

void HWFeedback::Hide() {
    // A tap and the timer can both call this; the flag keeps the tutor calls, the interstitial and
    // the destruction from running twice.
    if (_hide) return;
    _hide = true;
    if (_feedbackType == FeedbackType::CURRENCY_MANA_FEW) TutorNewXP();
    if (_feedbackType == FeedbackType::ITEM) TutorNewItem();
    Widget::Hide();
    if (::UIHandler* host = UIHandler()) host->IsShowPanelShop = false;
    StartCoroutine(DestroyRoutine());
    if (m_triggerInterOnHide) GameInstance::ShowInter("inter", nullptr, nullptr);
}

Engine::Routine HWFeedback::DestroyRoutine() {
    const float length = Animator() ? Animator()->CurrentStateLength(0) : 0.f;
    // Leaves the animator's current state time to finish; without an animator the wait is 0.
    co_await Engine::WaitForSecondsRealtime{length};
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(true));
    // Boost windows such as HWBonusMineBoost do not pay by themselves but rely on this event,
    // which goes out once the popup's closing wait is over.
    if (_bonus) Dispatcher::Send(HEvent::ON_ACCRUAL_BONUS, std::any(*_bonus));
    Engine::Object::Destroy(&gameObject());
}
