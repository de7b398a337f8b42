#pragma once
#include "toolkit/core/m_object.h"
#include "toolkit/core/m_routed_window.h"
#include "toolkit/core/paint_manager.h"

namespace QxUI {

class MControl;

// A routed window whose client area a paint manager of its own draws: the base of the dialog,
// the control popup and the menus. Its MObject part is the parent of the controls it creates:
// their notifications arrive in OnMessage, their repaint requests go to the paint manager.
// Every message not answered at once reaches the paint manager and then the default procedure.
class QXUI_API MPaintedWindow : public MRoutedWindow, public MObject {
public:
    // `transparentColor` is the colour key SetupBackTranslucent applies (0xFFFFFF: none).
    explicit MPaintedWindow(COLORREF transparentColor = 0xFFFFFF, unsigned routes = 0);
    ~MPaintedWindow() override;

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override { return m_paintManager.PreTranslateMessage(msg); }
    // Releases the paint manager's window resources, then PostNcDestroy (which may delete the
    // object: nothing follows it).
    void OnDestroyMessage(HWND hwnd) override;

    virtual void InitUI(CRect client);
    virtual void UISize(CRect client);
    virtual LRESULT OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam);

    LRESULT OnBaseMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) override;
    LRESULT OnControlUpdate(CRect rect, int flag, MControl* control) override;

    BOOL LoadBKImage(CString file) { return m_paintManager.LoadBKImage(file); }
    BOOL LoadBKImage(UINT resId, CString type) { return m_paintManager.LoadBKImage(resId, type); }
    void SetBackMode(enumBackMode mode, int value) { m_paintManager.SetBackMode(mode, value); }
    void SetScrollResID(UINT vertical, UINT horizontal) { m_paintManager.SetScrollResID(vertical, horizontal); }
    void SetLayeredWindow(BOOL layered) { m_paintManager.SetLayeredWindow(layered); }
    // Controls made by the factory with this window as parent; they belong to the paint
    // manager. NULL for unknown names. Areas go to the area list.
    MControl* CreateControl(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a, int b);
    MControl* CreateArea(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a, int b);
    MControl* GetControl(UINT id) { return m_paintManager.GetControl(id); }
    PaintManager* GetPaintManager() { return &m_paintManager; }
    // Constant alpha when m_alpha is below 255 (and not negative), else a colour key when
    // m_transparentColor is not 0xFFFFFF, else nothing. Independent of per-pixel layering.
    void SetupBackTranslucent();

protected:
    // Binds the paint manager to the window; `windowDrag` FALSE keeps the background from
    // moving the window. Returns the client rectangle (empty without a window).
    CRect BindPaintManager(BOOL windowDrag);

    PaintManager m_paintManager;
    COLORREF m_transparentColor;
    int m_alpha;
};

}  // namespace QxUI
