// Whole-file reads, the saved-state file, the date and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <vector>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/replace_file.h"
#include "host/utf8_path.h"
#include "runtime/whole_file.h"
#include "tests/host/files_fixture.h"

namespace {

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
// back what it wrote, and never makes a setuid, setgid or sticky file. (Mode 0000 is still read
// here by root; the save does not read it.)
TEST_F(Files, SaveReplacesTheWholeFileAndKeepsItsPermissionsReadableByItsOwner) {
    const std::pair<std::optional<unsigned>, unsigned> cases[] = {
        {0640, 0640}, {0644, 0644}, {0400, 0600}, {0000, 0600}, {07640, 0640}, {04755, 0755}, {std::nullopt, 0600}};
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

// Whatever stands in the state's place is left as it is: a folder, or a FIFO put there while the
// game runs, which a save would otherwise replace.
TEST_F(Files, FailedSaveLeavesWhatWasThere) {
    const struct {
        const char* reason;
        std::function<void()> make;
        std::function<bool()> left_as_it_was;
        int result;
    } cases[] = {
        {"Is a directory",
         [] {
             fs::create_directory(".vorlanstate");
             Write(".vorlanstate/keep", "kept");
         },
         [] { return Read(".vorlanstate/keep") == "kept"; }, -2},
        {"not a regular file", [] { mkfifo(".vorlanstate", 0644); }, [] { return fs::is_fifo(".vorlanstate"); }, -1},
    };
    for (const auto& c : cases) {
        fs::remove_all(".vorlanstate");
        EXPECT_EQ(host.LoadState().Length(), 0);  // nothing there at start
        c.make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(host.SaveState(String(u"new")), c.result) << c.reason;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Saved state not written to " + Shown(".vorlanstate") + ": " + c.reason + "\n");
        EXPECT_TRUE(c.left_as_it_was()) << c.reason;
        EXPECT_EQ(Entries(), 1u) << c.reason;
    }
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

// The bytes LoadState read, whatever the file holds by then, go to the lowest free name beside
// the earlier copies, which stay as they are whatever they are, with the state's permission bits
// less setuid, setgid and sticky. The same bytes found again are named, never copied twice.
TEST_F(Files, AnUnreadableStateIsCopiedAsItWasReadUnderAFreeName) {
    Write(".vorlanstate", kDamagedState);
    chmod(".vorlanstate", 07640);
    Write(".vorlanstate.unreadable", "an earlier copy");
    mkfifo(".vorlanstate.unreadable-2", 0644);  // taken, and never waited on
    host.LoadState();
    Write(".vorlanstate", "changed since");
    const std::string kept = "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable-3");
    testing::internal::CaptureStderr();
    host.KeepUnreadableState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kept + "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable-3"), kDamagedState);
    EXPECT_EQ(Mode(".vorlanstate.unreadable-3"), 0640u);
    EXPECT_EQ(Read(".vorlanstate.unreadable"), "an earlier copy");
    EXPECT_TRUE(fs::is_fifo(".vorlanstate.unreadable-2"));
    EXPECT_EQ(Read(".vorlanstate"), "changed since");
    EXPECT_EQ(Entries(), 4u);

    // The same damaged state at a later start, with a free name below its copy now.
    fs::remove(".vorlanstate.unreadable-2");
    Write(".vorlanstate", kDamagedState);
    host.LoadState();
    testing::internal::CaptureStderr();
    host.KeepUnreadableState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kept + "\n");
    EXPECT_EQ(Entries(), 3u);

    // Kept once: saves replace the state, not the copy.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Read(".vorlanstate.unreadable-3"), kDamagedState);
    EXPECT_EQ(Read(".vorlanstate"), "new");
}

// While no copy can be made (every name for one is taken), every save is refused and the damaged
// file stays as it was; once a name is free, the next save keeps the copy there, then saves.
TEST_F(Files, AStateNotReadWholeIsSavedOverOnlyOnceItsCopyIsKept) {
    Write(".vorlanstate", kDamagedState);
    chmod(".vorlanstate", 0440);
    for (int n = 1; n <= kUnreadableStateNames; ++n) Write(NumberedName(".vorlanstate.unreadable", n), "other");
    const std::string taken = "beside it: all names from " + Shown(".vorlanstate.unreadable") +
                              " to .vorlanstate.unreadable-1000 are taken";
    testing::internal::CaptureStderr();
    host.LoadState();
    host.KeepUnreadableState();
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; no copy could be kept " + taken + "\n" +
                  "Saved state not written to " + Shown(".vorlanstate") + ": no copy of the old one could be kept " +
                  taken + "\n");
    EXPECT_EQ(Read(".vorlanstate"), kDamagedState);
    EXPECT_EQ(Entries(), 1001u);

    fs::remove(".vorlanstate.unreadable-7");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read whole; a copy of it is kept as " + Shown(".vorlanstate.unreadable-7") + "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable-7"), kDamagedState);
    EXPECT_EQ(Mode(".vorlanstate.unreadable-7"), 0640u);
    EXPECT_EQ(Read(".vorlanstate"), "new");
    EXPECT_EQ(Entries(), 1001u);
}

