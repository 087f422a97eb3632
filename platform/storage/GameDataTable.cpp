/*
 * Turns CSV text into a table of strings and reads cells from it as text or numbers. Load fetches
 * the file and hands it to Parse, which repairs the UTF-8, lets CsvReader split the text into
 * records, takes the first non-blank one as the header and fits every later row to its width.
 * Numbers are parsed only when a getter asks, so a bad cell is reported on first use and not at
 * load. The logging getters go through Cell and WarnOnce, which share one set of problems already
 * reported.
 */
#include "platform/storage/GameDataTable.h"

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/serial/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// A record as read, before it is fitted to the header width. The line is where it starts, since a
// quoted line break can make it end further down.
struct Record {
    int line = 0;
    bool blank = false;
    std::vector<std::string> cells;
};

// A single forward pass over the text, with i_ as the read position and line_ as the current line.
// It keeps only a view and a reference, so the text and the source name must outlive it.
class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    std::vector<Record> ReadAll() {
        std::vector<Record> records;
        // The number of line feeds plus one is an upper bound unless lines end in a lone CR, so
        // the vector rarely has to grow.
        records.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
        while (i_ < text_.size()) records.push_back(ReadRecord());
        return records;
    }

private:
    bool AtLineEnd() const { return i_ < text_.size() && (text_[i_] == '\n' || text_[i_] == '\r'); }
    bool AtCellEnd() const { return i_ >= text_.size() || text_[i_] == ',' || AtLineEnd(); }

    // Takes CRLF, LF or a lone CR as one line end. At the end of the text it moves nothing but the
    // line count.
    void SkipLineEnd() {
        if (i_ < text_.size() && text_[i_] == '\r') ++i_;
        if (i_ < text_.size() && text_[i_] == '\n') ++i_;
        ++line_;
    }

    void Warn(int line, const char* what) const { Log::Warning(source_ + ":" + std::to_string(line) + ": " + what); }

    Record ReadRecord() {
        Record record;
        record.line = line_;
        if (AtLineEnd()) {
            record.blank = true;
            // One empty cell, so that a blank line already has the right width when a one-field
            // table keeps it as a row.
            record.cells.emplace_back();
            SkipLineEnd();
            return record;
        }
        record.cells.reserve(width_);  // rows are mostly as wide as the one before
        for (;;) {
            record.cells.push_back(ReadCell());
            if (i_ < text_.size() && text_[i_] == ',') {
                // After a comma another cell always follows, even at a line end, so "1,2," gives
                // three cells with the last one empty.
                ++i_;
                continue;
            }
            SkipLineEnd();
            width_ = record.cells.size();
            return record;
        }
    }

    std::string ReadCell() {
        std::string cell;
        if (i_ < text_.size() && text_[i_] == '"') {
            const int startLine = line_;
            ++i_;
            bool closed = false;
            while (i_ < text_.size()) {
                const char c = text_[i_];
                if (c == '"') {
                    // A doubled quote stands for one quote and does not close the field: "say
                    // ""hi""" reads as say "hi".
                    if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                        cell.push_back('"');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    closed = true;
                    break;
                }
                // Line breaks inside quotes never reach SkipLineEnd, so they are counted here to
                // keep later line numbers right.
                if (c == '\n') ++line_;
                cell.push_back(c);
                ++i_;
            }
            if (!closed) Warn(startLine, "quoted field without its closing quote");
            // Text between the closing quote and the next comma or line end is kept: "x"y reads as
            // xy, with a warning. After an unclosed quote nothing is left to add, as the field has
            // run to the end of the text.
            const std::size_t rest = i_;
            while (!AtCellEnd()) ++i_;
            if (i_ > rest) {
                Warn(line_, "text after a closing quote");
                cell.append(text_.substr(rest, i_ - rest));
            }
            return cell;
        }
        const std::size_t start = i_;
        while (!AtCellEnd()) ++i_;
        cell.assign(text_.substr(start, i_ - start));
        if (cell.find('"') != std::string::npos) Warn(line_, "quote inside an unquoted field");
        return cell;
    }

    std::string_view text_;
    const std::string& source_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::size_t width_ = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whole text as a number of type T: optional blanks around, optional sign.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars accepts no plus sign, so it is removed here. A minus after it is refused, or
    // "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up. For an int, "1.5" stops at the point and is refused, and
    // 99999999999 fails as out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also accepts "inf" and "nan", which are no use as table values.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Gives the getters that return a reference something lasting to refer to when there is no cell.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

