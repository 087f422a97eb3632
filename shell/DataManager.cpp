/*
 * Keeps the version record and the sound settings on disk and hands one copy of the settings to
 * each scene's manager. The first Awake for a data folder does the file work and stores the result
 * in a process-wide record; later managers copy from it without reading the disk. SaveGameConfigs
 * updates that record as well as the file, so the two agree within the process. File errors are
 * logged, and the game goes on with the values in memory.
 */
#include "shell/DataManager.h"

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/serial/Nrbf.h"
#include "platform/storage/DataPath.h"

#include <filesystem>
#include <system_error>

using namespace Engine;

namespace {

const NrbfSchema kDataVersionSchema{"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::Int32}}};
const NrbfSchema kGameConfigurationsSchema{"GameConfigurations",
                                           {{"soundVolume", NrbfType::Single}, {"musicVolume", NrbfType::Single}}};

// The names begin with a slash, so they are appended as text; joining them with the path operator
// would treat them as absolute on POSIX and drop the folder.
std::filesystem::path InDataPath(const std::string& fileName) { return DataPath::Text() + fileName; }

// <file>.bad-<UTC time>, or empty (and logged) when it cannot be renamed.
std::filesystem::path KeepAside(const std::filesystem::path& path) {
    std::string error;
    std::filesystem::path target = FileIO::MoveAside(path, &error);
    if (target.empty()) Log::Error("Cannot move " + path.string() + " aside: " + error);
    return target;
}

std::string KeptText(const std::filesystem::path& kept) {
    return kept.empty() ? "left in place" : "kept as " + kept.string();
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (!FileIO::WriteAtomically(path, bytes, &error)) Log::Error("Cannot write " + path.string() + ": " + error);
}

// The file work runs once per process (per data folder): every scene's
// manager after the first shares what the first one read.
struct SharedFiles {
    std::string folder;
    bool done = false;
    GameConfigurations configs;
};

SharedFiles& Shared() {
    static SharedFiles files;
    // Changing the data folder after the file work is done discards the whole record, so settings
    // from one folder do not leak into another.
    if (files.done && files.folder != DataPath::Text()) files = {};
    return files;
}

}  // namespace

std::vector<std::uint8_t> DataManager::ToBytes(const DataVersion& record) {
    return Nrbf::Write({kLibraryName, "DataVersion", {{"major", record.major}, {"minor", record.minor}}});
}

std::vector<std::uint8_t> DataManager::ToBytes(const GameConfigurations& record) {
    return Nrbf::Write({kLibraryName,
                        "GameConfigurations",
                        {{"soundVolume", record.soundVolume}, {"musicVolume", record.musicVolume}}});
}

std::optional<DataVersion> DataManager::ReadDataVersion(const std::vector<std::uint8_t>& bytes, std::string& error) {
    NrbfReadResult read = Nrbf::Read(bytes, kDataVersionSchema);
    if (!read.Ok()) {
        error = read.error;
        return std::nullopt;
    }
    // The dereferences rely on a successful read against the schema having supplied both fields
    // with these types. Field names here, in the schema and in ToBytes have to change together.
    return DataVersion{*read.record->Get<std::int32_t>("major"), *read.record->Get<std::int32_t>("minor")};
}

std::optional<GameConfigurations> DataManager::ReadGameConfigurations(const std::vector<std::uint8_t>& bytes,
                                                                      std::string& error) {
    NrbfReadResult read = Nrbf::Read(bytes, kGameConfigurationsSchema);
    if (!read.Ok()) {
        error = read.error;
        return std::nullopt;
    }
    return GameConfigurations{*read.record->Get<float>("soundVolume"), *read.record->Get<float>("musicVolume")};
}

// A second manager in the scene destroys its whole game object, including any other components on
// it, so the manager should not share an object with unrelated ones.
void DataManager::Awake() {
    if (!s_instance) {
        s_instance.Reset(this);
        SharedFiles& files = Shared();
        if (!files.done) {
            files.done = true;
            files.folder = DataPath::Text();
            UpdateVersionFile();
            LoadGameConfigs();
            files.configs = configs;
        }
        configs = files.configs;
    } else if (s_instance.Get() != this) {
        Object::Destroy(&gameObject());
    }
}

// The check matters for a duplicate removed by Awake: its destruction must not unpublish the
// manager that stayed.
void DataManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

// Three outcomes for an existing file: the same bytes end the call, a readable record of another
// version such as 0.9 is overwritten without a warning, and an unreadable one is moved aside
// first.
void DataManager::UpdateVersionFile() {
    const std::filesystem::path path = InDataPath(dataVersionFile);
    const std::vector<std::uint8_t> wanted = ToBytes(dataVersion);
    if (FileIO::Exists(path)) {
        std::string error;
        const auto bytes = FileIO::ReadBytes(path, &error);
        if (bytes && *bytes == wanted) return;  // already this version: no write (and no disk sync) at each start
        // The move happens while the message is built, so taking out the log call would also take
        // out the backup.
        if (!bytes || !ReadDataVersion(*bytes, error))
            Log::Warning("Ignoring an unreadable " + path.string() + " (" + error + "), " + KeptText(KeepAside(path)) +
                         "; it is rewritten");
    }
    WriteFile(path, wanted);
}

void DataManager::LoadGameConfigs() {
    const std::filesystem::path path = InDataPath(gameConfigsFile);
    // A missing file is normal before the first save; the defaults stay, and nothing is logged or
    // written.
    if (!FileIO::Exists(path)) return;
    std::string error;
    const auto bytes = FileIO::ReadBytes(path, &error);
    std::optional<GameConfigurations> read;
    if (bytes) read = ReadGameConfigurations(*bytes, error);
    if (!read) {
        Log::Error("Cannot read " + path.string() + " (" + error + "), " + KeptText(KeepAside(path)) +
                   "; using the default volumes");
        return;
    }
    configs = *read;
}

void DataManager::ResetSharedFiles() { Shared() = {}; }

void DataManager::SaveGameConfigs() {
    // The shared copy is updated before the write, so the next scene gets the new volumes even
    // when the disk refuses them.
    Shared().configs = configs;
    WriteFile(InDataPath(gameConfigsFile), ToBytes(configs));
}
