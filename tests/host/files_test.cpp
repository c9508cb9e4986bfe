// Whole-file reads, the saved-state file, the date and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/utf8_path.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh folder of its own, since the state file lives in the current one.
class Files : public ::testing::Test {
protected:
    FakePlatform platform;
    TestHost host{platform};
    fs::path old;
    TempFolder folder;
    fs::path dir = folder.Path();

    void SetUp() override {
        old = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override { fs::current_path(old); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    static unsigned Mode(const fs::path& file) {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }
    // The line on standard error that names a file of the current folder.
    static std::string Shown(const std::string& name) { return (fs::current_path() / name).string(); }
};

// What a child process that ran body said on standard error, and its exit status (body's result,
// or 128 + the signal that ended it).
struct ChildRun {
    std::string err;
    int status;
};
ChildRun RunInChild(const std::function<int()>& body) {
    int said[2];
    if (pipe(said) != 0) return {"no pipe", -1};
    pid_t child = fork();
    if (child == 0) {
        dup2(said[1], STDERR_FILENO);
        _exit(body());
    }
    close(said[1]);
    ChildRun run{"", -1};
    char chunk[256];
    for (ssize_t n; (n = read(said[0], chunk, sizeof chunk)) > 0;) run.err.append(chunk, n);
    close(said[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A saved state as the framework could not take it: invalid UTF-8, a NUL and CR LF.
const char kDamagedBytes[] = "TOVA_v2.0|7|\xff\xfe\x00\xc3|\xed\xa0\xbd\r\n";
const std::string kDamagedState(kDamagedBytes, sizeof kDamagedBytes - 1);

TEST_F(Files, StateRoundTripsWithNonAsciiText) {
    const char16_t units[] = {'T', 'O', 'V', 'A', '|', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0};
    String state(units, 9);
    EXPECT_EQ(host.SaveState(state), 0);
    EXPECT_EQ(Read(".vorlanstate"), "TOVA|\xc3\xa9\xe2\x82\xac\xed\xa0\xbd\xed\xb8\x80");
    EXPECT_EQ(host.LoadState(), state);
    EXPECT_EQ(Entries(), 1u);  // no temporary file left
}

TEST_F(Files, AbsentStateIsEmptyAndAnEmptyStateLeavesAnEmptyFile) {
    EXPECT_EQ(host.LoadState().Length(), 0);
    Write(".vorlanstate", "old");
    EXPECT_EQ(host.SaveState(String()), 0);
    EXPECT_EQ(Read(".vorlanstate"), "");
}

// The old file's permission bits, with owner read and write added: the game can always read
// back what it wrote. (Mode 0000 is still read here by root; the save does not read it.)
TEST_F(Files, SaveReplacesTheWholeFileAndKeepsItsPermissionsReadableByItsOwner) {
    const std::pair<std::optional<unsigned>, unsigned> cases[] = {
        {0640, 0640}, {0644, 0644}, {0400, 0600}, {0000, 0600}, {std::nullopt, 0600}};
    for (const auto& [old, saved] : cases) {
        fs::remove(".vorlanstate");
        if (old) {
            Write(".vorlanstate", std::string(5000, 'x'));
            chmod(".vorlanstate", *old);
        }
        EXPECT_EQ(host.SaveState(String(u"short")), 0);
        EXPECT_EQ(Read(".vorlanstate"), "short");
        EXPECT_EQ(Mode(".vorlanstate"), saved) << std::oct << old.value_or(0777777);
    }
}

TEST_F(Files, FailedSaveReturnsMinusTwoAndLeavesWhatWasThere) {
    fs::create_directory(".vorlanstate");
    Write(".vorlanstate/keep", "kept");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), -2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not written to " + (fs::current_path() / ".vorlanstate").string() + ": Is a directory\n");
    EXPECT_EQ(Read(".vorlanstate/keep"), "kept");
    EXPECT_EQ(Entries(), 1u);
}

// A game that cannot save saves again and again: one line for a run of failures, and a new one
// after a save that worked.
TEST_F(Files, AFailedSaveIsSaidOnceUntilASaveWorks) {
    const std::string line = "Saved state not written to " + (fs::current_path() / ".vorlanstate").string() +
                             ": Is a directory\n";
    auto said = [this](bool blocked) {
        fs::remove(".vorlanstate");
        if (blocked) fs::create_directory(".vorlanstate");
        testing::internal::CaptureStderr();
        host.SaveState(String(u"state"));
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(said(true), line);
    EXPECT_EQ(said(true), "");
    EXPECT_EQ(said(true), "");
    EXPECT_EQ(said(false), "");
    EXPECT_EQ(Read(".vorlanstate"), "state");
    EXPECT_EQ(said(true), line);
}

// The current folder is gone, so no file can be made in it, and it has no path to show.
TEST_F(Files, SaveThatCannotMakeItsFileReturnsMinusOne) {
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir / "gone");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not written to ./.vorlanstate: No such file or directory\n");
    fs::current_path(dir);
}

// The bytes LoadState read, whatever they are and whatever the file holds by then, replace an
// earlier copy; the copy is readable and writable by its owner; the state file is untouched.
TEST_F(Files, AnUnreadableStateIsCopiedAsItWasRead) {
    Write(".vorlanstate", kDamagedState);
    chmod(".vorlanstate", 0444);
    Write(".vorlanstate.unreadable", "an earlier copy, longer than this one");
    host.LoadState();
    chmod(".vorlanstate", 0644);
    Write(".vorlanstate", "changed since");
    testing::internal::CaptureStderr();
    host.KeepUnreadableState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable") + "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
    EXPECT_EQ(Mode(".vorlanstate.unreadable"), 0644u);
    EXPECT_EQ(Read(".vorlanstate"), "changed since");
    EXPECT_EQ(Entries(), 2u);

    // Kept once: saves replace the state, not the copy.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
}

// While the copy cannot be made (a folder stands in its place), every save is refused and the
// damaged file stays as it was; once the way is clear, the next save keeps the copy, then saves.
TEST_F(Files, AStateNotReadWholeIsSavedOverOnlyOnceItsCopyIsKept) {
    Write(".vorlanstate", kDamagedState);
    chmod(".vorlanstate", 0440);
    fs::create_directory(".vorlanstate.unreadable");
    const std::string copy = Shown(".vorlanstate.unreadable");
    testing::internal::CaptureStderr();
    host.LoadState();
    host.KeepUnreadableState();
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; no copy could be kept as " + copy + ": Is a directory\n"
              "Saved state not written to " + Shown(".vorlanstate") + ": no copy of the old one could be kept as " +
                  copy + ": Is a directory\n");
    EXPECT_EQ(Read(".vorlanstate"), kDamagedState);
    EXPECT_EQ(Entries(), 2u);

    fs::remove(copy);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + copy + "\n");
    EXPECT_EQ(Read(copy), kDamagedState);
    EXPECT_EQ(Mode(copy), 0640u);
    EXPECT_EQ(Read(".vorlanstate"), "new");
    EXPECT_EQ(Entries(), 2u);
}

// A state that exists but cannot be read is said at start and never saved over: the game runs
// as an unprivileged user in a child process, so that mode 0000 stops the read under root too.
TEST_F(Files, AStateThatCannotBeReadIsSaidAndNeverSavedOver) {
    chmod(".", 0777);  // that user's temporary files could be made here
    const std::string state = Shown(".vorlanstate");
    auto load_and_save = [this, &state](const std::string& reason) {
        ChildRun run = RunInChild([this] {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return 2;
            if (host.LoadState().Length() != 0) return 3;
            return host.SaveState(String(u"new")) == -1 ? 0 : 4;
        });
        EXPECT_EQ(run.status, 0) << reason;
        EXPECT_EQ(run.err, "Saved state not read: " + state + ": " + reason + "\n" +
                               "Saved state not written to " + state +
                               ": the old one could not be read to keep a copy of it: " + reason + "\n");
        EXPECT_EQ(Entries(), 1u) << reason;
    };

    Write(".vorlanstate", kDamagedState);
    chmod(".vorlanstate", 0);
    load_and_save("Permission denied");
    struct stat info {};
    stat(".vorlanstate", &info);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0u);
    chmod(".vorlanstate", 0600);
    EXPECT_EQ(Read(".vorlanstate"), kDamagedState);

    fs::remove(".vorlanstate");
    fs::create_directory(".vorlanstate");
    Write(".vorlanstate/keep", "kept");
    load_and_save("Is a directory");
    EXPECT_EQ(Read(".vorlanstate/keep"), "kept");
}

// Once the file can be read, the next save keeps it as the copy before it saves over it; once it
// is gone, the save simply writes.
TEST_F(Files, AStateThatBecomesReadableIsCopiedBeforeItIsSavedOver) {
    fs::create_directory(".vorlanstate");
    testing::internal::CaptureStderr();
    host.LoadState();
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read: " + Shown(".vorlanstate") + ": Is a directory\n" +
                  "Saved state not written to " + Shown(".vorlanstate") +
                  ": the old one could not be read to keep a copy of it: Is a directory\n");
    fs::remove(".vorlanstate");
    Write(".vorlanstate", kDamagedState);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable") + "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
    EXPECT_EQ(Read(".vorlanstate"), "new");

