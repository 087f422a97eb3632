/*
 * Tests armature playback from data text to pixels. A small stick figure with known sizes and
 * times is loaded into the shared factory before each fixture test, so expected event times,
 * bounds and arm positions can be worked out by hand. Some tests drive a bare player with Advance,
 * others step the runtime and read what a component sent as messages. The file cache test parses
 * data sets directly from an in-memory map, and the last test draws three figures and samples the
 * picture.
 */
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldTestScene.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A stick figure: a body on the root and an arm on a bone 50 px up.
constexpr const char* kStick = R"({
  "skeletons": [{"name": "stick",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 50}],
    "slots": [{"name": "body", "bone": "root", "part": "body", "index": "b"},
              {"name": "arm", "bone": "arm", "part": "arm"}],
    "animations": [
      {"name": "swing", "duration": 0.5, "playTimes": 1,
       "tracks": {"arm": [{"t": 0, "r": 0}, {"t": 0.5, "r": 90}]},
       "events": [{"t": 0.3, "name": "b"}, {"t": 0.1, "name": "a"}]},
      {"name": "walk", "duration": 0.4, "tracks": {"root": [{"t": 0, "x": 0}, {"t": 0.4, "x": 40}]}},
      {"name": "thrice", "duration": 0.25, "playTimes": 3}]}],
  "parts": {
    "body": [[{"shape": "rect", "y": 25, "w": 20, "h": 50, "color": "#FF0000"}],
             [{"shape": "ellipse", "y": 25, "w": 20, "h": 50, "color": "#00FF00"}]],
    "arm": [[{"shape": "rect", "x": 20, "w": 40, "h": 10, "color": "#0000FF"}]]},
  "armatures": [{"pattern": "Stick_{b}", "skeleton": "stick"},
                {"name": "Big", "skeleton": "stick", "scale": 2, "parts": {"body": 2}}]
})";

// Writes "<message>:<animation>" for every armature message.
class Recorder : public Component {
public:
    std::vector<std::string> lines;
    void OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null for another type, so messages with other
        // payloads are passed over instead of throwing.
        if (auto* e = std::any_cast<ArmatureEvent>(&arg)) lines.push_back(std::string(name) + ":" + e->animationName);
    }
};

class ArmatureTest : public WorldTestScene {
protected:
    // The factory is shared by the whole process. Clearing it here and again in the destructor
    // keeps data sets and figures of one test out of the next.
    ArmatureTest() {
        ArmatureFactory::Shared().Clear();
        EXPECT_TRUE(ArmatureFactory::Shared().LoadDataSetText("Stick", kStick));
        rt.RegisterScene("S", [](Scene&) {});
    }
    ~ArmatureTest() override { ArmatureFactory::Shared().Clear(); }

    // Puts the recorder on the same object as the armature, so it hears that object's messages. A
    // second call points recorder at the newer figure.
    ArmatureComponent* Build(const std::string& name, std::string set = "Stick") {
        ArmatureComponent* a = ArmatureFactory::Shared().BuildArmatureComponent(name, set);
        recorder = a->gameObject().AddComponent<Recorder>();
        return a;
    }
    // Bounds of the posed figure's shapes, in local units.
    static Rect PosedBounds(const ArmaturePlayer& p) {
        std::vector<ArmatureMatrix> pose;
        p.CurrentPose(pose);
        // The bounds start inside out, so the first point replaces all four values. A pose without
        // polygons would return a negative size.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        p.figure()->ForEachPolygon(pose, [&](std::span<const Vector2> pts, Color) {
            for (Vector2 q : pts) {
                x0 = std::min(x0, q.x);
                y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x);
                y1 = std::max(y1, q.y);
            }
        });
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Recorder* recorder = nullptr;
};

