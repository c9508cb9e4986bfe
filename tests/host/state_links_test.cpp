// Symbolic links at the saved state's names: a linked state is read and saved where its links
// lead and they stay; a link at a copy's name is a taken name, never a copy. And what counts as
// a copy holding the damaged bytes.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

#include "host/game.h"
#include "host/replace_file.h"
#include "tests/host/files_fixture.h"

namespace {

using Links = std::vector<std::pair<std::string, std::string>>;  // name, target

// A chain of `count` links from the state to `end`.
Links Chain(int count, const std::string& end) {
    Links links;
    for (int n = 1; n <= count; ++n)
        links.push_back({n == 1 ? ".vorlanstate" : "hop" + std::to_string(n - 1),
                         n == count ? end : "hop" + std::to_string(n)});
    return links;
}

// Each way a player may link the state to a file they keep elsewhere: the links stay as they
// are, the file keeps its permission bits, and no temporary file is left beside either.
TEST_F(Files, ALinkedStateIsReadAndSavedWhereItsLinksLead) {
    const std::string state = (dir / "sync/state").string();
    const struct {
        const char* how;
        Links links;
    } cases[] = {
        {"relative", {{".vorlanstate", "sync/state"}}},
        {"absolute", {{".vorlanstate", state}}},
        {"through two links", {{".vorlanstate", "hop"}, {"hop", "sync/../sync/state"}}},
        {"a relative link in another folder", {{".vorlanstate", "sync/hop"}, {"sync/hop", "state"}}},
        {"through as many links as the system follows", Chain(40, "sync/state")},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry);
        fs::create_directory("sync");
        for (const auto& [name, target] : c.links) fs::create_symlink(target, name);
        Write(state, "old");
        chmod(state.c_str(), 0640);
        testing::internal::CaptureStderr();
        EXPECT_EQ(host.LoadState(), String(u"old")) << c.how;
        EXPECT_EQ(host.SaveState(String(u"new")), 0) << c.how;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.how;
        for (const auto& [name, target] : c.links) EXPECT_EQ(fs::read_symlink(name), target) << c.how;
        EXPECT_EQ(Read(state), "new") << c.how;
        EXPECT_EQ(Mode(state), 0640u) << c.how;
        // The links, the folder and the state.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir), {}), c.links.size() + 2) << c.how;
    }
}

// A link that leads nowhere: the save makes the file it names, as a plain write would, when that
// file's folder is there, and is refused and said when it is not; the link stays either way.
TEST_F(Files, ALinkThatLeadsNowhereGetsItsFileWhereItsFolderIsThere) {
    fs::create_directory("sync");
    fs::create_symlink("sync/state", ".vorlanstate");
    EXPECT_EQ(host.LoadState().Length(), 0);
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(Read("sync/state"), "new");
    EXPECT_EQ(Mode("sync/state"), 0600u);
    EXPECT_TRUE(fs::is_symlink(".vorlanstate"));

    fs::remove(".vorlanstate");
    fs::create_symlink("gone/state", ".vorlanstate");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"newer")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not written to " + Shown(".vorlanstate") + ": No such file or directory\n");
    EXPECT_EQ(fs::read_symlink(".vorlanstate"), "gone/state");
    EXPECT_EQ(Entries(), 2u);
}

// A loop of links, or a chain longer than the system follows, put in the state's place while
// the game runs is said by the save it refuses, and stays. (One found at start is said with the
// other states that cannot be read.)
TEST_F(Files, ALoopOfLinksIsNeverSavedOver) {
    const struct {
        const char* how;
        Links links;
    } cases[] = {
        {"a loop", {{".vorlanstate", "loop"}, {"loop", ".vorlanstate"}}},
        {"one link more than the system follows", Chain(41, "state")},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry);
        EXPECT_EQ(host.SaveState(String(u"old")), 0) << c.how;  // and no failure said before
        EXPECT_EQ(host.LoadState(), String(u"old")) << c.how;
        fs::remove(".vorlanstate");
        for (const auto& [name, target] : c.links) fs::create_symlink(target, name);
        Write("state", "kept");
        testing::internal::CaptureStderr();
        EXPECT_EQ(host.SaveState(String(u"new")), -1) << c.how;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Saved state not written to " + Shown(".vorlanstate") + ": Too many levels of symbolic links\n")
            << c.how;
        for (const auto& [name, target] : c.links) EXPECT_EQ(fs::read_symlink(name), target) << c.how;
        EXPECT_EQ(Read("state"), "kept") << c.how;
        EXPECT_EQ(Entries(), c.links.size() + 1) << c.how;
    }
}