    fs::remove(".vorlanstate");
    fs::create_directory(".vorlanstate");
    testing::internal::CaptureStderr();
    host.LoadState();
    fs::remove(".vorlanstate");
    EXPECT_EQ(host.SaveState(String(u"newer")), 0);
    EXPECT_EQ(Read(".vorlanstate"), "newer");
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read: " + Shown(".vorlanstate") + ": Is a directory\n");
}

// Only the game's own temporary files, and only when stale: copies the player made of the state
// under names of their own stay, however old, and so does a save under way in another copy.
TEST_F(Files, StartUpRemovesOnlyStaleTemporaryFilesOfTheState) {
    struct Entry {
        const char* name;
        bool old;
        bool removed;
    };
    const Entry entries[] = {
        {".vorlanstate.tmp-abc123", true, true},
        {".vorlanstate.unreadable.tmp-abc123", true, true},
        {".vorlanstate.tmp-Zz9Yy8", false, false},  // a save under way in another copy
        {".vorlanstate.backup", true, false},
        {".vorlanstate.before", true, false},
        {".vorlanstate.old123", true, false},
        {".vorlanstate.unreadable.backup", true, false},
        {".vorlanstate", true, false},
        {".vorlanstate.unreadable", true, false},
        {".vorlanstate.tmp-abc12", true, false},
        {".vorlanstate.tmp-ab-123", true, false},
        {".vorlanstate.tmp-abc1234", true, false},
        {"other.tmp-abc123", true, false},
    };
    const timespec dayAgo = {std::time(nullptr) - 24 * 3600, 0};
    const timespec times[2] = {dayAgo, dayAgo};
    for (const Entry& entry : entries) {
        Write(entry.name, "x");
        if (entry.old) utimensat(AT_FDCWD, entry.name, times, 0);
    }
    fs::create_directory(".vorlanstate.tmp-Dir123");  // not a regular file
    utimensat(AT_FDCWD, ".vorlanstate.tmp-Dir123", times, 0);

    PrepareSavedState();
    for (const Entry& entry : entries) EXPECT_EQ(fs::exists(entry.name), !entry.removed) << entry.name;
    EXPECT_TRUE(fs::exists(".vorlanstate.tmp-Dir123"));
}

