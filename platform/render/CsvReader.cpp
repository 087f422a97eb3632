/*
 * Reads comma-separated text into a header and data rows. ReadFile loads the whole file and hands
 * it to ReadText, which walks it once, character by character, tracking whether it is inside
 * quotes. The first row with content becomes the header; Column finds an index in it for use with
 * Cell.
 */
#include "platform/render/CsvReader.h"

#include "platform/core/Log.h"

#include <fstream>
#include <sstream>

namespace Engine {

bool CsvReader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read " + path);
        header_.clear();
        rows_.clear();
        source_ = path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReadText(text.str(), path);
    return true;
}

void CsvReader::ReadText(std::string_view text, std::string_view sourceName) {
    source_ = std::string(sourceName);
    header_.clear();
    rows_.clear();
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first column's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<CsvRow> rows;
    CsvRow row;
    std::string cell;
    int line = 1;
    row.line = 1;
    bool quoted = false, rowHasContent = false;
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        // Blank lines are dropped, but a line holding just a comma or an empty quoted cell counts
        // as content.
        if (rowHasContent) rows.push_back(std::move(row));
        row = CsvRow{};
        rowHasContent = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, so both characters are
            // consumed.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line breaks in quotes belong to the cell; row.line keeps the line where the row
                // began.
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            rowHasContent = true;
        } else if (c == ',') {
            endCell();
            rowHasContent = true;
        } else if (c == '\r') {
            // dropped; the following \n ends the row
        } else if (c == '\n') {
            endRow();
            row.line = ++line;
        } else {
            cell += c;
            rowHasContent = true;
        }
    }
    if (quoted) Log::Warning(source_ + ":" + std::to_string(row.line) + ": unterminated quoted cell");
    // Ends a last row that has no newline after it.
    endRow();

    if (rows.empty()) return;
    header_ = std::move(rows.front().cells);
    rows_.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
}

int CsvReader::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header_.size(); ++i) {
        if (header_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& CsvReader::Cell(const CsvRow& row, int column) {
    // Static, so the returned reference stays valid for short rows and for the -1 from Column.
    static const std::string kEmpty;
    if (column < 0 || column >= static_cast<int>(row.cells.size())) return kEmpty;
    return row.cells[column];
}

}  // namespace Engine
