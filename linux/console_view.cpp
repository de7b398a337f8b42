/*
 * Prints each popup's text as one UTF-8 line in the view's language.
 */
#include "linux/console_view.h"

#include "resources/ui_texts.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {

void ConsoleView::ShowMessageBox(int textId, int) {
    out_ << ToUtf8(GetUIText(textId, language_)) << std::endl;
}

}  // namespace qx::linux_cli
