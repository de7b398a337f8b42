/*
 * Wraps the common Save and Open file dialogs, and whole-file reading and writing, for settings
 * files. AskForSettingsFile serves both directions: it builds a *.json filter from an interface
 * text and starts in Documents when that folder is known. ReadSettingsFile and WriteSettingsFile
 * move bytes in 1 MiB chunks. The reader refuses files over the caller's limit, and the writer
 * replaces the target only after a complete, flushed temporary copy exists.
 */
#include "windows/settings_file_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "resources/ui_texts.h"

namespace qx {
namespace {

// Size in characters of the path buffer, handed to the dialog as nMaxFile.
constexpr DWORD kPathChars = 32768;

// "QxKB settings (*.json)\0*.json\0\0" in the interface language.
std::wstring Filter() {
    std::wstring filter = GetUIText(531) + L" (*.json)";
    // The filter is a list of NUL-separated strings ended by an empty one. push_back keeps the
    // embedded NULs inside the wstring, and c_str adds one more at the end.
    filter.push_back(L'\0');
    filter += L"*.json";
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    return filter;
}

std::wstring DocumentsFolder() {
    wchar_t folder[MAX_PATH] = {};
    // An empty result leaves lpstrInitialDir null, so the dialog picks its own starting folder.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return folder;
}

// The standard dialog, "Save as" or "Open", over *.json in Documents, starting with `name`.
std::optional<std::wstring> AskForSettingsFile(HWND owner, const std::wstring& name, bool save) {
    std::vector<wchar_t> path(kPathChars, L'\0');
    // The name is cut to kPathChars - 1 characters, so the zero-filled buffer always ends in a
    // terminator.
    name.copy(path.data(), std::min<size_t>(name.size(), kPathChars - 1));
    const std::wstring filter = Filter();
    const std::wstring folder = DocumentsFolder();
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathChars;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = L"json";
    // OFN_NOCHANGEDIR stops the browsing from changing the process's current directory. Only Save
    // asks before overwriting, and only Open requires the file to exist.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return std::nullopt;
    return std::wstring(path.data());
}

}  // namespace

std::optional<std::wstring> AskWhereToExportSettings(HWND owner, const std::wstring& suggestedName) {
    return AskForSettingsFile(owner, suggestedName, true);
}

std::optional<std::wstring> AskWhichSettingsToImport(HWND owner) { return AskForSettingsFile(owner, {}, false); }

std::optional<std::string> ReadSettingsFile(const std::wstring& path, size_t maxBytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> result;
    LARGE_INTEGER size;
    // The size is checked before allocating, so an oversized file costs no memory. An empty file
    // skips the loop and yields an empty string.
    if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && static_cast<unsigned long long>(size.QuadPart) <= maxBytes) {
        std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD read = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
            // A failed or zero-byte read, for example because the file shrank meanwhile, ends the
            // loop early, and the check below then returns nothing. A 2.5 MiB file takes three
            // reads of 1, 1 and 0.5 MiB.
            if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr) || read == 0) break;
            done += read;
        }
        if (done == bytes.size()) result = std::move(bytes);
    }
    CloseHandle(file);
    return result;
}

bool WriteSettingsFile(const std::wstring& path, const std::string& text) {
    const std::wstring temporary = path + L".partial";
    // CREATE_ALWAYS replaces any temporary left by an earlier attempt, and share mode 0 keeps
    // other openers out while it is written.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
        ok = WriteFile(file, text.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    // Flushing before the rename means the renamed file already has all its bytes written through
    // to the device.
    ok = ok && FlushFileBuffers(file);
    CloseHandle(file);
    if (ok) ok = MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // After any failure the temporary is deleted, so no .partial file stays beside the target.
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

}  // namespace qx
