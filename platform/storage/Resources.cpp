/*
 * Turns a resource name into a file below one data folder and reads it as bytes or text. LoadText
 * builds on LoadBytes, which builds on Find, so the confinement checks in Find cover all three.
 * Find tests the name as text first, then looks on disk, then follows links. The root sits in one
 * process-wide slot, filled on first use and replaced by SetRoot.
 */
#include "platform/storage/Resources.h"

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#ifndef WICKER_SOURCE_DIR
#define WICKER_SOURCE_DIR "."
#endif

namespace Engine {
namespace {

// An empty path here means the root is not resolved yet; Root() fills it on its next call.
std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}

bool IsDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// Reads Linux's link to the running program. On failure the empty path makes ResolveRoot skip the
// three folders relative to it.
std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ResolveRoot() {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("WICKER_DATA_DIR"); env && *env) {
        // A valid folder wins at once and is returned as written; any other value only warns and
        // the search goes on.
        if (IsDirectory(env)) return std::filesystem::path(env);
        Log::Warning(std::string("Resources: WICKER_DATA_DIR is not a folder: ") + env);
    }
    if (const std::filesystem::path exe = ExecutableDirectory(); !exe.empty()) {
        candidates.push_back(exe / ".." / "share" / "wicker" / "data");
        candidates.push_back(exe / ".." / ".." / "data");
        candidates.push_back(exe / ".." / "data");
    }
    const std::filesystem::path source = std::filesystem::path(WICKER_SOURCE_DIR) / "data";
    candidates.push_back(source);
    for (const std::filesystem::path& c : candidates) {
        if (IsDirectory(c)) return c.lexically_normal();
    }
    Log::Warning("Resources: no data folder found, using " + source.string());
    // Returned even though it is no folder: a non-empty root keeps Root() from searching and
    // warning again on each call.
    return source;
}

// True when every part of the path is a plain name: no root, no "..", no "\".
bool IsConfined(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // System calls end a name at NUL, so the file opened would differ from the name checked.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so npos is cut to the size; npos + 1 would wrap to
        // 0 and loop forever. In "a/.." the parts are "a" and "..", and the second is refused.
        // Whole parts are compared, so "..a" passes.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// True when `file`, the root joined with a confined path, stays inside the
// root once links are followed. Without a link below the root the path
// cannot leave it, so only a path through a link is resolved in full.
bool InsideRoot(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::path below = file.lexically_relative(root);
    if (below.empty() || *below.begin() == "..") return false;
    std::filesystem::path at = root;
    bool linked = false;
    for (const std::filesystem::path& part : below) {
        at /= part;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
        // An error counts as a link, so doubt leads to the full check, not to acceptance.
        if (ec || std::filesystem::is_symlink(status)) {
            linked = true;
            break;
        }
    }
    if (!linked) return true;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    // The root may itself lie behind a link, so both sides are resolved before they are compared.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const std::filesystem::path rel = real.lexically_relative(realRoot);
    return !rel.empty() && *rel.begin() != "..";
}

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

const std::filesystem::path& Resources::Root() {
    std::filesystem::path& root = RootSlot();
    if (root.empty()) root = ResolveRoot();
    return root;
}

void Resources::SetRoot(std::filesystem::path directory) { RootSlot() = std::move(directory); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    if (!IsConfined(path)) {
        Log::Warning("Resources: refused path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path& root = Root();
    std::filesystem::path file = root / std::filesystem::path(path);
    // This check follows links, so a link to an outside file passes here and is stopped by
    // InsideRoot below.
    if (!IsRegularFile(file)) {
        std::filesystem::path found;
        for (const std::string_view ext : kExtensions) {
            // Appended, not swapped: a missing "a.json" is tried as "a.json.json".
            std::filesystem::path withExt = root / std::filesystem::path(std::string(path) + std::string(ext));
            if (IsRegularFile(withExt)) {
                found = std::move(withExt);
                break;
            }
        }
        // A plain miss is silent, unlike a refusal.
        if (found.empty()) return std::nullopt;
        file = std::move(found);
    }
    if (!InsideRoot(file, root)) {
        Log::Warning("Resources: refused path \"" + std::string(path) + "\" (outside the data folder)");
        return std::nullopt;
    }
    return file;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const std::optional<std::filesystem::path> file = Find(path);
    if (!file) return std::nullopt;
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = FileIO::ReadBytes(*file, &error);
    if (!bytes) Log::Warning("Resources: cannot read " + file->string() + " (" + error + ")");
    return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace Engine
