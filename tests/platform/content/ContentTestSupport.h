#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContentTestTypes.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/World.h"

namespace bellhop::platform::contenttest {

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(BELLHOP_FIXTURES_DIR) / "content";
}

// A content folder of its own under the temp directory, named "content" so
// that messages read "content/...", removed at the end of the test.
class TempContent {
public:
    explicit TempContent(const std::string& tag = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name() + tag;
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        _base = std::filesystem::temp_directory_path() /
                ("bellhop-content-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_base);
        std::filesystem::create_directories(root());
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(_base, ignored);
    }

    std::filesystem::path root() const { return _base / "content"; }

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = root() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Copies the fixture content in, to change it without touching the fixtures.
    void CopyFixtures() const {
        std::filesystem::copy(FixtureRoot(), root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path _base;
};

// A world bound to the scene manager, the test types registered, the fixture
// content as the content root, and the hook log.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes(registry);
        Resources::SetRegistry(&registry);
        Resources::SetRoot(FixtureRoot());
        SceneManager::Bind(&world);
        Probe::log = &log;
    }
    void TearDown() override {
        SceneManager::Bind(nullptr);
        Probe::log = nullptr;
    }
    // The world is torn down before the registry and the log.
    std::vector<std::string> log;
    ContentRegistry registry;
    World world;
};

}  // namespace bellhop::platform::contenttest
