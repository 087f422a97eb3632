/*
 * Checks both ways a ruin can go once its guarding hut is gone: waiting for payment, or showing
 * rebuilt straight away. The fixture builds one ruin with its click area and plate hidden, and
 * records which ruin the tutorial hook was given.
 */
#include "castle/RebuildView.h"

#include "castle/CastleTestScene.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

class RebuildViewTest : public CastleTestScene {
protected:
    RebuildViewTest() {
        Tables("Castle,,,0,1,\"1,5\",,\n");
        // An empty template is enough, as the tests look only at whether the effect exists and
        // where.
        rt.RegisterTemplate("BuildEffect", [](Engine::GameObject&) {});
        MakeCastle()->_buildingAnimPref = "BuildEffect";
        Engine::GameObject* go = Engine::GameObject::Create("Ruin");
        go->transform().SetPosition({2, 3, 0});
        sprite = go->AddComponent<Engine::SpriteRenderer>();
        sprite->sprite = "ruin";
        ruin = go->AddComponent<RebuildView>();
        ruin->_buildingId = "Gold";
        ruin->_rebuildedSprite = "gold_mine";
        ruin->_collider = Engine::GameObject::Create("Click");
        ruin->_collider->SetActive(false);
        ruin->_unitInfo = Engine::GameObject::Create("Plate");
        ruin->_unitInfo->SetActive(false);
        CastleHooks::Get().tutorRebuildMapShow = [this](RebuildView& r) { hinted = &r; };
    }
    // Instantiate names a copy after its template with "(Clone)" added; null means that no effect
    // was played.
    Engine::GameObject* Effect() { return Engine::GameObject::Find("BuildEffect(Clone)"); }

    Engine::SpriteRenderer* sprite = nullptr;
    RebuildView* ruin = nullptr;
    RebuildView* hinted = nullptr;
};

TEST_F(RebuildViewTest, AnOpenedRuinWaitsForPaymentThenShowsTheBuilding) {
    ruin->EnableRebuild();
    EXPECT_TRUE(ruin->_collider->activeSelf());
    EXPECT_EQ(sprite->sprite, "ruin");
    EXPECT_EQ(hinted, ruin);
    // Stands for the payment, which calls Rebuild with the effect.
    ruin->Rebuild(true);
    EXPECT_EQ(sprite->sprite, "gold_mine");
    EXPECT_FALSE(ruin->_collider->activeSelf());
    EXPECT_TRUE(ruin->_unitInfo->activeSelf());
    ASSERT_NE(Effect(), nullptr);
    // The ruin is at (2, 3), and the effect is shifted by 0.4 right and 0.4 down.
    EXPECT_FLOAT_EQ(Effect()->transform().position().x, 2.4f);
    EXPECT_FLOAT_EQ(Effect()->transform().position().y, 2.6f);
}

TEST_F(RebuildViewTest, ARuinRebuiltOnThisLevelShowsRebuiltAtOnce) {
    Slot("Gold", 0);
    ruin->EnableRebuild();
    EXPECT_EQ(sprite->sprite, "ruin");  // a slot alone (from another level) is not enough
    // With the slot and the list entry both present, the second call takes the rebuilt path.
    saver.rebuilded.push_back("Gold");
    ruin->EnableRebuild();
    EXPECT_EQ(sprite->sprite, "gold_mine");
    EXPECT_FALSE(ruin->_collider->activeSelf());
    EXPECT_EQ(Effect(), nullptr);
}

}  // namespace
