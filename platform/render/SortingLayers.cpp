/*
 * Keeps one process-wide list of layer names, in which a layer's position is its sorting index.
 * Queries go through S(), which loads the default file on first use. Set and LoadFile go through
 * Raw() instead and mark the state as loaded, so a list installed before the first query is not
 * replaced by the default file. Both routes end in Install, which keeps the default index, the
 * version and the warning history in step with the names.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"
#include "platform/render/RenderConfig.h"
#include "platform/storage/GameDataTable.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Engine {
namespace {

constexpr std::string_view kDefault = "Default";

struct State {
    bool loaded = false;
    std::vector<std::string> names;
    int defaultIndex = 0;
    int version = 1;
    // Unknown names already warned about; cleared by Install, since a new list may call for new
    // warnings.
    std::set<std::string, std::less<>> reported;
};

State& Raw() {
    static State s;
    return s;
}

void Install(State& s, std::vector<std::string> names) {
    // Guarantees that the search for the default index below finds something: {"Back", "Front"}
    // becomes three layers with Default at index 2.
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) names.emplace_back(kDefault);
    s.names = std::move(names);
    s.defaultIndex = static_cast<int>(std::find(s.names.begin(), s.names.end(), kDefault) - s.names.begin());
    s.reported.clear();
    ++s.version;
    s.loaded = true;
}

std::optional<std::vector<std::string>> ReadFile(const std::string& path) {
    auto table = GameDataTable::Load(path, "sorting_layers");
    if (!table) return std::nullopt;
    std::vector<std::string> names;
    for (int row = 0; row < table->RowCount(); ++row) {
        const std::string& name = table->GetString(row, "name");
        if (name.empty()) continue;
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Log::Warning(path + " line " + std::to_string(table->RowLine(row)) + ": sorting layer '" + name +
                         "' listed twice; the first place holds");
            continue;
        }
        names.push_back(name);
    }
    return names;
}

State& S() {
    State& s = Raw();
    if (!s.loaded) {
        // Set before reading, so a query made during the load would not start a second one.
        s.loaded = true;
        auto names = ReadFile(RenderConfig::DefaultDataDir() + "/render/sorting_layers.csv");
        // An unreadable file counts as an empty list, which Install turns into Default alone at
        // index 0.
        Install(s, names.value_or(std::vector<std::string>{}));
    }
    return s;
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    State& s = S();
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    if (s.reported.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer '" + std::string(name) + "'; drawn as Default");
    return s.defaultIndex;
}

int SortingLayers::DefaultIndex() { return S().defaultIndex; }

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

void SortingLayers::Set(std::vector<std::string> names) { Install(Raw(), std::move(names)); }

bool SortingLayers::LoadFile(const std::string& path) {
    auto names = ReadFile(path);
    if (!names) return false;
    Install(Raw(), std::move(*names));
    return true;
}

int SortingLayers::Version() { return S().version; }

}  // namespace Engine
