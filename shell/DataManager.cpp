#include "shell/DataManager.h"

#include "platform/core/Log.h"
#include "platform/serial/Nrbf.h"
#include "platform/storage/DataPath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

using namespace Engine;

namespace {

const NrbfSchema kDataVersionSchema{"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::Int32}}};
const NrbfSchema kGameConfigurationsSchema{"GameConfigurations",
                                           {{"soundVolume", NrbfType::Single}, {"musicVolume", NrbfType::Single}}};

std::filesystem::path InDataPath(const std::string& fileName) { return DataPath::Text() + fileName; }

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Written beside the target and renamed over it, so a crash leaves the old
// file or the new one, never half of one.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            Log::Error("Cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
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

void DataManager::Awake() {
    if (!s_instance) {
        s_instance.Reset(this);
        UpdateVersionFile();
        LoadGameConfigs();
    } else if (s_instance.Get() != this) {
        Object::Destroy(&gameObject());
    }
}

void DataManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void DataManager::UpdateVersionFile() {
    const std::filesystem::path path = InDataPath(dataVersionFile);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string error = "cannot open the file";
        const auto bytes = ReadFile(path);
        if (!bytes || !ReadDataVersion(*bytes, error))
            Log::Warning("Ignoring an unreadable " + dataVersionFile + " (" + error + "); it is rewritten");
    }
    WriteFileAtomically(path, ToBytes(dataVersion));
}

void DataManager::LoadGameConfigs() {
    const std::filesystem::path path = InDataPath(gameConfigsFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string error = "cannot open the file";
    const auto bytes = ReadFile(path);
    std::optional<GameConfigurations> read;
    if (bytes) read = ReadGameConfigurations(*bytes, error);
    if (!read) {
        Log::Error("Cannot read " + gameConfigsFile + " (" + error + "); using the default volumes");
        return;
    }
    configs = *read;
}

void DataManager::SaveGameConfigs() { WriteFileAtomically(InDataPath(gameConfigsFile), ToBytes(configs)); }
