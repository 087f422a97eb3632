/*
 * Runs the real window, built from the authored table, inside a small runtime stepped at 60 frames
 * a second. The tests open the map at a chosen level, advance frames, and judge progress by point
 * states, the marker's last animation, the "Path finished" log entry and the active scene. They
 * cover a plain win, a win that opens a zone, and the jump without animation; a last test drives
 * Path2D alone. Open has to come before Point, which reads the map it stores.
 */
#include "battle/worldmap/LevelsMap.h"

#include "battle/worldmap/HWLevelsMap.h"
#include "battle/worldmap/LevelsMapBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A level scene's window host with the world map in a 540 x 960 window;
// "Lvl2" .. "Lvl5" record that they were loaded.
class LevelsMapTest : public ::testing::Test {
protected:
    LevelsMapTest() {
        // Input, screen size and UI size are static state shared between tests, so each test sets
        // them afresh.
        Engine::Input::Reset();
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        rt.RegisterTemplate("HWLevelsMap", [](Engine::GameObject& root) { LevelsMapBuilder::Build(root); });
        for (int n = 2; n <= 5; ++n) rt.RegisterScene("Lvl" + std::to_string(n), [](Engine::Scene&) {});
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        host->_windowsPrefabs.emplace_back("HWLevelsMap");
        Frame();
    }

