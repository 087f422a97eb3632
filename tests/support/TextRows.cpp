/*
 * Compares a table of texts row by row; a mismatch does not stop the later rows.
 */
#include "tests/support/TextRows.h"

#include <gtest/gtest.h>

namespace Testing {

void CheckRows(const std::vector<TextRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ", expecting \"" + rows[i].expected + "\"");
        EXPECT_EQ(rows[i].text, rows[i].expected);
    }
}

}  // namespace Testing
