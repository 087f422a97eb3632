/*
 * Loads the whole prefs table into a map when a store is opened; after that, reads and changes
 * touch only memory until Save(). Opening checks the log's header, then lets TryOpen check the
 * file, create or verify the schema and load the rows. On damage OpenFile moves the files aside
 * and tries once more; on a file it cannot open for writing it falls back to a read-only load.
 * Changes collect in dirty_ and clearAll_, which WriteChanges turns into one transaction. For a
 * store with a file both are cleared only after the commit, so a failed Save() can be repeated.
 */
#include "platform/storage/PrefStore.h"

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// Values of the `type` column.
enum StoredType : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// Extended result codes carry the primary code in their low byte, so the mask is needed once they
// are switched on: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so callers test Ok() before they step; finalizing a null
    // statement does nothing.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    int PrepareResult() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }
    // Resetting alone keeps the old bindings. They are cleared too because WriteChanges leaves the
    // value unbound for a NaN, which would otherwise store the previous row's value.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // Takes the length from SQLite instead of looking for a terminator, so embedded nul characters
    // survive. A NULL or zero-length value gives a null pointer and becomes an empty string; a
    // number comes back as its text.
    std::string Text(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The store (and its journal or log, when one is left) moved aside; the
// shared-memory index is only rebuilt, so it goes.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path target = FileIO::MoveAside(file, &error, {"-journal", "-wal"});
    // An empty path means the move failed; the index then stays beside the store it belongs to.
    if (target.empty()) return target;
    std::error_code ec;
    std::filesystem::remove(file.string() + "-shm", ec);
    return target;
}

// Each byte is widened before the shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int. Bytes 00 00 10 00 give 4096.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// A write-ahead log is sound when its header is: the magic, the format, a page
// size and the header checksum. Torn frames after a sound header are the
// log's own business (a crash mid-write); SQLite drops them.
bool WalHeaderIsSound(const std::filesystem::path& wal, std::string& reason) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    // An error here includes the usual case of no log at all, which must count as sound so that
    // opening goes on.
    if (ec || size == 0) return true;  // empty: nothing to replay
    std::string error;
    const std::optional<std::vector<std::uint8_t>> header = FileIO::ReadBytes(wal, &error, 32);
    if (!header) {
        reason = "write-ahead log cannot be read: " + error;
        return false;
    }
    if (header->size() < 32) {
        reason = "write-ahead log shorter than its header";
        return false;
    }
    const unsigned char* h = header->data();
    const std::uint32_t magic = BigEndian32(&h[0]);
    const std::uint32_t pageSize = BigEndian32(&h[8]);
    // The mask drops the lowest bit of the magic, which only selects the byte order of the
    // checksum, so both variants pass. A power of two shares no bit with the number below it: 4096
    // & 4095 is 0, while 6144 & 6143 is 4096 and is refused.
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || BigEndian32(&h[4]) != 3007000u || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0) {
        reason = "write-ahead log with a bad header";
        return false;
    }
    const bool bigEndianSums = (magic & 1) != 0;
    // The checksum runs over the first 24 bytes as three pairs of words, and unsigned wraparound
    // is part of it. The second sum uses the first one already updated: pairs (1, 2) and (3, 4)
    // give 1 and 3, then 7 and 14.
    std::uint32_t s0 = 0, s1 = 0;
    for (std::size_t i = 0; i < 24; i += 8) {
        std::uint32_t a = 0, b = 0;
        if (bigEndianSums) {
            a = BigEndian32(&h[i]);
            b = BigEndian32(&h[i + 4]);
        } else {
            // With the low bit clear the sums are over little-endian words, which a plain copy
            // yields on a little-endian host.
            std::memcpy(&a, &h[i], 4);
            std::memcpy(&b, &h[i + 4], 4);
        }
        s0 += a + s1;
        s1 += b + s0;
    }
    // The two stored sums are big-endian whichever order the summed words use.
    if (s0 != BigEndian32(&h[24]) || s1 != BigEndian32(&h[28])) {
        reason = "write-ahead log with a bad header checksum";
        return false;
    }
    return true;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0 || (std::isnan(*f) && std::isnan(g));  // as stored: NaN is NaN
    }
    return a == b;
}

}  // namespace

PrefStore::PrefStore() = default;