// A state that exists but cannot be read, or is no regular file, is said at start and never saved
// over. Only a regular file or a folder is ever opened: a FIFO is not waited on, and a device the
// user may not open is still no regular file. The game runs as an unprivileged user in a child
// process, so that mode 0000 stops the read under root too.
TEST_F(Files, AStateThatCannotBeReadIsSaidAndNeverSavedOver) {
    chmod(".", 0777);  // that user's temporary files could be made here
    const std::string state = Shown(".vorlanstate");
    struct Case {
        const char* reason;
        std::function<void()> make;
        std::function<bool()> left_as_it_was;
        size_t entries;
        bool opened = false;  // a folder is opened, and its read fails
        bool needs_root = false;
    };
    const Case cases[] = {
        {"Permission denied",
         [] {
             Write(".vorlanstate", kDamagedState);
             chmod(".vorlanstate", 0);
         },
         [] {
             struct stat info {};
             stat(".vorlanstate", &info);
             bool same = info.st_uid == geteuid() && (info.st_mode & 07777) == 0;
             chmod(".vorlanstate", 0600);
             return same && Read(".vorlanstate") == kDamagedState;
         },
         1},
        {"Is a directory",
         [] {
             fs::create_directory(".vorlanstate");
             Write(".vorlanstate/keep", "kept");
         },
         [] { return Read(".vorlanstate/keep") == "kept"; }, 1, true},
        {"not a regular file", [] { mkfifo(".vorlanstate", 0666); }, [] { return fs::is_fifo(".vorlanstate"); }, 1},
        {"not a regular file",  // root's, like /dev/null but for root alone
         [] { EXPECT_EQ(mknod(".vorlanstate", S_IFCHR | 0600, makedev(1, 3)), 0) << "a device needs root to make"; },
         [] { return fs::is_character_file(".vorlanstate") && Mode(".vorlanstate") == 0600; }, 1, false, true},
        {"Too many levels of symbolic links", [] { fs::create_symlink(".vorlanstate", ".vorlanstate"); },
         [] { return fs::read_symlink(".vorlanstate") == ".vorlanstate"; }, 1},
        {"not a regular file",
         [] {
             mkfifo("pipe", 0666);
             fs::create_symlink("pipe", ".vorlanstate");
         },
         [] { return fs::is_symlink(".vorlanstate") && fs::is_fifo("pipe"); }, 2},
        {"not a regular file",
         [] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strcpy(address.sun_path, ".vorlanstate");
             int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             close(fd);
         },
         [] { return fs::is_socket(".vorlanstate"); }, 1},
    };
    for (const Case& c : cases) {
        if (c.needs_root && geteuid() != 0) {
            std::cout << "Not run without root: a root-only device at the state's name\n";
            continue;
        }
        for (const char* name : {".vorlanstate", "pipe"}) fs::remove_all(name);
        c.make();
        const int opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(opens, ".vorlanstate", IN_OPEN);  // where the links lead; none for a loop
        ChildRun run = RunInChild([this] {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return 2;
            if (host.LoadState().Length() != 0) return 3;
            return host.SaveState(String(u"new")) == -1 ? 0 : 4;
        });
        alignas(inotify_event) char events[4096];
        EXPECT_EQ(read(opens, events, sizeof events) > 0, c.opened) << c.reason;
        close(opens);
        EXPECT_EQ(run.status, 0) << c.reason;
        EXPECT_EQ(run.err, "Saved state not read: " + state + ": " + c.reason + "\n" +
                               "Saved state not written to " + state +
                               ": the old one could not be read to keep a copy of it: " + c.reason + "\n");
        EXPECT_TRUE(c.left_as_it_was()) << c.reason;
        EXPECT_EQ(Entries(), c.entries) << c.reason;
    }
}