// In a child process, since a file size limit past which nothing ignores SIGXFSZ ends the process.
// The limit cuts the write short, which standard error (a pipe here) is told.
TEST_F(Files, SaveUnderAFileSizeLimitFailsCleanlyAndKeepsTheOldState) {
    Write(".vorlanstate", "the old state");
    ChildRun run = RunInChild([this] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        PrepareSavedState();
        int result = host.SaveState(String(std::string(5000, 'x').c_str()));
        return result == -2 ? 0 : 10 + result;
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Saved state not written to " + Shown(".vorlanstate") + ": File too large\n");
    EXPECT_EQ(Read(".vorlanstate"), "the old state");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(Files, LoadDataReadsWholeFilesAndFailsWithoutALength) {
    for (size_t size : {0, 1, 4096, 10000}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        Write("blob", bytes);
        int length = -1;
        unsigned char* block = host.LoadData(String(u"blob"), &length);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(length, static_cast<int>(size));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), bytes);
        std::free(block);
    }
    int length = 77;
    EXPECT_EQ(host.LoadData(String(u"missing"), &length), nullptr);
    fs::create_directory("folder");
    EXPECT_EQ(host.LoadData(String(u"folder"), &length), nullptr);  // opens, but reading fails
    EXPECT_EQ(host.LoadData(String(u"vorlan://nowhere/x"), &length), nullptr);
    EXPECT_EQ(length, 77);
}