// Changes not yet saved are dropped here, as closing does not call Save().
PrefStore::~PrefStore() { Close(); }

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& directory) {
    auto store = std::make_unique<PrefStore>();
    // Set before anything can fail: a store whose file turns out unusable must report false from
    // Save(), not succeed the way a memory store does.
    store->persistent_ = true;
    store->file_ = directory / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // The folder itself is tested rather than the result of creating it, so one that already
    // exists passes.
    if (!std::filesystem::is_directory(directory, ec)) {
        Log::Error("Preference store: cannot create " + directory.string() + "; changes will not be saved");
        return store;
    }
    store->OpenFile(store->file_);
    return store;
}

// Leaves db_ open only when the store is usable, for writing or read-only. A Newer status matches
// neither recovery branch and reaches the last block, which closes the file and leaves it in
// place.
void PrefStore::OpenFile(const std::filesystem::path& file) {
    std::string reason;
    const std::filesystem::path wal = file.string() + "-wal";
    OpenStatus status = OpenStatus::Ok;
    if (FileIO::Exists(wal) && !FileIO::Exists(file)) {
        // A log without its store would be replayed into a fresh one.
        std::string moveError;
        const std::filesystem::path moved = MoveAside(wal, moveError);
        if (moved.empty())
            Log::Error("Preference store: cannot move the leftover " + wal.string() + " aside (" + moveError + ")");
        else
            Log::Error("Preference store: " + wal.string() + " was left without its store, moved to " + moved.string());
        std::error_code ec;
        std::filesystem::remove(file.string() + "-shm", ec);
    }
    // Checked before SQLite opens the file, because SQLite treats a log whose header checksum is
    // wrong as empty, and the saves in it would be lost without a message.
    if (!WalHeaderIsSound(wal, reason))
        status = OpenStatus::Damaged;
    else
        status = TryOpen(reason);
    if (status == OpenStatus::Damaged) {
        // The handle is closed before the file is moved, and the maps are emptied because LoadRows
        // may have read some rows before it met the damage.
        Close();
        values_.clear();
        unreadable_.clear();
        std::string moveError;
        const std::filesystem::path moved = MoveAside(file, moveError);
        if (moved.empty()) {
            Log::Error("Preference store: " + file.string() + " is damaged (" + reason +
                       ") and cannot be moved aside (" + moveError + "); changes will not be saved");
            return;
        }
        Log::Error("Preference store: " + file.string() + " is damaged (" + reason + "), moved to " + moved.string() +
                   "; starting empty");
        // The second attempt works on a fresh file. There is no third: if it reports damage again,
        // the last block gives up on the file.
        status = TryOpen(reason);
    }
    if (status == OpenStatus::Unavailable && FileIO::Exists(file)) {
        Close();
        values_.clear();
        unreadable_.clear();
        // Kept apart from reason so that the message below still names why writing failed, not why
        // reading did.
        std::string readReason;
        if (TryOpenReadOnly(readReason) == OpenStatus::Ok) {
            readOnly_ = true;
            Log::Error("Preference store: cannot write " + file.string() + " (" + reason +
                       "); the saved values are loaded read-only and changes will not be saved");
            return;
        }
        reason += "; read-only: " + readReason;
    }
    if (status != OpenStatus::Ok) {
        Close();
        values_.clear();
        unreadable_.clear();
        Log::Error("Preference store: cannot use " + file.string() + " (" + reason + "); changes will not be saved");
    }
}

// Tries two ways of reading the file and keeps the first that loads all rows. The schema number is
// checked here too, so a newer file is not read. On failure the handle is closed and the maps are
// empty.
PrefStore::OpenStatus PrefStore::TryOpenReadOnly(std::string& reason) {
    // A plain read-only open replays the write-ahead log when it can be
    // read; when even that fails (no index can be made, no log can be
    // opened), the file is read as it stands.
    std::string uri = "file:";
    for (const char c : file_.string()) {
        // These characters have a meaning in a URI; an unescaped '?' would end the path. '#' is
        // 0x23, so its high and low halves, 2 and 3, give "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    // The immutable form comes second because it ignores the log and may therefore show values
    // older than the last save.
    for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
        // SQLite can hand back a handle even when opening fails, and the first attempt may have
        // loaded some rows, so each attempt starts from nothing.
        Close();
        values_.clear();
        unreadable_.clear();
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            Statement version(db_, "PRAGMA user_version");
            if (version.Ok() && version.Step() == SQLITE_ROW &&
                sqlite3_column_int(version.Get(), 0) <= kSchemaVersion && LoadRows(reason) == OpenStatus::Ok)
                return OpenStatus::Ok;
        }
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    Close();
    values_.clear();
    unreadable_.clear();
    return OpenStatus::Unavailable;
}

