/*
 * Checks that the level labels and health bars of heroes crowded at one hut do not cover each
 * other on screen. The test loads the level, collects the world position of each slot in the first
 * hut's two rings, and puts a hero on each. It then joins every hero's label and bar into one
 * screen rect and compares the rects in pairs. Overlap is measured in pixels, so the result
 * depends on the screen size set at the start.
 */
#include "battle/DamageTaker.h"
#include "battle/HealthBar.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/Screen.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WorldCanvas.h"
#include "scenes/LevelScenes.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSlack = 3;  // pixels two label stacks may share

// The smallest rect that covers both, including any gap between them. For {0, 0, 10, 5} and {4, 5,
// 10, 5} it gives {0, 0, 14, 10}.
Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// A full team on every place of a level hut, at a phone's 540x960: each
// hero's level label and health bar stand clear of every other hero's.
TEST(LevelHutCrowdTest, LabelsOfAHeroOnEveryPlaceOfAHutStandApart) {
    Testing::TempDataFolder data;
    Engine::Log::SetEcho(false);
    Engine::Screen::SetSize(540, 960);
    Engine::UISystem::SetScreenSize(540, 960);
    Engine::Runtime rt;
    RegisterLevelScenes(rt);
    Engine::PlayerPrefs::SetString(Game::Data::kSaveKey, Engine::JsonRecord::ToJson(SaverAsset::Authored()));
    rt.LoadSceneNow("Lvl1");
    rt.Step(kFrame);
    NavigationProvider* nav = NavigationProvider::instance.Get();
    ASSERT_TRUE(nav && !nav->PositionProviders().empty());
    PositionProvider* hut = nav->PositionProviders().front().Get();
    std::vector<Engine::Vector3> places;
    for (PositionHolder* ring : {hut->MelePositionHolder(), hut->RangePositionHolder()})
        for (const auto& slot : ring->Slots()) places.push_back(slot.Get()->transform().position());
    // Guards against a hut with few slots, where the comparison below would pass without a real
    // crowd.
    ASSERT_GE(places.size(), 7u);

    std::vector<Engine::GameObject*> heroes;
    for (const Engine::Vector3& at : places) heroes.push_back(rt.Instantiate(kHeroUnitTemplate, at));
    // One step with the heroes in place comes before their labels and bars are read.
    rt.Step(kFrame);
    std::vector<Engine::Rect> stacks;
    for (Engine::GameObject* hero : heroes) {
        auto* label =
            hero->GetComponent<HeroView>()->Level.Get()->gameObject().GetComponentInParent<Engine::WorldCanvas>();
        auto* bar = hero->GetComponent<DamageTaker>()->_healthBar.Get()->GetComponent<Engine::WorldCanvas>();
        ASSERT_TRUE(label && bar);
        // Both canvases are laid out by hand so that the rects read next match the heroes' present
        // places.
        label->Layout();
        bar->Layout();
        stacks.push_back(Union(*label->ScreenRect(), *bar->ScreenRect()));
    }
    // Starting b after a visits each pair once and never compares a hero with itself.
    for (std::size_t a = 0; a < stacks.size(); ++a)
        for (std::size_t b = a + 1; b < stacks.size(); ++b) {
            const Engine::Rect& p = stacks[a];
            const Engine::Rect& q = stacks[b];
            // Each value is the shared length on one axis, negative when there is a gap. Two
            // stacks collide only if both are large, hence the smaller one is tested: 10 across
            // and 2 down gives 2, which is within the slack.
            const float across = std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
            const float down = std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
            EXPECT_LE(std::min(across, down), kSlack) << "places " << a << " and " << b;
        }
    rt.Shutdown();
    Engine::DeviceServices::ResetAll();
}

}  // namespace
