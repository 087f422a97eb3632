/*
 * Returns the process-wide state of the engine, the kit and the game to fixed defaults, one static
 * after another. It runs before a test's fixture is built, so it cannot rely on a runtime being
 * there. Sources, hooks and stores that a test installed are detached by passing null or an empty
 * value, and plain statics are assigned directly. A new static that tests can change needs its own
 * line here, or its value leaks into the next test.
 */
#include "tests/support/ProcessState.h"

#include "battle/BattleUnit.h"
#include "battle/TowerDefencePrototype.h"
#include "castle/CastleButton.h"
#include "castle/CastleView.h"
#include "castle/MineView.h"
#include "castle/TaxView.h"
#include "heroes/SpawnPoint.h"
#include "kit/Locale.h"
#include "kit/TimerFormat.h"
#include "kit/Utils.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Tween.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/TextMaterials.h"
#include "platform/ui/UISystem.h"
#include "services/AdsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/InsightsComp.h"
#include "services/PlaytimeDataSaver.h"
#include "shell/DataManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "shell/ui/DragHandler.h"
#include "shell/ui/HelperFramework.h"

namespace Testing {

void ResetProcessState() {
    using namespace Engine;
    // Tests without a runtime of their own fill hook tables on the fallback's scenes.
    if (!Runtime::HasCurrent()) {
        Runtime::Current().ActiveScene().ClearHeld();
        Runtime::Current().PersistentScene().ClearHeld();
    }
    Input::Reset();
    UISystem::SetScreenSize(540, 960);
    UISystem::SetPointerYUp(false);
    UISystem::SetWorldTapHandler(nullptr);
    UISystem::SetFullLayout(false);
    Screen::SetSize(540, 960);

    // Uninstalling comes first: with a store still installed, DeleteAll would clear that one and
    // leave the in-memory values behind.
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::DeleteAll();  // the in-memory store used while none is installed
    DataPath::Set({});
    Resources::SetRoot({});

    DeviceClock::Install(nullptr);
    DeviceClock::ResetOffset();
    Random::ResetState();
    HelperFramework::SetGenerator(nullptr);
    AnimatorController::ClearRegistry();
    TweenManager::Clear();
    TextMaterials::Reset();

    WickerTools::TimerFormat::ResetTimePostfixes();
    WickerTools::Utils::SetUrlOpener(nullptr);
    WickerTools::Locale::SetDeviceLanguageSource(nullptr);

    DataManager::ResetSharedFiles();
    SaverAsset::Reset();
    // The published pointer is cleared as well, so a test that needs a save has to publish one
    // itself.
    Game::Data::saver = nullptr;
    Saver::CanMergeItems = false;
    Dispatcher::ClearAll();
    // There are two drag handlers, one of them in NewDrag, and each has its own static to clear.
    NewDrag::DragHandler::itemBeingDragged = {};
    NewDrag::DragHandler::isCustomerDragged = false;
    DragHandler::itemBeingDragged = {};
    AdsManager::e_onAdsManagerInitialized.Clear();
    DeviceServices::ResetAll();
    InsightsComp::ResetState();
    AnalyticsMediatorManager::launch = false;
    PlaytimeDataSaver::ResetClock();
    CastleView::MineMult = 1;
    CastleView::moneyCMine = CastleView::moneyCMineSafe = CastleView::moneySMine = CastleView::moneySMineSafe = 0;
    CastleView::moneyGMine = CastleView::moneyGMineSafe = 0;
    CastleView::bonusDmg = CastleView::bonusHp = 0;
    CastleView::bonusPotionDmg = CastleView::bonusPotionHp = 0;
    BattleUnit::ClearDoubleSpeed();
    CastleView::manaMill = 0;
    // Not every default is zero: the hero limit is 7, the tax capacity 500 and the multipliers 1.
    CastleView::heroLimit = 7;
    SpawnPoint::ResetClassParams();
    CastleButton::HasMoney = false;
    CastleButton::canBuild.clear();
    TaxView::Capacity = 500;
    TaxView::Mult = 1;
    MineView::accumulatedCoinsOut.clear();
}

}  // namespace Testing
