#pragma once

#include <optional>
#include <string>
#include <vector>

// One input to the runner: at runner time `at` seconds (scripts) or when read
// (the control protocol), do `kind` with a point, a key name, a clock move,
// a file or a frame count.
struct ScriptCommand {
    enum class Kind { Tap, Press, Release, Key, Background, Foreground, Clock, Quit, Dump, Screenshot, Step };
    double at = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    std::string key;
    double seconds = 0;  // Clock: how far to move the device clock
    std::string path;    // Dump, Screenshot: the file; a control dump without one answers on stdout
    long frames = 0;     // Step
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    std::string error;                    // "line N: ..." when a line is bad
};

// Plain text, one command a line:
//   at T tap X Y | at T press X Y | at T release X Y | at T key NAME
//   at T background | at T foreground | at T clock +SECONDS | at T quit
//   at T dump FILE | at T screenshot FILE
// '#' starts a comment; blank lines are ignored.
ScriptParse ParseScript(const std::string& text);

// One line of the control protocol: the script commands without "at T",
// plus "step N" (N >= 1), "dump" without a file and "screenshot FILE".
// Nothing for a blank line; the error text when the line is bad.
struct ControlParse {
    std::optional<ScriptCommand> command;
    std::string error;
};
ControlParse ParseControlLine(const std::string& line);
