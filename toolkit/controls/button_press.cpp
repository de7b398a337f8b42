/*
 * Shared press and hover logic for buttons, written as functions over an MControl and look state
 * that the caller owns. PushButton keeps a single look integer: moves switch between hover and
 * normal unless pressed, Press marks it pressed and sends NOTIFY_PRESS, and a release inside after
 * a press sends NOTIFY_CLICK. CheckButton keeps a ButtonCheckState, and every look it picks goes
 * through CheckedLook for the button's CheckLooks mode. A release is handled in two calls:
 * ReleaseIsClick decides, then FinishRelease applies the result. Each look change repaints through
 * UpdateControl.
 */
#include "toolkit/controls/button_press.h"

#include "toolkit/core/m_control.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

namespace {
BOOL Inside(const MControl& button, CPoint point) { return button.GetRect().PtInRect(point); }
using PushButton::ShowLook;
}  // namespace

BOOL PushButton::IsInside(const MControl& button, CPoint point) { return Inside(button, point); }

int PushButton::HoverLook(const MControl& button, CPoint point) {
    return Inside(button, point) ? LOOK_HOVER : LOOK_NORMAL;
}

// Returns FALSE without repainting when the look is unchanged, so moves inside the same hover
// state cost no redraw.
BOOL PushButton::ShowLook(MControl& button, int& look, int next) {
    if (look == next) return FALSE;
    look = next;
    button.UpdateControl(FALSE);
    return TRUE;
}

// Press checks neither enablement nor position; IsPressable is the test for that.
void PushButton::Press(MControl& button, int& look) {
    look = LOOK_PRESSED;
    button.SendMessageW(NOTIFY_PRESS);
    button.UpdateControl(FALSE);
}

BOOL PushButton::IsPressable(const MControl& button, CPoint point) {
    return button.IsEnabled() && Inside(button, point);
}

// In PAINTED mode the base look is kept unchanged. In FOUR mode a disabled look stays disabled and
// a checked button shows LOOK_PRESSED. Otherwise the checked look is offset, so a checked hover
// gives LOOK_CHECKED + LOOK_HOVER.
int CheckedLook(CheckLooks looks, BOOL check, int base) {
    if (looks == CHECK_LOOKS_PAINTED) return base;
    if (looks == CHECK_LOOKS_FOUR) {
        if (base == LOOK_DISABLED) return LOOK_DISABLED;
        return check ? LOOK_PRESSED : base;
    }
    return check ? LOOK_CHECKED + base : base;
}

// While pressed the look is left alone, so dragging over and off the button keeps it pressed until
// release.
BOOL PushButton::OnMouseMove(MControl& button, int& look, CPoint point) {
    if (!button.IsEnabled() || look == LOOK_PRESSED) return FALSE;
    return ShowLook(button, look, HoverLook(button, point));
}

BOOL PushButton::OnLButtonDown(MControl& button, int& look, CPoint point) {
    return OnLButtonDown(button, look, point, [] {});
}

// A press begun elsewhere and released here sets the hover look but sends no click, because the
// look was not LOOK_PRESSED.
BOOL PushButton::OnLButtonUp(MControl& button, int& look, CPoint point) {
    if (!button.IsEnabled()) return FALSE;
    if (!Inside(button, point)) {
        // Releasing outside cancels the click.
        ShowLook(button, look, LOOK_NORMAL);
        return FALSE;
    }
    BOOL wasPressed = look == LOOK_PRESSED;
    look = LOOK_HOVER;
    button.UpdateControl(FALSE);
    if (wasPressed) button.SendMessageW(NOTIFY_CLICK);
    return wasPressed;
}

// Compares truth values, so any nonzero BOOL counts as enabled; an unchanged state returns early
// and keeps the current look.
void PushButton::SetEnabled(MControl& button, int& look, BOOL enabled) {
    if ((enabled != FALSE) == (button.IsEnabled() != FALSE)) return;
    button.MControl::SetControlEnabled(enabled);
    look = enabled ? LOOK_NORMAL : LOOK_DISABLED;
    button.UpdateControl(FALSE);
}

BOOL CheckButton::OnMouseMove(MControl& button, ButtonCheckState& s, CheckLooks looks, CPoint point) {
    if (!button.IsEnabled() || s.pressed) return FALSE;
    return ShowLook(button, s.look, CheckedLook(looks, s.check, PushButton::HoverLook(button, point)));
}

BOOL CheckButton::OnLButtonDown(MControl& button, ButtonCheckState& s, CheckLooks looks, CPoint point) {
    if (!PushButton::IsPressable(button, point)) return FALSE;
    s.pressed = TRUE;
    if (s.check) s.focusMark = TRUE;
    s.look = CheckedLook(looks, s.check, LOOK_PRESSED);
    button.UpdateControl(FALSE);
    return TRUE;
}

BOOL CheckButton::ReleaseIsClick(MControl& button, const ButtonCheckState& s, CPoint point) {
    return button.IsEnabled() && s.pressed && Inside(button, point);
}

void CheckButton::FinishRelease(MControl& button, ButtonCheckState& s, CheckLooks looks, CPoint point,
                                BOOL clicked) {
    if (!button.IsEnabled()) return;
    s.pressed = FALSE;
    // The look is computed after the notification, from s.check as it stands then.
    if (clicked) button.SendMessageW(NOTIFY_CLICK);
    s.look = CheckedLook(looks, s.check, PushButton::HoverLook(button, point));
    button.UpdateControl(FALSE);
}

void CheckButton::SetEnabled(MControl& button, ButtonCheckState& s, CheckLooks looks, BOOL enabled) {
    if ((enabled != FALSE) == (button.IsEnabled() != FALSE)) return;
    button.MControl::SetControlEnabled(enabled);
    s.look = CheckedLook(looks, s.check, enabled ? LOOK_NORMAL : LOOK_DISABLED);
    button.UpdateControl(FALSE);
}

// A hot key always toggles; Space does so only without modifiers and while the focus mark is
// shown.
BOOL CheckButton::IsCheckKey(const ButtonCheckState& s, UINT vk, UINT modifier, BOOL hotKey) {
    return hotKey || (vk == VK_SPACE && modifier == 0 && s.focusMark);
}

// Hidden or disabled buttons keep their mark and return 0.
BOOL CheckButton::SetFocusMark(MControl& button, ButtonCheckState& s, BOOL focus) {
    if (!button.IsVisible() || !button.IsEnabled()) return 0;
    s.focusMark = focus;
    button.UpdateControl(TRUE);
    return 1;
}

}  // namespace QxUI
