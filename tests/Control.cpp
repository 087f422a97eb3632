/*
 * Starts the game as a child process with its stdin and stdout on pipes and talks to it in lines:
 * a command is written, then one answer line is awaited. Answers are paired with commands by order
 * alone, so bytes read beyond the first newline stay buffered for the next read. The free
 * functions below work on the JSON that a dump returns, turning its objects into tap coordinates
 * or searching its tree by component.
 */
#include "tests/Control.h"

#include "tests/E2E.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

Control::Control(const std::vector<std::string>& args) {
    std::signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not end it
    // Process id plus object address keep the logs of two live Controls apart, within one test
    // process or across several.
    logPath_ = (std::filesystem::temp_directory_path() / ("wicker-control-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<uintptr_t>(this)) + ".log"))
                   .string();
    int toGame[2], fromGame[2];
    // Close-on-exec keeps the pipe ends out of the child; only the copies dup2 puts on 0 and 1
    // survive. Otherwise the game would hold a write end of its own stdin and never see end of
    // input. A return here leaves pid_ at -1, so Started() is false.
    if (pipe2(toGame, O_CLOEXEC) != 0) return;
    if (pipe2(fromGame, O_CLOEXEC) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv{Binary(), "--control"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers refer into argv's strings, so argv must not change between here and the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends. While it held fromGame[1] open, a read on out_ could
    // never report end of file after the game exits.
    close(toGame[0]);
    close(fromGame[1]);
    in_ = toGame[1];
    out_ = fromGame[0];
}

Control::~Control() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    // After a successful Finish pid_ is -1, so a process already reaped is not signalled again.
    // The waitpid after the kill keeps a zombie from staying behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(logPath_, ec);
}

// Returns the next line without its newline, or "" on time-out, end of file or error; a partial
// line stays in buffered_. The buffer is searched before the clock is checked, so even a timeout
// of 0 delivers a line that is already buffered, though it does not look at the pipe.
std::string Control::ReadLine(double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        // The remaining time is worked out anew on each pass, so output arriving in pieces cannot
        // stretch the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0) return {};
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

std::string Control::Send(const std::string& line, double timeoutSeconds) {
    if (in_ < 0) return {};
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
    return ReadLine(timeoutSeconds);
}

// The parse does not throw: an empty or malformed answer gives a value whose is_object() is false,
// which callers can test.
nlohmann::json Control::Dump() { return nlohmann::json::parse(Send("dump"), nullptr, false); }

int Control::Finish(double timeoutSeconds) {
    if (pid_ <= 0) return -1;
    // The answer is ignored; the exit status decides. Sending and the wait below each get the full
    // timeout, so the call can take about twice that long.
    Send("quit", timeoutSeconds);
    close(in_);
    // Marks the input as closed, so the destructor does not close it twice and a later Send
    // returns "".
    in_ = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        // pid_ is kept on a time-out, which leaves the destructor to kill and reap the game.
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Control::Log() const { return ReadText(logPath_); }

// A rect is x, y, width, height: [100, 200, 40, 60] gives 100 + 40/2 and 200 + 60/2, so
// "120.000000 230.000000". Throws when the object has no rect.
std::string RectCentre(const nlohmann::json& object) {
    const nlohmann::json& r = object.at("rect");
    const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
    return std::to_string(x) + " " + std::to_string(y);
}

namespace {
// Depth-first, the object itself before its children. Inactive children are skipped with all below
// them, but the object passed in is not checked for being active.
const nlohmann::json* FirstDrawn(const nlohmann::json& object) {
    if (object.contains("rect")) return &object;
    if (object.contains("children"))
        for (const nlohmann::json& child : object["children"])
            if (child.value("active", false))
                if (const nlohmann::json* drawn = FirstDrawn(child)) return drawn;
    return nullptr;
}

void CollectWith(const nlohmann::json& node, const std::string& component, std::vector<const nlohmann::json*>& out) {
    if (!node.is_object()) return;
    // An inactive object drops its whole subtree. The test asks for a name first so that a node
    // without one, such as a root that only holds "objects", is still descended into.
    if (node.contains("name") && !node.value("active", false)) return;
    if (node.contains("components"))
        for (const nlohmann::json& c : node["components"])
            if (c == component) {
                out.push_back(&node);
                // One match is enough; without the break an object with the component twice would
                // be listed twice.
                break;
            }
    for (const char* key : {"objects", "children"})
        if (node.contains(key))
            for (const nlohmann::json& child : node[key]) CollectWith(child, component, out);
}
}  // namespace

std::string TapPoint(const nlohmann::json& object) {
    const nlohmann::json* drawn = FirstDrawn(object);
    return drawn ? RectCentre(*drawn) : std::string();
}

// The pointers lead into the given dump, so they are valid only while it lives unchanged.
std::vector<const nlohmann::json*> FindWithComponent(const nlohmann::json& dump, const std::string& component) {
    std::vector<const nlohmann::json*> out;
    CollectWith(dump, component, out);
    return out;
}

}  // namespace e2e
