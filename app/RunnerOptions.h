#pragma once

#include <optional>
#include <string>
#include <vector>

// The runner's command line. Parse fails with a one-line message (exit 2).
struct RunnerOptions {
    bool headless = false;
    float fixedDt = 1.0f / 60.0f;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dataDir;
    std::string screenshot;
    std::string script;
    std::string dump;
    // Start in this registered scene instead of the game's first.
    std::string scene;
    int width = 540;
    int height = 960;
    std::optional<unsigned> seed;
    // Commands from stdin, answers on stdout (implies headless).
    bool control = false;
    bool help = false;
};

struct ParseResult {
    RunnerOptions options;
    std::string error;  // empty when the arguments are good
};

ParseResult ParseRunnerArgs(const std::vector<std::string>& args);
const char* RunnerUsage();
