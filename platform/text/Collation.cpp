/*
 * Orders UTF-8 text with one shared ICU collator, opened on the first comparison. Sort goes
 * through Less to Compare, so lists and single comparisons agree, and byte order steps in when ICU
 * fails.
 */
#include "platform/text/Collation.h"

#include "platform/core/Log.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

struct CollatorDeleter {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// Opened once; the game runs on one thread.
UCollator* Root() {
    static std::unique_ptr<UCollator, CollatorDeleter> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("", &status);
        if (U_FAILURE(status)) {
            Log::Error(std::string("Text order falls back to byte order: ") + u_errorName(status));
            if (c) ucol_close(c);
            // The null is kept as well, so a failed open is logged once and later comparisons use
            // byte order.
            c = nullptr;
        }
        return std::unique_ptr<UCollator, CollatorDeleter>(c);
    }();
    return collator.get();
}

}  // namespace

// 0 means equal in sort order, which need not mean identical bytes.
int Collation::Compare(std::string_view a, std::string_view b) {
    if (UCollator* c = Root()) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

void Collation::Sort(std::vector<std::string>& items) {
    // Stable, so items that compare equal keep their input order.
    std::stable_sort(items.begin(), items.end(), [](const std::string& x, const std::string& y) { return Less(x, y); });
}

}  // namespace Engine
