/*
 * Hosts one run of the game from start to exit code. RunGame installs the process-wide services,
 * picks a renderer, builds a Session and loads the first scene, then lets RunScript or RunControl
 * drive it. Both drivers turn their input into ScriptCommand values for Session::Apply, and frames
 * go through Session::Frame. The services are globals that point at locals of RunGame, so set-up
 * and tear-down order matters.
 */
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
#include <iostream>
#include <memory>

using namespace Engine;

namespace {

// Shared by Frame and Screenshot so that a saved picture has the same backdrop as the window.
constexpr Color kClearColour{0.09f, 0.11f, 0.16f, 1};

// Replaces an existing file. Binary mode keeps line ends as they are in the text. A failed open
// also ends in false, since the write then leaves the stream in its failed state.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// One run of the game: the runtime, the renderer, the headless clock and the
// state the runner's inputs change (background, quit).
class Session {
public:
    // Options, setup, renderer and clock are held by reference, so they must outlive the session.
    Session(const RunnerOptions& o, const GameSetup& setup, IRenderer& renderer, ManualClockSource& clock)
        : o_(o), setup_(setup), renderer_(renderer), clock_(clock) {}

    Runtime& runtime() { return rt_; }
    // Two sources end a run: a quit command or closing step sets quit_ here, while the game itself
    // asks through the runtime.
    bool Quit() const { return quit_ || rt_.QuitRequested(); }
    bool background() const { return background_; }
    long frames() const { return frames_; }

    // One frame of dt seconds: stepped unless in the background. A window
    // draws every frame; headless, only a screenshot paints, and the frame
    // just lays the interface out so rects read by the dump stay current.
    void Frame(float dt) {
        // Time in the background does not count towards frames_, so a --frames limit waits until
        // the game is back in front.
        if (!background_) {
            rt_.Step(dt);
            ++frames_;
            if (o_.headless) {
                UISystem::LayoutAll();
            } else {
                renderer_.BeginFrame(kClearColour);
                if (setup_.draw) setup_.draw(rt_, renderer_);
                renderer_.EndFrame();
            }
        }
        // Outside the background check on purpose: a headless game that is paused still finds that
        // wall-clock time has passed when it returns.
        if (o_.headless) clock_.AdvanceSeconds(dt);
    }

    // Drawn once more without a step: a window's frame can only be read
    // before it is presented.
    bool Screenshot(const std::string& path) {
        // The picture must be saved between BeginFrame and EndFrame. Nothing is stepped, so taking
        // one does not change the game's frame count.
        renderer_.BeginFrame(kClearColour);
        if (setup_.draw) setup_.draw(rt_, renderer_);
        const bool saved = renderer_.SavePNG(path);
        renderer_.EndFrame();
        return saved;
    }

    // Feeds one input into the engine; false when a file it names cannot be
    // written. Background/foreground follow the phone's order of notices:
    // focus, then pause; on return the reverse.
    bool Apply(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Tap:
                // Down and up are fed together, with no frame between them; a hold needs press,
                // some frames, then release.
                Input::FeedPointerDown({c.x, c.y});
                Input::FeedPointerUp({c.x, c.y});
                break;
            case K::Press:
                Input::FeedPointerDown({c.x, c.y});
                break;
            case K::Release:
                Input::FeedPointerUp({c.x, c.y});
                break;
            case K::Key:
                Input::FeedKeyDown(c.key);
                Input::FeedKeyUp(c.key);
                break;
            case K::Background:
                // The flag makes repeats harmless: a second background, from the script or from
                // the window, sends no second pair of notices.
                if (!background_) {
                    background_ = true;
                    rt_.SendApplicationFocus(false);
                    rt_.SendApplicationPause(true);
                }
                break;
            case K::Foreground:
                if (background_) {
                    background_ = false;
                    rt_.SendApplicationPause(false);
                    rt_.SendApplicationFocus(true);
                }
                break;
            case K::Clock:
                DeviceClock::AdvanceSeconds(c.seconds);
                break;
            case K::Quit:
                quit_ = true;
                break;
            case K::Dump:
                // DumpObservable keeps its default indent here, so files are spread over lines,
                // unlike the control protocol's answer.
                if (!WriteFile(c.path, DumpObservable(rt_))) {
                    std::fprintf(stderr, "wicker: cannot write dump '%s'\n", c.path.c_str());
                    return false;
                }
                break;
            case K::Screenshot:
                if (!Screenshot(c.path)) {
                    std::fprintf(stderr, "wicker: cannot write screenshot '%s'\n", c.path.c_str());
                    return false;
                }
                break;
            case K::Step:
                // Quit is tested before every frame, so a game that quits on frame 3 of "step 30"
                // stops there.
                for (long i = 0; i < c.frames && !Quit(); ++i) Frame(o_.fixedDt);
                break;
        }
        return true;
    }

private:
    const RunnerOptions& o_;
    const GameSetup& setup_;
    IRenderer& renderer_;
    ManualClockSource& clock_;
    Runtime rt_;
    long frames_ = 0;
    bool background_ = false;
    bool quit_ = false;
};