// A damaged state behind a link is copied beside the link, to a regular file. Links at copy
// names are taken names wherever they lead, even to the same bytes (the state itself, or a file
// outside the folder): never taken for the copy and never replaced.
TEST_F(Files, ADamagedStateBehindALinkIsCopiedToARegularFileBesideIt) {
    fs::create_directory("sync");
    Write("sync/state", kDamagedState);
    Write("sync/elsewhere", kDamagedState);
    fs::create_symlink("sync/state", ".vorlanstate");
    fs::create_symlink(".vorlanstate", ".vorlanstate.unreadable");
    fs::create_symlink((dir / "sync/elsewhere").string(), ".vorlanstate.unreadable-2");
    fs::create_symlink("nowhere", ".vorlanstate.unreadable-3");
    host.LoadState();
    testing::internal::CaptureStderr();
    host.KeepUnreadableState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable-4") + "\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(".vorlanstate.unreadable-4")));
    EXPECT_EQ(Read(".vorlanstate.unreadable-4"), kDamagedState);

    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(Read("sync/state"), "new");
    EXPECT_EQ(Read(".vorlanstate.unreadable-4"), kDamagedState);
    EXPECT_EQ(Read("sync/elsewhere"), kDamagedState);
    EXPECT_EQ(fs::read_symlink(".vorlanstate"), "sync/state");
    EXPECT_EQ(fs::read_symlink(".vorlanstate.unreadable"), ".vorlanstate");
    EXPECT_EQ(fs::read_symlink(".vorlanstate.unreadable-2"), dir / "sync/elsewhere");
    EXPECT_EQ(fs::read_symlink(".vorlanstate.unreadable-3"), "nowhere");
    EXPECT_EQ(Entries(), 6u);
}

// The file the state's links lead to is the state, whatever its name: a player who links the
// state to one of its copies has made that file the state, which the next save replaces. It is
// never taken for the copy holding the damaged bytes, which get a copy of their own.
TEST_F(Files, AStateLinkedToACopysNameIsStillCopied) {
    const std::pair<const char*, const char*> cases[] = {
        {".vorlanstate.unreadable", ".vorlanstate.unreadable-2"},
        {".vorlanstate.unreadable-2", ".vorlanstate.unreadable"},
    };
    for (const auto& [target, copy] : cases) {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry);
        Write(target, kDamagedState);
        fs::create_symlink(target, ".vorlanstate");
        host.LoadState();
        testing::internal::CaptureStderr();
        host.KeepUnreadableState();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Saved state not read whole; a copy of it is kept as " + Shown(copy) + "\n")
            << target;
        EXPECT_EQ(host.SaveState(String(u"new")), 0) << target;
        EXPECT_EQ(Read(target), "new") << target;
        EXPECT_EQ(fs::read_symlink(".vorlanstate"), target) << target;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy))) << target;
        EXPECT_EQ(Read(copy), kDamagedState) << target;
        EXPECT_EQ(Entries(), 3u) << target;
    }
}

// A copy holds the damaged bytes only when it holds exactly them: one that begins with them and
// goes on, or one that stops short of them, is another file, and the bytes get a copy of their own.
TEST_F(Files, OnlyACopyOfExactlyTheSameBytesCountsAsHoldingThem) {
    Write(".vorlanstate.unreadable", kDamagedState + "and more");
    Write(".vorlanstate.unreadable-2", kDamagedState.substr(0, kDamagedState.size() - 1));
    Write(".vorlanstate", kDamagedState);
    host.LoadState();
    testing::internal::CaptureStderr();
    host.KeepUnreadableState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable-3") + "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable-3"), kDamagedState);
}

// The start-up clean takes the stale temporary files beside the file the state's links lead to
// as well as beside the state, by the same rules.
TEST_F(Files, StartUpRemovesStaleTemporaryFilesWhereTheStateLinksLead) {
    fs::create_directory("sync");
    fs::create_symlink("hop", ".vorlanstate");
    fs::create_symlink("sync/state", "hop");
    const std::pair<const char*, bool> entries[] = {
        {"sync/state.tmp-abc123", true},       {".vorlanstate.tmp-abc123", true},
        {"hop.tmp-abc123", false},             {"sync/state.tmp-abc12", false},
        {"sync/other.tmp-abc123", false},      {"sync/.vorlanstate.tmp-abc123", false},
    };
    const timespec day_old = {std::time(nullptr) - 24 * 3600, 0};
    const timespec times[2] = {day_old, day_old};
    for (const auto& [name, removed] : entries) {
        Write(name, "x");
        utimensat(AT_FDCWD, name, times, 0);
    }
    Write("sync/state.tmp-Zz9Yy8", "a save under way");
    PrepareSavedState();
    for (const auto& [name, removed] : entries) EXPECT_EQ(fs::exists(name), !removed) << name;
    EXPECT_TRUE(fs::exists("sync/state.tmp-Zz9Yy8"));
}

// The start-up clean never takes the state's own file, whatever its name, and takes nothing in
// or beside a folder the state leads to: temporary files are only ever made beside a file.
TEST_F(Files, StartUpKeepsTheStatesOwnFileAndWhatLiesByAFolder) {
    const struct {
        const char* link;
        const char* kept;  // a day old, named like a temporary file
    } cases[] = {
        {".vorlanstate.tmp-abc123", ".vorlanstate.tmp-abc123"},
        {".vorlanstate.unreadable-2.tmp-abc123", ".vorlanstate.unreadable-2.tmp-abc123"},
        {"Sync/", "Sync/.tmp-a1B2c3"},
        {"Sync", "Sync.tmp-a1B2c3"},
    };
    const timespec day_old = {std::time(nullptr) - 24 * 3600, 0};
    const timespec times[2] = {day_old, day_old};
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry);
        fs::create_directory("Sync");
        Write(c.kept, "TOVA");
        utimensat(AT_FDCWD, c.kept, times, 0);
        fs::create_symlink(c.link, ".vorlanstate");
        PrepareSavedState();
        EXPECT_EQ(Read(c.kept), "TOVA") << c.link;
    }
}

}  // namespace
