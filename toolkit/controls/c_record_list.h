#pragma once
#include "toolkit/controls/m_row_list.h"

namespace QxUI {

// The macro editor's list of recorded steps: one text row per step with a kind (0 down, 1 up,
// 2 delay) and a data value. The selected and the hovered row are filled; a press, a double
// click and a right release on a row are reported to the owner. With editing on, a double click
// on a delay row opens a small digits-only editor over the row's right end; when it closes with
// a number other than the row's data, the row shows that number and NOTIFY_EDIT_CLOSED goes out.
// A row given an edit text (SetItemEditText) opens the editor with that number instead, and
// reports a close with another number; an emptied editor then leaves it as it was.
//
// A press with Shift held extends the selection from the row pressed before (the anchor) to
// the row pressed; every row of that range is filled like the selected row.
class QXUI_API CRecordList : public MRowList {
public:
    CRecordList(MObject* parent, UINT id, CRect rect, BOOL visible);

    void ShowEdit() override;
    // Opens the in-place editor on delay row `index` from the keyboard: the row becomes the
    // selection and is scrolled into sight first. FALSE when editing is off, the row is no
    // delay row or no editor could be shown.
    BOOL EditItem(int index);

    // Selects the rows between anchor and current (either order); -1 for either clears it.
    // Repaints. 0 for an index outside the list.
    int SetSelRange(int anchor, int current);
    // The selected range, first <= last; FALSE (and -1, -1) without a selection.
    BOOL GetSelRange(int& first, int& last) const;
    // Scrolls the least that shows row `index` whole.
    void EnsureVisible(int index);

    HBITMAP GetControlDropBitmap() override;
    BOOL OnControlLButtonDown(UINT flags, CPoint point) override;
    BOOL OnControlLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnControlRButtonUp(UINT flags, CPoint point) override;

protected:
    int DrawWidth() const override;
    void DrawRow(Gdiplus::Graphics& g, int index, const ListRow& row, const CRect& box, int width) override;
    BOOL TakeEditText(ListRow& row, const CString& text) override;

private:
    BOOL InSelection(int index) const;
    // Opens the editor over `row`, the row's place in window coordinates.
    BOOL OpenRowEditor(int index, const CRect& row);
};

}  // namespace QxUI
