/*
 * Tests CSV parsing, cell access and the lookup of tables by name. Most tests parse a short
 * literal, read cells through the public getters and then count log entries, because reporting a
 * problem exactly once with its file and line is part of the contract. The last two tests cover
 * GameDataBase, the final one against CSV files in the testdata folder. LogCapture is created
 * after Parse where only the reads should be counted, and before it where the parse warnings
 * matter.
 */
#include "platform/storage/GameDataTable.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

const fs::path kTables = fs::path(WICKER_SOURCE_DIR) / "platform/storage/testdata/tables";
// Seven U+FFFD characters and then "Boss". The literal is split because the hex escape would
// otherwise take the B as another digit.
const std::string kBoss =
    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
    "Boss";

// Collects a row by field name, not by column, so with a repeated name the first column's cell
// appears twice.
std::vector<std::string> Row(const GameDataTable& t, int row) {
    std::vector<std::string> cells;
    for (const std::string& field : t.FieldNames()) cells.push_back(t.GetString(row, field));
    return cells;
}

TEST(GameDataTable, ReadsQuotedCsv) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> fields;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"plain LF", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"CRLF, no final line end", "a,b\r\n1,2\r\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\n1,2\n",
         {"a", "b"},
         {{"1", "2"}}},
        {"quotes, commas, doubled quotes and line breaks",
         "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",\"\"\n",
         {"a", "b"},
         {{"x, y", "say \"hi\""}, {"two\nlines", ""}}},
        {"empty cells and a short row", "a,b,c\n,,\n1\n", {"a", "b", "c"}, {{"", "", ""}, {"1", "", ""}}},
        {"blank lines skipped, trailing comma ignored", "a,b\n\n1,2,\n\n\n", {"a", "b"}, {{"1", "2"}}},
        {"blank line in a one-field table is an empty cell",
         "Experience\n10\n\n30\n\n",
         {"Experience"},
         {{"10"}, {""}, {"30"}}},
        {"header only", "a,b\n", {"a", "b"}, {}},
        {"nothing", "", {}, {}},
        {"ill-formed UTF-8", "name\nA\xFFZ\n", {"name"}, {{"A\xEF\xBF\xBDZ"}}},
    };
    // Several cases warn on purpose, such as the short row and the ill-formed byte.
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameDataTable t = GameDataTable::Parse(c.text, "T", "t.csv");
        EXPECT_EQ(t.FieldNames(), c.fields);
        EXPECT_EQ(t.FieldCount(), static_cast<int>(c.fields.size()));
        // Stops here on a wrong row count, since the loop below uses the same index for c.rows.
        ASSERT_EQ(t.RowCount(), static_cast<int>(c.rows.size()));
        for (int r = 0; r < t.RowCount(); ++r) EXPECT_EQ(Row(t, r), c.rows[r]);
    }
    Log::SetEcho(true);
}

