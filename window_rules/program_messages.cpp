/*
 * Builds the window-creation failure text from UI text 510, putting the decimal error code where
 * %1 appears.
 */
#include "window_rules/program_messages.h"

#include "resources/ui_texts.h"

namespace qx {

std::wstring WindowCreationFailedText(std::uint32_t error, int languageId) {
    std::wstring text = GetUIText(510, languageId);
    const std::wstring code = std::to_wstring(error);
    if (const auto at = text.find(L"%1"); at != std::wstring::npos) text.replace(at, 2, code);
    return text;
}

}  // namespace qx
