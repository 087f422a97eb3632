/*
 * Exercises the store on real files in temporary folders: cases save through one store, then open
 * the folder again or compare bytes to see what reached the disk. States the store would not
 * produce itself are made with direct SQLite calls, by editing bytes or by copying the files of an
 * open store. Two cases fork a child and kill it to see what an abrupt end leaves behind. Captured
 * log messages are counted to tell which recovery path ran. The last case covers the static front
 * and puts back the store that was installed before it.
 */
#include "platform/storage/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder and the store's file in it.
class TempDir : public Testing::TempFolder {
public:
    // The name can be chosen so that a case can put characters with a meaning in a URI into the
    // path.
    explicit TempDir(const char* name = "prefs") : TempFolder(name) {}
    fs::path File() const { return Path() / PrefStore::kFileName; }
};

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs statements on a database file outside the store (to build fixtures).
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// prefs.sqlite3.bad-YYYYMMDDTHHMMSSZ
bool IsBadCopyName(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.bad-";
    const std::string shape =
        "dddddddd"
        "T"
        "dddddd"
        "Z";
    // The length is tested first, which keeps the indexing below in range. A 'd' in the shape
    // stands for a digit, and the other characters must match exactly.
    if (name.size() != prefix.size() + shape.size() || !name.starts_with(prefix)) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return true;
}

std::vector<fs::path> BadCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-")) found.push_back(entry.path());
    }
    // Sorting makes the order predictable: a moved store comes before its log, whose name is the
    // same with "-wal" added.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PrefStore, ValuesKeepTheirTypeAndAnotherTypeReadsTheDefault) {
    TempDir dir;
    auto store = PrefStore::Open(dir.Path());
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    // A key written as one type and then another must keep only the second, both in memory and in
    // the file.
    store->SetString("retyped", "was text");
    store->SetInt("retyped", 9);
    ASSERT_TRUE(store->Save());
    // The first store is still open, so this one has to see the save through a second connection
    // to the same file.
    const auto reopened = PrefStore::Open(dir.Path());

    // The same expectations run on both stores, so a value that changes its type on the way
    // through the file fails only in the "reopened" trace.
    for (const PrefStore* s : {store.get(), reopened.get()}) {
        SCOPED_TRACE(s == store.get() ? "in memory" : "reopened");
        EXPECT_EQ(s->GetInt("i", -1), 5);
        EXPECT_EQ(s->GetFloat("i", -1), -1);
        EXPECT_EQ(s->GetString("i", "d"), "d");
        EXPECT_EQ(s->GetFloat("f", -1), 2.5f);
        EXPECT_EQ(s->GetInt("f", -1), -1);
        EXPECT_EQ(s->GetString("f", "d"), "d");
        EXPECT_EQ(s->GetString("s", "d"), "text");
        EXPECT_EQ(s->GetInt("s", -1), -1);
        EXPECT_EQ(s->GetInt("retyped"), 9);
        EXPECT_EQ(s->GetString("retyped", "d"), "d");
        EXPECT_EQ(s->GetInt("missing"), 0);
        EXPECT_EQ(s->GetFloat("missing"), 0.0f);
        EXPECT_EQ(s->GetString("missing"), "");
        EXPECT_TRUE(s->HasKey("f"));
        EXPECT_FALSE(s->HasKey("missing"));
    }
}

TEST(PrefStore, OnlySavedChangesReachTheFile) {
    TempDir dir;
    auto store = PrefStore::Open(dir.Path());
    store->SetInt("a", 1);
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("b", 2);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasUnsavedChanges());

    // Opened between the two saves, so the new b and the deleted a must not show yet.
    EXPECT_EQ(PrefStore::Open(dir.Path())->Keys(), (std::vector<std::string>{"a", "gone"}));
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(PrefStore::Open(dir.Path())->Keys(), (std::vector<std::string>{"b", "gone"}));

    // Setting a key after DeleteAll checks the order within the save: if the table were cleared
    // after the rows are written, c would be lost.
    store->DeleteAll();
    store->SetString("c", "after");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
    ASSERT_TRUE(store->Save());
    const auto reopened = PrefStore::Open(dir.Path());
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"c"});
    EXPECT_EQ(reopened->GetString("c"), "after");
}

