/*
 * Works out the folder for persistent data and creates it on demand. Get takes the override if one
 * is set and otherwise Default, which reads the environment afresh on each call. Only the override
 * and the last failed folder are remembered, in one process-wide State without locking, so Set
 * must not run while another thread asks for a path.
 */
#include "platform/storage/DataPath.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

struct State {
    std::filesystem::path override;
    std::filesystem::path failed;  // last folder that could not be made, reported once
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so it has to be copied into the returned path before buffer is
    // freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path DataPath::Default() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "wicker";
    }
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        Log::Error("Data path: no home folder, using ./wicker-data");
        return std::filesystem::current_path() / "wicker-data";
    }
    return home / ".local" / "share" / "wicker";
}

std::filesystem::path DataPath::Get() {
    State& state = GetState();
    const std::filesystem::path dir = state.override.empty() ? Default() : state.override;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
    std::filesystem::create_directories(dir, ec);
    // A second error code, so that ec still holds the reason from create_directories for the
    // message below.
    std::error_code check;
    if (!std::filesystem::is_directory(dir, check) && state.failed != dir) {
        state.failed = dir;
        Log::Error("Data path: cannot create " + dir.string() + (ec ? ": " + ec.message() : std::string()));
    }
    // The path is returned even when the folder could not be made, so a result is no proof that
    // the folder exists.
    return dir;
}

std::string DataPath::Text() {
    std::string text = Get().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void DataPath::Set(std::filesystem::path directory) { GetState().override = std::move(directory); }

}  // namespace Engine