// The same as an unprivileged user, with a state of root's that is made readable while the game
// runs (the child keeps root as its saved user id to do that): where it may not write, the next
// save is refused with its new reason; where it may, the state is copied, with a line that says
// it could not be read at start, and saved over.
TEST_F(Files, AStateMadeReadableWhileTheGameRunsIsCopiedBeforeItIsSavedOver) {
    const std::string state = Shown(".vorlanstate"), copy = Shown(".vorlanstate.unreadable");
    const std::string unread = "Saved state not read: " + state + ": Permission denied\n" +
                               "Saved state not written to " + state +
                               ": the old one could not be read to keep a copy of it: Permission denied\n";
    const struct {
        mode_t folder;
        int saved;
        std::string said;
        std::string left;
    } cases[] = {
        {0555, -1,
         "Saved state not written to " + state + ": no copy of the old one could be kept as " + copy +
             ": Permission denied\n",
         kDamagedState},
        {0777, 0, "Saved state could not be read at start; a copy of it is kept as " + copy + "\n", "new"},
    };
    for (const auto& c : cases) {
        fs::remove_all(".vorlanstate");
        Write(".vorlanstate", kDamagedState);
        chmod(".vorlanstate", 0);
        chmod(".", c.folder);
        ChildRun run = RunInChild([this, saved = c.saved] {
            const bool root = geteuid() == 0;
            if (root && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 0) != 0 ||
                         setresuid(65534, 65534, 0) != 0))
                return 2;
            host.LoadState();
            if (host.SaveState(String(u"new")) != -1) return 3;
            if ((root && seteuid(0) != 0) || chmod(".vorlanstate", 0644) != 0 || (root && seteuid(65534) != 0))
                return 4;
            return host.SaveState(String(u"new")) == saved ? 0 : 5;
        });
        chmod(".", 0755);
        EXPECT_EQ(run.status, 0) << std::oct << c.folder;
        EXPECT_EQ(run.err, unread + c.said);
        EXPECT_EQ(Read(".vorlanstate"), c.left);
    }
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
    EXPECT_EQ(Mode(".vorlanstate.unreadable"), 0644u);
    EXPECT_EQ(Entries(), 2u);
}

