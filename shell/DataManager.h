#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Version of the settings files' layout, rewritten by every DataManager.
struct DataVersion {
    std::int32_t major = 1;
    std::int32_t minor = 0;
};

// Sound settings: each volume is 1 (on) or 0 (off).
struct GameConfigurations {
    float soundVolume = 1;
    float musicVolume = 1;
};

// Progress kept in memory only; the old win flow and the level chooser use it.
struct GameProgressData {
    std::int64_t saveTime = 0;  // ticks; the smallest date
    std::string lastCompetedLevel;
    std::vector<std::string> openedLevels;
};

// Per-scene owner of the two settings files in the persistent data path,
// each one MS-NRBF class record. The first manager of the process rewrites
// "/DataVersion.dat" and loads "/GameConfigs.dat"; a file it cannot read is
// kept aside as <name>.bad-<UTC time>, and an unreadable settings file reads
// as absent (both volumes 1). Not kept across scene loads: the next scene's
// manager shares the settings the first one read and saved.
class DataManager : public Engine::Component {
public:
    static constexpr const char* kLibraryName = "Wicker";

    static DataManager* instance() { return s_instance.Get(); }

    GameProgressData progress;
    GameConfigurations configs;

    void Awake() override;
    void OnDestroy() override;

    // Writes `configs` to "/GameConfigs.dat".
    void SaveGameConfigs();
    // Forgets the process's file work, so the next manager reads the files again (tests).
    static void ResetSharedFiles();

    static std::vector<std::uint8_t> ToBytes(const DataVersion& record);
    static std::vector<std::uint8_t> ToBytes(const GameConfigurations& record);
    static std::optional<DataVersion> ReadDataVersion(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<GameConfigurations> ReadGameConfigurations(const std::vector<std::uint8_t>& bytes,
                                                                    std::string& error);

private:
    void UpdateVersionFile();
    void LoadGameConfigs();

    DataVersion dataVersion;
    const std::string dataVersionFile = "/DataVersion.dat";
    const std::string gameConfigsFile = "/GameConfigs.dat";

    static inline Engine::Ref<DataManager> s_instance;
};
