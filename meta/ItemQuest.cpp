/*
 * Shows one quest as a row and lets its reward be claimed once. Init ties the row to a quest and
 * to a position in the save, then fills the bar; the bar's change event lights the row and enables
 * the claim button when the target is reached. OnClaim checks the saved record again, marks it
 * claimed and passes the payment to the callback given to Init. The state moves from 0 through 1
 * to 2, and the saved get flag restores 2 when the row is built anew.
 */
#include "meta/ItemQuest.h"

#include "platform/core/GameObject.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/PriceUtils.h"
#include "shell/Saver.h"
#include "shell/ui/UiBuilder.h"

#include <utility>

// Looks the record up afresh at each call, because a growing vector may move its elements. Do not
// keep the pointer across code that can add quests. A row before Init holds position -1 and gets
// null.
QuestSaverData* ItemQuest::GetQuestSaverData() const {
    Saver* saver = Game::Data::saver;
    if (!saver || _savedIndex < 0 || static_cast<size_t>(_savedIndex) >= saver->questSaverData.size()) return nullptr;
    return &saver->questSaverData[static_cast<size_t>(_savedIndex)];
}

// Has to run before Init: run later, it would put a claimed row back to state 0 and disable the
// claim button.
void ItemQuest::Awake() {
    if (StatusBar* bar = _statusBar.Get()) bar->onChange += Engine::Delegate<bool>(this, &ItemQuest::OnBarChanged);
    if (Engine::Button* b = _btnClaim.Get()) {
        b->onClick += Engine::Delegate<>(this, &ItemQuest::OnClaim);
        HButton::SetAvailable(b, false);
    }
    _state = 0;
}

void ItemQuest::OnDestroy() {
    if (StatusBar* bar = _statusBar.Get()) bar->onChange -= Engine::Delegate<bool>(this, &ItemQuest::OnBarChanged);
}

void ItemQuest::Init(int index, const QuestData& data, int savedIndex, std::function<void(const QuestData&)> callback) {
    onClaim = std::move(callback);
    // Kept counting from 1 for the analytics event, so the first row, index 0, reports 1.
    _index = index + 1;
    _data = data;
    _savedIndex = savedIndex;
    if (Engine::Image* icon = _iconReward.Get()) icon->SetSprite(data.Icon());
    if (Engine::TextLabel* t = _labelReward.Get()) t->SetText(PriceUtils::ConvrsionMoneyText(data.RewardValue()));
    if (Engine::TextLabel* t = _labelDescription.Get()) t->SetText(data.Label());
    const QuestSaverData* saved = GetQuestSaverData();
    // Comes after _savedIndex is set, since the lookup above needs it, and before the claimed
    // check, so that a full bar's state 1 is replaced by 2 for a claimed quest.
    if (StatusBar* bar = _statusBar.Get()) bar->Init(data.QuestValue(), saved ? saved->Value() : 0);
    if (saved && saved->get) {
        if (Engine::GameObject* done = _itemFrameCompleted.Get()) done->SetActive(true);
        _state = 2;
    }
}

// Reaching the target only raises the state from 0 to 1, so a claimed row stays at 2. A call with
// false hides the glow and leaves the frame and button as they are.
void ItemQuest::OnBarChanged(bool full) {
    if (full) {
        if (Engine::Image* frame = _itemFrame.Get()) frame->SetSprite(_itemFrameSelect);
        if (_state < 1) _state = 1;
    }
    if (Engine::GameObject* glow = _glowButton.Get()) glow->SetActive(full);
    if (full) {
        HButton::SetAvailable(_btnClaim.Get(), true);
        if (Engine::TextLabel* t = _labelBtnClaim.Get()) t->SetText(kClaimText);
    }
}

// Gives the share of the target reached, so 3 of 12 is 0.25. A claimed row gets -2, below the 0 of
// a quest not begun, and a target of 0 is divided by 1 to avoid a division by zero.
float ItemQuest::GetSortValue() const {
    if (_state == 2) return -2;
    const StatusBar* bar = _statusBar.Get();
    if (!bar) return 0;
    const int max = bar->Max();
    return static_cast<float>(bar->Value()) / static_cast<float>(max == 0 || max == 1 ? 1 : max);
}

