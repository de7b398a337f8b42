#pragma once
#include <vector>

#include "toolkit/core/m_painted_window.h"

namespace QxUI {

class MControl;

// The top-level window the application derives its windows from: a painted window (controls,
// painting, input, the handler table) whose notifications arrive in OnMessage(id, code, wParam,
// lParam). Close it with DoOK/DoCancel/DoYes/DoNo/DoClose; the result comes back from ShowModal.
class QXUI_API MDialog : public MPaintedWindow {
public:
    MDialog();

    const wchar_t* GetWindowClassName() const override;
    BOOL OnInitDialog() override;

    virtual POINT GetAirBladderPoint(MControl* control, UINT type);
    virtual void OnMinimize();
    virtual void OnMaximize();
    // No caption or sizing frame; unlike the popups the dialog keeps its taskbar button.
    BOOL OnCreate(CREATESTRUCTW* cs) override;
    BOOL OnSize(UINT type, int cx, int cy) override;
    BOOL OnWindowPosChanging(WINDOWPOS* pos) override { return 1; }
    BOOL OnWindowPosChanged(WINDOWPOS* pos) override { return 1; }

    // MObject part: identity "MDialog".
    const wchar_t* GetClassNameW() const override;

    void EnableWndDrag(BOOL enable) { m_paintManager.EnableWndDrag(enable); }
    // A transient message; an empty rectangle means a 200-pixel strip near the bottom edge.
    void SetMessage(CString text, CRect rect, MsgLevel level);
    void SetProgress(int percent, CString text, CRect rect) { m_paintManager.SetProgress(percent, text, rect); }
    void SetTooltip(CString text, CRect rect) { m_paintManager.SetTooltip(text, rect); }
    void ClearTooltip() { m_paintManager.ClearTooltip(); }
    void SetTooltipCtrlID(int id) { m_tooltipCtrlID = id; }
    int GetTooltipCtrlID() const { return m_tooltipCtrlID; }
    // FALSE for a point with a zero coordinate.
    BOOL SetAirBladderMsg(const wchar_t* text, POINT screenPoint, AIRBLADDER_TYPE type);
    std::vector<MControl*>* GetControls() { return m_paintManager.GetControls(); }
    BOOL RemoveControl(MControl* control);
    void SetFocusControl(MControl* control) { m_paintManager.SetFocusControl(control); }
    void SetMTimer(UINT period) { m_paintManager.SetMTimer(period); }
    void KillMTimer(UINT id) { m_paintManager.KillMTimer(id); }
    void DoOK();
    void DoCancel();
    void DoClose();
    void DoYes();
    void DoNo();

    // The window's drop shadow (see MShadow): created after the window, limits kept there.
    void CreateShadow(BOOL show, bool force = false) { m_paintManager.CreateShadow(show, force); }
    BOOL SetSize(int size) { return m_paintManager.SetSize(size); }
    BOOL SetSharpness(UINT sharpness) { return m_paintManager.SetSharpness(sharpness); }
    BOOL SetDarkness(UINT darkness) { return m_paintManager.SetDarkness(darkness); }
    BOOL SetPosition(int x, int y) { return m_paintManager.SetPosition(x, y); }
    BOOL SetShadowColor(DWORD colour) { return m_paintManager.SetShadowColor(colour); }
    BOOL SetShadowImage(const wchar_t* file) { return m_paintManager.SetShadowImage(file); }
    BOOL SetShadowImage(UINT resId) { return m_paintManager.SetShadowImage(resId); }
    BOOL SetShadowCorner(RECT corners) { return m_paintManager.SetShadowCorner(corners); }
    void SetShadowShow(BOOL show) { m_paintManager.SetShadowShow(show); }
    void DisableShadow(BOOL disable) { m_paintManager.DisableShadow(disable); }

    int m_roundCorner;

protected:
    // Square corners (diameter 0 or less) leave the current region alone.
    void SetupRegion(int diameter);

    int m_messageOffset;
    int m_tooltipCtrlID;
    RECT m_clientRect;
};

}  // namespace QxUI
