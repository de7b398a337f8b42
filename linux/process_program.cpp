/*
 * Finds the program a process runs. It takes the file name of the target of /proc/PID/exe, without
 * a trailing " (deleted)". When that link cannot be read, it takes the first line of
 * /proc/PID/comm.
 */
#include "linux/process_program.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "app/profile_rules.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {

std::wstring ProgramOfProcess(pid_t pid) {
    if (pid <= 0) return {};
    const std::string proc = "/proc/" + std::to_string(pid);
    char target[4096];
    const ssize_t length = ::readlink((proc + "/exe").c_str(), target, sizeof target - 1);
    if (length > 0) {
        std::string path(target, static_cast<std::size_t>(length));
        // An executable replaced since the start (an update) still names the program.
        constexpr char kDeleted[] = " (deleted)";
        // Strips the suffix only from a longer path: "/usr/bin/app (deleted)" becomes
        // "/usr/bin/app".
        if (path.size() > sizeof kDeleted - 1 && path.compare(path.size() - (sizeof kDeleted - 1), std::string::npos, kDeleted) == 0) {
            path.resize(path.size() - (sizeof kDeleted - 1));
        }
        return ProgramFileName(FromUtf8(path));
    }
    // A comm file that cannot be opened leaves name empty, so the result is empty.
    std::ifstream comm(proc + "/comm");
    std::string name;
    std::getline(comm, name);
    return FromUtf8(name);
}

}  // namespace qx::linux_cli
