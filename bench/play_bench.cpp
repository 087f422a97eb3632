// A recorded tap script of level 1 from a new game (terms, huts, boss, the
// reward) replayed headless through the runner, as `wicker --headless
// --script` runs it, start-up included. Reports game seconds per wall second
// (the aim is 500: a busy frame of about 0.033 ms) and per second of the
// process's CPU time, which other work on the machine disturbs less.
#include "app/GameSetup.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* kScript = WICKER_SOURCE_DIR "/bench/play_level1.txt";

void BM_PlayLevel1(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    const auto text = Engine::FileIO::ReadText(kScript);
    if (!text) {
        state.SkipWithError("no recorded script");
        return;
    }
    const ScriptParse script = ParseScript(*text);
    if (!script.error.empty() || script.commands.empty()) {
        state.SkipWithError(("bad recorded script: " + script.error).c_str());
        return;
    }
    const double gameSeconds = script.commands.back().at;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("wicker-play-bench-" + std::to_string(getpid()));
    int run = 0;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        // A new game each time: a fresh data folder.
        const std::filesystem::path dir = root / std::to_string(run++);
        std::filesystem::create_directories(dir);
        RunnerOptions o;
        o.headless = true;
        o.dataDir = dir.string();
        o.seed = 11;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const int code = RunGame(o, script, MakeGameSetup());
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) state.SkipWithError("the replay failed");
    }
    std::filesystem::remove_all(root);
    state.counters["game_s_per_wall_s"] = wall > 0 ? gameSeconds * static_cast<double>(run) / wall : 0;
    state.counters["game_s_per_cpu_s"] = cpu > 0 ? gameSeconds * static_cast<double>(run) / cpu : 0;
    state.counters["ms_per_frame"] = wall > 0 ? 1000.0 * wall / (static_cast<double>(run) * gameSeconds * 60.0) : 0;
}
BENCHMARK(BM_PlayLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

// `wicker --headless --frames 1 --scene Lvl1` on a data folder an earlier run
// left (its save and kept navigation mesh), in this process: the runner's
// start, the level's build and one frame; the process's own start (loading
// its shared libraries) comes on top.
void BM_OpenLevel1(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wicker-open-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunnerOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.scene = "Lvl1";
    o.frames = 1;
    const ScriptParse none;
    RunGame(o, none, MakeGameSetup());  // the first run leaves the data folder
    for (auto _ : state)
        if (RunGame(o, none, MakeGameSetup()) != 0) state.SkipWithError("the level did not open");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenLevel1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Runs the game binary with `args`, its output dropped; the exit status and
// resource use land in `status` and `usage`. False when it could not start.
bool RunGameProcess(const std::vector<std::string>& args, int& status, rusage& usage) {
    std::vector<std::string> all{WICKER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    status = 0;
    usage = {};
    wait4(pid, &status, 0, &usage);
    return true;
}

bool ExitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// `wicker --headless --frames 1 --scene Lvl1` as its own process on a used
// data folder, from the spawn to its exit: what a player or a test waits for
// a level to open, the loading of the shared libraries included. The aim is
// 50 ms of wall time.
void BM_OpenLevel1Process(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wicker-open-process-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::string> args{"--headless", "--frames", "1", "--scene", "Lvl1", "--data-dir", dir.string()};
    int status = 0;
    rusage usage{};
    if (!RunGameProcess(args, status, usage) || !ExitedCleanly(status)) {  // leaves the data folder
        state.SkipWithError("the game failed");
        std::filesystem::remove_all(dir);
        return;
    }
    double cpu = 0, system = 0, faults = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!RunGameProcess(args, status, usage) || !ExitedCleanly(status)) {
            state.SkipWithError("the level did not open");
            break;
        }
        cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        system += static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
        faults += static_cast<double>(usage.ru_minflt);
        ++runs;
    }
    std::filesystem::remove_all(dir);
    // The kernel's share (mapping the shared libraries, page faults, file and
    // disk work) and the page faults tell loading from the game's own work.
    state.counters["process_cpu_ms"] = runs > 0 ? 1000.0 * cpu / runs : 0;
    state.counters["process_system_ms"] = runs > 0 ? 1000.0 * system / runs : 0;
    state.counters["page_faults"] = runs > 0 ? faults / runs : 0;
}
BENCHMARK(BM_OpenLevel1Process)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

// The game's own process, so its peak memory is its own: level 19 from a
// new game's data folder at 540x960 through the start window's camera zoom,
// two and a half seconds with every third frame painted (headless runs paint
// the frames a screenshot takes).
void BM_PeakMemoryLevel19(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wicker-memory-bench-" + std::to_string(getpid()));
    double peakMb = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string data = dir.string(), shots = (dir / "shots.txt").string();
        std::string script;
        for (int frame = 0; frame < 150; frame += 3)
            script += "at " + std::to_string(frame / 60.0) + " screenshot " + (dir / "frame.png").string() + "\n";
        script += "at 2.5 quit\n";
        if (!Engine::FileIO::WriteAtomically(shots,
                                             {reinterpret_cast<const std::uint8_t*>(script.data()), script.size()})) {
            state.SkipWithError("cannot write the script");
            break;
        }
        const std::vector<std::string> args{"--headless", "--scene", "Lvl19",    "--size", "540x960",
                                            "--data-dir", data,      "--script", shots};
        int status = 0;
        rusage usage{};
        if (!RunGameProcess(args, status, usage)) {
            state.SkipWithError("cannot start the game");
            break;
        }
        if (!ExitedCleanly(status)) {
            state.SkipWithError("the game failed");
            break;
        }
        peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    std::filesystem::remove_all(dir);
    state.counters["peak_mb"] = peakMb;
}
BENCHMARK(BM_PeakMemoryLevel19)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
