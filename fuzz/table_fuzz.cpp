// The authored CSV tables, the level layouts among them: parsed, then every
// cell read the ways the game reads cells.

#include "platform/storage/GameDataTable.h"

#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const Engine::GameDataTable table = Engine::GameDataTable::Parse(Fuzz::Text(data, size), "Fuzz", "fuzz.csv");
    for (int row = 0; row < table.RowCount(); ++row) {
        (void)table.RowLine(row);
        for (const std::string& field : table.FieldNames()) {
            (void)table.GetString(row, field);
            (void)table.TryGetInt(row, field);
            (void)table.GetInt(row, field);
            (void)table.GetFloat(row, field);
        }
        (void)table.GetOptionalString(row, "missing");
    }
    (void)table.GetString(table.RowCount(), "x");
    (void)table.GetInt(-1, "x");
    return 0;
}
