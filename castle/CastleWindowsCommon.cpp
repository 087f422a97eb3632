/*
 * Each helper looks up its source afresh on every call, be it the global save, the running scene
 * or the CastleView instance, and keeps no state of its own. A missing source yields null, zero or
 * no action, so callers must test the pointers they get back.
 */
#include "castle/CastleWindowsCommon.h"

#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/IBuildingValues.h"
#include "castle/PriceUtils.h"
#include "platform/core/Runtime.h"
#include "platform/di/SceneContext.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <memory>

namespace CastleWindowsCommon {

// The pointer leads into the save's own list: writes through it change the save, and it should not
// be held across changes to that list. With duplicate names the first slot wins.
SavedSlot* Slot(std::string_view name) {
    if (Saver* saver = Game::Data::saver)
        for (SavedSlot& s : saver->savedSlots)
            if (s.name == name) return &s;
    return nullptr;
}

int SavedCoins() { return Game::Data::saver ? Game::Data::saver->soft : 0; }

int CastleLevel() {
    const SavedSlot* castle = Slot("Castle");
    return castle ? castle->level : 0;
}

CoinsController* SceneCoins() {
    auto* context = Engine::Runtime::Current().FindObjectOfType<Engine::SceneContext>(true);
    return context ? context->Container().TryResolve<CoinsController>() : nullptr;
}

const IBuildingValues* Formatter(std::string_view building) {
    const CastleView* castle = CastleView::instance();
    if (!castle) return nullptr;
    const auto it = castle->upgradeBuildingValues.find(building);
    // The map entry keeps ownership; the caller only borrows the formatter.
    return it == castle->upgradeBuildingValues.end() ? nullptr : it->second.get();
}

std::string PriceText(int price, bool affordable) {
    return PriceUtils::ConvrsionMoneyText(price) + " <sprite=" + (affordable ? "0" : "4") + ">";
}

void ShowShop(UIHandler* host, const ObjectArrayPtr& category) {
    Widget* shop = host ? host->GetPanelNamed("HPShop") : nullptr;
    if (!shop) return;
    if (category)
        shop->Show(category);
    else
        shop->Show();
}

void OpenForge(UIHandler* host) {
    // The two empty values hold indices 0 and 1, so that 0 lands at index 2 and true at index 3.
    // Arg returns nullptr for an empty value.
    if (host)
        host->CreateWindowNamed("HWInventory", std::make_shared<ObjectArray>(
                                                   ObjectArray{std::any(), std::any(), std::any(0), std::any(true)}));
}

void OpenTraining(UIHandler* host, const std::string& className) {
    if (host)
        host->CreateWindowNamed("HWTrainingHeroAndChangeClass", std::make_shared<ObjectArray>(ObjectArray{className}));
}

}  // namespace CastleWindowsCommon