// Windowed or headless frames until the game, the script or a limit ends it.
int RunScript(Session& s, const RunnerOptions& o, const ScriptParse& script) {
    ScriptCommand toBackground, toForeground;
    toBackground.kind = ScriptCommand::Kind::Background;
    toForeground.kind = ScriptCommand::Kind::Foreground;
    int exitCode = 0;
    WindowEvents events;
    size_t next = 0;
    double runnerTime = 0;
    uint64_t lastTicks = WindowEvents::MillisecondsSinceStart();
    while (!s.Quit()) {
        float dt = o.fixedDt;
        if (!o.headless) {
            auto polled = events.Poll();
            // A closed window ends the run at once, before script commands that are due in this
            // pass.
            if (polled.quit) break;
            if (polled.minimized) s.Apply(toBackground);
            if (polled.restored) s.Apply(toForeground);
            uint64_t now = WindowEvents::MillisecondsSinceStart();
            // Milliseconds to seconds, so a 17 ms pass steps by 0.017. The first pass is close to
            // zero because lastTicks was read just before the loop.
            dt = static_cast<float>(now - lastTicks) / 1000.f;
            lastTicks = now;
        }
        // The list is sorted by time, so one forward index is enough. Commands run before the
        // frame: with the default step, one at 0 precedes the first frame and one at 0.5 follows
        // the 30th. The 1e-9 absorbs tiny rounding in the summed time.
        while (next < script.commands.size() && script.commands[next].at <= runnerTime + 1e-9)
            if (!s.Apply(script.commands[next++])) exitCode = 1;
        // A quit command takes effect before another frame is stepped, though commands due in the
        // same batch have still been applied.
        if (s.Quit()) break;
        s.Frame(dt);
        runnerTime += dt;
        // Limits are checked after the frame, so even --seconds 0 runs one. With the default step,
        // --seconds 1 stops after 60.
        if (o.frames && s.frames() >= *o.frames) break;
        if (o.seconds && runnerTime + 1e-9 >= *o.seconds) break;
        // Integer division gives a 16 ms frame, counted from the start of this pass. Headless runs
        // do not wait and go as fast as they can.
        if (!o.headless) WindowEvents::WaitForNextFrame(lastTicks, 1000 / 60);
    }
    return exitCode;
}

// The control protocol: one command a line on stdin, one answer a line on
// stdout, until "quit" or the end of the input.
void RunControl(Session& s) {
    std::string line;
    // Quit comes first in the test, so after a quit the loop does not block on another read.
    while (!s.Quit() && std::getline(std::cin, line)) {
        // getline removes only the newline, so input with CRLF ends would echo a stray carriage
        // return in an error answer.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ControlParse parsed = ParseControlLine(line);
        if (!parsed.command) {
            // The answer repeats the line, not the parser's reason. A blank or comment-only line
            // has no error text and gets no answer. endl flushes, so a driver waiting on a pipe
            // sees each answer at once.
            if (!parsed.error.empty()) std::cout << "error " << line << std::endl;
            continue;
        }
        const ScriptCommand& c = *parsed.command;
        // Has to come before Apply, which would take the empty path as a file name. Indent -1
        // keeps the answer on one line.
        if (c.kind == ScriptCommand::Kind::Dump && c.path.empty()) {
            std::cout << DumpObservable(s.runtime(), -1) << std::endl;
        } else if (!s.Apply(c)) {
            std::cout << "error " << line << std::endl;
        } else if (c.kind == ScriptCommand::Kind::Step) {
            // Reports the runtime's own frame count, since a quit or the background can make fewer
            // frames than were asked for.
            std::cout << "ok " << s.runtime().time().frameCount << std::endl;
        } else {
            std::cout << "ok" << std::endl;
        }
    }
}

}  // namespace

