// Looking up the engine's files.
#include "shell/datafiles.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The installation's data folder as configured at build time.
#ifdef TENBY_DATA_DIR
constexpr const char* BUILT_DATA_DIR = TENBY_DATA_DIR;
#else
constexpr const char* BUILT_DATA_DIR = "/usr/local/share/tenby";
#endif

// stat follows symbolic links, so a link to a regular file counts, while a folder or a missing
// path does not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of the running executable, or "" when the system does not say.
std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length n. Zero
    // or an error gives "".
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    // An executable directly in the root folder keeps "/" as its folder, since cutting at position
    // 0 would leave an empty string.
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    auto add = [&folders](const std::string& folder) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    const std::string exe = ExecutableFolder();
    if (!exe.empty()) {
        add(exe);
        const std::size_t slash = exe.rfind('/');
        // From "/usr/local/bin" this makes "/usr/local/share/tenby"; when that is also
        // BUILT_DATA_DIR, add drops the repeat below. From "/bin" the prefix is empty and the
        // result is "/share/tenby".
        if (slash != std::string::npos) add(exe.substr(0, slash) + "/share/tenby");
    }
    add(BUILT_DATA_DIR);
    return folders;
}

std::string FindDataFile(const std::string& name) {
    if (name.empty()) return "";
    if (name.find('/') != std::string::npos) return IsFile(name) ? name : "";
    if (IsFile(name)) return name;
    for (const std::string& folder : DataFolders()) {
        const std::string path = folder + "/" + name;
        if (IsFile(path)) return path;
    }
    return "";
}
