#pragma once

#include "kit/ObjectJson.h"
#include "platform/core/Log.h"
#include "platform/serial/JsonRecord.h"
#include "platform/serial/Nrbf.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// A record kept as one MS-NRBF class record: its expected class and members,
// and the conversions both ways.
template <class T>
concept NrbfObject = requires(const T& value, const Engine::NrbfRecord& record) {
    { T::NrbfSchema() } -> std::convertible_to<Engine::NrbfSchema>;
    { value.ToNrbf() } -> std::convertible_to<Engine::NrbfRecord>;
    { T::FromNrbf(record) } -> std::convertible_to<std::optional<T>>;
};

// Bytes, text and serialised objects in files and in the packaged resources.
// Files live in the persistent data folder: the folder holding a file must lie
// inside it (or inside the packaged data folder, for reading) and every file
// name must be a plain name, without "/", "\" or ".."; anything else is refused
// with a log line. Resource names are the engine's resource paths. Nothing throws:
// failures are logged and give nothing or false.
class SaveLoadData {
public:
    static constexpr std::string_view kApplicationVersion = "1.0";

    // The persistent data folder + "/v" + the application version + "/".
    static std::string SaveConfigPath();

    // Writes Path + Name + PostFix (no separator added), creating Path when missing.
    static bool SaveBytesToFile(std::string_view Name, std::string_view Path, std::span<const std::uint8_t> Data,
                                std::string_view PostFix);
    static std::optional<std::vector<std::uint8_t>> LoadBytesFromFile(std::string_view Name, std::string_view Path,
                                                                      std::string_view PostFix);
    static std::optional<std::vector<std::uint8_t>> LoadBytesFromResourcesData(std::string_view fileName);
    static std::optional<std::string> LoadTextFileFromRes(std::string_view FileName);

    // The resource read as object-graph JSON; nothing for an empty or missing
    // resource, or (logged) for one that does not read as a T.
    template <class T>
    static std::optional<T> LoadObjectFromJSONRes(std::string_view FileName) {
        const std::optional<std::string> text = LoadTextFileFromRes(FileName);
        if (!text || text->empty()) return std::nullopt;
        T value{};
        std::string error;
        if (ObjectJson::Deserialize(*text, value, &error)) return value;
        Engine::Log::Error(error, FileName);
        return std::nullopt;
    }

    // Every line of the file, in order, joined without line breaks.
    static std::optional<std::string> LoadTextFile(std::string_view FilePath);

    static std::vector<std::uint8_t> ToByteArray(const Engine::NrbfRecord& data);
    template <NrbfObject T>
    static std::vector<std::uint8_t> ToByteArray(const T& data) {
        return ToByteArray(data.ToNrbf());
    }
    // Nothing for no bytes or a record of another class; a malformed stream
    // also gives nothing, with the format's error in `error`.
    static std::optional<Engine::NrbfRecord> FromByteArray(std::span<const std::uint8_t> byteArray,
                                                           const Engine::NrbfSchema& schema,
                                                           std::string* error = nullptr);
    template <NrbfObject T>
    static std::optional<T> FromByteArray(std::span<const std::uint8_t> byteArray, std::string* error = nullptr) {
        std::optional<Engine::NrbfRecord> record = FromByteArray(byteArray, T::NrbfSchema(), error);
        if (!record) return std::nullopt;
        return T::FromNrbf(*record);
    }
    template <NrbfObject T>
    static std::optional<T> LoadObjectFromFile(std::string_view path) {
        const std::optional<std::vector<std::uint8_t>> bytes = ReadConfinedFile(path);
        return bytes ? FromByteArray<T>(*bytes) : std::nullopt;
    }
    template <NrbfObject T>
    static std::optional<T> LoadObjectFromResourcesData(std::string_view FileName) {
        const std::optional<std::vector<std::uint8_t>> bytes = LoadBytesFromResourcesData(FileName);
        return bytes ? FromByteArray<T>(*bytes) : std::nullopt;
    }
    // One result per file of the folder whose name matches the pattern ("*"
    // any run, "?" one character), in name order; nothing when none matches.
    template <NrbfObject T>
    static std::optional<std::vector<std::optional<T>>> LoadObjects(std::string_view path,
                                                                    std::string_view pathPattern) {
        const std::vector<std::filesystem::path> files = MatchingFiles(path, pathPattern);
        if (files.empty()) return std::nullopt;
        std::vector<std::optional<T>> out;
        for (const auto& file : files) {
            const std::optional<std::vector<std::uint8_t>> bytes = ReadConfinedFile(file.string());
            out.push_back(bytes ? FromByteArray<T>(*bytes) : std::nullopt);
        }
        return out;
    }

    // Writes the engine's plain-record JSON to Path + FileName + ".json"; true when written.
    template <Engine::JsonRecordType T>
    static bool SaveAsJSON(const T& SaveData, std::string_view Path, std::string_view FileName) {
        const std::string json = Engine::JsonRecord::ToJson(SaveData);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
        return SaveBytesToFile(FileName, Path, {bytes, json.size()}, ".json");
    }
    // Authoring: the MS-NRBF bytes of the object as FileName + ".bytes" in the packaged data folder.
    template <NrbfObject T>
    static bool SaveObjectToResourceFolder(const T& Object, std::string_view FileName) {
        return SaveBytesToResourceFolder(FileName, ToByteArray(Object));
    }

private:
    static std::optional<std::vector<std::uint8_t>> ReadConfinedFile(std::string_view filePath);
    static std::vector<std::filesystem::path> MatchingFiles(std::string_view folder, std::string_view pattern);
    static bool SaveBytesToResourceFolder(std::string_view FileName, std::span<const std::uint8_t> Data);
};

}  // namespace WickerTools
