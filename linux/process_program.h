#pragma once
// The program a process runs, as rules name programs: its executable's file name.
#include <sys/types.h>

#include <string>

namespace qx::linux_cli {

// The file name of /proc/PID/exe's target ("firefox-esr"); /proc/PID/comm when the link cannot be
// read (another user's process); empty when neither can.
std::wstring ProgramOfProcess(pid_t pid);

}  // namespace qx::linux_cli