TEST(PrefStore, KeysAndValuesAreStoredExactly) {
    // The length is given because a plain literal would end at the nul and leave only "a".
    const std::string nul("a\0b", 3);
    const std::string big(1 << 20, 'z');
    struct Text {
        std::string key, value;
    };
    // Quotes and SQL in a key show that text is bound and not pasted into the statement. The
    // others cover an empty key, an empty value, an embedded nul, multi-byte characters and a
    // value of 1 << 20, or 1048576, bytes.
    const Text texts[] = {
        {"x'); DROP TABLE prefs; --", "it's \"quoted\""}, {"", "empty key"}, {"empty value", ""}, {nul, nul},
        {"\xE2\x9C\x93 key", "\xEF\xBF\xBD\xEF\xBF\xBD"}, {"big", big},
    };
    // The edges of the trip from float to double and back: a sign on zero, the smallest and
    // largest magnitudes, an infinity, and NaN, which SQLite holds as NULL.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                 std::numeric_limits<std::int32_t>::max()};

    TempDir dir;
    {
        // The inner scope closes this store, so the values checked below come from the file.
        auto store = PrefStore::Open(dir.Path());
        for (const Text& t : texts) store->SetString(t.key, t.value);
        for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        ASSERT_TRUE(store->Save());
    }
    const auto store = PrefStore::Open(dir.Path());
    for (const Text& t : texts) {
        SCOPED_TRACE(t.key);
        EXPECT_EQ(store->GetString(t.key, "default"), t.value);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        // The default 7 is not among the stored floats, so a lost key cannot pass for a stored
        // value.
        const float back = store->GetFloat("f" + std::to_string(i), 7.0f);
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            // -0.0 equals 0.0 under ==, so a lost sign shows up only here.
            EXPECT_EQ(std::signbit(back), std::signbit(floats[i]));
            EXPECT_EQ(back, floats[i]);
        }
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]);
}

// The child saves, changes more without saving and is killed; the file holds
// exactly the saved state.
TEST(PrefStore, KilledProcessLeavesTheLastSavedState) {
    TempDir dir;
    // The child reports through this pipe that it has saved and made its further changes, so the
    // parent does not kill it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Log::SetEcho(false);
        auto store = PrefStore::Open(dir.Path());
        store->SetInt("n", 1);
        store->SetString("s", "saved");
        store->SetFloat("f", 0.5f);
        // _exit ends the child without running the parent's exit handlers or the rest of the test
        // program.
        if (!store->Save()) _exit(2);
        // These changes differ from the saved state in each way a change can: a new value, a new
        // key, a deleted key and a full clearing.
        store->SetInt("n", 2);
        store->SetString("extra", "unsaved");
        store->DeleteKey("s");
        store->DeleteAll();
        const char byte = 'r';
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        // Waits with the store still open, so its destructor does not run before the kill.
        for (;;) pause();
    }
    // With the parent's write end closed, a child that exits early makes the read below return 0
    // instead of waiting for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child was killed and did not leave by one of its own exits.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    const auto store = PrefStore::Open(dir.Path());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"f", "n", "s"}));
    EXPECT_EQ(store->GetInt("n"), 1);
    EXPECT_EQ(store->GetString("s"), "saved");
    EXPECT_EQ(store->GetFloat("f"), 0.5f);
}

