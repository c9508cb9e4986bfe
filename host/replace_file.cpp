// The temporary-file-and-rename write behind the saved state. The temporary file is named after
// the file it replaces: path + ".tmp-" + six letters or digits, a name no player gives a copy.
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

// Makes the rename itself durable; the new content is already in place when this fails.
void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr char kTemporaryMark[] = ".tmp-";
constexpr char kTemporaryLetters[] = "XXXXXX";  // what mkostemp fills in

// Whether name is base followed by kTemporaryMark and six letters or digits.
bool is_temporary_name(const std::string& name, const std::string& base) {
    const std::string start = base + kTemporaryMark;
    if (name.size() != start.size() + sizeof kTemporaryLetters - 1 || name.compare(0, start.size(), start) != 0)
        return false;
    for (size_t i = start.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

void RemoveLeftoverTemporaryFiles(const std::string& path, int seconds) {
    std::string folder = folder_of(path);
    std::string base = path.substr(path.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name, base)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime > seconds) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

ReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::optional<unsigned> mode) {
    std::string temp = path + kTemporaryMark + kTemporaryLetters;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {errno, false};

    if (!mode) {
        struct stat old {};
        mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0600;
    }
    // The first step that fails gives the error; later steps are skipped.
    int error = 0;
    if (::fchmod(fd, *mode | S_IRUSR | S_IWUSR) != 0) error = errno;
    if (error == 0) error = write_all(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return {error, true};
    }
    sync_folder(folder_of(path));
    return {0, true};
}
