/*
 * Turns the command line into a game run: the arguments are parsed, an optional script is read and
 * parsed, and both go to RunGame, whose result is the exit code. Bad arguments, an unreadable
 * script or one that does not parse end the process with 2 before the game starts.
 */
#include "app/GameSetup.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "platform/core/FileIO.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseRunnerArgs(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(RunnerUsage(), stdout);
        return 0;
    }
    // Without a script path this stays default-constructed and is passed on as it is.
    ScriptParse script;
    if (!parsed.options.script.empty()) {
        std::string error;
        const std::optional<std::string> text = Engine::FileIO::ReadText(parsed.options.script, &error);
        if (!text) {
            std::fprintf(stderr, "wicker: cannot read script '%s' (%s)\n", parsed.options.script.c_str(),
                         error.c_str());
            return 2;
        }
        script = ParseScript(*text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "wicker: script '%s' %s\n", parsed.options.script.c_str(), script.error.c_str());
            return 2;
        }
    }
    return RunGame(parsed.options, script, MakeGameSetup());
}