TEST_F(ArmatureTest, PlayOnceEndsAfterItsDurationAndSendsEventsInOrder) {
    ArmatureComponent* a = Build("Stick_1");
    ASSERT_TRUE(a->Play("swing", 1));
    // Nine steps stop at 0.45 s, short of the 0.5 s swing. The tenth step reaches the end.
    for (int i = 0; i < 9; ++i) rt.Step(0.05f);  // 0.45 s
    EXPECT_TRUE(a->animation().isPlaying());
    rt.Step(0.05f);
    EXPECT_FALSE(a->animation().isPlaying());
    // Another half second must add nothing to the recorded lines: a finished animation sends no
    // more events.
    for (int i = 0; i < 10; ++i) rt.Step(0.05f);
    // The data lists b (0.3 s) before a (0.1 s), so this order also shows that events are sorted
    // by time.
    EXPECT_EQ(recorder->lines,
              (std::vector<std::string>{"start:swing", "a:swing", "b:swing", "loopComplete:swing", "complete:swing"}));
    EXPECT_EQ(a->animation().lastAnimationName(), "swing");
    EXPECT_FLOAT_EQ(a->animation().Duration("swing"), 0.5f);
}

// A play that ends does so at duration times plays divided by time scale: "thrice" by default
// takes 0.25 * 3 / 1 = 0.75 s. For the endless rows the loops are counted instead: "walk" at half
// speed covers 1.025 s of animation in 2.05 s, which holds two whole plays of 0.4 s.
TEST_F(ArmatureTest, PlayCountsAndTimeScales) {
    struct Case {
        const char* animation;
        int playTimes;
        float timeScale;
        float completesAt;  // < 0: never within 2.05 s
        int loops;          // loop completions within 2.05 s
    } cases[] = {
        {"swing", 1, 1, 0.5f, 1}, {"swing", 1, 2, 0.25f, 1}, {"thrice", -1, 1, 0.75f, 3}, {"swing", 3, 1, 1.5f, 3},
        {"walk", -1, 1, -1, 5},   {"walk", 0, 0.5f, -1, 2},  {"thrice", 1, 1, 0.25f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " x" << c.playTimes << " at " << c.timeScale);
        ArmaturePlayer p(ArmatureFactory::Shared().Figure("Stick_1"));
        p.timeScale = c.timeScale;
        ASSERT_TRUE(p.Play(c.animation, c.playTimes));
        // Matches the -1 in the table, so a row that never completes passes the same comparison
        // below.
        float completedAt = -1;
        int loops = 0, completes = 0;
        // 205 steps of 0.01 s make the 2.05 s window. It ends off the loop boundaries, so rounding
        // in the summed time cannot change a loop count.
        for (int i = 1; i <= 205; ++i)
            for (const ArmatureEvent& e : p.Advance(0.01f)) {
                loops += e.type == ArmatureEvent::LoopComplete;
                if (e.type == ArmatureEvent::Complete) {
                    ++completes;
                    completedAt = static_cast<float>(i) * 0.01f;
                }
            }
        // The tolerance is a little over one step, since rounding can push the end into the next
        // step.
        EXPECT_NEAR(completedAt, c.completesAt, 0.011f);
        EXPECT_EQ(completes, c.completesAt < 0 ? 0 : 1);
        EXPECT_EQ(loops, c.loops);
        EXPECT_EQ(p.isPlaying(), c.completesAt < 0);
    }
}

TEST_F(ArmatureTest, EventsRepeatEveryPlayEvenInOneLongStep) {
    ArmaturePlayer p(ArmatureFactory::Shared().Figure("Stick_1"));
    p.Play("swing", 2);
    std::vector<std::string> seen;
    // Two plays of 0.5 s use up 1 s of the 5 s step. The remainder is dropped, because the player
    // stops when its play count is reached.
    for (const ArmatureEvent& e : p.Advance(5)) seen.push_back(e.type);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start", "a", "b", "loopComplete", "a", "b", "loopComplete", "complete"}));
    EXPECT_TRUE(p.Advance(1).empty());
}

