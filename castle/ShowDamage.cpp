/*
 * Credits rewards to the wallets or the saved inventory and shows them as flying counters, icons
 * and one popup. Rewards enter through ShowReward for a single payment or GetBonus for one or two
 * offer entries; both pay first and then pass positional arguments to OpenFeedback, so a reward
 * counts even when no popup can open. Awake publishes the instance and looks for the window host,
 * while Inject fills in wallets that nobody has set yet. Show and FlyObject only spawn copies
 * under this component's transform and pay nothing.
 */
#include "castle/ShowDamage.h"

#include "battle/FlyObjectPet.h"
#include "castle/CastleHooks.h"
#include "castle/CoinsController.h"
#include "castle/DamageText.h"
#include "castle/GemsController.h"
#include "castle/StringFormatter.h"
#include "items/ItemCatalogue.h"
#include "items/ItemGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/PriceUtils.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

#include <optional>

namespace {

constexpr float kCoinsFlySeconds = 1.2f;
constexpr float kFlySeconds = 1.0f;

// Where a flight ends in the world: an interface element's centre seen
// through the main camera (none while it is not on screen), else the object's
// own position.
std::optional<Engine::Vector3> WorldPointOf(const Engine::GameObject& target) {
    // Without a RectTransform the position is already in world units. With one, the on-screen
    // rectangle has to be converted through the camera, and an inactive element counts as off
    // screen.
    const auto* rect = target.GetComponent<Engine::RectTransform>();
    if (!rect) return target.transform().position();
    const std::optional<Engine::Rect> window = target.activeInHierarchy() ? rect->ScreenRect() : std::nullopt;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!window || !camera) return std::nullopt;
    const Engine::PointF p = camera->WindowToWorld({window->x + window->w / 2, window->y + window->h / 2});
    return Engine::Vector3(p.x, p.y, 0);
}

std::string CoinsText(int count) { return "<sprite=\"icons_currency\" index=4> " + std::to_string(count) + " Coins"; }

}  // namespace

void ShowDamage::Awake() {
    s_instance = this;
    if (!_uiHandler) _uiHandler = Engine::Runtime::Current().FindObjectOfType<UIHandler>(true);
}

void ShowDamage::OnDestroy() {
    // A newer component may have taken over the slot in its Awake; destroying the older one must
    // not unpublish it.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ShowDamage::Inject(Engine::DiContainer& container) {
    // Wallets set by hand win over the container's. A failed resolve leaves null, which AddSoft
    // and AddHard handle.
    if (!_coinsController) _coinsController = container.TryResolve<CoinsController>();
    if (!_gemsController) _gemsController = container.TryResolve<GemsController>();
}

void ShowDamage::AddSoft(int count) {
    // With no wallet set, a temporary controller takes the payment, so the result must live
    // outside the controller object, as it does in the saver's balance. Negative counts are passed
    // on unchanged.
    if (_coinsController)
        _coinsController->Add(count);
    else
        CoinsController().Add(count);
}

void ShowDamage::AddHard(int count) {
    if (_gemsController)
        _gemsController->Add(count);
    else
        GemsController().Add(count);
}

void ShowDamage::Show(Engine::Vector3 position, float damage) {
    // An empty template name switches damage numbers off.
    if (_textPrefab.empty()) return;
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(_textPrefab, position, &transform());
    if (!copy) return;
    if (auto* text = copy->GetComponent<DamageText>()) text->Set(StringFormatter::Format(damage));
}

void ShowDamage::ShowReward(Engine::Vector2 position, int reward, const std::string& itemReward, bool showFeedback) {
    // An item replaces the coins: a reward of 25 together with "Sword2|1" pays only the item. This
    // branch does not look at showFeedback and spawns no counter.
    if (!itemReward.empty()) {
        if (Saver* saver = Game::Data::saver) saver->inventoryAdd(itemReward);
        // The hook needs the opened window, so it is skipped when OpenFeedback returns null; the
        // item has been added by then.
        if (Engine::GameObject* popup = OpenFeedback({FeedbackType::ITEM, itemReward}))
            if (CastleHooks::Get().feedbackTriggerInterOnHide) CastleHooks::Get().feedbackTriggerInterOnHide(*popup);
        return;
    }
    if (reward <= 0) return;
    Engine::GameObject* counter = nullptr;
    if (!_coinsFlyPrefab.empty())
        counter = Engine::Runtime::Current().Instantiate(
            _coinsFlyPrefab, Engine::Vector3(position.x, position.y + 0.5f, 0), &transform());
    // Must come before the analytics call, which reports the balance after payment: from 0, a
    // reward of 25 is sent with a balance of 25.
    AddSoft(reward);
    const Saver* saver = Game::Data::saver;
    // showFeedback also picks the source name reported: "Enemy" with a popup, "Mine" without.
    AnalyticsMediatorManager::CurrencyGet(showFeedback ? "Enemy" : "Mine", reward, CurrencyType::other,
                                          saver ? saver->soft : 0, "main");
    if (showFeedback) OpenFeedback({FeedbackType::CURRENCY_SOFT_MEDIUM, CoinsText(reward)});
    if (counter) {
        if (auto* label = counter->GetComponentInChildren<Engine::TextLabel>(true))
            label->SetText(std::to_string(reward));
        // Scheduled even when the copy has no label, so no counter outlives its 1.2 seconds.
        Engine::Object::Destroy(counter, kCoinsFlySeconds);
    }
}