GameDataTable GameDataTable::Parse(std::string_view text, std::string name, std::string source) {
    GameDataTable table;
    table.name_ = std::move(name);
    table.source_ = std::move(source);
    // Dropped before parsing, or the mark would become part of the first field name and lookups of
    // that field would fail.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int replaced = 0;
    const std::string repaired = Utf8::Repair(text, &replaced);
    if (replaced > 0) {
        Log::Warning(table.source_ + ": " + std::to_string(replaced) + " ill-formed UTF-8 sequences read as U+FFFD");
    }

    std::vector<Record> records = CsvReader(repaired, table.source_).ReadAll();
    while (!records.empty() && records.back().blank) records.pop_back();
    std::size_t next = 0;
    while (next < records.size() && records[next].blank) ++next;
    // Only blank lines or no text at all: the result has its name and source but no fields or
    // rows.
    if (next == records.size()) {
        Log::Warning(table.source_ + ": empty table");
        return table;
    }
    table.fields_ = std::move(records[next].cells);
    for (std::size_t i = 0; i < table.fields_.size(); ++i) {
        // emplace leaves an existing entry alone, so the name keeps its first column. The second
        // column still counts in fields_ and in the width.
        if (!table.fieldIndex_.emplace(table.fields_[i], static_cast<int>(i)).second) {
            Log::Warning(table.source_ + ":" + std::to_string(records[next].line) + ": field \"" + table.fields_[i] +
                         "\" named twice; the first is used");
        }
    }

    const std::size_t width = table.fields_.size();
    table.rows_.reserve(records.size() - next - 1);
    table.rowLines_.reserve(records.size() - next - 1);
    for (++next; next < records.size(); ++next) {
        Record& r = records[next];
        // With several fields a blank line is only spacing. With one field it is a row whose cell
        // is empty, and dropping it would shift the index of every row after it.
        if (r.blank && width > 1) continue;
        const std::string where = table.source_ + ":" + std::to_string(r.line) + ": ";
        if (r.cells.size() < width) {
            Log::Warning(where + "row has " + std::to_string(r.cells.size()) + " of " + std::to_string(width) +
                         " fields; the rest read empty");
            // Every stored row gets exactly width cells, which lets the getters index it with any
            // column from FieldIndex without a further check.
            r.cells.resize(width);
        } else if (r.cells.size() > width) {
            bool extraText = false;
            // Only extra cells with text are worth a warning; a trailing comma merely adds an
            // empty one.
            for (std::size_t k = width; k < r.cells.size(); ++k) extraText = extraText || !r.cells[k].empty();
            if (extraText) Log::Warning(where + "row has more cells than fields; the extra ones are ignored");
            r.cells.resize(width);
        }
        table.rows_.push_back(std::move(r.cells));
        table.rowLines_.push_back(r.line);
    }
    return table;
}

std::optional<GameDataTable> GameDataTable::Load(const std::filesystem::path& file, std::string name) {
    std::string error;
    const std::optional<std::string> text = FileIO::ReadText(file, &error);
    if (!text) {
        Log::Error("Game data: cannot read table \"" + name + "\" from " + file.string() + " (" + error + ")");
        return std::nullopt;
    }
    return Parse(*text, std::move(name), file.string());
}

int GameDataTable::FieldIndex(std::string_view field) const {
    const auto it = fieldIndex_.find(field);
    return it == fieldIndex_.end() ? -1 : it->second;
}

// The key decides what counts as the same problem. Its first word, "field", "row" or "cell", keeps
// the kinds apart. The set is mutable, so even const getters write to the table, and threads
// sharing one need their own locking.
void GameDataTable::WarnOnce(std::string key, const std::string& text) const {
    if (reported_.insert(std::move(key)).second) Log::Warning(text);
}

// Indexes without a range check, so the row must already have passed Cell.
std::string GameDataTable::Where(int row) const { return source_ + ":" + std::to_string(rowLines_[row]); }

int GameDataTable::RowLine(int row) const { return row >= 0 && row < RowCount() ? rowLines_[row] : 0; }

// Gives a pointer into the table, or null after logging. The field is tested first, so a call with
// both a bad field and a bad row reports only the field.
const std::string* GameDataTable::Cell(int row, std::string_view field) const {
    const int column = FieldIndex(field);
    if (column < 0) {
        WarnOnce("field " + std::string(field),
                 source_ + ": table \"" + name_ + "\" has no field \"" + std::string(field) + "\"");
        return nullptr;
    }
    if (row < 0 || row >= RowCount()) {
        WarnOnce("row " + std::to_string(row), source_ + ": table \"" + name_ + "\" has no row " + std::to_string(row) +
                                                   " (" + std::to_string(RowCount()) + " rows)");
        return nullptr;
    }
    return &rows_[row][column];
}

const std::string& GameDataTable::GetString(int row, std::string_view field) const {
    const std::string* cell = Cell(row, field);
    return cell ? *cell : Empty();
}

const std::string& GameDataTable::GetOptionalString(int row, std::string_view field) const {
    const int column = FieldIndex(field);
    if (column < 0 || row < 0 || row >= RowCount()) return Empty();
    return rows_[row][column];
}

// Unlike GetInt, this tells a blank cell, which gives nothing, from a cell that holds 0.
std::optional<int> GameDataTable::TryGetInt(int row, std::string_view field) const {
    const int column = FieldIndex(field);
    if (column < 0 || row < 0 || row >= RowCount()) return std::nullopt;
    return ParseNumber<int>(rows_[row][column]);
}

// Zero comes back for a missing cell, which Cell has logged, for a blank cell, which is no error,
// and for text that does not parse, which is logged here.
template <class T>
T GameDataTable::GetNumber(int row, std::string_view field, const char* kind) const {
    const std::string* cell = Cell(row, field);
    if (!cell || Trim(*cell).empty()) return T{};
    if (const std::optional<T> value = ParseNumber<T>(*cell)) return *value;
    // The key holds the row and field but not the type, so GetInt and GetFloat on the same bad
    // cell give one warning between them.
    WarnOnce("cell " + std::to_string(row) + " " + std::string(field),
             Where(row) + ": field \"" + std::string(field) + "\" is not " + kind + ": \"" + *cell + "\"");
    return T{};
}

int GameDataTable::GetInt(int row, std::string_view field) const {
    return GetNumber<int>(row, field, "a whole number");
}

float GameDataTable::GetFloat(int row, std::string_view field) const {
    return GetNumber<float>(row, field, "a number");
}

}  // namespace Engine
