/*
 * Drives the tab bar without real input: tabs are built by hand, clicks are direct calls to
 * OnPointerClick, and one runtime step lets Update refresh the pictures. The checks follow a
 * selection from the tab or group through to the reported group and the log.
 */
#include "items/InventoryTabMenu.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

class InventoryTabsTest : public ::testing::Test {
protected:
    InventoryTabsTest() {
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    GameObject* Inactive(const char* name) {
        auto* go = UiBuilder::Node(*canvas, name, {0.5f, 0.5f}, {0, 0}, {600, 400});
        // The menu subscribes to its tabs in Awake, so the bar stays inactive until its lists are
        // filled; otherwise Awake would find no tabs.
        go->SetActive(false);
        return go;
    }
    Engine::Runtime rt;
    GameObject* canvas = nullptr;
    Engine::PointerEventData tap;
};

TEST_F(InventoryTabsTest, InventoryTabsGreyWhenNotUsableAndReportTheirGroup) {
    GameObject* root = Inactive("bar");
    auto* menu = root->AddComponent<InventoryTabMenu>();
    Stowline::ItemGroup all, weapons, stray;
    menu->_itemGroups = {&all, &weapons};
    std::vector<InventoryTab*> tabs;
    for (int i = 0; i < 2; ++i) {
        auto* img = UiBuilder::Picture(*root, "tab", "tab_normal", {0.5f, 0.5f}, {0, 0}, {100, 50});
        auto* t = img->gameObject().AddComponent<InventoryTab>();
        t->_image = img;
        t->_icon = UiBuilder::Picture(img->gameObject(), "icon", "sword", {0.5f, 0.5f}, {0, 0}, {40, 40});
        t->_normal = "tab_normal";
        t->_selected = "tab_selected";
        // The type equals the position in _itemGroups, which is how a click on tab 1 reaches
        // &weapons.
        t->_type = static_cast<InventoryTabsType>(i);
        menu->_tabs.emplace_back(t);
        tabs.push_back(t);
    }
    root->SetActive(true);
    std::vector<Stowline::ItemGroup*> picked;
    menu->onSelectCategory += [&](Stowline::ItemGroup* g) { picked.push_back(g); };
    Engine::LogCapture cap;
    tabs[1]->OnPointerClick(tap);
    EXPECT_EQ(picked, (std::vector<Stowline::ItemGroup*>{&weapons}));
    EXPECT_EQ(cap.Count(Engine::LogLevel::Error, "WEAPON"), 1);
    EXPECT_TRUE(tabs[1]->Selected());
    tabs[1]->SetInteractable(false);
    // State, sprite and grey amount change in Update, so they are stale until this step.
    rt.Step(0.01f);
    EXPECT_EQ(tabs[1]->StateValue(), 2);
    EXPECT_EQ(tabs[1]->_image->sprite(), "tab_normal");  // grey normal sprite even while selected
    EXPECT_EQ(tabs[1]->_image->material()->GetFloat("_GrayscaleAmount"), 1.f);
    EXPECT_EQ(tabs[1]->_icon->material()->GetFloat("_GrayscaleAmount"), 1.f);
    EXPECT_EQ(tabs[0]->StateValue(), 0);
    // The tab is still selected but not usable, so the click is dropped before it reaches the
    // menu.
    tabs[1]->OnPointerClick(tap);
    EXPECT_EQ(picked.size(), 1u);
    // A group outside the list must leave both the selection and the listeners alone.
    menu->SetItemGroup(&stray);
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(menu->SelectedId(), 1);
    menu->SetItemGroup(&all);
    EXPECT_EQ(menu->SelectedId(), 0);
    EXPECT_EQ(picked.back(), &all);
}

TEST_F(InventoryTabsTest, AGroupPastTheNamedCategoriesIsLoggedByItsNumber) {
    auto* menu = GameObject::Create("bar")->AddComponent<InventoryTabMenu>();
    // Eight groups make 7 a valid index although the last named type is 6. The cast to
    // InventoryTabsType keeps the number, and ToString falls back to "7". The menu has no tabs,
    // which shows that the selection works without them.
    std::vector<Stowline::ItemGroup> groups(8);
    for (auto& g : groups) menu->_itemGroups.push_back(&g);
    Stowline::ItemGroup* picked = nullptr;
    menu->onSelectCategory += [&](Stowline::ItemGroup* g) { picked = g; };
    Engine::LogCapture cap;
    menu->SetItemGroup(&groups[7]);
    EXPECT_EQ(cap.Count(Engine::LogLevel::Error, "7"), 1);
    EXPECT_EQ(menu->SelectedId(), 7);
    EXPECT_EQ(picked, &groups[7]);
}

}  // namespace
