/*
 * Registers the builders of the meta windows with the runtime and lists the windows' names in a
 * host. The two halves meet only through the name strings, so a new window needs both a registered
 * template and an entry in the name list.
 */
#include "meta/MetaWindows.h"

#include "meta/BonusWindowsBuilder.h"
#include "meta/FeedbackBuilder.h"
#include "meta/HWDailyBonus.h"
#include "meta/HWWelcomeBack.h"
#include "meta/QuestsBuilder.h"
#include "meta/ShopBuilder.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {
constexpr const char* kWindows[] = {"HWFeedback",       "HWBonusCastleBoost", "HWBonusMineBoost", "HWBonusMoveFaster",
                                    "HWBonusHealth",    "HWBonusExtraIncome", "HWBonusGems",      "HWBonusMana",
                                    "HWBonusGameSpeed", "HWBonusChest",       "HWChestReward",    "HWWelcomeBack",
                                    "HWItemInfoSmall",  "HWShopChest",        "HWDailyBonus"};
}

void RegisterMetaWindows(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("HWFeedback", FeedbackBuilder::Build);
    FeedbackBuilder::RegisterIcons(runtime);
    BonusWindowsBuilder::Register(runtime);
    runtime.RegisterTemplate("HWWelcomeBack", HWWelcomeBack::Build);
    ShopBuilder::Register(runtime);
    runtime.RegisterTemplate("HWDailyBonus", HWDailyBonus::Build);
    QuestsBuilder::RegisterTemplates(runtime);
}

// Adds just the names the host does not list yet, so a second call changes nothing and entries set
// up beforehand keep their places.
void AddMetaWindows(UIHandler& host) {
    for (const char* name : kWindows)
        if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), name) == host._windowsPrefabs.end())
            host._windowsPrefabs.emplace_back(name);
}
