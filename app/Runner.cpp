#include "app/Runner.h"

#include "app/Dump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RendererFactory.h"
#include "platform/render/WindowEvents.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "platform/ui/UISystem.h"

#include <cstdio>
#include <fstream>
#include <memory>

using namespace Engine;

namespace {

constexpr Color kClearColour{0.09f, 0.11f, 0.16f, 1};

// Feeds one scripted command into the engine. Background/foreground follow
// the phone's order of notices: focus, then pause; on return the reverse.
void Apply(const ScriptCommand& c, Runtime& rt, bool& background, bool& quit) {
    switch (c.kind) {
        case ScriptCommand::Kind::Tap:
            Input::FeedPointerDown({c.x, c.y});
            Input::FeedPointerUp({c.x, c.y});
            break;
        case ScriptCommand::Kind::Press:
            Input::FeedPointerDown({c.x, c.y});
            break;
        case ScriptCommand::Kind::Release:
            Input::FeedPointerUp({c.x, c.y});
            break;
        case ScriptCommand::Kind::Key:
            Input::FeedKeyDown(c.key);
            Input::FeedKeyUp(c.key);
            break;
        case ScriptCommand::Kind::Background:
            if (!background) {
                background = true;
                rt.SendApplicationFocus(false);
                rt.SendApplicationPause(true);
            }
            break;
        case ScriptCommand::Kind::Foreground:
            if (background) {
                background = false;
                rt.SendApplicationPause(false);
                rt.SendApplicationFocus(true);
            }
            break;
        case ScriptCommand::Kind::Clock:
            DeviceClock::AdvanceSeconds(c.seconds);
            break;
        case ScriptCommand::Kind::Quit:
            quit = true;
            break;
    }
}

ScriptCommand Command(ScriptCommand::Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    return c;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int RunGame(const RunnerOptions& o, const ScriptParse& script, const GameSetup& setup) {
    if (!o.dataDir.empty()) DataPath::Set(o.dataDir);
    std::unique_ptr<PrefStore> prefs = PrefStore::Open(DataPath::Get());
    PlayerPrefs::Install(prefs.get());

    // Headless runs keep their own wall clock, moved by the frame time and by
    // the script, so runs reproduce; windowed runs read the system clock.
    ManualClockSource headlessClock(SystemClockSource().UtcTicks(),
                                    SystemClockSource().LocalOffsetTicks(SystemClockSource().UtcTicks()));
    if (o.headless) DeviceClock::Install(&headlessClock);

    std::unique_ptr<IRenderer> renderer;
    if (!o.headless) {
        renderer = CreateRenderer(RendererKind::Window, o.width, o.height, "Wicker");
        if (!renderer) {
            std::fprintf(stderr, "wicker: cannot open a window (no display?); try --headless\n");
            PlayerPrefs::Install(nullptr);
            return 1;
        }
    } else {
        renderer = CreateRenderer(o.screenshot.empty() ? RendererKind::Null : RendererKind::Offscreen, o.width,
                                  o.height, "Wicker");
    }

    AudioDevice::Open(o.headless);

    int exitCode = 0;
    {
        Runtime rt;
        if (o.seed) Random::InitState(*o.seed);
        Input::Reset();
        UISystem::SetScreenSize(renderer->Width(), renderer->Height());
        setup.registerContent(rt);
        rt.LoadSceneNow(setup.firstScene);

        WindowEvents events;
        size_t next = 0;
        double runnerTime = 0;
        long frames = 0;
        bool background = false, quit = false;
        uint64_t lastTicks = WindowEvents::MillisecondsSinceStart();
        while (!quit && !rt.QuitRequested()) {
            float dt = o.fixedDt;
            if (!o.headless) {
                auto polled = events.Poll();
                if (polled.quit) break;
                if (polled.minimized && !background)
                    Apply(Command(ScriptCommand::Kind::Background), rt, background, quit);
                if (polled.restored && background)
                    Apply(Command(ScriptCommand::Kind::Foreground), rt, background, quit);
                uint64_t now = WindowEvents::MillisecondsSinceStart();
                dt = static_cast<float>(now - lastTicks) / 1000.f;
                lastTicks = now;
            }
            while (next < script.commands.size() && script.commands[next].at <= runnerTime + 1e-9)
                Apply(script.commands[next++], rt, background, quit);
            if (quit) break;
            if (!background) {
                rt.Step(dt);
                ++frames;
                renderer->BeginFrame(kClearColour);
                if (setup.draw) setup.draw(rt, *renderer);
                renderer->EndFrame();
            }
            runnerTime += dt;
            if (o.headless) headlessClock.AdvanceSeconds(dt);
            if (o.frames && frames >= *o.frames) break;
            if (o.seconds && runnerTime + 1e-9 >= *o.seconds) break;
            if (!o.headless) WindowEvents::WaitForNextFrame(lastTicks, 1000 / 60);
        }

        if (!o.dump.empty() && !WriteFile(o.dump, DumpObservable(rt))) {
            std::fprintf(stderr, "wicker: cannot write dump '%s'\n", o.dump.c_str());
            exitCode = 1;
        }
        if (!o.screenshot.empty()) {
            // Drawn once more without a step: a window's frame can only be read before it is presented.
            renderer->BeginFrame(kClearColour);
            if (setup.draw) setup.draw(rt, *renderer);
            bool saved = renderer->SavePNG(o.screenshot);
            renderer->EndFrame();
            if (!saved) {
                std::fprintf(stderr, "wicker: cannot write screenshot '%s'\n", o.screenshot.c_str());
                exitCode = 1;
            }
        }
        rt.Shutdown();
    }
    prefs->Save();
    AudioDevice::Close();
    PlayerPrefs::Install(nullptr);
    DeviceClock::Install(nullptr);
    return exitCode;
}
