#pragma once
// What a foreground window tells the profile rules: its program's file name and its title.
#include <windows.h>

#include "app/profile_rules.h"

namespace qx {

// The program of window's process and the window's title. The program stays empty when the
// process cannot be asked (it ended, or it runs with rights the program lacks).
FocusedProgram ProgramOfWindow(HWND window);

// Windows that are in front only while the user passes over others (the shell's task switcher):
// they never count as the program in use.
bool IsPassingWindow(HWND window);

// The shell's own desktop and taskbar windows: never offered as a program to make a rule for.
bool IsShellWindow(HWND window);

// Whether window belongs to this process.
bool IsOwnWindow(HWND window);

}  // namespace qx
