#pragma once

#include <string>
#include <vector>

namespace Testing {

// One row of a table of texts: what the code produced and what it should be.
struct TextRow {
    std::string text;
    const char* expected;
};

// Checks every row; a failure names the row and the text it expected.
void CheckRows(const std::vector<TextRow>& rows);

}  // namespace Testing