// Compares the saved progress with the bar's target, not the value the bar displays, so a row
// without a record is never complete.
bool ItemQuest::Completed() const {
    const QuestSaverData* saved = GetQuestSaverData();
    const StatusBar* bar = _statusBar.Get();
    return saved && bar && saved->Value() >= bar->Max();
}

void ItemQuest::OnClaim() {
    QuestSaverData* saved = GetQuestSaverData();
    // Only a completed quest that is not yet claimed pays.
    if (!saved || saved->get || _state == 2 || !Completed()) return;
    if (Engine::GameObject* done = _itemFrameCompleted.Get()) done->SetActive(true);
    // The row and the record are marked before the callback pays, so a second claim made during
    // the callback is turned away.
    _state = 2;
    saved->Set();
    saved->get = true;
    // Copied before the callback, which might change the quest list and leave saved pointing at
    // freed memory.
    const std::string id = saved->QuestId();
    if (onClaim) onClaim(_data);
    AnalyticsMediatorManager::Quest(_index, id, 0, "finish");
}

void ItemQuest::OnAddValue() {
    StatusBar* bar = _statusBar.Get();
    if (_state != 0 || !bar || bar->Value() == bar->Max()) return;
    bar->_value += 1;
    bar->SetValue();
}

namespace {

constexpr Engine::Vector2 kRowSize{920, 230};
constexpr Engine::Vector2 kLeft{0, 0.5f};
constexpr Engine::Vector2 kRight{1, 0.5f};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr float kTextFont = 44, kRewardFont = 40, kBarFont = 34, kButtonFont = 44;
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");

}  // namespace

void ItemQuest::Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Place({0.5f, 1}, {0, 0}, kRowSize);
    // Inactive while the references are filled, because Awake subscribes only to a bar and button
    // that are already set.
    root.SetActive(false);
    auto* row = root.AddComponent<ItemQuest>();
    row->_itemFrame = root.AddComponent<Engine::Image>();
    row->_itemFrame->SetSprite("quest/row");
    // Stored but not shown yet; OnBarChanged puts it on the frame when the target is reached.
    row->_itemFrameSelect = "quest/row_done";
    Engine::TextLabel* text = Label(root, "Description", "", kTextFont, kLeft, {40, 40}, {520, 80}, kDark);
    text->SetAlignment(Engine::TextAlignment::Left);
    row->_labelDescription = text;
    row->_statusBar = StatusBar::Build(root, "Progress", kLeft, {40, -45}, {520, 56}, kBarFont);
    Engine::Image* icon = Picture(root, "RewardIcon", "", kRight, {-270, 30}, {90, 90});
    icon->raycastTarget = false;
    row->_iconReward = icon;
    row->_labelReward = Label(root, "Reward", "", kRewardFont, kRight, {-255, -45}, {120, 56}, kDark);
    Engine::Image* glow = Picture(root, "Glow", "quest/glow", kRight, {-20, 0}, {220, 170});
    glow->raycastTarget = false;
    // Hidden until OnBarChanged reports a full bar.
    glow->gameObject().SetActive(false);
    row->_glowButton = &glow->gameObject();
    HButton* claim = Button(root, "Claim", {"button_green", "button_gray", "button_pressed", "", kButtonFont}, kRight,
                            {-30, 0}, {200, 130});
    row->_btnClaim = claim->_button.Get();
    // A starting caption; OnBarChanged replaces it with the styled kClaimText once the quest can
    // be claimed.
    claim->SetLabel("Claim", HFontStyle::WHITE);
    row->_labelBtnClaim = claim->_label.Get();
    // Claimed: covers the claim button, so the row cannot be claimed again.
    Engine::Image* done = Picture(root, "Completed", "quest/completed", kRight, {-20, 0}, {220, 170});
    Label(done->gameObject(), "Text", "Done", kButtonFont, kCentre, {0, 0}, {200, 80}, Engine::Color::White());
    // Shown by OnClaim, or by Init when the record is already claimed.
    done->gameObject().SetActive(false);
    row->_itemFrameCompleted = &done->gameObject();
    root.SetActive(true);
}