// Sizes in the data are pixels and the figure is scaled by 0.01, so 100 px make one unit.
TEST_F(ArmatureTest, AnimationsMoveTheParts) {
    ArmaturePlayer p(ArmatureFactory::Shared().Figure("Stick_1"));
    // Taken before any Play, so this is the pose without an animation.
    const Rect rest = PosedBounds(p);
    EXPECT_NEAR(rest.w, 0.5f, 1e-4f) << "body from -10 px, arm out to 40 px, at scale 0.01";
    p.Play("walk");
    p.Advance(0.2f);
    // Half of the 0.4 s walk moves the root by half of 40 px, which is 20 px or 0.2 units.
    EXPECT_NEAR(PosedBounds(p).x, rest.x + 0.2f, 1e-4f);
    p.Play("swing");
    p.Advance(0.5f);
    const Rect up = PosedBounds(p);
    // At rest the top is the arm's upper edge at 55 px. Turned by 90 degrees, the 40 px arm ends
    // at 50 + 40 = 90 px, a rise of 0.35 units.
    EXPECT_GT(up.Bottom(), rest.Bottom() + 0.3f) << "the arm points up at the end";
    EXPECT_FALSE(p.isPlaying());
    // The figure's bounds hold every pose.
    const Rect all = p.figure()->LocalBounds();
    EXPECT_GE(up.Bottom(), all.y);
    EXPECT_LE(up.Bottom(), all.Bottom() + 1e-4f);
}

TEST_F(ArmatureTest, UnknownNamesLogOnceAndDoNoHarm) {
    LogCapture log;
    ArmatureComponent* a = Build("Nobody");
    // The same missing name is asked for twice, yet the count below stays at one.
    ArmatureFactory::Shared().BuildArmatureComponent("Nobody", "Stick");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Armature not found: Nobody in data set Stick"), 1);
    // A missing armature still yields a figure, an empty one, so callers can use the component
    // without a null check.
    EXPECT_TRUE(a->animation().figure()->Empty());
    EXPECT_FALSE(a->Play("swing"));
    EXPECT_TRUE(a->WorldBounds().Empty());
    rt.Step(0.1f);

    ArmatureComponent* b = Build("Stick_1");
    b->Play("walk");
    EXPECT_FALSE(b->Play("fly"));
    EXPECT_FALSE(b->Play("fly"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Armature Stick_1 has no animation \"fly\""), 1);
    // The failed Play calls must leave the running animation and its name as they were.
    EXPECT_EQ(b->animation().lastAnimationName(), "walk");
    EXPECT_TRUE(b->animation().isPlaying());
    EXPECT_EQ(b->animation().Duration("fly"), 0.f);
    EXPECT_FALSE(ArmatureFactory::Shared().LoadDataSet("NoSuchSet"));
    EXPECT_FALSE(ArmatureFactory::Shared().LoadDataSetText("Broken", "{ not json"));
}

TEST_F(ArmatureTest, NamesPickTheLooksAndFiguresAreShared) {
    auto& f = ArmatureFactory::Shared();
    // Compares pointers: asking twice for one name returns the same figure object.
    EXPECT_EQ(f.Figure("Stick_1"), f.Figure("Stick_1"));
    // The body has two looks and the number in the name picks one, counting from 1 and wrapping
    // round. Number 3 therefore lands on look 1 again, while 2 differs.
    EXPECT_EQ(f.Figure("Stick_1")->slotParts[0], f.Figure("Stick_3")->slotParts[0]) << "two looks repeat";
    EXPECT_NE(f.Figure("Stick_1")->slotParts[0], f.Figure("Stick_2")->slotParts[0]);
    // "Big" names look 2 outright in its parts entry, without a number in its name.
    EXPECT_EQ(f.Figure("Big")->slotParts[0], f.Figure("Stick_2")->slotParts[0]);
    EXPECT_NEAR(f.Figure("Big")->LocalBounds().h, 2 * f.Figure("Stick_2")->LocalBounds().h, 1e-4f);
    // The pattern needs a number in the place of {b} and nothing after it, so neither of these
    // names matches.
    EXPECT_TRUE(f.Figure("Stick_")->Empty());
    EXPECT_TRUE(f.Figure("Stick_1x")->Empty());
}

