/*
 * Shows one text as a timed modal card. OnInitDialog sets the framed, layered background and
 * starts the close timer, InitUI adds the single label, UISize insets it, and Run creates, widens,
 * centres and runs the window until OnTimer closes it. UISize does nothing until InitUI has made
 * the label.
 */
#include "windows/qxkb_msg_box.h"

#include "toolkit/controls/m_text.h"

namespace qx {

QxKBMsgBox::QxKBMsgBox(std::wstring text, HWND owner) : text_(std::move(text)), owner_(owner) {
    m_roundCorner = 30;
}

BOOL QxKBMsgBox::OnInitDialog() {
    MDialog::OnInitDialog();
    SetBackMode(QxUI::BACK_MODE_FRAME, 20);
    LoadBKImage(QxUI::CString(L"img_msgboxbkg.png"));
    SetLayeredWindow(TRUE);
    ::SetTimer(GetSafeHwnd(), kCloseTimer, kCloseAfterMs, nullptr);
    return TRUE;
}

void QxKBMsgBox::InitUI(QxUI::CRect client) {
    label_ = CreateArea(L"MText", 31, QxUI::CRect(), text_.c_str(), 1, 1);
    if (auto* text = dynamic_cast<QxUI::MText*>(label_)) {
        text->SetTextColor(Gdiplus::Color(0xFE333333));
        text->SetAlignment(1);
        text->SetFontWidth(16);
    }
    UISize(client);
}

void QxKBMsgBox::UISize(QxUI::CRect client) {
    if (!label_) return;
    label_->SetRect(QxUI::CRect(client.left + 20, client.top + 12, client.right - 20, client.bottom - 10));
}

// Every control notification is answered with 1 and otherwise ignored, so the card has nothing to
// click.
LRESULT QxKBMsgBox::OnMessage(UINT, UINT, UINT, LPARAM) { return 1; }

LRESULT QxKBMsgBox::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text_.size());
    if (msg == WM_GETTEXT) {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (!buffer || wParam == 0) return 0;
        // At most wParam - 1 characters are copied, which leaves room for the terminator. With
        // wParam 5 and an 11-character text, four characters are copied and 4 is returned.
        const size_t copied = text_.copy(buffer, static_cast<size_t>(wParam) - 1);
        buffer[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

void QxKBMsgBox::OnTimer(UINT id) {
    if (id != kCloseTimer) return;
    ::KillTimer(GetSafeHwnd(), kCloseTimer);
    DoOK();
}

UINT QxKBMsgBox::Run(int width) {
    if (!Create(nullptr, L"QxKBMsgBox", 0x96000000, 0, QxUI::CRect(0, 0, width, kHeight))) return 0;
    // A longer text (an import's fault, say) widens the card instead of being cut off.
    if (auto* text = dynamic_cast<QxUI::MText*>(label_)) {
        const int needed = text->MeasureTitle().Width + kTextMargins;
        // Only the width grows. A text measuring 404 pixels needs 452, so a card asked for at 400
        // becomes 452 wide.
        if (needed > width) MoveWindow(0, 0, needed, kHeight, FALSE);
    }
    ShowWindow(SW_SHOW);
    CenterWindow(nullptr);
    return ShowModal(SW_SHOWNORMAL);
}

}  // namespace qx
