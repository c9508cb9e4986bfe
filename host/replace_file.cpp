// The temporary-file-and-rename writes behind the saved state and its copies. The temporary file
// is named after the file it becomes: path + ".tmp-" + six letters or digits, a name no player
// gives a copy.
#include "host/replace_file.h"

#include <cctype>
#include <cerrno>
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

// Makes the temporary file of path (its name left in temp), gives it the permission bits of mode
// with owner read and write, writes bytes and flushes them to disk. On failure it is removed.
ReplaceResult write_temporary(const std::string& path, const std::string& bytes, unsigned mode, std::string& temp) {
    temp = path + kTemporaryMark + kTemporaryLetters;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {errno, false};
    // The first step that fails gives the error; later steps are skipped.
    int error = 0;
    if (::fchmod(fd, (mode & 0777) | S_IRUSR | S_IWUSR) != 0) error = errno;
    if (error == 0) error = write_all(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    return {error, true};
}

// Moves temp to name unless something is there: 0, or the errno of the move (EEXIST: taken).
int move_without_replacing(const std::string& temp, const std::string& name) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that does not take the flag: a hard link never replaces a file either.
    if (::link(temp.c_str(), name.c_str()) != 0) return errno;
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

void RemoveLeftoverTemporaryFiles(const std::string& path, int names, int seconds) {
    std::string folder = folder_of(path);
    std::string base = path.substr(path.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name, base, names)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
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

AddResult AddNumberedFile(const std::string& path, int names, const std::string& bytes, unsigned mode) {
    int first = 1;
    while (first <= names && exists(NumberedName(path, first))) ++first;
    if (first > names) return {EEXIST, NumberedName(path, names)};
    std::string temp;
    ReplaceResult written = write_temporary(NumberedName(path, first), bytes, mode, temp);
    if (written.error != 0) return {written.error, NumberedName(path, first)};
    for (int n = first; n <= names; ++n) {
        const std::string name = NumberedName(path, n);
        int error = move_without_replacing(temp, name);
        if (error == EEXIST) continue;
        if (error != 0) {
            ::unlink(temp.c_str());
            return {error, name};
        }
        sync_folder(folder_of(path));
        return {0, name};
    }
    ::unlink(temp.c_str());
    return {EEXIST, NumberedName(path, names)};
}
