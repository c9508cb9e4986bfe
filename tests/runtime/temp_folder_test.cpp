// The test programs' private temporary folders: under $TMPDIR, and gone with everything in them
// when the object goes, but never through a forked child's exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::optional<TempFolder> programFolder;  // as a program's static folder

TEST(TempFolder, IsMadeUnderTmpdirAndRemovedWholeOnlyByItsOwnProcess) {
    TempFolder outer;
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    setenv("TMPDIR", outer.Path().c_str(), 1);
    std::string path;
    {
        TempFolder folder;
        path = folder.Path();
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(outer.Path()));
        fs::create_directories(folder.File("a/b"));
        std::ofstream(folder.File("a/b/c")) << "x";
        programFolder.emplace();
    }
    EXPECT_FALSE(fs::exists(path));

    GTEST_FLAG_SET(death_test_style, "fast");  // a plain fork, whose exit destroys the statics
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_directory(programFolder->Path()));
    programFolder.reset();
    EXPECT_TRUE(fs::is_empty(outer.Path()));
    if (before) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