TEST(GameDataTable, NumbersReadZeroForEmptyAndWarnOnceWithFileAndLine) {
    const GameDataTable t = GameDataTable::Parse(
        "id,n,f\na,12,1.5\nb,,\nc, -7 ,-2e3\nd,abc,x\ne,99999999999,1e99\n"
        "f,+4,+0.25\ng,1.5,\n",
        "T", "tables/T.csv");
    LogCapture log;
    EXPECT_EQ(t.GetInt(0, "n"), 12);
    EXPECT_EQ(t.GetInt(1, "n"), 0);
    EXPECT_EQ(t.GetString(1, "n"), "");
    // The cell is " -7 " with its blanks; they are kept in the string and trimmed only for the
    // number.
    EXPECT_EQ(t.GetInt(2, "n"), -7);
    EXPECT_EQ(t.GetInt(5, "n"), 4);
    EXPECT_EQ(t.GetFloat(0, "f"), 1.5f);
    EXPECT_EQ(t.GetFloat(1, "f"), 0.0f);
    EXPECT_EQ(t.GetFloat(2, "f"), -2000.0f);
    EXPECT_EQ(t.GetFloat(5, "f"), 0.25f);
    // Empty cells, surrounding blanks and plus signs are all accepted without a warning.
    EXPECT_EQ(log.Entries().size(), 0u);

    EXPECT_EQ(t.GetInt(3, "n"), 0);
    // The second read of the same bad cell must add no log entry.
    EXPECT_EQ(t.GetInt(3, "n"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "tables/T.csv:5: field \"n\" is not a whole number: \"abc\""), 1);
    EXPECT_EQ(t.GetInt(4, "n"), 0);  // out of range
    EXPECT_EQ(t.GetInt(6, "n"), 0);  // not whole
    EXPECT_EQ(t.GetFloat(3, "f"), 0.0f);
    EXPECT_EQ(t.GetFloat(4, "f"), 0.0f);  // beyond float
    // One for each bad cell: n in rows 3, 4 and 6, and f in rows 3 and 4. The repeated read of row
    // 3 adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 5);
    EXPECT_EQ(t.TryGetInt(3, "n"), std::nullopt);
    EXPECT_EQ(t.TryGetInt(0, "n"), 12);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 5);
}

TEST(GameDataTable, UnknownFieldsAndRowsLogOnceAndReadDefaults) {
    const GameDataTable t = GameDataTable::Parse("a,b\n1,2\n", "Small", "small.csv");
    LogCapture log;
    // Three passes make twelve bad reads but only three distinct problems: field c, row 1 and row
    // -1. GetString and GetInt share the report for field c.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.GetString(0, "c"), "");
        EXPECT_EQ(t.GetInt(0, "c"), 0);
        EXPECT_EQ(t.GetString(1, "a"), "");
        EXPECT_EQ(t.GetInt(-1, "a"), 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "small.csv: table \"Small\" has no field \"c\""), 1);
    EXPECT_EQ(log.CountContaining("has no row 1 (1 rows)"), 1);
    EXPECT_EQ(log.CountContaining("has no row -1"), 1);
    EXPECT_FALSE(t.HasField("c"));
    EXPECT_EQ(t.FieldIndex("b"), 1);
}

TEST(GameDataTable, RowsKnowTheLineTheyStartOnAndOptionalFieldsReadSilently) {
    const GameDataTable t = GameDataTable::Parse("a,b\n1,\"two\nlines\"\n\n3,4\n", "T", "lines.csv");
    LogCapture log;
    EXPECT_EQ(t.Source(), "lines.csv");
    EXPECT_EQ(t.RowLine(0), 2);
    EXPECT_EQ(t.RowLine(1), 5);  // after the quoted line break and the blank line
    EXPECT_EQ(t.RowLine(2), 0);
    EXPECT_EQ(t.RowLine(-1), 0);
    EXPECT_EQ(t.GetOptionalString(1, "b"), "4");
    EXPECT_EQ(t.GetOptionalString(1, "c"), "");
    EXPECT_EQ(t.GetOptionalString(2, "a"), "");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(GameDataTable, MalformedCsvIsReadLeniently) {
    LogCapture log;
    // One fault or more per line: a repeated field name, text after a closing quote in a row that
    // is also short, a row with a fourth cell, and a quote that is never closed.
    const GameDataTable t = GameDataTable::Parse("a,b,a\n\"x\"y,1\n2,3,4,5\n\"open,6\n", "T", "bad.csv");
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.GetString(0, "a"), "xy");  // the first of two fields named "a"
    // The third value is 2, not 4, because the third field is also named "a" and a lookup by name
    // finds the first column.
    EXPECT_EQ(Row(t, 1), (std::vector<std::string>{"2", "3", "2"}));
    // Without a closing quote the comma and the line feed belong to the cell, which runs to the
    // end of the text.
    EXPECT_EQ(t.GetString(2, "a"), "open,6\n");
    EXPECT_EQ(log.CountContaining("bad.csv:1: field \"a\" named twice"), 1);
    EXPECT_EQ(log.CountContaining("bad.csv:2: text after a closing quote"), 1);
    EXPECT_EQ(log.CountContaining("bad.csv:2: row has 2 of 3 fields"), 1);
    EXPECT_EQ(log.CountContaining("bad.csv:3: row has more cells than fields"), 1);
    EXPECT_EQ(log.CountContaining("bad.csv:4: quoted field without its closing quote"), 1);
}

