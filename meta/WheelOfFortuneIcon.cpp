/*
 * Keeps the day's count of finished spins in PlayerPrefs and turns it into a caption and an offer.
 * Update starts a new day and refreshes the caption each frame; Click passes the matching offer to
 * the panel and hides the picture. The wheel's OnEnd raises the count, and the panel's close event
 * brings the picture back. The count is read from PlayerPrefs at each use, so the component holds
 * no copy that could go stale.
 */
#include "meta/WheelOfFortuneIcon.h"

#include "battle/LevelBuilder.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/CompositeFormat.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <memory>

namespace {

using Engine::PlayerPrefs;

// The binary form of a local date: UTC ticks with the local-kind flag.
constexpr uint64_t kLocalKind = uint64_t{1} << 63;
// The low 62 bits hold the ticks and the top two the kind of date.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

std::string LocalBinaryNow() {
    // The flag is the sign bit, so the stored number is negative; StoredResetTime casts it back to
    // unsigned before testing bits.
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(Engine::DeviceClock::UtcNowTicks()) | kLocalKind));
}

// Cuts the time of day off: 12:30 becomes 00:00 of the same date.
int64_t DateOf(int64_t localTicks) { return localTicks - localTicks % Engine::kTicksPerDay; }

}  // namespace

int64_t WheelOfFortuneIcon::StoredResetTime() {
    const std::string text = PlayerPrefs::GetString(timerPrefName, "0");
    const std::optional<int64_t> binary = Engine::DeviceClock::ParseTicks(text);
    if (!binary) {
        Engine::Log::Warning(std::string("\"") + timerPrefName + "\" holds no date (\"" + text +
                             "\"); read as the earliest date");
        return 0;
    }
    const auto bits = static_cast<uint64_t>(*binary);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // A flagged value holds UTC ticks and needs the local offset; others are taken as they stand.
    // The sum is clamped because the offset can push a date at either end out of range.
    if (bits & kLocalKind) return Engine::ClampTicks(ticks + Engine::DeviceClock::LocalOffsetTicks(ticks));
    return Engine::ClampTicks(ticks);
}

std::string WheelOfFortuneIcon::Caption(int count, bool clockBehind) {
    // A count of 1 gives "5/5 Left" and 5 gives "1/5 Left". From 6 on, or with the clock behind
    // the stored day, the time to midnight is shown: at 12:30 that is 690 minutes, "11h 30m". Part
    // minutes are dropped.
    if (!clockBehind && count <= 5)
        return count <= 0 ? std::string("Free") : Engine::CompositeFormat::Format("{0}/{1} Left", 6 - count, 5);
    const int64_t now = Engine::DeviceClock::NowTicks();
    const int64_t left = DateOf(now) + Engine::kTicksPerDay - now;
    const int64_t minutes = left / Engine::kTicksPerMinute;
    return Engine::CompositeFormat::Format("{0:D2}h {1:D2}m", static_cast<int>(minutes / 60),
                                           static_cast<int>(minutes % 60));
}

WheelData WheelOfFortuneIcon::DataFor(int count, const std::string& caption) {
    if (count <= 0) return {"Free", "Spin the wheel for <#E8BB1C>free</color> to get a daily reward", ""};
    if (count <= 5)
        return {"ADS", "Watch <#E8BB1C>AD</color> to spin the wheel and get a reward",
                Engine::CompositeFormat::Format("Spins: <#FFCC00>{0}/5", 6 - count)};
    return {"Buy", "Pay <#E8BB1C>gems</color> to spin the wheel and get a reward",
            "Spins for AD: <#FFCC00>0/5</color>  Next in:<#FFCC00>" + caption};
}

void WheelOfFortuneIcon::Awake() {
    _uIHandler = Engine::Runtime::Current().FindObjectOfType<UIHandler>();
    if (Engine::Button* b = _button.Get()) b->onClick += Engine::Delegate<>(this, &WheelOfFortuneIcon::Click);
    Dispatcher::OnPanelWheelOfFortuneClose += Dispatcher::NoArgHandler(this, &WheelOfFortuneIcon::ShowTicket);
    if (RouletteControl* wheel = _rouletteControll.Get())
        wheel->OnEnd += Engine::Delegate<int>(this, &WheelOfFortuneIcon::Finished);
    if (Engine::Runtime::Current().ActiveScene().buildIndex() <= 2 || LevelBuilder::IsBossLevel()) SetShown(false);
}

// The dispatcher's event and the wheel are not owned by the icon, so handlers bound to it must be
// removed before it goes.
void WheelOfFortuneIcon::OnDestroy() {
    Dispatcher::OnPanelWheelOfFortuneClose -= Dispatcher::NoArgHandler(this, &WheelOfFortuneIcon::ShowTicket);
    if (RouletteControl* wheel = _rouletteControll.Get())
        wheel->OnEnd -= Engine::Delegate<int>(this, &WheelOfFortuneIcon::Finished);
}

void WheelOfFortuneIcon::Update() {
    int a = PlayerPrefs::GetInt(counterPrefName, 0);
    const int64_t today = DateOf(Engine::DeviceClock::NowTicks());
    const int64_t stored = DateOf(StoredResetTime());
    // Only a strictly later day resets the count. Writing the new stamp along with it makes the
    // dates equal on the next frame, so the reset happens once; a clock set back changes neither
    // key.
    if (today > stored) {
        PlayerPrefs::SetInt(counterPrefName, 0);
        PlayerPrefs::SetString(timerPrefName, LocalBinaryNow());
        a = 0;
    }
    if (Engine::TextLabel* caption = _caption.Get()) caption->SetText(Caption(a, today < stored));
}

void WheelOfFortuneIcon::Click() {
    const int a = PlayerPrefs::GetInt(counterPrefName, 0);
    const Engine::TextLabel* caption = _caption.Get();
    const WheelData data = DataFor(a, caption ? caption->text() : std::string());
    if (UIHandler* host = _uIHandler.Get())
        if (Widget* panel = host->GetPanelNamed("HPWheelOfFortune")) {
            // Init comes before Show so that the panel already has its offer when it appears.
            panel->Init(std::make_shared<ObjectArray>(ObjectArray{std::any(data)}));
            panel->Show();
        }
    SetShown(false);
}

// Counts a spin when the wheel ends it, whatever the slot, so opening the panel without spinning
// uses up nothing.
void WheelOfFortuneIcon::Finished(int /*slot*/) {
    PlayerPrefs::SetInt(counterPrefName, PlayerPrefs::GetInt(counterPrefName, 0) + 1);
}

void WheelOfFortuneIcon::ShowTicket() { SetShown(true); }

void WheelOfFortuneIcon::SetShown(bool on) {
    if (Engine::GameObject* icon = _icon.Get()) icon->SetActive(on);
}