int RunGame(const RunnerOptions& o, const ScriptParse& script, const GameSetup& setup) {
    // The folder must be set before the preference store opens, because the store is opened from
    // DataPath.
    if (!o.dataDir.empty()) DataPath::Set(o.dataDir);
    std::unique_ptr<PrefStore> prefs = PrefStore::Open(DataPath::Get());
    PlayerPrefs::Install(prefs.get());

    // Headless runs keep their own wall clock, moved by the frame time and by
    // the script, so runs reproduce; windowed runs read the system clock.
    ManualClockSource headlessClock(SystemClockSource().UtcTicks(),
                                    SystemClockSource().LocalOffsetTicks(SystemClockSource().UtcTicks()));
    // The clock starts at the real time and then moves only by frame time and clock commands.
    if (o.headless) DeviceClock::Install(&headlessClock);

    std::unique_ptr<IRenderer> renderer;
    if (!o.headless) {
        renderer = CreateRenderer(RendererKind::Window, o.width, o.height, "Wicker");
        if (!renderer) {
            std::fprintf(stderr, "wicker: cannot open a window (no display?); try --headless\n");
            // The store dies with this function, so the global pointer is cleared first. The
            // headless clock needs no clearing here, as this branch is windowed only.
            PlayerPrefs::Install(nullptr);
            return 1;
        }
    } else {
        // Real drawing is needed only if a picture may be asked for. A script can be searched
        // beforehand, but a control session may ask at any time, so it counts as yes.
        bool pictures = !o.screenshot.empty() || o.control;
        for (const ScriptCommand& c : script.commands) pictures = pictures || c.kind == ScriptCommand::Kind::Screenshot;
        renderer = CreateRenderer(pictures ? RendererKind::Offscreen : RendererKind::Null, o.width, o.height, "Wicker");
    }

    AudioDevice::Open(o.headless);

    int exitCode = 0;
    {
        // The inner block destroys the session, and the runtime in it, while the renderer, clock
        // and preferences still exist.
        Session s(o, setup, *renderer, headlessClock);
        Runtime& rt = s.runtime();
        // Seeded before registration and loading, so random draws made there repeat as well.
        if (o.seed) Random::InitState(*o.seed);
        Input::Reset();
        UISystem::SetScreenSize(renderer->Width(), renderer->Height());
        setup.registerContent(rt);
        const std::string& first = o.scene.empty() ? setup.firstScene : o.scene;
        if (!rt.LoadSceneNow(first)) {
            std::fprintf(stderr, "wicker: no scene named '%s'\n", first.c_str());
            // No driver runs, but the final dump, screenshot and shutdown below still do; a failed
            // write there replaces the 2 with 1.
            exitCode = 2;
        } else if (o.control) {
            RunControl(s);
        } else {
            exitCode = RunScript(s, o, script);
        }

        if (!o.dump.empty() && !WriteFile(o.dump, DumpObservable(rt))) {
            std::fprintf(stderr, "wicker: cannot write dump '%s'\n", o.dump.c_str());
            exitCode = 1;
        }
        if (!o.screenshot.empty() && !s.Screenshot(o.screenshot)) {
            std::fprintf(stderr, "wicker: cannot write screenshot '%s'\n", o.screenshot.c_str());
            exitCode = 1;
        }
        // After the dump and screenshot, which need the objects, and before Save, so preferences
        // written while shutting down reach the store.
        rt.Shutdown();
    }
    prefs->Save();
    AudioDevice::Close();
    PlayerPrefs::Install(nullptr);
    DeviceClock::Install(nullptr);
    return exitCode;
}
