/*
 * Runs a popup menu window with its own paint manager, where each row is a "MenuItem" control that
 * the manager creates. Rows are added with AddMenu or AddSeparator, and each addition runs
 * SetMenuPoint again, which stacks every control in one column, styles the rows and fits the
 * window height. Title, visibility, enable and check changes that arrive before the window exists
 * are merged into m_pending, and InitUI applies them once from OnInitDialog. A row's click reaches
 * OnMessage, which posts the creator's message and closes the menu on a choice.
 */
#include "toolkit/controls/m_menu_window.h"

#include "toolkit/controls/menu_item.h"
#include "toolkit/core/m_control.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace QxUI {

// Defaults used until a caller changes them: rows measured and drawn in 15-pixel regular Arial, a
// 12-pixel icon column, a 180-pixel menu, opaque white hover text on a blue hover fill.
MMenuWindow::MMenuWindow(MObject* parent, const MenuMetrics& metrics, Gdiplus::ARGB textColor)
    : MPaintedWindow(0xFFFFFF, kRouteKeyDown),
      m_parentObject(parent),
      m_message(0),
      m_fontName(L"Arial"),
      m_fontSize(15),
      m_fontStyle(Gdiplus::FontStyleRegular),
      m_iconWidth(12),
      m_menuWidth(180),
      m_rowFrameWidth(0),
      m_metrics(metrics),
      m_rowHoverImage(nullptr),
      m_rowHoverWidth(0),
      m_rowHoverHeight(0),
      m_textColor(textColor),
      m_hoverTextColor(0xFFFFFFFF),
      m_hoverFillColor(0xFF479CEB),
      m_reframing(false) {}

MMenuWindow::~MMenuWindow() {
    // The window must not outlive the manager and the handlers it calls into.
    DetachAndDestroy();
    // The rows share the hover image: they go before it does.
    m_paintManager.ClearAllControls();
    delete m_rowHoverImage;
}

