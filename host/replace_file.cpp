// The temporary-file-and-rename writes behind the saved state and its copies. The temporary file
// is named after the file it becomes: path + ".tmp-" + six letters or digits, a name no player
// gives a copy.
#include "host/replace_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0, or the errno of the write that failed. A write that takes nothing, which a regular file
// never does, counts as an I/O error.
int write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Makes a rename itself durable; the new content is already in place when this fails.
void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr char kTemporaryMark[] = ".tmp-";
constexpr char kTemporaryLetters[] = "XXXXXX";  // what mkostemp fills in

// Whether name is the temporary file of one of the first `names` names of base's series: that
// name followed by kTemporaryMark and six letters or digits.
bool is_temporary_name(const std::string& name, const std::string& base, int names) {
    const size_t mark = sizeof kTemporaryMark - 1, letters = sizeof kTemporaryLetters - 1;
    if (name.size() < mark + letters) return false;
    const size_t end = name.size() - mark - letters;
    if (name.compare(end, mark, kTemporaryMark) != 0) return false;
    for (size_t i = end + mark; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string target = name.substr(0, end);
    if (target.compare(0, base.size(), base) != 0) return false;
    for (int n = 1; n <= names; ++n)
        if (target == NumberedName(base, n)) return true;
    return false;
}

// Gives the new file at fd the permission bits of mode with owner read and write, writes bytes,
// flushes them to disk and closes it: 0, or the errno of the first step that failed (the later
// ones are skipped).
int fill_new_file(int fd, const std::string& bytes, unsigned mode) {
    int error = 0;
    if (::fchmod(fd, (mode & 0777) | S_IRUSR | S_IWUSR) != 0) error = errno;
    if (error == 0) error = write_all(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Makes the temporary file of path (its name left in temp) holding bytes, flushed to disk. On
// failure it is removed.
ReplaceResult write_temporary(const std::string& path, const std::string& bytes, unsigned mode, std::string& temp) {
    temp = path + kTemporaryMark + kTemporaryLetters;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {errno, false};
    int error = fill_new_file(fd, bytes, mode);
    if (error != 0) ::unlink(temp.c_str());
    return {error, true};
}

// Makes name holding bytes, flushed to disk, only if nothing is there: 0, or the errno of the
// step that failed (EEXIST: taken). On failure nothing is left under name.
int write_new_file(const std::string& name, const std::string& bytes, unsigned mode) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return errno;
    int error = fill_new_file(fd, bytes, mode);
    if (error != 0) ::unlink(name.c_str());
    return error;
}

// Moves temp to name unless something is there: 0, or the errno of the move (EEXIST: taken;
// ENOTSUP: the file system takes neither move).
int move_without_replacing(const std::string& temp, const std::string& name, const NoReplaceMoves& moves) {
    if (moves.rename(temp.c_str(), name.c_str()) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that does not take the flag: a hard link never replaces a file either.
    if (moves.link(temp.c_str(), name.c_str()) != 0) return errno == EPERM || errno == ENOTSUP ? ENOTSUP : errno;
    ::unlink(temp.c_str());
    return 0;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string NumberedName(const std::string& path, int n) {
    return n == 1 ? path : path + "-" + std::to_string(n);
}

void RemoveLeftoverTemporaryFiles(const std::string& path, int names, int seconds, const std::string& keep) {
    std::string folder = folder_of(path);
    std::string base = path.substr(path.rfind('/') + 1);
    struct stat kept {};
    const bool keeping = ::stat(keep.c_str(), &kept) == 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name, base, names)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (keeping && st.st_dev == kept.st_dev && st.st_ino == kept.st_ino) continue;
        if (now - st.st_mtime > seconds) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

ReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::optional<unsigned> mode) {
    if (!mode) {
        struct stat old {};
        mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode : 0600;
    }
    std::string temp;
    ReplaceResult result = write_temporary(path, bytes, *mode, temp);
    if (result.error != 0) return result;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = errno;
        ::unlink(temp.c_str());
        return result;
    }
    sync_folder(folder_of(path));
    return result;
}

const NoReplaceMoves kSystemMoves = {
    [](const char* from, const char* to) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); },
    [](const char* from, const char* to) { return ::link(from, to); },
};

AddResult AddNumberedFile(const std::string& path, int names, const std::string& bytes, unsigned mode,
                          const NoReplaceMoves& moves) {
    int first = 1;
    while (first <= names && exists(NumberedName(path, first))) ++first;
    if (first > names) return {EEXIST, NumberedName(path, names)};
    std::string temp;
    ReplaceResult written = write_temporary(NumberedName(path, first), bytes, mode, temp);
    if (written.error != 0) return {written.error, NumberedName(path, first)};
    bool moving = true;
    for (int n = first; n <= names; ++n) {
        const std::string name = NumberedName(path, n);
        int error = moving ? move_without_replacing(temp, name, moves) : write_new_file(name, bytes, mode);
        if (error == ENOTSUP && moving) {
            // No move at all here: the file is made in place, which a crash could leave half
            // written, but which still never replaces one.
            ::unlink(temp.c_str());
            moving = false;
            error = write_new_file(name, bytes, mode);
        }
        if (error == EEXIST) continue;
        if (error != 0) {
            if (moving) ::unlink(temp.c_str());
            return {error, name};
        }
        sync_folder(folder_of(path));
        return {0, name};
    }
    if (moving) ::unlink(temp.c_str());
    return {EEXIST, NumberedName(path, names)};
}

LinkEnd FollowLinks(const std::string& path) {
    // As many links as the kernel itself follows in one path before it gives up.
    constexpr int kMostLinks = 40;
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        // EINVAL: no link; ENOENT: nothing there, which a write makes.
        if (n < 0) return errno == EINVAL || errno == ENOENT ? LinkEnd{0, at} : LinkEnd{errno, at};
        if (static_cast<size_t>(n) == target.size()) return {ENAMETOOLONG, at};
        target.resize(static_cast<size_t>(n));
        const size_t slash = at.rfind('/');
        at = target[0] == '/' || slash == std::string::npos ? target : at.substr(0, slash + 1) + target;
    }
    return {ELOOP, path};
}
