#pragma once
// Messages the program gives outside its own popups.
#include <cstdint>
#include <string>

namespace qx {

// The system message box text for a main window that could not be created, with the error code
// of the failed creation, in the language's column of the text table.
std::wstring WindowCreationFailedText(std::uint32_t error, int languageId);

}  // namespace qx