LRESULT MMenuWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Every other message goes to the painted window's own handling.
    if (msg != WM_WINDOWPOSCHANGED) return MPaintedWindow::OnWindowMessage(msg, wParam, lParam);
    // The message is not passed on, so the move and size notices that default handling would send
    // are sent by hand below.
    OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
    // Re-applying the frame sends WM_WINDOWPOSCHANGED again: only the outer call does it. A
    // change that neither sized the window nor touched its frame (it was moved, shown or hidden)
    // leaves the frame as it was, and re-applying it would only cost the window system a second
    // round of work while the menu is being shown.
    const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    const bool frameKept = pos && (pos->flags & SWP_NOSIZE) && !(pos->flags & SWP_FRAMECHANGED);
    // The nested WM_WINDOWPOSCHANGED raised by the SetWindowPos below still runs
    // OnWindowPosChanged, then stops here without reframing again or sending move and size.
    if (m_reframing) return 0;
    if (!frameKept) {
        m_reframing = true;
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
        m_reframing = false;
    }
    CRect window, client;
    if (GetWindowRect(&window) && GetClientRect(&client)) {
        // The current window and client rectangles are read back, so the notices carry the final
        // position and size even after a reframe.
        SendMessageW(WM_MOVE, 0, MAKELPARAM(window.left, window.top));
        SendMessageW(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    return 0;
}

BOOL MMenuWindow::OnInitDialog() {
    // Without a window handle there is nothing to bind the paint manager to.
    if (!IsLive()) return FALSE;
    InitUI(BindPaintManager(FALSE));
    return TRUE;
}

void MMenuWindow::InitUI(CRect) {
    // Changes for a title that matches no row are dropped, and so are all changes once the list is
    // cleared. Visibility can only hide a row here, an empty title leaves the row's text alone,
    // and the enable state is applied every time.
    for (const PendingChange& change : m_pending) {
        MenuItem* row = FindRow(change.item);
        if (!row) continue;
        if (!change.title.IsEmpty()) row->SetControlTitle(change.title);
        if (!change.visible) row->SetControlVisible(FALSE);
        row->SetControlEnabled(change.enabled);
        if (change.check != -1) row->SetControlCheck(change.check);
    }
    m_pending.clear();
    // Applied changes can hide rows, so the column is laid out again.
    SetMenuPoint();
}

LRESULT MMenuWindow::OnMessage(UINT id, UINT code, UINT wParam, LPARAM) {
    // The message is posted, not sent, so the parent handles it after this call returns, possibly
    // after the menu has closed.
    if (m_hParent && ::IsWindow(m_hParent)) ::PostMessageW(m_hParent, m_message, wParam, static_cast<LPARAM>(id));
    if (code == 2) CloseWindow();
    return 0;
}

LRESULT MMenuWindow::OnUserCloseWindow(WPARAM, LPARAM) {
    PostMessageW(WM_CLOSE);
    return 1;
}

BOOL MMenuWindow::CreateMenuWindow(HWND parent, CPoint point, int width) {
    m_hParent = parent;
    // The window starts as a square, width by width, and SetMenuPoint later sets the real height.
    MWindow::Create(parent, L"Menu Window", 0x80B, 0, CRect(point.x, point.y, point.x + width, point.y + width));
    return IsLive();
}

BOOL MMenuWindow::Create(HWND parent, CPoint point, UINT message, CString backFile, int backParam, int width,
                         enumBackMode mode) {
    // A window that already exists is kept as it is, and the new arguments are ignored.
    if (IsLive()) return TRUE;
    m_message = message;
    m_menuWidth = width;
    m_paintManager.LoadBKImage(backFile);
    m_paintManager.SetBackMode(mode, backParam);
    // The menu is drawn layered over its background image, so the manager learns this before the
    // window is created.
    m_paintManager.SetLayeredWindow(TRUE);
    return CreateMenuWindow(parent, point, width);
}

BOOL MMenuWindow::Create(HWND parent, CPoint point, UINT message, UINT backResId, int backParam, int width,
                         enumBackMode mode) {
    if (IsLive()) return TRUE;
    m_message = message;
    m_menuWidth = width;
    m_paintManager.LoadBKImage(backResId, CString(L"PNG"));
    m_paintManager.SetBackMode(mode, backParam);
    m_paintManager.SetLayeredWindow(TRUE);
    return CreateMenuWindow(parent, point, width);
}

BOOL MMenuWindow::Create(HWND parent, CPoint point, UINT message) {
    if (IsLive()) return TRUE;
    m_message = message;
    return CreateMenuWindow(parent, point, m_menuWidth);
}

MenuItem* MMenuWindow::AddRow(CString text, UINT id) {
    // The text is measured only when the manager has the font family. Otherwise the menu keeps its
    // width and a long text is clipped by the row.
    if (Gdiplus::FontFamily* family = m_paintManager.FindTempFont(m_fontName)) {
        Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentNear);
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
        m_menuWidth = WidenMenu(m_menuWidth, m_iconWidth, MRender::GetTextBounds(font, format, text).Width);
    }
    // The rectangle is empty here, and SetMenuPoint gives the row its place.
    MControl* control = m_paintManager.CreateControl(1, this, L"MenuItem", id, CRect(), text, 1, 1);
    // The manager returns an MControl. Only one that reports the MenuItem class is treated as a
    // row, otherwise nullptr is returned.
    auto* row = control && control->IsClass(L"MenuItem") ? static_cast<MenuItem*>(control) : nullptr;
    // Rows are drawn in the same font that was used to measure them, so the measured width fits.
    if (row) row->SetFont(m_fontName, m_fontSize, m_fontStyle);
    return row;
}

int MMenuWindow::AddMenu(CString text, UINT id, CString iconFile, int popup, int) {
    if (MenuItem* row = AddRow(text, id)) {
        if (!iconFile.IsEmpty()) row->SetImage(iconFile, 4);
        ApplyPopup(row, popup);
    }
    SetMenuPoint();
    return -1;
}

int MMenuWindow::AddMenu(CString text, UINT id, int iconResId, int popup, int) {
    if (MenuItem* row = AddRow(text, id)) {
        if (iconResId != -1) row->SetImage(static_cast<UINT>(iconResId), CString(L"PNG"), 4);
        ApplyPopup(row, popup);
    }
    SetMenuPoint();
    return -1;
}

