#pragma once
#include "toolkit/core/c_point.h"
#include "toolkit/core/m_window.h"

namespace QxUI {

// A toolkit window that turns native messages into the table of virtual handlers below: the one
// message routing of dialogs, popups, menus and layered bubbles. The handlers only observe:
// their results are not used, and every message except the erase and close requests goes on to
// the window's default handling afterwards. The base handlers do nothing and return 0 (OnClose
// TRUE); OnCreate drops the native frame and makes the window a tool window.
class QXUI_API MRoutedWindow : public MWindow {
public:
    // Messages only some windows hand to their handlers.
    enum Routes : unsigned {
        kRouteKeyDown = 1,  // WM_KEYDOWN → OnKeyDown(vk, 1, 0)
        kRouteFocus = 2,    // WM_SETFOCUS / WM_KILLFOCUS → OnSetFocus / OnKillFocus(NULL)
    };
    explicit MRoutedWindow(unsigned routes = 0) : m_routes(routes) {}

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Posts WM_CLOSE with the same arguments; 1.
    virtual LRESULT OnUserCloseWindow(WPARAM wParam, LPARAM lParam);
    // Posts WM_CLOSE (0, 0).
    virtual void CloseWindow();
    virtual BOOL OnCreate(CREATESTRUCTW* cs);
    virtual BOOL OnSize(UINT type, int cx, int cy);
    virtual BOOL OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseLeave(UINT wParam, LPARAM lParam);
    virtual BOOL OnMouseHover(UINT wParam, LPARAM lParam);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual BOOL OnLButtonDown(UINT flags, CPoint point);
    virtual BOOL OnLButtonUp(UINT flags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT flags, CPoint point);
    virtual BOOL OnRButtonDown(UINT flags, CPoint point);
    virtual BOOL OnRButtonUp(UINT flags, CPoint point);
    virtual BOOL OnRButtonDblClk(UINT flags, CPoint point);
    virtual BOOL OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual BOOL OnNcHitTest(CPoint point);
    virtual BOOL OnGetMinMaxInfo(MINMAXINFO* info);
    virtual BOOL OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    virtual BOOL OnNcActivate(BOOL active);
    virtual BOOL OnSetFocus(MWindow* previous);
    virtual BOOL OnKillFocus(MWindow* next);
    virtual BOOL OnWindowPosChanging(WINDOWPOS* pos);
    virtual BOOL OnWindowPosChanged(WINDOWPOS* pos);
    virtual BOOL OnPaint();
    virtual void OnTimer(UINT id);
    virtual BOOL OnNcPaint();
    virtual BOOL OnClose();
    virtual BOOL PostNcDestroy();
    virtual BOOL OnDestroy();

protected:
    // Hands `msg` to its handler. True for the two messages answered at once (erase and the
    // close request), with the answer in *result; the caller passes every other message on.
    bool RouteMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // No caption or sizing frame (the toolkit draws the whole window); with `toolWindow` the
    // extended style becomes WS_EX_TOOLWINDOW alone, so there is no taskbar button either.
    void RemoveNativeFrame(bool toolWindow);
    // Clips the window to a rounded rectangle of its size with corner ellipse `diameter`
    // (0: a plain rectangle). Nothing without a window or for an empty one.
    void SetupRegion(int diameter);

private:
    unsigned m_routes;
};

}  // namespace QxUI
