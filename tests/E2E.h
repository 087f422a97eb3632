#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Helpers for tests that drive the real game binary headless.
namespace e2e {

struct RunResult {
    int exitCode = -1;  // -1 when killed by a signal or not started
    int signal = 0;
    std::string output;  // stdout and stderr together
};

// Path of the built game binary.
std::string Binary();

// Runs the binary with args; kills it after timeoutSeconds.
RunResult Run(const std::vector<std::string>& args, double timeoutSeconds = 60);

// A fresh directory under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

nlohmann::json ReadJson(const std::string& path);
std::string ReadText(const std::string& path);

// A stored string preference of a data dir, read the way the game does.
std::optional<std::string> ReadPrefString(const std::filesystem::path& dataDir, const std::string& key);

// A script line that taps "Accept" on the first run's terms panel in the
// default 540x960 window, at runner time `at` seconds.
std::string AcceptTermsLine(double at = 0.2);

// The analytics log of a data dir, one JSON value per line (empty when absent).
std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& dataDir);

// First object in a dump's tree with this name (depth-first), or nullptr.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name);
// The text of the first object with this name: "<none>" without one, "<no text>" when it shows none.
std::string TextOf(const nlohmann::json& dump, const std::string& name);
// True for an object of a dump that is active (false for none).
bool IsActive(const nlohmann::json* object);

}  // namespace e2e
