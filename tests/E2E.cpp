/*
 * Runs the game binary to completion and reads back what it leaves behind: captured output, JSON
 * dumps, stored preferences and the analytics log. Tests usually make a TempDir, write a script
 * into it, call Run with paths inside it and then parse the resulting files. The readers that
 * parse JSON do not throw on malformed text, and the lookup functions search a parsed dump by
 * object name.
 */
#include "tests/E2E.h"

#include "platform/storage/PrefStore.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

std::string Binary() { return WICKER_BINARY; }

// A game that outlives the timeout is killed, so it shows up as signal SIGKILL with exitCode still
// -1. A failed spawn leaves signal at 0 and says so in output.
RunResult Run(const std::vector<std::string>& args, double timeoutSeconds) {
    RunResult result;
    TempDir scratch;
    std::string outPath = scratch.File("out.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file rather than a pipe, so the child cannot block on a full pipe while
    // nobody reads. The order matters: descriptor 2 is copied from 1 only after 1 has been opened
    // on the file.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> argv{Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.output = "spawn failed";
        return result;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes this a poll, which lets the loop check the deadline; a blocking wait would
        // hang along with the game.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so status holds its signal for the checks below.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    // Must come before the return, since scratch deletes the file when it goes out of scope.
    result.output = ReadText(outPath);
    return result;
}

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("wicker-e2e-" + std::to_string(rd()));
        // create_directory returns false when the directory already exists, so a name in use leads
        // to another random number instead of a shared directory.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // game is started on it.
    std::ofstream(path_ / name, std::ios::binary) << text;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(ReadText(path), nullptr, /*allow_exceptions=*/false);
}

std::optional<std::string> ReadPrefString(const std::filesystem::path& dataDir, const std::string& key) {
    auto store = Engine::PrefStore::Open(dataDir);
    // Keeps a key that was never stored (nullopt) apart from one stored with an empty string.
    if (!store->HasKey(key)) return std::nullopt;
    return store->GetString(key);
}

std::string AcceptTermsLine(double at) {
    // The Accept button sits at the panel's centre line, 232 px below the
    // window's middle (its template's layout at the default window size).
    return "at " + std::to_string(at) + " tap 270 712\n";
}

// Blank lines are skipped, while a line that is not valid JSON still takes its place in the result
// as a discarded value.
std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// A node is tested before its descendants, so the outermost match on a branch wins. Inactive
// objects are found too; use IsActive to tell. The pointer leads into the dump and lasts no longer
// than it does.
const nlohmann::json* FindObject(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    for (const char* key : {"objects", "children"}) {
        if (!node.is_object() || !node.contains(key)) continue;
        for (auto& child : node[key])
            if (auto* found = FindObject(child, name)) return found;
    }
    return nullptr;
}

std::string TextOf(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* object = FindObject(dump, name);
    return object ? object->value("text", "<no text>") : std::string("<none>");
}

bool IsActive(const nlohmann::json* object) { return object && object->value("active", false); }

}  // namespace e2e
