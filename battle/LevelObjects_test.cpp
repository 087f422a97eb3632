/*
 * Checks sprite sorting by height and the wrap of drifting clouds by calling the components'
 * update methods directly, with no frame loop, so each result comes from a known number of calls.
 */
#include "battle/CloudAnimation.h"
#include "battle/SpriteSorting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

TEST(LevelObjectsTest, SpriteGroupsSortByTheirHeight) {
    Engine::Runtime rt;
    struct Case {
        float y;
        int expected;  // for an authored order of 10
    };
    // The order falls by 100 per unit of height: 10 - 150 = -140, and 10 + 42 = 52 below zero.
    // Lower groups thus get higher orders.
    for (const Case c : {Case{1.5f, -140}, Case{-0.42f, 52}, Case{0, 10}}) {
        GameObject* group = GameObject::Create("Group");
        auto* sprite = GameObject::Create("Sprite", &group->transform())->AddComponent<Engine::SpriteRenderer>();
        sprite->sortingOrder = 10;
        group->transform().SetPosition({0, c.y, 0});
        auto* sorting = group->AddComponent<SpriteSorting>();
        sorting->UpdateSortingOrder();
        EXPECT_EQ(sprite->sortingOrder, c.expected) << c.y;
        // Back at height 0 the order must be 10 again; a component that built on its last result
        // would stay at -140.
        group->transform().SetPosition({0, 0, 0});
        sorting->UpdateSortingOrder();
        EXPECT_EQ(sprite->sortingOrder, 10) << "the authored order stays the base";
    }
}

TEST(LevelObjectsTest, ACloudAtTheEndComesBackInTheSameStep) {
    Engine::Runtime rt;
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->transform().SetLocalPosition({3.5f, 2, 0});
    auto* clouds = GameObject::Create("Clouds")->AddComponent<CloudAnimation>();
    clouds->_direction = {2, 0};
    clouds->_cloudLayers.push_back({{cloud}, 0.25f, -5, 5});
    clouds->FixedUpdate();
    // The step is 0.25, the layer's own figure, although the direction is 2 long.
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, 3.75f);
    // From 4 the cloud jumps to the start, -5, within one call, while from 3.5 it moved on. Its
    // height is kept.
    cloud->transform().SetLocalPosition({4, 2, 0});
    clouds->FixedUpdate();
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, -5);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 2);
}

}  // namespace