// The child saves in a loop and is killed at a random moment, often inside a
// save: the file always holds one whole save, the last acknowledged or the next.
TEST(PrefStore, KillDuringSavesNeverLeavesHalfASave) {
    // The fixed seed repeats the same delays on each run, though the point the child has reached
    // still varies.
    std::mt19937 random(12345);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            Log::SetEcho(false);
            auto store = PrefStore::Open(dir.Path());
            for (std::int32_t i = 1;; ++i) {
                // The four values of a save all derive from i, so a mix of two saves contradicts
                // itself. For i = 120 the file must hold n = 120, a = "120", b with 4000 + 23
                // letters before "120", and key20 = 120.
                store->SetInt("n", i);
                store->SetString("a", std::to_string(i));
                store->SetString("b", std::string(4000 + i % 97, 'x') + std::to_string(i));
                store->SetInt("key" + std::to_string(i % 50), i);
                if (!store->Save()) _exit(2);
                // The number is sent only after Save() has returned true, so a number the parent
                // reads stands for a finished save.
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        close(acks[1]);
        // Reading twenty numbers first makes sure the kill falls while the loop is running and not
        // while the store is being created.
        std::int32_t last = 0;
        while (last < 20) ASSERT_EQ(read(acks[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        // Up to 3 ms more, so that the kill can land at different points of a save.
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
        // The dead child may have left numbers in the pipe. Reading until the end makes last the
        // final acknowledged save, without which the comparison below would be too strict.
        std::int32_t next = 0;
        while (read(acks[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) last = next;
        close(acks[0]);

        LogCapture log;
        const auto store = PrefStore::Open(dir.Path());
        // A log torn by the kill is a normal state that SQLite recovers from, so it must not be
        // reported as damage.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        const std::int32_t n = store->GetInt("n");
        // The child can die after the commit but before it sends the number, so one save beyond
        // the last acknowledged is also right.
        EXPECT_TRUE(n == last || n == last + 1) << "n " << n << ", last acknowledged " << last;
        EXPECT_EQ(store->GetString("a"), std::to_string(n));
        EXPECT_EQ(store->GetString("b"), std::string(4000 + n % 97, 'x') + std::to_string(n));
        EXPECT_EQ(store->GetInt("key" + std::to_string(n % 50)), n);
    }
}

// One way to spoil a store file. The lambdas in the table capture nothing, so they convert to this
// plain function pointer.
struct DamageCase {
    const char* what;
    void (*make)(const fs::path& file);
};

void MakeValidStore(const fs::path& file, int keys) {
    // The store closes on return, which normally folds its log into the main file, so the callers
    // can cut or overwrite that file alone. Their 400 values of 200 bytes make 80000 bytes, enough
    // to fill many pages.
    auto store = PrefStore::Open(file.parent_path());
    for (int i = 0; i < keys; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store->Save());
}

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "this is not a database\n";
         WriteFile(file, junk);
     }},
    {"a database with a prefs table of other columns",
     [](const fs::path& file) {
         // SQLite finds nothing wrong with this file; it is the check of the column names that
         // refuses it.
         Sql(file, "CREATE TABLE prefs (a INTEGER, b TEXT); INSERT INTO prefs VALUES (1, 'x');");
     }},
    {"a database without a prefs table",
     [](const fs::path& file) { Sql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
    {"a store cut in half",
     [](const fs::path& file) {
         MakeValidStore(file, 400);
         // What remains still starts with a valid header, so the damage has to be found by the
         // integrity check or an SQLite error.
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"a store with an overwritten page",
     [](const fs::path& file) {
         MakeValidStore(file, 400);
         std::string bytes = ReadFile(file);
         // Overwrites bytes 8192 to 12287, the third page when pages are 4096 bytes, and leaves
         // the header whole.
         for (std::size_t i = 4096 * 2; i < 4096 * 3 && i < bytes.size(); ++i) bytes[i] = '\xFF';
         WriteFile(file, bytes);
     }},
};

TEST(PrefStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.File());
        // Taken before opening, to show below that the copy moved aside has the same bytes and
        // that the failed attempt changed nothing in it.
        const std::string damaged = ReadFile(dir.File());

        LogCapture log;
        auto store = PrefStore::Open(dir.Path());
        // One error and no more: the damage is reported, and the second attempt on a fresh file
        // has to succeed quietly.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining("is damaged"), 1);
        EXPECT_TRUE(store->Keys().empty());

        const std::vector<fs::path> copies = BadCopies(dir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(IsBadCopyName(copies[0].filename().string())) << copies[0];
        EXPECT_EQ(ReadFile(copies[0]), damaged);

        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
        // Closes the store before the folder is opened again, and the log is cleared so that the
        // last count covers only that opening.
        store.reset();
        log.Clear();
        EXPECT_EQ(PrefStore::Open(dir.Path())->GetInt("fresh"), 1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

TEST(PrefStore, SecondDamageKeepsBothCopies) {
    TempDir dir;
    Log::SetEcho(false);
    // Both rounds can fall within the same second, and the time in a copy's name goes no finer, so
    // the second copy must still get a name of its own. The store returned by Open is a temporary
    // and is closed before the next round.
    for (const char* junk : {"first junk", "second junk"}) {
        WriteFile(dir.File(), std::string(junk) + std::string(600, '!'));
        PrefStore::Open(dir.Path());
    }
    Log::SetEcho(true);
    const std::vector<fs::path> copies = BadCopies(dir.Path());
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadFile(copies[0]).substr(0, 5), ReadFile(copies[1]).substr(0, 6)};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(PrefStore, UnreadableRowsAreSkippedAndLeftInTheFile) {
    TempDir dir;
    {
        auto store = PrefStore::Open(dir.Path());
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Save());
    }
    // Each row fails a different test in LoadRows: a type number it does not know, an integer
    // beyond 32 bits, text marked as an int, and a double beyond the float range.
    Sql(dir.File(),
        "INSERT INTO prefs VALUES ('unknown type', 9, 'x');"
        "INSERT INTO prefs VALUES ('too big', 0, 5000000000);"
        "INSERT INTO prefs VALUES ('text as int', 0, 'abc');"
        "INSERT INTO prefs VALUES ('float too big', 1, 1e300);");
    LogCapture log;
    auto store = PrefStore::Open(dir.Path());
    EXPECT_EQ(log.CountContaining("unreadable value"), 4);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
    // Saving another key must write that key alone and leave the four rows as they are.
    store->SetInt("other", 2);
    ASSERT_TRUE(store->Save());
    store.reset();

    // Counted with plain SQLite, as Keys() does not list unreadable rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // One good row, four unreadable ones and the new "other" make 6.
    EXPECT_EQ(sqlite3_column_int(count, 0), 6);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST(PrefStore, AnUnreadableValueIsKeptUnderBadWhenItsKeyIsReplaced) {
    TempDir dir;
    // Opening alone creates the file and its table; this Save() has nothing to write.
    PrefStore::Open(dir.Path())->Save();
    Sql(dir.File(), "INSERT INTO prefs VALUES ('Save', 7, 'old save'); INSERT INTO prefs VALUES ('Gone', 0, 'x')");
    LogCapture log;
    {
        auto store = PrefStore::Open(dir.Path());
        EXPECT_FALSE(store->HasKey("Save"));
        // Covers both ways of losing a row, by a new value and by deletion; either must leave the
        // old text under the suffixed key.
        store->SetString("Save", "new");
        store->DeleteKey("Gone");
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(log.CountContaining("is replaced; kept under \"Save.bad\""), 1);
    // Opened again so that the kept values are read from the file and not from the memory of the
    // store that moved them.
    auto store = PrefStore::Open(dir.Path());
    EXPECT_EQ(store->GetString("Save"), "new");
    EXPECT_EQ(store->GetString("Save.bad"), "old save");
    EXPECT_EQ(store->GetString("Gone.bad"), "x");
}

// Bytes of the store's write-ahead log, or -1 when there is none.
long WalSize(const TempDir& dir) {
    std::error_code ec;
    const auto size = fs::file_size(dir.File().string() + "-wal", ec);
    // -1 sets a missing log apart from an empty one of 0 bytes.
    return ec ? -1 : static_cast<long>(size);
}

TEST(PrefStore, AnUnchangedValueWritesNothingAndAnEmptyFlushTouchesNoDisk) {
    TempDir dir;
    auto store = PrefStore::Open(dir.Path());
    store->SetInt("i", 1);
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store->SetString("s", "x");
    ASSERT_TRUE(store->Save());
    // Commits append to the log while it is this small, so its size shows whether a save has
    // written anything.
    const long written = WalSize(dir);
    ASSERT_GT(written, 0);  // flushes go to the write-ahead log
    store->SetInt("i", 1);
    // NaN does not equal itself under ==, so this line fails if the store compares floats that way
    // only.
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store->SetString("s", "x");
    EXPECT_FALSE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(WalSize(dir), written);
    store->SetFloat("i", 1.0f);  // another type is a change
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Save());
    EXPECT_GT(WalSize(dir), written);
}

// A copy of the store's files while it is open: what a crash leaves behind.
void CopyCrashed(const TempDir& from, const TempDir& to, bool withStore) {
    // The source store must still be open, since closing it normally removes the log. Without the
    // main file only the log is copied, which makes the leftover case.
    if (withStore) fs::copy_file(from.File(), to.File());
    fs::copy_file(from.File().string() + "-wal", to.File().string() + "-wal");
}

TEST(PrefStore, TheLogOfACrashIsReplayedAndADamagedOrLeftoverLogIsKeptAside) {
    TempDir live;
    // Stays open to the end of the test, so its log is there for each of the three copies.
    auto store = PrefStore::Open(live.Path());
    store->SetString("Save", "flushed");
    ASSERT_TRUE(store->Save());
    {
        TempDir crashed;
        CopyCrashed(live, crashed, true);
        // The small save still sits in the log, so the value comes back only if the copied log is
        // replayed.
        EXPECT_EQ(PrefStore::Open(crashed.Path())->GetString("Save"), "flushed");
    }
    {
        TempDir damaged;
        CopyCrashed(live, damaged, true);
        std::string wal = ReadFile(damaged.File().string() + "-wal");
        // Byte 9 lies in the page size field, bytes 8 to 11. With 4096-byte pages it turns 00 00
        // 10 00 into 00 10 10 00, or 1052672, which is above 65536, so the header is refused
        // before the checksum is looked at.
        wal[9] ^= 0x10;  // the page size
        WriteFile(damaged.File().string() + "-wal", wal);
        LogCapture log;
        auto reopened = PrefStore::Open(damaged.Path());
        EXPECT_EQ(log.CountContaining("is damaged (write-ahead log with a bad header"), 1);
        EXPECT_TRUE(reopened->Keys().empty());
        ASSERT_EQ(BadCopies(damaged.Path()).size(), 2u);  // the store and its log, side by side
        EXPECT_EQ(BadCopies(damaged.Path())[1].string(), BadCopies(damaged.Path())[0].string() + "-wal");
    }
    {
        TempDir leftover;
        CopyCrashed(live, leftover, false);
        LogCapture log;
        auto fresh = PrefStore::Open(leftover.Path());
        EXPECT_EQ(log.CountContaining("was left without its store, moved to"), 1);
        // An entry here would mean that the old log had been replayed into the new store.
        EXPECT_TRUE(fresh->Keys().empty());
        // The leftover is kept aside; the new store's own log, if it has one
        // yet, is not it.
        const std::string leftoverLog = ReadFile(live.File().string() + "-wal");
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(leftover.Path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3-wal.bad-")) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(kept[0].string()), leftoverLog);
        const std::string ownLog = leftover.File().string() + "-wal";
        EXPECT_FALSE(fs::exists(ownLog) && ReadFile(ownLog) == leftoverLog);
    }
}

TEST(PrefStore, FileFromANewerVersionIsLeftAlone) {
    TempDir dir;
    {
        auto store = PrefStore::Open(dir.Path());
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Save());
    }
    // Raises the schema number from outside; the table itself stays as it was, so only the version
    // check can stop the opening.
    Sql(dir.File(), "PRAGMA user_version = 2;");
    const std::string before = ReadFile(dir.File());
    LogCapture log;
    auto store = PrefStore::Open(dir.Path());
    EXPECT_EQ(log.CountContaining("newer version"), 1);
    // The change is accepted in memory, but the file has been closed, so Save() must report
    // failure.
    store->SetInt("k", 5);
    EXPECT_FALSE(store->Save());
    store.reset();
    EXPECT_TRUE(BadCopies(dir.Path()).empty());
    // Equal bytes show that neither the opening nor the failed save wrote to the file.
    EXPECT_EQ(ReadFile(dir.File()), before);
}

// A store that reads but cannot be opened for writing (here a folder stands
// where its write-ahead log goes) keeps the saved values, says so, and
// writes nothing, so the save is intact once the fault is gone.
TEST(PrefStore, AStoreThatCannotBeWrittenIsLoadedReadOnly) {
    // These characters have to be escaped when the read-only path builds its URI; a bare '?' would
    // cut the file name short.
    TempDir dir("pref?#%store");
    {
        auto store = PrefStore::Open(dir.Path());
        store->SetString("Save", "intact");
        store->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(store->Save());
    }
    const std::filesystem::path wal = dir.File().string() + "-wal";
    std::filesystem::remove(wal);
    // A folder under the log's name keeps SQLite from opening a log there while the store file
    // itself stays readable. It has to count as an unavailable store, not a damaged one, or the
    // file would be moved aside.
    std::filesystem::create_directory(wal);
    const std::string before = ReadFile(dir.File());
    {
        LogCapture log;
        auto store = PrefStore::Open(dir.Path());
        EXPECT_EQ(log.CountContaining("loaded read-only"), 1);
        EXPECT_TRUE(store->ReadOnly());
        EXPECT_EQ(store->GetString("Save"), "intact");
        EXPECT_EQ(store->GetInt("UserAcceptTerms"), 1);
        // The change reaches memory only; Save() refuses it and the file keeps "intact".
        store->SetString("Save", "changed");
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.CountContaining("opened read-only"), 1);
    }
    EXPECT_EQ(ReadFile(dir.File()), before);
    EXPECT_TRUE(BadCopies(dir.Path()).empty());
    // With the folder gone the same file opens for writing again, with the value it had before the
    // fault.
    std::filesystem::remove(wal);
    auto store = PrefStore::Open(dir.Path());
    EXPECT_FALSE(store->ReadOnly());
    EXPECT_EQ(store->GetString("Save"), "intact");
}

TEST(PrefStore, UnusableFolderKeepsValuesInMemoryAndReportsTheSave) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so the store's folder cannot be
    // created.
    WriteFile(dir.Path() / "file", "x");
    LogCapture log;
    auto store = PrefStore::Open(dir.Path() / "file" / "sub");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k"), 3);
    EXPECT_FALSE(store->Save());
    // A failed save keeps its changes pending, so a later call can try again.
    EXPECT_TRUE(store->HasUnsavedChanges());
    // The second error comes from Save(); the first was logged when the store was opened.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST(PlayerPrefs, ActsOnTheInstalledStoreElseOnMemory) {
    LogCapture log;
    // Keeps the store that was installed so that it can be put back at the end, and makes the
    // calls below act on the memory store.
    PrefStore* before = PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("facade", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("facade"), 3);
    EXPECT_TRUE(PlayerPrefs::Save());

    TempDir dir;
    auto store = PrefStore::Open(dir.Path());
    EXPECT_EQ(PlayerPrefs::Install(store.get()), nullptr);
    // The key was set in the memory store, and installing another store does not carry values
    // over.
    EXPECT_FALSE(PlayerPrefs::HasKey("facade"));
    PlayerPrefs::SetString("name", "wicker");
    PlayerPrefs::SetFloat("volume", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    PlayerPrefs::DeleteKey("volume");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PrefStore::Open(dir.Path())->GetString("name"), "wicker");
    // Not saved, so only the memory of the installed store is cleared.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));

    // Runs even after a failed check, as EXPECT does not end the test, and comes before the local
    // store is destroyed, so no pointer to it stays installed.
    EXPECT_EQ(PlayerPrefs::Install(before), store.get());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Engine
