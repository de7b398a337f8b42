#pragma once
#include <vector>

#include "toolkit/core/c_point.h"
#include "toolkit/core/windows_include.h"

namespace QxUI {

class MControl;
class PaintManager;

// The input job of a PaintManager: which of its controls the pointer is over (hover), which
// holds a pressed button (it also holds the window's capture) and which has the keyboard focus;
// the window's mouse and key messages go to them. Only the window's thread calls it.
class InputRouter {
public:
    explicit InputRouter(PaintManager& manager);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void OnMouseMove(WPARAM wParam, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(WPARAM wParam, CPoint point);
    void OnLButtonUp(WPARAM wParam, CPoint point);
    void OnLButtonDblClk(WPARAM wParam, CPoint point);
    // WM_RBUTTONDOWN, WM_RBUTTONUP or WM_RBUTTONDBLCLK.
    void OnRButton(UINT msg, WPARAM wParam, CPoint point);
    BOOL OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnNcActivate(BOOL active);
    void OnKeyDown(WPARAM vk);

    MControl* GetHover() const { return m_hover; }
    MControl* GetFocus() const { return m_focus; }
    void SetFocus(MControl* control);
    void TakeFocus(MControl* control);
    MControl* GetNextFocusable() const;
    MControl* GetPrevFocusable() const;
    // The hover control is going: with it its press and the capture.
    void DropHover();
    void DropFocus() { m_focus = nullptr; }
    // The window is going: no hover, no focus, no left press.
    void Reset();

private:
    MControl* HitTest(CPoint point) const;
    // A press of either button: the focus leaves a control other than the hover one; the hover
    // control when it takes the press at `point`, else NULL.
    MControl* PressTarget(UINT flags, CPoint point);
    const std::vector<MControl*>& Controls() const;
    bool IsButtonPressed() const { return m_leftPressed || m_rightPressed; }

    PaintManager& m_manager;
    MControl* m_hover = nullptr;
    MControl* m_focus = nullptr;
    BOOL m_active = FALSE;
    BOOL m_tracking = FALSE;
    BOOL m_leftPressed = FALSE;
    BOOL m_leftDblClk = FALSE;
    BOOL m_rightPressed = FALSE;
    BOOL m_rightDblClk = FALSE;
    // A press on a control that can be dragged out arms the drag with the control's picture.
    BOOL m_dragArmed = FALSE;
    HBITMAP m_dragBitmap = nullptr;
    int m_lastDragX = 0, m_lastDragY = 0;
};

}  // namespace QxUI
