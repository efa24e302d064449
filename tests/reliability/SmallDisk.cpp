/*
 * Makes a folder that runs out of room or turns read-only on demand. The constructor tries a tmpfs
 * mount, and its outcome picks the branch that the other methods take from then on. Fill and Free
 * pair up through the filled flag, so a repeated call does nothing, and the destructor undoes a
 * fill before it takes the mount away.
 */
#include "SmallDisk.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr const char* Options = "size=512k,mode=0755";
constexpr const char* Filler = "filler";

} // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder) : folder(folder) {
    std::filesystem::create_directories(folder);
    mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, Options) == 0;
}

SmallDisk::~SmallDisk() {
    if (filled) Free();
    // The lazy detach goes through even if a file in the folder is still open. Without a mount,
    // the folder gets its owner bits back so that it can be deleted.
    if (mounted)
        ::umount2(folder.c_str(), MNT_DETACH);
    else
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

std::string SmallDisk::How() const {
    return mounted ? "a 512 KiB tmpfs" : "a file-size limit (RLIMIT_FSIZE) on the test process";
}

void SmallDisk::Fill() {
    if (filled) return;
    filled = true;
    if (mounted) {
        int fd = ::open((folder / Filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot fill the disk");
        std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // A tmpfs can still take a last part of a page.
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
        return;
    }
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, SIG_IGN);
    // No file may grow past the largest one there now: the store's journal soon reaches it.
    rlimit limit = savedLimit;
    // With files of 100 and 4096 bytes the limit becomes 4096; an empty folder gives 0, so no file
    // can take a byte.
    off_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            largest = std::max<off_t>(largest, static_cast<off_t>(entry.file_size()));
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again in Free.
    limit.rlim_cur = static_cast<rlim_t>(largest);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void SmallDisk::Free() {
    if (!filled) return;
    filled = false;
    if (mounted) {
        std::filesystem::remove(folder / Filler);
        return;
    }
    ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, SIG_DFL);
}

bool SmallDisk::CanBeReadOnly() const {
    return mounted || ::geteuid() != 0;
}

void SmallDisk::SetReadOnly(bool readOnly) {
    if (mounted) {
        unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", flags, Options) != 0)
            throw std::runtime_error("cannot remount the disk");
        return;
    }
    namespace fs = std::filesystem;
    auto files = readOnly ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write;
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), files);
    // The execute bit stays, since without it the files inside could not be opened even for
    // reading.
    fs::permissions(folder, readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
}