int MMenuWindow::AddSeparator(UINT id, CString imageFile) {
    // A separator is not measured, so it never widens the menu.
    MControl* control = m_paintManager.CreateControl(1, this, L"MenuItem", id, CRect(), L"", 1, 1);
    if (control && control->IsClass(L"MenuItem")) {
        auto* row = static_cast<MenuItem*>(control);
        row->SetSeparator(1);
        if (!imageFile.IsEmpty()) row->SetImage(imageFile, 1);
    }
    SetMenuPoint();
    return -1;
}

BOOL MMenuWindow::SetRowHoverImage(CString file, int) {
    // Rows still point at the old image: they drop it before it is freed.
    for (MControl* c : *m_paintManager.GetControls())
        if (c->IsClass(L"MenuItem")) static_cast<MenuItem*>(c)->SetRowHoverImage(nullptr, 0, 0);
    delete m_rowHoverImage;
    m_rowHoverImage = MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file);
    // When the file does not load, the sizes are zero and the rows fall back to the hover fill
    // colour.
    m_rowHoverWidth = m_rowHoverImage ? static_cast<int>(m_rowHoverImage->GetWidth()) : 0;
    m_rowHoverHeight = m_rowHoverImage ? static_cast<int>(m_rowHoverImage->GetHeight()) : 0;
    return m_rowHoverImage != nullptr;
}

void MMenuWindow::SetMenuPoint() {
    std::vector<MControl*>& controls = *m_paintManager.GetControls();
    // One shape per control, in the manager's order. LayoutMenuColumn returns one rectangle per
    // shape, so index i in column.rows belongs to controls[i].
    std::vector<MenuRowShape> shapes;
    shapes.reserve(controls.size());
    for (MControl* c : controls) {
        bool separator = c->IsClass(L"MenuItem") && static_cast<MenuItem*>(c)->IsSeparator();
        shapes.push_back(MenuRowShape{c->IsVisible() != FALSE, separator});
    }
    MenuColumn column = LayoutMenuColumn(m_metrics, m_menuWidth, m_iconWidth, shapes);
    for (size_t i = 0; i < controls.size(); ++i) {
        MControl* c = controls[i];
        // Hidden rows and separators keep the looks they had. Hidden controls and non-MenuItem
        // controls still get a rectangle below.
        if (c->IsVisible() && c->IsClass(L"MenuItem") && !shapes[i].separator) {
            auto* row = static_cast<MenuItem*>(c);
            row->SetIconWidth(m_iconWidth);
            row->SetRowHoverImage(m_rowHoverImage, m_rowHoverWidth, m_rowHoverHeight);
            row->SetHoverFillColor(m_hoverFillColor);
            row->SetTextColor(Gdiplus::Color(m_textColor));
            row->SetHoverTextColor(m_hoverTextColor);
            row->SetFrameWidth(m_rowFrameWidth);
        }
        // SetRect repaints the old and the new place of a visible row and drops its looks.
        c->SetRect(column.rows[i]);
    }
    // Before the window exists only the controls move. Create then sizes the window to width by
    // width until the next layout.
    if (IsLive())
        SetWindowPos(nullptr, 0, 0, m_menuWidth, column.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MenuItem* MMenuWindow::FindRow(const CString& title) {
    for (MControl* c : *m_paintManager.GetControls())
        if (c->IsClass(L"MenuItem") && static_cast<MenuItem*>(c)->GetTitle() == title) return static_cast<MenuItem*>(c);
    return nullptr;
}

MMenuWindow::PendingChange& MMenuWindow::Pending(const CString& item) {
    for (PendingChange& change : m_pending)
        if (change.item == item) return change;
    // A new record changes nothing until a setter fills a field: empty title, visible, enabled,
    // check -1. For example, SetItemVisible("Open", 0) followed by SetItemCheck("Open", 1) leaves
    // one record {"Open", "", 0, 1, 1}.
    m_pending.push_back(PendingChange{item, CString(), 1, 1, -1});
    return m_pending.back();
}

void MMenuWindow::SetItemTitle(CString item, CString title) { Pending(item).title = title; }
void MMenuWindow::SetItemVisible(CString item, int visible) { Pending(item).visible = visible; }
void MMenuWindow::SetItemEnable(CString item, int enable) { Pending(item).enabled = enable; }
void MMenuWindow::SetItemCheck(CString item, int check) { Pending(item).check = check; }

}  // namespace QxUI
