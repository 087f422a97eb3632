/*
 * Checks how the data folder is chosen from the environment and how an override is created and
 * dropped. The tests change process-wide state, namely environment variables and the DataPath
 * override, so ScopedEnv puts a variable back at the end of its scope and the override test clears
 * its own setting.
 */
#include "platform/storage/DataPath.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdlib.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, since the pointer from getenv may not survive the setenv or unsetenv
        // below.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataPath, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Unset, empty and relative XDG values all fall through to HOME.
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/wicker"},
        {nullptr, "/home/u", "/home/u/.local/share/wicker"},
        {"", "/home/u", "/home/u/.local/share/wicker"},
        {"relative/dir", "/home/u", "/home/u/.local/share/wicker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataPath::Default(), fs::path(c.expected));
    }
}

TEST(DataPath, OverrideIsCreatedWhenAskedFor) {
    Testing::TempFolder root("datapath");
    const fs::path dir = root / "nested";
    DataPath::Set(dir);
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(DataPath::Get(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DataPath::Text() + "/DataVersion.dat", dir.string() + "/DataVersion.dat");
    // Removes the parent along with the folder, so Get has to create both levels again.
    fs::remove_all(dir.parent_path());
    EXPECT_EQ(DataPath::Get(), dir);  // made again after it disappeared
    EXPECT_TRUE(fs::is_directory(dir));

    // The override would otherwise outlive this test, and Default below must be unaffected by it.
    DataPath::Set({});
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataPath::Default(), fs::path("/xdg/data/wicker"));
}

}  // namespace
}  // namespace Engine
