#pragma once
#include "toolkit/core/m_painted_window.h"

namespace QxUI {

class MControl;

// A popup that hosts controls through a paint manager of its own, like a small dialog, and
// closes itself as soon as another window is activated. `SetParent` names the object it
// reports to (usually the control that opened it).
class QXUI_API MPopupWnd : public MPaintedWindow {
public:
    MPopupWnd();

    const wchar_t* GetWindowClassName() const override { return L"MPopupWnd"; }
    BOOL OnInitDialog() override;

    virtual MObject* GetParent() { return m_parent; }
    BOOL OnSize(UINT type, int cx, int cy) override;
    // A popup lives only while it is the active window: losing activation closes it.
    BOOL OnNcActivate(BOOL active) override;
    BOOL OnWindowPosChanged(WINDOWPOS* pos) override;

    const wchar_t* GetClassNameW() const override { return L"MPopupWnd"; }

    void SetParent(MObject* parent) { m_parent = parent; }
    // The parent's OnMessage(0, code, wParam, lParam); 0 without a parent.
    BOOL SendMessageToParent(UINT code, WPARAM wParam, LPARAM lParam);

protected:
    MObject* m_parent;
    BOOL m_inPosChanged;
};

}  // namespace QxUI
