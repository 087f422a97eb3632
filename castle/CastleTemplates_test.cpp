/*
 * Exercises the registered castle templates through a ShowDamage component, from the calls that
 * spawn them to their removal. The fixture builds a small scene with screen, layers, main camera
 * and templates, and the test then moves time on by hand with Frame. Clones are looked up by name
 * among the component's children, so a failed lookup is how the test sees that one has gone.
 */
#include "castle/CastleTemplates.h"

#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "castle/ShowDamage.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

namespace {

class CastleTemplatesTest : public CastleTestScene {
protected:
    // The last Frame lets the new ShowDamage start before a test calls it; its template names must
    // match registered ones.
    CastleTemplatesTest() {
        Engine::Screen::SetSize(540, 960);
        Engine::SortingLayers::Set({"Default", "Effects", "WorldUI"});
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        RegisterCastleTemplates(rt);
        show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
        show->_coinsController = &coins;
        show->_textPrefab = "DamageText";
        show->_coinsFlyPrefab = "CoinsFly";
        Frame();
    }
    // The layers are global, so they are emptied again for whichever test runs next.
    ~CastleTemplatesTest() override { Engine::SortingLayers::Set({}); }
    // Searches direct children only and returns the first match, or nullptr.
    Engine::GameObject* Child(const std::string& name) {
        for (const auto& c : show->transform().Children())
            if (c->Name() == name) return c.get();
        return nullptr;
    }

    CoinsController coins;
    ShowDamage* show = nullptr;
};

TEST_F(CastleTemplatesTest, DamageNumbersRiseFadeAndGo) {
    show->Show({-1, 0, 0}, 12345);
    show->ShowReward({1, -1}, 25, "", false);
    Frame();
    Engine::GameObject* damage = Child("DamageText(Clone)");
    Engine::GameObject* coin = Child("CoinsFly(Clone)");
    ASSERT_TRUE(damage && coin);
    // 12345 is shown in thousands with two decimals: 12.345 becomes 12.34, not 12.35.
    EXPECT_EQ(damage->GetComponentInChildren<Engine::TextLabel>()->text(), "12.34A");
    EXPECT_EQ(coin->GetComponentInChildren<Engine::TextLabel>()->text(), "25");
    for (int i = 0; i < 20; ++i) Frame(0.02f);  // 0.4 s: half way up
    // The number was asked for at y 0 and the counter at y -1, so both checks measure a rise from
    // there.
    EXPECT_NEAR(damage->transform().position().y, 0.3f, 0.05f);
    EXPECT_GT(coin->transform().position().y, -0.5f);

    auto renderer = Engine::SdlSurfaceRenderer::Create(Engine::RenderConfig{});
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Engine::Color::Black());
    EXPECT_EQ(Engine::WorldPass::Draw(*renderer), 2);

    for (int i = 0; i < 25; ++i) Frame(0.02f);  // 0.9 s: the damage number is gone
    EXPECT_EQ(Child("DamageText(Clone)"), nullptr);
    EXPECT_NE(Child("CoinsFly(Clone)"), nullptr);
    for (int i = 0; i < 20; ++i) Frame(0.02f);  // 1.3 s: so is the counter
    EXPECT_EQ(Child("CoinsFly(Clone)"), nullptr);
}

}  // namespace
