#pragma once
// The standard Windows dialogs that pick where settings go to and come from.
#include <windows.h>

#include <optional>
#include <string>

namespace qx {

// "Save as" for a settings file, starting with suggestedName in the user's Documents; the chosen
// path (".json" added when the name has no extension), or nothing when cancelled.
std::optional<std::wstring> AskWhereToExportSettings(HWND owner, const std::wstring& suggestedName);
// "Open" for an existing settings file; the chosen path, or nothing when cancelled.
std::optional<std::wstring> AskWhichSettingsToImport(HWND owner);

// The whole file as bytes, when it can be read and holds no more than maxBytes.
std::optional<std::string> ReadSettingsFile(const std::wstring& path, size_t maxBytes);
// Writes text through a temporary file beside path, so a failed export leaves no half file
// behind and an old file stays whole. True when path now holds text.
bool WriteSettingsFile(const std::wstring& path, const std::string& text);

}  // namespace qx
