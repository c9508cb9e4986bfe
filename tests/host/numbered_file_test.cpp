// Adding a file under the first free name of a numbered series while other processes may take
// names meanwhile, and on file systems that take neither move that never replaces a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "host/replace_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class NumberedFile : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string copy = folder.File("copy");

    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Another process writing a file of its own under a name.
    static void Take(const char* name) { std::ofstream(name, std::ios::binary) << "theirs"; }
    // The names in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename());
        return names;
    }
};

// A move that finds its name taken since the scan passes it over and leaves that file as it is;
// when every name went meanwhile, nothing is added and no temporary file stays.
TEST_F(NumberedFile, ANameTakenBetweenTheScanAndTheMoveIsPassedOver) {
    int taken = 0;
    NoReplaceMoves others{[&taken](const char* from, const char* to) {
                              if (taken++ == 0) Take(to);
                              return kSystemMoves.rename(from, to);
                          },
                          kSystemMoves.link};
    AddResult added = AddNumberedFile(copy, 3, "ours", 0640, others);
    EXPECT_EQ(added.error, 0);
    EXPECT_EQ(added.name, copy + "-2");
    EXPECT_EQ(Read(copy), "theirs");
    EXPECT_EQ(Read(copy + "-2"), "ours");
    EXPECT_EQ(Names(), (std::set<std::string>{"copy", "copy-2"}));

    fs::remove(copy);
    fs::remove(copy + "-2");
    NoReplaceMoves all{[](const char* from, const char* to) {
                           Take(to);
                           return kSystemMoves.rename(from, to);
                       },
                       kSystemMoves.link};
    added = AddNumberedFile(copy, 3, "ours", 0640, all);
    EXPECT_EQ(added.error, EEXIST);
    EXPECT_EQ(added.name, copy + "-3");
    for (const char* name : {"copy", "copy-2", "copy-3"}) EXPECT_EQ(Read(folder.File(name)), "theirs") << name;
    EXPECT_EQ(Names(), (std::set<std::string>{"copy", "copy-2", "copy-3"}));
}

// Where the file system refuses both the flag and hard links (as some FUSE mounts do), the file
// is written straight to a free name, never over one taken meanwhile, with the permission bits
// asked for whatever the umask, and no temporary file stays.
TEST_F(NumberedFile, AFileSystemWithoutEitherMoveGetsTheFileWrittenInPlace) {
    const std::pair<int, int> refusals[] = {{EINVAL, EPERM}, {ENOSYS, ENOTSUP}};
    for (const auto& [rename_error, link_error] : refusals) {
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        NoReplaceMoves neither{[error = rename_error](const char*, const char* to) {
                                   Take(to);  // by another process, just before
                                   errno = error;
                                   return -1;
                               },
                               [error = link_error](const char*, const char*) {
                                   errno = error;
                                   return -1;
                               }};
        const mode_t umask_before = umask(077);
        AddResult added = AddNumberedFile(copy, 3, "ours", 07654, neither);
        umask(umask_before);
        EXPECT_EQ(added.error, 0) << link_error;
        EXPECT_EQ(added.name, copy + "-2") << link_error;
        EXPECT_EQ(Read(copy), "theirs") << link_error;
        EXPECT_EQ(Read(copy + "-2"), "ours") << link_error;
        struct stat info {};
        stat((copy + "-2").c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, 0654u) << link_error;
        EXPECT_EQ(Names(), (std::set<std::string>{"copy", "copy-2"})) << link_error;
    }
}

// However a move ends, no temporary file stays: after a move by hard link, after a move that
// fails for a reason of its own (another file system, say), and after a write in place that
// fails (here past a file size limit that the fake link sets, once the temporary file is
// written), which takes with it what it made.
TEST_F(NumberedFile, NoTemporaryFileOutlivesAMove) {
    const auto fails = [](int error) {
        return [error](const char*, const char*) {
            errno = error;
            return -1;
        };
    };
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const auto limited = [&unlimited](const char*, const char*) {
        const rlimit limit{100, unlimited.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        errno = EPERM;
        return -1;
    };
    const struct {
        const char* how;
        NoReplaceMoves moves;
        int error;
        std::set<std::string> names;
    } cases[] = {
        {"moved by a hard link", {fails(EINVAL), kSystemMoves.link}, 0, {"copy"}},
        {"the move fails", {fails(EXDEV), kSystemMoves.link}, EXDEV, {}},
        {"the hard link fails", {fails(ENOSYS), fails(EIO)}, EIO, {}},
        {"the write in place fails", {fails(EINVAL), limited}, EFBIG, {}},
    };
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& c : cases) {
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        AddResult added = AddNumberedFile(copy, 3, std::string(1000, 'x'), 0600, c.moves);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_EQ(added.error, c.error) << c.how;
        EXPECT_EQ(added.name, copy) << c.how;
        EXPECT_EQ(Names(), c.names) << c.how;
    }
    std::signal(SIGXFSZ, ignored);
}

}  // namespace