// Loads the real data sets, so a mistake in the authored files shows up here as a warning or an
// empty figure.
TEST_F(ArmatureTest, AuthoredHeroesAndMonstersLoadAndDiffer) {
    LogCapture log;
    auto& f = ArmatureFactory::Shared();
    for (const char* set : {"Adventurer", "Warrior", "Archer", "Tax", "Monsters"}) EXPECT_TRUE(f.LoadDataSet(set));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    auto hero = f.Figure("Hero_1H_3B_2S", "Adventurer");
    auto other = f.Figure("Hero_2H_3B_2S", "Adventurer");
    auto monster = f.Figure("Goblin", "Monsters");
    ASSERT_FALSE(hero->Empty());
    ASSERT_FALSE(monster->Empty());
    EXPECT_NE(hero->skeleton, monster->skeleton);
    EXPECT_NE(hero->slotParts, other->slotParts);
    EXPECT_FALSE(f.Figure("Hero_6H_1B_1S1", "Adventurer")->Empty());
    EXPECT_FALSE(f.Figure("Archer_3H_1B_1S")->Empty()) << "found without naming the set";
    // Both a hero and a monster must offer these five animations, although their skeletons differ.
    for (const char* name : {"Hero_1H_3B_2S", "Goblin"}) {
        ArmaturePlayer p(f.Figure(name));
        for (const char* anim : {"idle", "run", "attack", "death", "Win_1"}) EXPECT_TRUE(p.HasAnimation(anim)) << anim;
    }
    // Counted again because resolving the figures above could have logged something after loading.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

// Included files read through one cache: "Base" is read once and its
// skeleton shared, yet each set still sees its own includes in order, its own
// overrides and the rules its own skeletons allow.
TEST(ArmatureFileCacheTest, SetsSharingAnIncludedFileKeepTheirOwnOverridesAndRules) {
    // Stands in for the files on disk. The transparent comparison lets find take a string_view
    // directly.
    std::map<std::string, std::string, std::less<>> files{
        {"Base", R"({"skeletons": [{"name": "body", "bones": [{"name": "root"}]}],
                    "parts": {"head": [[{"shape": "rect", "color": "#FF0000"}]]},
                    "armatures": [{"name": "Plain", "skeleton": "body"}]})"},
        {"Rules", R"({"armatures": [{"name": "UsesBody", "skeleton": "body"}]})"},
        {"Broken", "{ not json"}};
    const auto load = [&](std::string_view name) -> std::optional<std::string> {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const char* both = R"({"include": ["Base", "Rules"]})";
    const char* overriding = R"({"include": ["Base"],
        "skeletons": [{"name": "body", "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}]}],
        "parts": {"head": [[{"shape": "rect", "color": "#0000FF"}]]}})";
    // Includes "Rules" without "Base", so the skeleton its rule needs is not there.
    const char* rulesOnly = R"({"include": ["Rules", "Broken"]})";
    ArmatureFileCache cache;
    LogCapture log;
    // The parse order matters. The overriding set is read between two equal ones, so a change it
    // made to cached data would show in the second. The set with only the rules comes after
    // "Rules" has been cached by a set that did have the skeleton.
    ArmatureDataSet a, again, b, c, uncached;
    ASSERT_TRUE(a.Parse(both, "A.json", load, 0, &cache));
    ASSERT_TRUE(b.Parse(overriding, "B.json", load, 0, &cache));
    ASSERT_TRUE(again.Parse(both, "A.json", load, 0, &cache));
    ASSERT_TRUE(c.Parse(rulesOnly, "C.json", load, 0, &cache));
    ASSERT_TRUE(uncached.Parse(both, "A.json", load));

    EXPECT_EQ(a.FindSkeleton("body"), again.FindSkeleton("body")) << "read once, shared";
    // Without the cache the same text is parsed anew, which gives a skeleton of its own.
    EXPECT_NE(a.FindSkeleton("body"), uncached.FindSkeleton("body"));
    for (const ArmatureDataSet* set : {&a, &again, &uncached}) {
        EXPECT_EQ(set->skeletons.size(), 1u);
        EXPECT_EQ(set->FindSkeleton("body")->bones.size(), 1u);
        // Red is the head colour from "Base". Blue here would mean the override had leaked out of
        // the other set.
        EXPECT_EQ(set->parts.at("head").at(0).shapes.at(0).color.r, 1.f);
        ASSERT_EQ(set->rules.size(), 2u);
        EXPECT_EQ(set->rules[1].name, "UsesBody") << "Base's skeleton came first";
    }
    ASSERT_EQ(b.skeletons.size(), 1u) << "the set's own skeleton replaces the included one";
    EXPECT_EQ(b.FindSkeleton("body")->bones.size(), 2u);
    EXPECT_EQ(b.parts.at("head").at(0).shapes.at(0).color.b, 1.f);
    // The cached "Rules" file must not bring along a rule that was valid only beside "Base".
    EXPECT_TRUE(c.rules.empty());
    // Exactly one warning, from the set without the skeleton. The sets that include "Base" first
    // must not log it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Rules: armature \"UsesBody\" needs a name or pattern and a known skeleton"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "C.json: cannot include \"Broken\""), 1);

    // A file whose text changed is read again.
    files["Base"] =
        R"({"skeletons": [{"name": "body", "bones": [{"name": "root"}, {"name": "tail", "parent": "root"}]}]})";
    ArmatureDataSet edited;
    ASSERT_TRUE(edited.Parse(both, "A.json", load, 0, &cache));
    EXPECT_EQ(edited.FindSkeleton("body")->bones.size(), 2u);
    // The new "Base" text has no armatures, so its "Plain" rule is gone and only "UsesBody" is
    // left.
    EXPECT_EQ(edited.rules.size(), 1u);
    EXPECT_EQ(a.FindSkeleton("body")->bones.size(), 1u) << "sets read earlier keep what they read";
}

TEST_F(ArmatureTest, MirroredArmatureIsFlippedOnTheSoftwareSurface) {
    auto r = SdlSurfaceRenderer::Create(RenderConfig{});
    ASSERT_NE(r, nullptr);
    // The arm reaches right of the body: mirrored, it reaches left.
    ArmatureComponent* plain = Build("Stick_1");
    plain->transform().SetPosition({-1.5f, 0, 0});
    plain->transform().SetLocalScale({4, 4, 1});
    ArmatureComponent* mirrored = Build("Stick_1");
    mirrored->transform().SetPosition({1.5f, 0, 0});
    mirrored->transform().SetLocalScale({-4, 4, 1});
    ArmatureComponent* flipped = Build("Stick_1");
    flipped->transform().SetPosition({0, -3, 0});
    flipped->transform().SetLocalScale({4, 4, 1});
    // Mirrors by flag with a positive scale, where the figure before it mirrors by negative scale.
    // Both ways must look alike.
    flipped->flipX = true;
    r->BeginFrame(Color::Black());
    EXPECT_EQ(WorldPass::Draw(*r), 3);
    PixelBuffer px = r->ReadPixels();
    // Tells whether the arm covers a world point. The arm is the only blue part and the background
    // is black, so the blue channel is enough.
    auto blue = [&](PointF world) {
        PointF w = camera->WorldToWindow(world);
        return px.At(static_cast<int>(w.x), static_cast<int>(w.y)).b > 200;
    };
    // Arm at 50 px up (2 units at scale 4), from 0 to 40 px out (1.6 units).
    EXPECT_TRUE(blue({-1.5f + 1.2f, 2}));
    // The same distance on the other side of the body must be empty, which rules out an arm drawn
    // both ways.
    EXPECT_FALSE(blue({-1.5f - 1.2f, 2}));
    EXPECT_TRUE(blue({1.5f - 1.2f, 2}));
    EXPECT_FALSE(blue({1.5f + 1.2f, 2}));
    // This figure stands at y -3, so its arm lies at -3 + 2 = -1.
    EXPECT_TRUE(blue({-1.2f, -1}));
    EXPECT_FALSE(blue({1.2f, -1}));
    EXPECT_TRUE(plain->Mirrored() == false && mirrored->Mirrored() && flipped->Mirrored());
    // The dump's rect is the pose shown, inside the bounds of every pose.
    const Rect shown = plain->PoseBounds(), all = plain->WorldBounds();
    // The pose is 50 px wide, 0.5 units, and the object is scaled by 4.
    EXPECT_NEAR(shown.w, 0.5f * 4, 1e-3f);
    EXPECT_TRUE(shown.x >= all.x && shown.Right() <= all.Right() + 1e-4f && shown.Bottom() <= all.Bottom() + 1e-4f);
    EXPECT_LT(all.Bottom() - shown.Bottom(), 4 * 0.4f + 1e-3f) << "the swing reaches 40 px higher at most";
    ASSERT_TRUE(plain->ScreenRect());
    EXPECT_TRUE(plain->ScreenRect()->Contains(camera->WorldToWindow({-1.5f + 1.2f, 2})));
}

}  // namespace
}  // namespace Engine
