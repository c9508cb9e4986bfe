// Data-folder names and their mapping to files beside the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/utf8_path.h"
#include "tests/support/fake_platform.h"

namespace {

std::string utf8(const String& s) { return PathToUtf8(s); }
String text(const char* utf8_text) { return PathFromUtf8(utf8_text); }

TEST(Paths, FixDataPathPrefixesOnlyPlainRelativeNames) {
    // By these cases, a name keeps its form when it starts with ./ or /, or has :/ before its
    // first /; every other name, the empty one included, gets the data prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"x.png", "vorlan://data/x.png"},
        {"12/a.wav", "vorlan://data/12/a.wav"},
        {"a/b:/c", "vorlan://data/a/b:/c"},  // its first / comes before the :/
        {"c:x.png", "vorlan://data/c:x.png"},
        {"", "vorlan://data/"},
        {"./x.png", "./x.png"},
        {"/abs/x.png", "/abs/x.png"},
        {"c:/x.png", "c:/x.png"},
        {"vorlan://data/x.png", "vorlan://data/x.png"},
        {"http://host/x", "http://host/x"},
    };
    for (const auto& [name, fixed] : cases) EXPECT_EQ(utf8(bb_data_FixDataPath(text(name))), fixed) << name;
}

TEST(Paths, SchemeNamesMapBesideTheExecutable) {
    FakePlatform platform;
    TestHost host(platform);
    const std::pair<const char*, const char*> cases[] = {
        {"vorlan://data/x.png", "/opt/zarnoflicker/data/x.png"},
        {"vorlan://internal/save.dat", "/opt/zarnoflicker/internal/save.dat"},
        {"vorlan://external/a/b", "/opt/zarnoflicker/external/a/b"},
        {"vorlan://other/x", ""},
        {"vorlan:data/x", ""},
        {"vorlan:", ""},
        {"Vorlan://data/x", "Vorlan://data/x"},  // case matters
        {"./.vorlanstate", "./.vorlanstate"},
        {"rel/x", "rel/x"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(utf8(host.PathToFilePath(text(name))), file) << name;
}

TEST(Paths, NonAsciiExecutableFolderSurvivesTheRoundTrip) {
    FakePlatform platform;
    platform.exePath = "/home/zo\xc3\xab/\xf0\x9f\x98\x80 games/zarnoflicker";
    TestHost host(platform);
    EXPECT_EQ(utf8(host.PathToFilePath(text("vorlan://data/\xe2\x82\xac.png"))),
              "/home/zo\xc3\xab/\xf0\x9f\x98\x80 games/data/\xe2\x82\xac.png");
    // In UTF-16 units, /home/ is 6, zoë 3, the next / 1, the emoji 2, and a space plus games 6,
    // which makes 18, so baseDir ends without a slash.
    EXPECT_EQ(host.baseDir.Length(), 18);  // the emoji is one surrogate pair
}

TEST(Paths, TheDataFolderCountsOnlyWhenAFolderStandsBesideTheExecutable) {
    HostInFolder beside;
    const std::filesystem::path data = beside.dir / "data";
    // DataFolder names the path whether or not anything is there; only a directory makes it found,
    // and a plain file named data does not.
    EXPECT_EQ(beside.host.DataFolder(), data.string());
    EXPECT_FALSE(beside.host.DataFolderFound());
    std::ofstream(data.string()) << "a file, not a folder";
    EXPECT_FALSE(beside.host.DataFolderFound());
    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    EXPECT_TRUE(beside.host.DataFolderFound());
}

TEST(Paths, Utf8NamesDecodeInvalidBytesOneUnitEach) {
    String s = PathFromUtf8("a\xff\xc3(\xf4\x90\x80\x80");
    // Each invalid byte becomes one unit of its own value: 0xFF, the lone 0xC3 (the ( after it is
    // no continuation byte), and each of F4 90 80 80, which would pass U+10FFFF; 1 + 1 + 1 + 1 + 4
    // makes 8.
    ASSERT_EQ(s.Length(), 8);
    EXPECT_EQ(s[1], 0xFF);
    EXPECT_EQ(s[2], 0xC3);
    EXPECT_EQ(s[3], '(');
    EXPECT_EQ(s[4], 0xF4);  // beyond U+10FFFF
}

TEST(PathsDeathTest, ExecutableNameWithoutAFolderAborts) {
    // An executable path with no slash leaves no folder to map names beside; the empty pattern
    // accepts any message.
    EXPECT_DEATH(
        {
            FakePlatform platform;
            platform.exePath = "zarnoflicker";
            TestHost host(platform);
            host.PathToFilePath(text("x"));
        },
        "");
}

}  // namespace
