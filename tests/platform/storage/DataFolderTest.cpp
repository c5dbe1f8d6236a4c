/*
 * Checks which folder DataFolder picks for the game's data and that Prepare creates it. The choice
 * depends on XDG_DATA_HOME and HOME, so the fixture holds a guard for each: the guards save the
 * values before a test body runs, the test changes them freely, and their destructors put them
 * back even when an assertion ends the test early. A table of cases covers the order of
 * preference, and the remaining tests cover relative paths, errors and folder creation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/BellhopError.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Sets or clears an environment variable for one test and puts it back after.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : _name(name) {
        if (const char* value = std::getenv(name)) {
            // Copies the text, since the pointer from getenv may not survive the later setenv
            // calls.
            _saved = value;
        }
    }
    ~EnvironmentVariable() {
        if (_saved) {
            setenv(_name, _saved->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // nullopt removes the variable, while an empty string leaves it set but blank. The EmptyXdg
    // case relies on that difference.
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Not copied, so the name must outlive the guard; the fixture passes string literals.
    const char* _name;
    std::optional<std::string> _saved;
};

struct Resolution {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string overridePath;
    std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Resolution& resolution, std::ostream* out) {
    *out << resolution.name;
}

// Tests written with TEST_F share this fixture for its guards, but must not call GetParam, which
// has no value there.
class DataFolderTest : public ::testing::TestWithParam<Resolution> {
protected:
    EnvironmentVariable _dataHome{"XDG_DATA_HOME"};
    EnvironmentVariable _home{"HOME"};
};

TEST_P(DataFolderTest, ResolvesInOrderOverrideThenXdgThenHome) {
    _dataHome.Set(GetParam().dataHome);
    _home.Set(GetParam().home);
    EXPECT_EQ(DataFolder::Resolve(GetParam().overridePath), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderTest,
    ::testing::Values(Resolution{"OverrideWins", "/xdg", "/home/me", "/games/save", "/games/save"},
                      Resolution{"Xdg", "/xdg", "/home/me", "", "/xdg/bellhop"},
                      Resolution{"XdgTrailingSlash", "/xdg/", "/home/me", "", "/xdg/bellhop"},
                      Resolution{"HomeWithoutXdg", std::nullopt, "/home/me", "",
                                 "/home/me/.local/share/bellhop"},
                      Resolution{"EmptyXdg", "", "/home/me", "", "/home/me/.local/share/bellhop"},
                      Resolution{"RelativeXdgIsIgnored", "relative", "/home/me", "",
                                 "/home/me/.local/share/bellhop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, ARelativeOverrideIsTakenFromTheWorkingFolder) {
    // Path equality compares element by element without normalising, so Resolve itself has to
    // cancel out "saves/..".
    EXPECT_EQ(DataFolder::Resolve("saves/../mine"), fs::current_path() / "mine");
}

TEST_F(DataFolderTest, WithoutAnyFolderTheErrorPointsAtTheOption) {
    _dataHome.Set(std::nullopt);
    _home.Set(std::nullopt);
    try {
        DataFolder::Resolve();
        FAIL() << "resolved a folder from nothing";
    } catch (const BellhopError& error) {
        EXPECT_THAT(error.what(), HasSubstr("--data-dir"));
    }
    // With both variables still unset, an explicit folder is enough, so the option named in the
    // error really helps.
    EXPECT_EQ(DataFolder::Resolve("/given"), fs::path("/given"));
}

TEST_F(DataFolderTest, PrepareCreatesTheMissingFolders) {
    testing::TempFolder temp;
    // Neither "deep" nor "share" exists yet, so creating just the last folder would not do.
    _dataHome.Set((temp / "deep" / "share").string());
    const fs::path folder = DataFolder::Prepare();
    EXPECT_EQ(folder, temp / "deep" / "share" / "bellhop");
    EXPECT_TRUE(fs::is_directory(folder));
    // Preparing again is harmless and keeps what is there.
    testing::TempFolder::WriteFile(folder / "settings.sqlite3", "kept");
    EXPECT_EQ(DataFolder::Prepare(), folder);
    EXPECT_EQ(testing::TempFolder::ReadFile(folder / "settings.sqlite3"), "kept");
}

TEST_F(DataFolderTest, PrepareNamesAFolderItCannotMake) {
    testing::TempFolder temp;
    const fs::path file = temp / "file";
    testing::TempFolder::WriteFile(file, "not a folder");
    // The first path is itself a file; the second has a file where its parent folder should be.
    for (const fs::path& bad : {file, file / "below"}) {
        try {
            DataFolder::Prepare(bad);
            // Unlike FAIL, this does not return, so the second path is still tried.
            ADD_FAILURE() << "prepared " << bad;
        } catch (const BellhopError& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad.string()));
        }
    }
    EXPECT_EQ(testing::TempFolder::ReadFile(file), "not a folder");
}

}  // namespace
}  // namespace bellhop::platform
