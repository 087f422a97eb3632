/*
 * Confines file reads and writes to two root folders and turns byte streams into records. Saves
 * and named loads build their path in ConfinedFile, which gives a path or a logged refusal;
 * WriteFile and ReadFile then do the disk work. Loads by full path pass the same folder and name
 * checks in ReadConfinedFile. Both roots are asked for on each call and nothing is cached here, so
 * they must be set before the first load or save.
 */
#include "kit/SaveLoadData.h"

#include "platform/core/FileIO.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace WickerTools {
namespace {

namespace fs = std::filesystem;

// Refuses ".." anywhere, so "a..b" fails as well as "../a". An embedded NUL is refused because
// system calls that take C strings would stop there and open another name than the one checked.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Resolves links in the part of the path that exists and normalises the rest, so a folder not yet
// created can be tested. The comparison goes part by part: with root "/p", "/p/saves" gives
// "saves" and passes, while "/p2" gives "../p2" and fails. The root itself gives "." and counts as
// inside. A path that cannot be resolved counts as outside.
bool Inside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path rel = real.lexically_relative(realRoot);
    return !rel.empty() && *rel.begin() != "..";
}

// A folder the kit may use: inside the persistent data folder, or (for
// reading) inside the packaged data folder.
bool AllowedFolder(const fs::path& folder, bool forWriting) {
    if (Inside(folder, Engine::DataPath::Get())) return true;
    return !forWriting && Inside(folder, Engine::Resources::Root());
}

// folder + name + postFix as one text (a folder without a trailing "/" makes
// its last part a prefix of the file name); the folder that holds the result
// must be allowed.
std::optional<fs::path> ConfinedFile(std::string_view name, std::string_view folder, std::string_view postFix,
                                     bool forWriting, bool intoResources = false) {
    const std::string fileName = std::string(name) + std::string(postFix);
    const fs::path file(std::string(folder) + fileName);
    // Both texts are checked because the end of the folder can become part of the name: folder
    // "/p/." with name ".x" passes the first test, but the joined file name is "..x" and fails the
    // second.
    if (!IsPlainName(fileName) || !IsPlainName(file.filename().string())) {
        Engine::Log::Error("[ERROR] Refused file name: " + fileName);
        return std::nullopt;
    }
    const fs::path dir = file.parent_path();
    // AllowedFolder never permits writing to the packaged folder, so the authoring path has to ask
    // for it through intoResources.
    const bool allowed = intoResources ? Inside(dir, Engine::Resources::Root()) : AllowedFolder(dir, forWriting);
    if (folder.empty() || !allowed) {
        Engine::Log::Error("[ERROR] Refused folder: " + std::string(folder));
        return std::nullopt;
    }
    return file;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file) {
    std::error_code ec;
    // A missing file gives nothing without a log line, so callers can probe for a save that may
    // not exist; only a file that is there but cannot be read is logged.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Engine::FileIO::ReadBytes(file);
    if (!bytes) Engine::Log::Error("[ERROR] Unable to read file: " + file.string());
    return bytes;
}

// The whole name must match, not just a part of it, and letters are compared with their case.
bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and first lets it stand for no characters at all.
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more character and retries the pattern after it. For
            // "a.b.vol" against "*.vol", the first "." matches but "b" is not "v", so the star
            // grows until it covers "a.b" and ".vol" fits.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over here means the name was too short, as with "a" against "a?".
    return p == pattern.size();
}

// Creates `folder` (the caller's, which may differ from the file's own folder)
// and the file's folder, then writes the file.
bool WriteFile(const std::optional<fs::path>& file, std::string_view folder, std::span<const std::uint8_t> Data) {
    // The refusal was already logged by ConfinedFile, and returning before the folders are made
    // means a refused path leaves nothing on disk.
    if (!file) return false;
    std::error_code ec;
    // The error code is not looked at: if a folder could not be made, opening the file fails below
    // and is reported there.
    fs::create_directories(fs::path(folder), ec);
    fs::create_directories(file->parent_path(), ec);
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
    if (!out) {
        Engine::Log::Error("[ERROR] Unable to write file: " + file->string());
        return false;
    }
    return true;
}

}  // namespace