TEST(GameDataTable, LoadOfADirectoryOrMissingFileLogsThePathAndReadsNothing) {
    const fs::path missing = kTables / "NoSuchTable.csv";
    // A folder exists but is no readable text file, so it must fail in the same way as a path that
    // does not exist.
    for (const fs::path& file : {kTables, missing}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        EXPECT_FALSE(GameDataTable::Load(file, "T"));
        EXPECT_EQ(log.CountContaining("Game data: cannot read table \"T\" from " + file.string() + " ("), 1);
    }
}

TEST(GameDataBase, FileNamesEncodeEveryByteOutsideTheSafeSet) {
    // The dot is encoded too, so "../up" cannot climb out of the folder, and so is the percent
    // sign, so that a name containing one cannot be mistaken for an encoded byte.
    const std::pair<std::string, std::string> cases[] = {
        {"Heroes", "Heroes.csv"},
        {"Buldings_Slots-2", "Buldings_Slots-2.csv"},
        {kBoss, "%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BDBoss.csv"},
        {"../up", "%2E%2E%2Fup.csv"},
        {"a b%.c", "a%20b%25%2Ec.csv"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(GameDataBase::FileNameFor(name), file);
}

TEST(GameDataBase, TablesLoadByNameOnceAndMissingOnesReadEmpty) {
    GameDataBase base(kTables);
    LogCapture log;
    const GameDataTable& heroes = base.Table("Heroes");
    // The same address shows that the second call returned the kept table and did not load
    // another.
    EXPECT_EQ(&base.Table("Heroes"), &heroes);
    EXPECT_EQ(heroes.FieldNames(), (std::vector<std::string>{"HeroesId", "HeroLevel", "StatType", "StatValue"}));
    ASSERT_EQ(heroes.RowCount(), 3);
    EXPECT_EQ(heroes.GetString(0, "HeroesId"), "Adventurer");
    EXPECT_EQ(heroes.GetInt(0, "StatValue"), 12);
    EXPECT_EQ(heroes.GetInt(1, "HeroLevel"), 0);
    // The comma survives as part of the cell's text.
    EXPECT_EQ(heroes.GetString(1, "StatValue"), "1,200");
    EXPECT_EQ(heroes.GetInt(2, "StatValue"), 0);
    EXPECT_EQ(log.CountContaining("Heroes.csv:4: field \"StatValue\" is not a whole number: \"abc\""), 1);

    // Has must find the percent-encoded file before anything has loaded the table.
    ASSERT_TRUE(base.Has(kBoss));
    const GameDataTable& boss = base.Table(kBoss);
    EXPECT_EQ(boss.Name(), kBoss);
    EXPECT_EQ(boss.FieldCount(), 10);
    EXPECT_EQ(boss.RowCount(), 2);
    EXPECT_EQ(boss.GetString(0, "c2"), "h1");
    EXPECT_EQ(boss.GetInt(1, "c3"), 1);

    // Cleared so that the error count below covers only the missing table.
    log.Clear();
    EXPECT_FALSE(base.Has("Nope"));
    EXPECT_EQ(base.Table("Nope").RowCount(), 0);
    // The second lookup gets the stored empty table, so no second error appears. Reading an
    // unknown field from it only warns, which the Error count leaves out.
    EXPECT_EQ(base.Table("Nope").GetInt(0, "x"), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Game data: no table \"Nope\""), 1);
}

}  // namespace
}  // namespace Engine