    HWLevelsMap* Open(int level) {
        Engine::GameObject* go =
            host->CreateWindowNamed("HWLevelsMap", std::make_shared<ObjectArray>(ObjectArray{level, false}));
        window = go ? go->GetComponent<HWLevelsMap>() : nullptr;
        map = window ? window->_levelsMap.Get() : nullptr;
        return window;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    // Frames until the active scene is `name` (at most `seconds`); the seconds taken.
    float RunUntilScene(const std::string& name, float seconds) {
        int frames = 0;
        // The limit is counted in frames: 3 s allows 180. Running out of time is not reported
        // here, so callers check the scene name afterwards.
        while (rt.ActiveScene().name() != name && frames < static_cast<int>(seconds * 60)) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
    LevelPoint& Point(int number) { return *map->PointNumbered(number); }
    void Screenshot(const char* file) { EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_MAP_PNG_DIR", file)); }

    Engine::Runtime rt;
    UIHandler* host = nullptr;
    HWLevelsMap* window = nullptr;
    LevelsMap* map = nullptr;
};

TEST_F(LevelsMapTest, AuthoredMapHasNineteenPointsInFiveZonesEachWithAPathToTheNext) {
    ASSERT_TRUE(Open(1));
    ASSERT_EQ(map->Points().size(), 19u);
    EXPECT_EQ(map->_locationZones.size(), 5u);
    EXPECT_EQ(window->_numberLastLevelHasMap, 19);
    // Point 19 is left out: as the last one it has a single waypoint and no dashes.
    for (int n = 1; n <= 18; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(Point(n)._path->WaypointCount(), 2);
        EXPECT_GT(Point(n)._dashLine->transform().childCount(), 0);
    }
    EXPECT_EQ(map->_locationZones[1]->_feedbackType, FeedbackType::ZONE_SNOW_MONSTERS);
}

TEST_F(LevelsMapTest, FirstWinWalksToPointTwoAndLoadsLevelTwo) {
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Point(1).State(), "Selected");
    EXPECT_EQ(Point(2).State(), "Locked");
    EXPECT_EQ(Point(1)._dashLine->VisibleDashes(), 0);
    // A zone whose points all lie past L is built locked: banner on, grey, points invisible.
    LocationZone& far = *map->_locationZones[4];
    EXPECT_TRUE(far._banner->activeSelf());
    EXPECT_FLOAT_EQ(far._art->material()->GetFloat("_GrayscaleAmount"), 1);
    EXPECT_FLOAT_EQ(far._levelPoints[0]->_group->alpha, 0);
    EXPECT_FALSE(map->_locationZones[0]->_banner->activeSelf());

    Engine::LogCapture log;
    // Setup has already put the marker on the path, before any frame of the walk.
    const Engine::Vector3 start = map->_heroMarker->transform().position();
    const Engine::Vector3 point1 = Point(1)._path->transform().GetChild(0)->position();
    EXPECT_FLOAT_EQ(start.x, point1.x);
    Frame(60);
    EXPECT_EQ(map->_heroMarker->_armature->animation().lastAnimationName(), "Victory");
    int frames = 0, running = 0;
    // The loop ends at the path's log entry or after 20 s. The picture is taken on the 40th frame
    // of the run, when the hero is between the points.
    while (log.Count("Path finished") == 0 && ++frames < 20 * 60) {
        Frame();
        if (map->_heroMarker->_armature->animation().lastAnimationName() == "Run" && ++running == 40)
            Screenshot("world_map_walk.png");
    }
    // More than 40 frames of running also shows that the picture was reached.
    EXPECT_GT(running, 40);
    ASSERT_EQ(log.Count("Path finished"), 1);
    EXPECT_EQ(Point(1)._dashLine->VisibleDashes(), Point(1)._dashLine->transform().childCount());
    EXPECT_EQ(Point(2).State(), "Selected");
    EXPECT_EQ(Point(1).State(), "Completion_part_2");
    // The path's end switches the hero to Idle while the map still waits to load.
    EXPECT_EQ(map->_heroMarker->_armature->animation().lastAnimationName(), "Idle");
    const Engine::Vector3 end = map->_heroMarker->transform().position();
    const Engine::Vector3 point2 = Point(2)._path->transform().GetChild(0)->position();
    EXPECT_NEAR(end.x, point2.x, 0.1);
    EXPECT_NEAR(end.y, point2.y, 0.1);
    // Completion (0.4 s) + 0.45 s, then one frame before the load.
    const float rest = RunUntilScene("Lvl2", 3);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl2");
    // The expected time is about 0.883 s, with three frames of tolerance either way.
    EXPECT_NEAR(rest, 0.85f + 2.f / 60, 3.f / 60);
}

TEST_F(LevelsMapTest, LastPointOfAZoneWaitsForTheZonePopupBeforeWalking) {
    bool popupOpened = false;
    // This popup is a bare widget that raises nothing, so the test decides when the event comes.
    rt.RegisterTemplate("HWFeedback", [&](Engine::GameObject& root) { root.AddComponent<Widget>(); });
    host->_windowsPrefabs.emplace_back("HWFeedback");
    ASSERT_TRUE(Open(3));
    LocationZone& next = *map->_locationZones[1];
    // Level 3 is the last point of the first zone, so the second zone is still locked at this
    // moment.
    EXPECT_TRUE(next._banner->activeSelf());
    Engine::LogCapture log;
    // The victory, then 1 s of the next zone's opening before the popup.
    for (int i = 0; i < 60 * 6 && !popupOpened; ++i) {
        Frame();
        for (auto& t : host->transform().Children())
            if (t->Name().find("HWFeedback") != std::string::npos) popupOpened = true;
    }
    ASSERT_TRUE(popupOpened);
    EXPECT_LT(next._art->material()->GetFloat("_GrayscaleAmount"), 0.2f);
    Frame(120);
    EXPECT_EQ(log.Count("Path finished"), 0);  // nothing goes on until the popup is tapped away
    // Stands for the tap on the popup. The 30 frames after it cover the 0.15 s delay and part of
    // the zone's opening.
    Dispatcher::Send(HEvent::ON_OPENING_NEXT_ZONE);
    Frame(30);
    EXPECT_FALSE(next._banner->activeSelf());
    EXPECT_GT(next._levelPoints[0]->_group->alpha, 0);
    RunUntilScene("Lvl4", 15);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl4");
    // One entry shows that the walk ran once after the wait.
    EXPECT_EQ(log.Count("Path finished"), 1);
}

TEST_F(LevelsMapTest, PastTheLastAnimatedLevelTheNextSceneLoadsWithoutAnimation) {
    ASSERT_TRUE(Open(1));
    // This takes effect although the window is already open, because StartAnimation waits a frame
    // before it reads the limit. Level 1 is then not below 1, so the map jumps.
    window->_numberLastLevelHasMap = 1;
    Engine::LogCapture log;
    // One frame passes before the jump and one before the load; the third is tolerance.
    EXPECT_LE(RunUntilScene("Lvl2", 1), 3.f / 60);
    EXPECT_EQ(log.Count("Path finished"), 0);
}

// A bare path: waypoints at the given x (y 0) and a moved object.
struct PathCase {
    std::vector<float> xs;
    float startScaleX;
    // True when MoveTowards itself raises onFinished, with no frame in between.
    bool finishesAtOnce;
};

TEST_F(LevelsMapTest, PathFacesItsNextWaypointAndShortPathsFinishAtOnce) {
    // The second path turns back: it starts to the left, so the scale is -1, and ends at 50. A
    // single waypoint or none leaves nothing to walk.
    const PathCase cases[] = {{{0, 100, 200}, 1, false}, {{0, -100, 50}, -1, false}, {{30}, 1, true}, {{}, 1, true}};
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.xs.size());
        Engine::GameObject* pathObject = Engine::GameObject::Create("Path");
        for (float x : c.xs)
            Engine::GameObject::Create("W", &pathObject->transform())->transform().SetLocalPosition({x, 0, 0});
        auto* path = pathObject->AddComponent<Path2D>();
        Engine::GameObject* walker = Engine::GameObject::Create("Walker");
        int finished = 0;
        path->onFinished += Engine::Delegate<>([&] { ++finished; });
        path->Init(&walker->transform(), 300);
        if (c.xs.size() > 1) {
            EXPECT_FLOAT_EQ(walker->transform().localScale().x, c.startScaleX);
        }
        path->MoveTowards();
        EXPECT_EQ(finished, c.finishesAtOnce ? 1 : 0);
        // The longest path is 100 + 150 = 250 units, under a second at speed 300, so 2 s are
        // enough. The count must still be 1 afterwards, also for paths that finished at once.
        Frame(120);
        EXPECT_EQ(finished, 1);
        // A single waypoint still places the walker; an empty path gives no position to compare.
        if (!c.xs.empty()) {
            EXPECT_NEAR(walker->transform().position().x, c.xs.back(), 0.1);
        }
    }
}

}  // namespace