// Leaves db_ open even on failure, so the caller has to close it. The steps go from the file's
// integrity to its schema, then its version, and end with the rows.
PrefStore::OpenStatus PrefStore::TryOpen(std::string& reason) {
    // The result code decides the outcome: Damaged lets the caller move the file aside, while
    // Unavailable, as for a lock or a missing permission, leaves it where it is.
    const auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);

    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.Ok()) return fail(check.PrepareResult());
        // A file that is no database may fail at the prepare or at this first step, so both are
        // sorted by fail(). A sound file gives the single row "ok".
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        if (std::string verdict = check.Text(0); verdict != "ok") {
            // Keeps a verdict of several lines on one line of the log.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            reason = "integrity check: " + verdict;
            return OpenStatus::Damaged;
        }
    }

    int tables = 0;
    {
        // Tells a new file, which has no entries, from a database made by something else, which
        // must not be given a prefs table.
        Statement count(db_, "SELECT count(*) FROM sqlite_master");
        if (!count.Ok()) return fail(count.PrepareResult());
        if ((rc = count.Step()) != SQLITE_ROW) return fail(rc);
        tables = sqlite3_column_int(count.Get(), 0);
    }
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    {
        // A missing table gives no rows rather than an error. pk is the column's position in the
        // primary key counted from 1, or 0 outside it.
        Statement info(db_, "SELECT name, pk FROM pragma_table_info('prefs')");
        if (!info.Ok()) return fail(info.PrepareResult());
        while ((rc = info.Step()) == SQLITE_ROW) {
            const std::string name = info.Text(0);
            columns.insert(name);
            if (name == "key" && sqlite3_column_int(info.Get(), 1) == 1) keyIsPrimary = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (columns.empty()) {
        if (tables != 0) {
            reason = "no prefs table";
            return OpenStatus::Damaged;
        }
        // A new file: the log mode first and the schema in one transaction,
        // so the file's birth costs one disk sync instead of a rollback
        // journal's several.
        if (!UseWriteAheadLog()) return fail(sqlite3_errcode(db_));
        if (!Exec(db_,
                  "BEGIN IMMEDIATE;"
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                  "PRAGMA user_version = 1;"
                  "COMMIT;")) {
            // The code and message are read before the rollback, as the next call on the handle
            // replaces them.
            const int code = sqlite3_errcode(db_);
            reason = sqlite3_errmsg(db_);
            Exec(db_, "ROLLBACK");
            return IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable;
        }
    } else if (columns != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        // The primary key matters as much as the columns: INSERT OR REPLACE finds the old row
        // through it, and without it a second save would add a duplicate.
        reason = "prefs table with other columns";
        return OpenStatus::Damaged;
    }

    {
        Statement version(db_, "PRAGMA user_version");
        if (!version.Ok()) return fail(version.PrepareResult());
        if ((rc = version.Step()) != SQLITE_ROW) return fail(rc);
        if (const int v = sqlite3_column_int(version.Get(), 0); v > kSchemaVersion) {
            reason = "written by a newer version (" + std::to_string(v) + ")";
            return OpenStatus::Newer;
        }
    }
    // For an existing file this comes after the version check, so a newer file does not get its
    // journal mode changed.
    if (!UseWriteAheadLog()) return fail(sqlite3_errcode(db_));
    return LoadRows(reason);
}

bool PrefStore::UseWriteAheadLog() {
    // One disk sync per flush; a commit is durable once Save() returns.
    Statement mode(db_, "PRAGMA journal_mode = WAL");
    if (!mode.Ok() || mode.Step() != SQLITE_ROW) return false;
    if (mode.Text(0) != "wal")
        Log::Warning("Preference store: no write-ahead log for " + file_.string() + "; using a rollback journal");
    Exec(db_, "PRAGMA synchronous = FULL");
    return true;
}

// Accepts a row when its type number and the storage class of its value agree and the value fits;
// other rows go to unreadable_. The maps are not emptied here, so after an error in mid-table the
// callers discard what was loaded.
PrefStore::OpenStatus PrefStore::LoadRows(std::string& reason) {
    Statement rows(db_, "SELECT key, type, value FROM prefs");
    if (!rows.Ok()) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rows.PrepareResult()) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    }
    int rc = SQLITE_OK;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.Get();
        const std::string key = rows.Text(0);
        const int type = sqlite3_column_int(s, 1);
        // Asked before the value is read, because SQLite leaves the type undefined once a value
        // has been converted.
        const int kind = sqlite3_column_type(s, 2);
        bool readable = sqlite3_column_type(s, 0) != SQLITE_NULL;
        if (readable && type == kTypeInt && kind == SQLITE_INTEGER) {
            // Read as 64 bits so that the range can be tested: 5000000000 is above 2147483647 and
            // is refused instead of being cut.
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            readable = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
            if (readable) values_[key] = static_cast<std::int32_t>(v);
        } else if (readable && type == kTypeFloat && kind == SQLITE_NULL) {
            values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
        } else if (readable && type == kTypeFloat && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(s, 2);
            // Infinities convert as they are, but a finite double beyond the float range, such as
            // 1e300, has no defined conversion to float and is refused.
            readable = std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max();
            if (readable) values_[key] = static_cast<float>(v);
        } else if (readable && type == kTypeString && (kind == SQLITE_TEXT || kind == SQLITE_BLOB)) {
            values_[key] = rows.Text(2);
        } else {
            readable = false;
        }
        if (!readable) {
            unreadable_[key] = rows.Text(2);
            Log::Warning("Preference store: unreadable value for key \"" + key + "\" left in the file; kept under \"" +
                         key + kBadSuffix + "\" if the key is replaced");
        }
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    }
    return OpenStatus::Ok;
}

void PrefStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Has to run before the key's row is overwritten or erased. It moves the old text into values_
// under the suffixed key and marks that key dirty, so the copy and the replacement go out in the
// same transaction.
void PrefStore::KeepUnreadable(std::string_view key) {
    const auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return;
    const std::string bad = it->first + kBadSuffix;
    Log::Warning("Preference store: the unreadable value for key \"" + it->first + "\" is replaced; kept under \"" +
                 bad + "\"");
    values_[bad] = std::move(it->second);
    dirty_.insert(bad);
    unreadable_.erase(it);
}

// The key is marked even when it is not in memory, since its row in the file may be an unreadable
// one. WriteChanges takes a dirty key without a value as a deletion.
void PrefStore::DeleteKey(std::string_view key) {
    KeepUnreadable(key);
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    dirty_.emplace(key);
}

void PrefStore::DeleteAll() {
    values_.clear();
    // Earlier single changes no longer matter once the table is emptied. Keys set after this call
    // are marked anew and written after the clearing.
    dirty_.clear();
    unreadable_.clear();
    clearAll_ = true;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    // get_if gives null for another type, so a missing key and a mistyped value take the same path
    // to the default.
    const auto* v = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

std::optional<PrefValue> PrefStore::Get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Returns before marking the key when the value is unchanged. After DeleteAll the map is empty, so
// setting the same value again is still recorded.
void PrefStore::Set(std::string_view key, PrefValue value) {
    KeepUnreadable(key);
    if (const auto it = values_.find(key); it != values_.end()) {
        if (SameValue(it->second, value)) return;  // nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_.emplace(key);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// The keys come out sorted, as the map keeps them in order.
std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool PrefStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!persistent_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // This text serves the two cases in which WriteChanges is not run; when it does run and fails,
    // it puts SQLite's message here.
    std::string error = readOnly_ ? "the file was opened read-only" : "the file is not open";
    if (!db_ || readOnly_ || !WriteChanges(error)) {
        Log::Error("Preference store: changes not saved to " + file_.string() + ": " + error);
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

bool PrefStore::WriteChanges(std::string& error) {
    const auto failed = [&]() {
        error = sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        return false;
    };
    // Takes the write lock at once, so another writer is met here before any row has changed. No
    // transaction is open on failure, hence no rollback.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    // The clearing must precede the rows: after DeleteAll and SetInt("c", 1) the table is emptied
    // and then given c.
    if (clearAll_ && !Exec(db_, "DELETE FROM prefs")) return failed();
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Ok() || !erase.Ok()) return failed();
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        Statement& s = it == values_.end() ? erase : upsert;
        s.Reset();
        // SQLite is told not to copy the bytes; the key lives in dirty_ and the text in values_,
        // and neither changes before the step.
        sqlite3_bind_text(s.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const PrefValue& value = it->second;
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                sqlite3_bind_int(s.Get(), 2, kTypeInt);
                sqlite3_bind_int(s.Get(), 3, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(s.Get(), 2, kTypeFloat);
                // A float widens to double exactly, so it loads back unchanged. A NaN stays
                // unbound and is stored as NULL, which LoadRows turns back into NaN.
                if (!std::isnan(*f)) sqlite3_bind_double(s.Get(), 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(s.Get(), 2, kTypeString);
                sqlite3_bind_text(s.Get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (s.Step() != SQLITE_DONE) return failed();
    }
    upsert.Reset();
    erase.Reset();
    // A failed commit can leave the transaction open, so it is rolled back as well and the next
    // Save() can begin anew.
    if (!Exec(db_, "COMMIT")) return failed();
    return true;
}

}  // namespace Engine
