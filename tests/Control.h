#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// The game binary run with --control: commands go to its stdin one line at a
// time and each answer line is read back. Killed on destruction if it is
// still running; its stderr (the log) is kept for failure messages.
class Control {
public:
    explicit Control(const std::vector<std::string>& args);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool Started() const { return pid_ > 0; }
    // Sends one line and returns the answer ("" when none came in time).
    std::string Send(const std::string& line, double timeoutSeconds = 30);
    // "dump" parsed; null when the answer is not JSON.
    nlohmann::json Dump();
    // Sends "quit", closes the input and waits; the exit code, -1 on a signal
    // or a time-out.
    int Finish(double timeoutSeconds = 30);
    // What the game logged so far.
    std::string Log() const;

private:
    std::string ReadLine(double timeoutSeconds);

    pid_t pid_ = -1;
    int in_ = -1;   // the game's stdin
    int out_ = -1;  // the game's stdout
    std::string buffered_;
    std::string logPath_;
};

// The centre of an object's "rect" in a dump, as "X Y" for tap commands.
std::string RectCentre(const nlohmann::json& object);
// Where a player taps an object of a dump: the centre of its own rect, else of
// its first drawn descendant's (a unit is drawn by its figure); "" when
// nothing of it is drawn.
std::string TapPoint(const nlohmann::json& object);
// Every active object of a dump (depth-first) that has this component.
std::vector<const nlohmann::json*> FindWithComponent(const nlohmann::json& dump, const std::string& component);

}  // namespace e2e
