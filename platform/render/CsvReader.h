#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CsvRow {
    int line = 0;  // 1-based line in the source where the row starts
    std::vector<std::string> cells;
};

// Small CSV reader for the renderer's own catalogues (sprites, fonts): comma
// separated, double-quoted cells with "" escapes, CRLF or LF, UTF-8 BOM
// skipped, blank lines dropped. The first row holds the column names.
class CsvReader {
public:
    // False (logged) when the file cannot be read.
    bool ReadFile(const std::string& path);
    void ReadText(std::string_view text, std::string_view sourceName);

    const std::string& SourceName() const { return source_; }
    const std::vector<std::string>& Header() const { return header_; }
    const std::vector<CsvRow>& Rows() const { return rows_; }
    // Column index by name, -1 when absent.
    int Column(std::string_view name) const;
    // Cell of `row` in column `column`; "" when the column is absent or the row is short.
    static const std::string& Cell(const CsvRow& row, int column);

private:
    std::string source_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
};

}  // namespace Engine
