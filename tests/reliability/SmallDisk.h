#pragma once
#include <filesystem>
#include <string>
#include <sys/resource.h>

// A folder whose disk can be filled up or made read-only while a test runs. Where mounting
// is allowed it is a small tmpfs of its own (a real full or read-only file system); where it
// is refused, a full disk is stood in for by a file-size limit on this process
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that writes fail with EFBIG instead of killing
// it), and a read-only one by the folder's permissions, which only bind a user other than root.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& Path() const { return folder; }
    bool Mounted() const { return mounted; }
    // How this disk fails, for the test's record.
    std::string How() const;

    // No byte more fits; Free gives the room back.
    void Fill();
    void Free();
    // Whether a read-only disk can be had here at all.
    bool CanBeReadOnly() const;
    void SetReadOnly(bool readOnly);

private:
    std::filesystem::path folder;
    bool mounted = false;
    bool filled = false;
    rlimit savedLimit{};
};