// Returns the popup's pair of kind and text. For gems and coins the amount comes from rewardCount
// and rewardValue is only overwritten for display; for an item rewardValue is the item string
// itself and stays as it is.
ObjectArray ShowDamage::Pay(OfferItem& entry) {
    switch (entry.rewardType) {
        case RouletteRewardType::item:
            if (Saver* saver = Game::Data::saver) saver->inventoryAdd(entry.rewardValue);
            return {FeedbackType::ITEM, entry.rewardValue};
        case RouletteRewardType::hard:
            AddHard(entry.rewardCount);
            // Raised after the wallet has changed, so listeners that read the balance see the new
            // amount.
            EventManager::TriggerEvent("getCurrency", &gameObject(), "");
            entry.rewardValue = "<sprite=\"icons_currency\" index=6> " + std::to_string(entry.rewardCount) + " Gems";
            return {FeedbackType::CURRENCY_HARD_FEW, entry.rewardValue};
        case RouletteRewardType::soft:
            AddSoft(entry.rewardCount);
            EventManager::TriggerEvent("getCurrency", &gameObject(), "");
            entry.rewardValue =
                "<sprite=\"icons_currency\" index=4> " + PriceUtils::ConvrsionMoneyText(entry.rewardCount) + " Coins";
            return {FeedbackType::CURRENCY_SOFT_MEDIUM, entry.rewardValue};
        default:
            // An empty list adds no arguments to the popup; a lone chest entry therefore opens it
            // with just the trailing true.
            return {};
    }
}

// The popup tells the cases apart by position: one entry gives kind, text, true; two entries give
// kind, text, kind, text with no flag at the end.
void ShowDamage::GetBonus(OfferItem& first, OfferItem* second) {
    ObjectArray args = Pay(first);
    if (second) {
        ObjectArray more = Pay(*second);
        args.insert(args.end(), more.begin(), more.end());
    } else {
        args.emplace_back(true);
    }
    OpenFeedback(std::move(args));
}

const Stowline::Item* ShowDamage::GetItem(const std::string& itemReward) const {
    const Stowline::ItemGroup& group = _itemGroup ? *_itemGroup : ItemCatalogue::Shared().AllItems();
    // Only the name part is looked up, so "Sword2|3" and "Sword2|1" find the same asset.
    return group.GetItemWithItemName(Saver::GetNameDur(itemReward).name);
}

void ShowDamage::FlyObject(Engine::Vector3 position, const std::string& itemReward) {
    if (_flySprite.empty()) return;
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(_flySprite, position, &transform());
    if (!copy) return;
    // If the renderer or the item asset is missing, the copy keeps the picture of its template.
    if (auto* sprite = copy->GetComponentInChildren<Engine::SpriteRenderer>(true))
        if (const Stowline::Item* item = GetItem(itemReward)) sprite->sprite = item->sprite;
    if (auto* fly = copy->GetComponent<FlyObjectPet>()) {
        fly->StartPosition = position;
        const Engine::GameObject* end = _heroButton.Get();
        // With no button, or one that is off screen, the flight ends where it began. All three
        // points have to be set before Fly starts the motion.
        fly->EndPosition = end ? WorldPointOf(*end).value_or(position) : position;
        fly->CurvePosition = _curvePosition;
        fly->Fly();  // removes itself on arrival
        return;
    }
    Engine::Object::Destroy(copy, kFlySeconds);
}

Engine::GameObject* ShowDamage::OpenFeedback(ObjectArray args) {
    Engine::GameObject* popup = nullptr;
    if (UIHandler* ui = _uiHandler.Get())
        popup = ui->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(std::move(args)));
    // Covers both a missing window host and a host without this window. The flag is never reset,
    // so one component warns once however many rewards follow.
    if (!popup && !_feedbackMissingReported) {
        _feedbackMissingReported = true;
        Engine::Log::Warning("Reward popup: the scene has no \"HWFeedback\" window; rewards are paid without it",
                             Name());
    }
    return popup;
}
