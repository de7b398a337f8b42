#pragma once
// "Start with Windows": the value "QxKB" under the user's Run key starts the program in the tray
// at login, so a keyboard gets its settings without anyone opening the window.
#include <string>

namespace qx {

extern const wchar_t kRunKeyPath[];    // Software\Microsoft\Windows\CurrentVersion\Run (HKCU)
extern const wchar_t kTrayArgument[];  // "/tray"

// The Run value's command for the program at exePath: the quoted path and "/tray". The
// installer writes the same text.
std::wstring StartWithWindowsCommand(const std::wstring& exePath);

// Whether the Run key holds the value "QxKB" (whatever program it names).
bool StartsWithWindows();
// Stores the command of this process's own executable, or removes the value. True when the
// registry now says what was asked.
bool SetStartWithWindows(bool on);

// Whether the command line holds the argument "/tray" (any case), as the Run value passes it.
bool HasTrayArgument(const wchar_t* commandLine);

}  // namespace qx
