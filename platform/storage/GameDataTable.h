#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One authored game-data table read from CSV: the first record names the
// fields, every further record is a row. RFC 4180 quoting (commas, quotes as
// "" and line breaks inside quotes), LF or CRLF line ends, UTF-8 with the
// byte-order mark dropped and ill-formed bytes read as U+FFFD. Blank lines are
// skipped, except that in a one-field table they are rows with an empty cell;
// blank lines at the end never make rows. Short rows read "" in their missing
// cells. Problems are logged once with the file and line and read as defaults.
class GameDataTable {
public:
    GameDataTable() = default;
    // A table without fields or rows.
    explicit GameDataTable(std::string name, std::string source = {})
        : name_(std::move(name)), source_(std::move(source)) {}
    // `source` names the text in log lines (usually the file path).
    static GameDataTable Parse(std::string_view text, std::string name, std::string source);
    // Nothing (logged) when the file cannot be read.
    static std::optional<GameDataTable> Load(const std::filesystem::path& file, std::string name);

    const std::string& Name() const { return name_; }
    // Names the text in log lines (usually the file path).
    const std::string& Source() const { return source_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const std::vector<std::string>& FieldNames() const { return fields_; }
    bool HasField(std::string_view field) const { return FieldIndex(field) >= 0; }
    // -1 for an unknown field; the first of equal names wins.
    int FieldIndex(std::string_view field) const;
    // Line of the source where the row starts (1-based); 0 for a row out of range.
    int RowLine(int row) const;

    // An empty cell reads ""; an unknown field or a row out of range reads ""
    // and logs once.
    const std::string& GetString(int row, std::string_view field) const;
    // For fields a table may leave out: the same cell, but an unknown field or
    // a row out of range reads "" without logging.
    const std::string& GetOptionalString(int row, std::string_view field) const;
    // An empty (or blank) cell reads 0; a cell that is not a whole number in range logs a
    // warning (once per cell) and reads 0.
    int GetInt(int row, std::string_view field) const;
    // The same cell as a whole number, without logging; nothing when it is not one.
    std::optional<int> TryGetInt(int row, std::string_view field) const;
    // Invariant decimal text ("1.5", "-2e3"); the same rules as GetInt.
    float GetFloat(int row, std::string_view field) const;

private:
    const std::string* Cell(int row, std::string_view field) const;
    template <class T>
    T GetNumber(int row, std::string_view field, const char* kind) const;
    void WarnOnce(std::string key, const std::string& text) const;
    std::string Where(int row) const;

    std::string name_;
    std::string source_;
    std::vector<std::string> fields_;
    std::map<std::string, int, std::less<>> fieldIndex_;  // first column of each name
    std::vector<std::vector<std::string>> rows_;          // every row has FieldCount() cells
    std::vector<int> rowLines_;                           // line of the file where each row starts
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace Engine
