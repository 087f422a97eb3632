#pragma once

#include <string>
#include <vector>

// One scripted input: at runner time `at` seconds, do `kind` (with a point,
// a key name or a clock move).
struct ScriptCommand {
    enum class Kind { Tap, Press, Release, Key, Background, Foreground, Clock, Quit };
    double at = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    std::string key;
    double seconds = 0;  // Clock: how far to move the device clock
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    std::string error;                    // "line N: ..." when a line is bad
};

// Plain text, one command a line:
//   at T tap X Y | at T press X Y | at T release X Y | at T key NAME
//   at T background | at T foreground | at T clock +SECONDS | at T quit
// '#' starts a comment; blank lines are ignored.
ScriptParse ParseScript(const std::string& text);