// Once the file can be read, the next save keeps it as a copy before it saves over it, and says
// that it could not be read at start; a refused save whose reason changes says its new one. A
// file that is empty or gone by then is simply saved over, and the earlier copy stays.
TEST_F(Files, AStateThatBecomesReadableIsCopiedBeforeItIsSavedOver) {
    const std::string refused = "Saved state not written to " + Shown(".vorlanstate") +
                                ": the old one could not be read to keep a copy of it: ";
    fs::create_directory(".vorlanstate");
    testing::internal::CaptureStderr();
    host.LoadState();
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    fs::remove(".vorlanstate");
    mkfifo(".vorlanstate", 0644);
    EXPECT_EQ(host.SaveState(String(u"new")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state not read: " + Shown(".vorlanstate") + ": Is a directory\n" + refused +
                  "Is a directory\n" + refused + "not a regular file\n");
    fs::remove(".vorlanstate");
    Write(".vorlanstate", kDamagedState);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.SaveState(String(u"new")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Saved state could not be read at start; a copy of it is kept as " + Shown(".vorlanstate.unreadable") +
                  "\n");
    EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
    EXPECT_EQ(Read(".vorlanstate"), "new");

    for (const bool empty : {true, false}) {
        fs::remove(".vorlanstate");
        fs::create_directory(".vorlanstate");
        testing::internal::CaptureStderr();
        host.LoadState();
        fs::remove(".vorlanstate");
        if (empty) Write(".vorlanstate", "");
        EXPECT_EQ(host.SaveState(String(u"newer")), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Saved state not read: " + Shown(".vorlanstate") + ": Is a directory\n");
        EXPECT_EQ(Read(".vorlanstate"), "newer");
        EXPECT_EQ(Read(".vorlanstate.unreadable"), kDamagedState);
        EXPECT_EQ(Entries(), 2u);
    }
}

// Only the game's own temporary files (of the state and of each copy's name), only regular
// files, and only when stale: copies, the player's files under names of their own, a save under
// way in another copy of the game, and links and FIFOs under a temporary file's name all stay.
TEST_F(Files, StartUpRemovesOnlyStaleTemporaryFilesOfTheStateAndItsCopies) {
    enum Kind { kFile, kLink, kFifo, kFolder };
    struct Entry {
        const char* name;
        int age;  // seconds
        bool removed;
        Kind kind = kFile;
    };
    const int day = 24 * 3600;
    const Entry entries[] = {
        {".vorlanstate.tmp-abc123", day, true},
        {".vorlanstate.tmp-abc124", 61, true},
        {".vorlanstate.unreadable.tmp-abc123", day, true},
        {".vorlanstate.unreadable-2.tmp-abc123", day, true},
        {".vorlanstate.unreadable-1000.tmp-abc123", day, true},
        {".vorlanstate.tmp-Zz9Yy8", 0, false},  // a save under way in another copy
        {".vorlanstate.tmp-Zz9Yy7", 30, false},
        {".vorlanstate.unreadable-3.tmp-Zz9Yy8", 30, false},
        {".vorlanstate.tmp-link12", day, false, kLink},
        {".vorlanstate.unreadable-2.tmp-link12", day, false, kLink},
        {".vorlanstate.tmp-fifo12", day, false, kFifo},
        {".vorlanstate.tmp-Dir123", day, false, kFolder},
        {"target", day, false},  // of the links
        {".vorlanstate.backup", day, false},
        {".vorlanstate.before", day, false},
        {".vorlanstate.old123", day, false},
        {".vorlanstate.unreadable.backup", day, false},
        {".vorlanstate", day, false},
        {".vorlanstate.unreadable", day, false},
        {".vorlanstate.unreadable-2", day, false},
        {".vorlanstate.tmp-abc12", day, false},
        {".vorlanstate.tmp-ab-123", day, false},
        {".vorlanstate.tmp-abc1234", day, false},
        {".vorlanstate-2.tmp-abc123", day, false},
        {".vorlanstate.unreadable-1.tmp-abc123", day, false},
        {".vorlanstate.unreadable-02.tmp-abc123", day, false},
        {".vorlanstate.unreadable-1001.tmp-abc123", day, false},
        {".vorlanstate.unreadable-.tmp-abc123", day, false},
        {".vorlanstate.unreadable-2x.tmp-abc123", day, false},
        {".vorlanstate.unreadable2.tmp-abc123", day, false},
        {"other.tmp-abc123", day, false},
    };
    for (const Entry& entry : entries) {
        if (entry.kind == kFile) Write(entry.name, "x");
        if (entry.kind == kLink) fs::create_symlink("target", entry.name);
        if (entry.kind == kFifo) mkfifo(entry.name, 0644);
        if (entry.kind == kFolder) fs::create_directory(entry.name);
        const timespec then = {std::time(nullptr) - entry.age, 0};
        const timespec times[2] = {then, then};
        utimensat(AT_FDCWD, entry.name, times, AT_SYMLINK_NOFOLLOW);
    }

    PrepareSavedState();
    for (const Entry& entry : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(entry.name)), !entry.removed) << entry.name;
    EXPECT_EQ(Read("target"), "x");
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

// A read that fails after some bytes came back (here from a stream of the test's own) fails the
// whole read under the saved state and the data files, not a shorter file, with that read's own
// errno, never one left by an earlier call: EIO when the failing read sets none.
TEST(WholeFile, AReadThatFailsPartwayFailsWithItsOwnErrno) {
    struct Stream {
        size_t left;
        int error;  // set by the read that fails, 0: none
    };
    cookie_io_functions_t calls{};
    calls.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
        Stream* stream = static_cast<Stream*>(cookie);
        if (stream->left == 0) {
            if (stream->error != 0) errno = stream->error;
            return -1;
        }
        size_t n = std::min(size, stream->left);
        std::memset(buffer, 'z', n);
        stream->left -= n;
        return static_cast<ssize_t>(n);
    };
    const std::pair<int, int> cases[] = {{EIO, EIO}, {ENXIO, ENXIO}, {0, EIO}};
    for (const auto& [error, said] : cases) {
        for (size_t size : {100, 5000}) {
            Stream stream{size, error};
            FILE* file = fopencookie(&stream, "r", calls);
            ASSERT_NE(file, nullptr);
            errno = ENOSPC;
            WholeFile whole = ReadWholeFile(file);
            std::fclose(file);
            EXPECT_EQ(whole.error, said) << error << " after " << size;
            EXPECT_EQ(whole.bytes, std::string(size, 'z')) << error << " after " << size;
        }
    }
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