TEST_F(Files, LoadStringAndOpenFileUseUtf8Names) {
    Write("caf\xc3\xa9.txt", "\xc3\xa9t\xc3\xa9");
    const char16_t name[] = {'c', 'a', 'f', 0xE9, '.', 't', 'x', 't'};
    String text = host.LoadString(String(name, 8));
    ASSERT_EQ(text.Length(), 3);
    EXPECT_EQ(text[0], 0xE9);
    EXPECT_EQ(host.LoadString(String(u"nothing.txt")).Length(), 0);
}

// Local time in a zone half an hour off whole hours from UTC, all year: a host that read UTC,
// or mixed up the fields, gives another date and time. The zone the test found is put back.
class FixedZone {
public:
    FixedZone() {
        if (const char* zone = std::getenv("TZ")) saved = zone;
        setenv("TZ", "XST-5:30", 1);
        tzset();
    }
    ~FixedZone() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved;
};

// Year, month, day, hour, minute and second at a moment, as the test reads them.
std::vector<int> LocalFields(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// The host reads the clock between two readings of the test's, which may lie on either side of
// a midnight or a second: its fields must be those of one moment from the first to the second.
TEST(Date, FillsAsManyFieldsAsTheArrayHolds) {
    FakePlatform platform;
    TestHost host(platform);
    FixedZone zone;
    auto read_between = [&host](Array<int> date, size_t fields) {
        std::time_t first = std::time(nullptr);
        host.GetDate(date);
        std::time_t last = std::time(nullptr);
        std::vector<int> filled(date.Data(), date.Data() + fields);
        for (std::time_t moment = first; moment <= last; ++moment) {
            std::vector<int> expected = LocalFields(moment);
            expected.resize(fields);
            if (filled == expected) return testing::AssertionSuccess();
        }
        testing::AssertionResult failure = testing::AssertionFailure();
        for (int field : filled) failure << field << ' ';
        return failure << "is not the date at any moment from " << first << " to " << last;
    };

    Array<int> three(3);
    EXPECT_TRUE(read_between(three, 3));

    Array<int> nine(9);
    for (int i = 0; i < 9; ++i) nine[i] = -7;
    EXPECT_TRUE(read_between(nine, 6));
    EXPECT_EQ(nine[6], 0);
    EXPECT_EQ(nine[7], -7);
    EXPECT_EQ(nine[8], -7);

    host.GetDate(Array<int>());  // nothing to fill
}

TEST(Clock, MillisecsTruncatesAndWrapsIn64Bits) {
    FakePlatform platform;
    TestHost host(platform);
    const std::pair<double, int> cases[] = {
        {0.0, 0},
        {12.3456, 12345},
        {2147483.6485, static_cast<int>(0x80000000u)},  // 2^31 ms wraps to the most negative
        {4294967.2975, 1},
        {1e300, 0},
        {std::nan(""), 0},
    };
    for (const auto& [seconds, millis] : cases) {
        platform.now = seconds;
        EXPECT_EQ(host.Millisecs(), millis) << seconds;
    }
}

}  // namespace
