// Generating the data folder again gives the same files, byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as binary. A file that cannot be opened gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the regular files' paths relative to dir, in a sorted set, so two folders compare without
// regard to the order they are listed in.
std::set<std::string> files_under(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), dir).string());
    }
    return out;
}

TEST(DataGenerator, GivesTheSameBytesAgain) {
    TempFolder folder;
    const fs::path again = folder.Path();
    // Runs the generator into a fresh temporary folder, quoting both paths so spaces survive. A
    // nonzero exit stops the test.
    ASSERT_EQ(std::system((std::string("\"") + DATAGEN + "\" \"" + again.string() + "\"").c_str()), 0);

    const std::set<std::string> built = files_under(GAME_DATA_DIR);
    // The same names must appear in both folders before the contents are compared name by name.
    EXPECT_EQ(files_under(again), built);
    for (const std::string& name : built) {
        EXPECT_TRUE(contents(fs::path(GAME_DATA_DIR) / name) == contents(again / name)) << name << " differs";
    }
}

}  // namespace
