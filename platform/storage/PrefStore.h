#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// The engine's key-value preference store of ints, floats and strings. Values
// live in memory; Save() writes every change since the last save to
// <folder>/prefs.sqlite3 in one transaction (write-ahead log, full sync), so a
// crash leaves the file at the last saved state; setting a value a key already
// has is no change. A file that is not a preference store, or whose log is
// damaged, is moved aside to prefs.sqlite3.bad-<UTC time> and the store starts
// empty. A stored value it cannot read stays in the file until its key is set
// or deleted; then it is kept under <key>.bad. Main thread only.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kBadSuffix = ".bad";

    // A store that keeps nothing: Save() has nothing to write and succeeds.
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Never fails: when the file cannot be used the store works in memory and
    // Save() reports false.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& directory);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A missing key or a value of another type gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value with its type; nothing for a missing key.
    std::optional<PrefValue> Get(std::string_view key) const;

    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the changes; false (logged) when they could not be written, in
    // which case they stay pending for the next Save().
    bool Save();

    std::vector<std::string> Keys() const;
    // Empty for a store without a file.
    const std::filesystem::path& File() const { return file_; }
    // The file could be read but not opened for writing (a full disk, a
    // folder where its log goes): its values are loaded, nothing is saved.
    bool ReadOnly() const { return readOnly_; }
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

private:
    // Newer: written by a later schema, left alone.
    enum class OpenStatus { Ok, Damaged, Unavailable, Newer };

    void OpenFile(const std::filesystem::path& file);
    OpenStatus TryOpen(std::string& reason);
    OpenStatus TryOpenReadOnly(std::string& reason);
    OpenStatus LoadRows(std::string& reason);
    bool UseWriteAheadLog();  // false with the error in db_
    void Close();
    void Set(std::string_view key, PrefValue value);
    void KeepUnreadable(std::string_view key);
    bool WriteChanges(std::string& error);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;                    // keys changed or deleted since the last save
    bool clearAll_ = false;                                       // DeleteAll since the last save
    std::map<std::string, std::string, std::less<>> unreadable_;  // rows left in the file, as stored
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;  // false: in memory by choice, Save() succeeds without a file
    bool readOnly_ = false;    // read but not writable: Save() writes nothing and says so
};

}  // namespace Engine
