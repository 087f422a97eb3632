/*
 * Checks composite formatting from two sides: a table of formats that must expand to a given text,
 * and a list of broken ones that must come back as written with an error logged. The rows compare
 * the finished text, so index lookup, padding and the number formats behind the items are
 * exercised together. A small clock type supplies a value that formats itself and can refuse a
 * format.
 */
#include "platform/text/CompositeFormat.h"

#include "platform/core/Log.h"
#include "tests/support/TextRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Engine::CompositeFormat;
using Engine::FormatArg;
using Engine::NumberCulture;
using Testing::CheckRows;

namespace {

// Minutes and seconds of a clock, as the game's time spans write them.
struct Clock : Engine::Formattable {
    int minutes = 0, seconds = 0;
    // Accepts two format strings and refuses the rest, the empty one included; the bad-format test
    // relies on this with "{0:%h}".
    std::optional<std::string> Format(std::string_view format, const NumberCulture&) const override {
        if (format == "%m") return std::to_string(minutes);
        if (format == "%s") return std::to_string(seconds);
        return std::nullopt;
    }
};

}  // namespace

// A width is a minimum: 12345 stays whole in a width of 3, while 1.25 becomes "1.3", three units,
// and a width of -4 adds one space on its right.
TEST(CompositeFormat, ItemsWithIndexAlignmentAndFormat) {
    Clock clock;
    clock.minutes = 2;
    clock.seconds = 5;
    CheckRows({
        {CompositeFormat::Format("{0:00}:{1:00}s", 1, 30), "01:30s"},
        {CompositeFormat::Format("{0:0}m:{1:00}s", 5, 7), "5m:07s"},
        {CompositeFormat::Format("{0:D2}h {1:D2}m", 5, 7), "05h 07m"},
        {CompositeFormat::Format("{0:D2}{1:D1} {2:D2}{3:D1}", 1, "h", 2, "m"), "01h 02m"},  // strings ignore formats
        {CompositeFormat::Format("{0}|{1}", std::string("Sword"), 2), "Sword|2"},
        {CompositeFormat::Format("{0}<sprite={1}icon{2} index=4>", 12.5f, '"', '"'), "12.5<sprite=\"icon\" index=4>"},
        {CompositeFormat::Format("{0} {1}", 0.1f, 0.1), "0.1 0.1"},
        {CompositeFormat::Format("{0}", std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {CompositeFormat::Format("{0}/{1}", true, false), "True/False"},
        {CompositeFormat::Format("{0}", static_cast<const char*>(nullptr)), ""},
        {CompositeFormat::Format("{1}{0}{1}", "a", std::string_view("b")), "bab"},
        {CompositeFormat::Format("[{0,5}]", 42), "[   42]"},
        {CompositeFormat::Format("[{0,-5}]", 42), "[42   ]"},
        {CompositeFormat::Format("[{0,3}]", 12345), "[12345]"},
        {CompositeFormat::Format("[{0 , -4 :0.0}]", 1.25), "[1.3 ]"},
        {CompositeFormat::Format("[{0,3}]", "\u221E"), "[  \u221E]"},
        {CompositeFormat::Format("{{0}} {0}", 7), "{0} 7"},
        {CompositeFormat::Format("}}{{"), "}{"},
        {CompositeFormat::Format("plain"), "plain"},
        {CompositeFormat::Format("<sprite=25>{0:%m}m {0:%s}s", clock), "<sprite=25>2m 5s"},
        {CompositeFormat::Format(NumberCulture::German(), "{0:0.0} / {1:N0}", 1.5, 12345), "1,5 / 12.345"},
    });
}

// The one argument is 5, so "{1}" fails for its index and "{0:Q}" because integers have no Q
// format.
TEST(CompositeFormat, BadFormatsLogAndComeBackUnchanged) {
    const char* const formats[] = {
        "{0",    "{0:00", "{",     "}",       "a}b",       "{1}",         "{-1}",  "{ 0}", "{0,}",
        "{0,x}", "{a}",   "{0 x}", "{0:{0}}", "{1000000}", "{0,1000000}", "{0:Q}", "{0}{",
    };
    Engine::LogCapture log;
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        EXPECT_EQ(CompositeFormat::Format(format, 5), format);
        // The message quotes the format and the listed formats all differ, so one capture serves
        // the whole loop and still counts one error for each.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, std::string("Bad composite format \"") + format + "\""), 1);
    }
    // A format the argument refuses is as bad as a broken item.
    Clock clock;
    EXPECT_EQ(CompositeFormat::Format("{0:%h}", clock), "{0:%h}");
    const FormatArg args[] = {FormatArg(1)};
    // With one argument the last index is 0, so index 1 must give an empty result.
    EXPECT_FALSE(CompositeFormat::TryFormatList(NumberCulture::Invariant(), "{1}", args));
}
