#pragma once
#include <vector>

#include "toolkit/controls/menu_layout.h"
#include "toolkit/core/gdiplus_include.h"
#include "toolkit/core/m_painted_window.h"

namespace QxUI {

class MControl;
class MenuItem;

// What MenuWnd and QxKBMenuWnd share: a popup window with its own paint manager whose rows
// ("MenuItem" controls, owned through the manager) stand in one column. The menu reports to
// its creator only by posting one message: wParam 11 while a row is hovered, 2 when one is
// chosen, lParam the row's id. The rows report to the menu's MObject part.
class QXUI_API MMenuWindow : public MPaintedWindow {
public:
    ~MMenuWindow() override;

    const wchar_t* GetWindowClassName() const override { return L"MMenuWindow"; }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    virtual MObject* GetParent() { return m_parentObject; }
    // Applies the recorded row changes once and lays the rows out.
    void InitUI(CRect client) override;
    // Posts the menu message to the parent window (wParam = the row's wParam, lParam = its id);
    // a choice (code 2) closes the menu, also when there is no parent window.
    LRESULT OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) override;
    // Closes the menu; the close request carries no result here.
    LRESULT OnUserCloseWindow(WPARAM wParam, LPARAM lParam) override;

    const wchar_t* GetClassNameW() const override { return L"MMenuWindow"; }

    // Creates the window at `point`, `width` by `width` until the rows are laid out, with a
    // background image drawn in `mode` with `backParam`, as a layered window. Non-zero when the
    // window exists.
    BOOL Create(HWND parent, CPoint point, UINT message, CString backFile, int backParam, int width,
                enumBackMode mode);
    BOOL Create(HWND parent, CPoint point, UINT message, UINT backResId, int backParam, int width,
                enumBackMode mode);
    // Without background or layering, at the current menu width.
    BOOL Create(HWND parent, CPoint point, UINT message);

    // Adds a row and lays the rows out again; a text wider than the menu widens it. -1.
    int AddMenu(CString text, UINT id, CString iconFile, int popup, int unused);
    int AddMenu(CString text, UINT id, int iconResId, int popup, int unused);
    int AddSeparator(UINT id, CString imageFile);
    // Image behind hovered and pressed rows, from the skin directory; FALSE when it does not
    // load (rows are then filled with the hover colour). Rows take it at the next layout.
    BOOL SetRowHoverImage(CString file, int unused);

    using MPaintedWindow::SetupRegion;
    LRESULT SendMessageToParent(UINT id, UINT code, UINT wParam, LPARAM lParam) {
        return OnMessage(id, code, wParam, lParam);
    }
    void SetParent(MObject* parent) { m_parentObject = parent; }

    // Row changes recorded before the window exists, applied by InitUI. A row is found by its
    // title; a check of -1 leaves the check alone.
    void SetItemTitle(CString item, CString title);
    void SetItemVisible(CString item, int visible);
    void SetItemEnable(CString item, int enable);
    void SetItemCheck(CString item, int check);

    int GetMenuWidth() const { return m_menuWidth; }

protected:
    MMenuWindow(MObject* parent, const MenuMetrics& metrics, Gdiplus::ARGB textColor);
    // Lays every row out and fits the window to them (width kept, height from the rows).
    void SetMenuPoint();
    // QxKBMenuWnd rows may lead to a further menu; MenuWnd ignores the popup argument.
    virtual void ApplyPopup(MenuItem* row, int popup) {}
    MenuItem* AddRow(CString text, UINT id);
    MenuItem* FindRow(const CString& title);

    struct PendingChange {
        CString item;
        CString title;
        int visible;
        int enabled;
        int check;
    };
    PendingChange& Pending(const CString& item);

    MObject* m_parentObject;
    UINT m_message;
    CString m_fontName;
    int m_fontSize;
    Gdiplus::FontStyle m_fontStyle;
    int m_iconWidth;
    int m_menuWidth;
    int m_rowFrameWidth;
    MenuMetrics m_metrics;
    Gdiplus::Image* m_rowHoverImage;
    int m_rowHoverWidth;
    int m_rowHoverHeight;
    Gdiplus::ARGB m_textColor;
    Gdiplus::ARGB m_hoverTextColor;
    Gdiplus::ARGB m_hoverFillColor;
    std::vector<PendingChange> m_pending;

private:
    BOOL CreateMenuWindow(HWND parent, CPoint point, int width);
    bool m_reframing;
};

}  // namespace QxUI