std::string SaveLoadData::SaveConfigPath() {
    // The closing "/" matters, since names are appended to this text without a separator. The
    // folder is not created here.
    return Engine::DataPath::Text() + "/v" + std::string(kApplicationVersion) + "/";
}

bool SaveLoadData::SaveBytesToFile(std::string_view Name, std::string_view Path, std::span<const std::uint8_t> Data,
                                   std::string_view PostFix) {
    return WriteFile(ConfinedFile(Name, Path, PostFix, true), Path, Data);
}

bool SaveLoadData::SaveBytesToResourceFolder(std::string_view FileName, std::span<const std::uint8_t> Data) {
    // The added "/" keeps the name from running into the last part of the root.
    const std::string folder = Engine::Resources::Root().string() + "/";
    return WriteFile(ConfinedFile(FileName, folder, ".bytes", true, true), folder, Data);
}

std::optional<std::vector<std::uint8_t>> SaveLoadData::LoadBytesFromFile(std::string_view Name, std::string_view Path,
                                                                         std::string_view PostFix) {
    const std::optional<fs::path> file = ConfinedFile(Name, Path, PostFix, false);
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SaveLoadData::LoadBytesFromResourcesData(std::string_view fileName) {
    return Engine::Resources::LoadBytes(fileName);
}

std::optional<std::string> SaveLoadData::LoadTextFileFromRes(std::string_view FileName) {
    return Engine::Resources::LoadText(FileName);
}

std::optional<std::vector<std::uint8_t>> SaveLoadData::ReadConfinedFile(std::string_view filePath) {
    const fs::path file(filePath);
    // A path ending in "/" has an empty file name and is refused here too.
    if (filePath.empty() || !AllowedFolder(file.parent_path(), false) || !IsPlainName(file.filename().string())) {
        Engine::Log::Error("[ERROR] Refused file name: " + std::string(filePath));
        return std::nullopt;
    }
    return ReadFile(file);
}

std::optional<std::string> SaveLoadData::LoadTextFile(std::string_view FilePath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadConfinedFile(FilePath);
    if (!bytes) return std::nullopt;
    std::string text;
    text.reserve(bytes->size());
    for (size_t i = 0; i < bytes->size(); ++i) {
        const char c = static_cast<char>((*bytes)[i]);
        // Nothing replaces a removed break, so the last word of one line runs into the first of
        // the next. An empty file gives empty text, which differs from the nothing of a failed
        // read.
        if (c != '\n' && c != '\r') text.push_back(c);
    }
    // Drops a UTF-8 byte order mark, which would otherwise become the first three characters of
    // the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::vector<std::uint8_t> SaveLoadData::ToByteArray(const Engine::NrbfRecord& data) {
    return Engine::Nrbf::Write(data);
}

std::optional<Engine::NrbfRecord> SaveLoadData::FromByteArray(std::span<const std::uint8_t> byteArray,
                                                              const Engine::NrbfSchema& schema, std::string* error) {
    // Empty input returns before the reader runs, so `error` keeps whatever the caller had in it;
    // a successful read leaves it alone as well.
    if (byteArray.empty()) return std::nullopt;
    Engine::NrbfReadResult result = Engine::Nrbf::Read(byteArray, schema);
    if (!result.Ok() && error) *error = result.error;
    return std::move(result.record);
}

std::vector<std::filesystem::path> SaveLoadData::MatchingFiles(std::string_view folder, std::string_view pattern) {
    std::vector<fs::path> files;
    const fs::path dir(folder);
    // Patterns are compared with bare file names and subfolders are not entered, so one with a
    // separator is refused.
    if (folder.empty() || !AllowedFolder(dir, false) || pattern.find_first_of("/\\") != std::string_view::npos) {
        Engine::Log::Error("[ERROR] Refused folder: " + std::string(folder));
        return files;
    }
    std::error_code ec;
    // The error-code forms end the loop on failure instead of throwing; a missing folder simply
    // gives an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && Matches(it->path().filename().string(), pattern)) files.push_back(it->path());
    // Directory order is unspecified, so sorting is what gives LoadObjects a repeatable result
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace WickerTools
