#pragma once
// Corrections of a recorded macro in the editor, without a window: selecting steps, deleting them
// without leaving a key or button held, changing and inserting delays, moving steps, recording
// into the middle of a macro, and undoing. The editor window shows Steps() after every change.
#include <string>
#include <vector>

#include "storage/config_rows.h"

namespace qx {

// Steps first ... last (inclusive, first <= last); empty when first is -1.
struct StepRange {
    int first = -1;
    int last = -1;
    bool Empty() const { return first < 0; }
    bool operator==(const StepRange& o) const { return first == o.first && last == o.last; }
};

// The delay a newly inserted delay step waits, in milliseconds.
constexpr int kInsertedDelayMs = 100;
// Undo keeps this many edits; older ones are forgotten.
constexpr std::size_t kUndoDepth = 100;

// Which steps go when range is deleted: the range itself and, for every key or mouse step in it,
// the whole press it belongs to. A press is the downs of one key (auto-repeat makes several)
// and the up that ends them; so deleting a down takes its up along and the reverse, and no saved
// macro is left holding a key. Answered as one flag per step.
std::vector<bool> StepsDeletedWith(const std::vector<MacroRecordRow>& steps, StepRange range);

// True when every key and button goes down and up in the same order in both lists: a move that
// keeps this keeps each down before its up.
bool SamePressOrder(const std::vector<MacroRecordRow>& before, const std::vector<MacroRecordRow>& after);

// The milliseconds typed for a delay: decimal digits only, above the recorder's cap clamped to it;
// -1 for an empty text or anything but digits (the edit is refused).
int DelayFromText(const std::wstring& text);

enum class DelayEdit { Changed, Unchanged, Refused };

class MacroStepEditor {
public:
    // Shows steps as they are stored: no selection, nothing to undo.
    void Load(std::vector<MacroRecordRow> steps);
    const std::vector<MacroRecordRow>& Steps() const { return steps_; }

    // Selection: anchor and current step in any order; -1 for either clears it.
    void Select(int anchor, int current);
    StepRange Selection() const { return selection_; }

    // Each edit below is one undo step when it changes something; false (or Refused) when it
    // changes nothing.
    // Removes the selection with the presses it cuts into; the selection is cleared.
    bool DeleteSelection();
    // Sets delay step index to the milliseconds in text (see DelayFromText).
    DelayEdit SetDelay(int index, const std::wstring& text);
    // Inserts a kInsertedDelayMs delay after the selection (at the end without one) and selects it.
    bool InsertDelay();
    // Moves the selection one step up (direction < 0) or down; refused at the ends and where a
    // down would pass its own up or an up its down. The selection moves along.
    bool MoveSelection(int direction);

    // A recording begins: with a selection its steps go in after it, without one they replace
    // every step. The whole recording is one undo step.
    void BeginRecording();
    // Recorded steps, in order, as the recorder makes them.
    void AddRecorded(const std::vector<MacroRecordRow>& recorded);
    // Where the last recorded step went (before any: the step recording goes in after; -1 for none).
    int LastRecorded() const { return static_cast<int>(recordAt_) - 1; }

    // Brings back the steps and selection from before the last edit; false with nothing to undo.
    bool Undo();
    bool CanUndo() const { return !undo_.empty(); }

private:
    struct Snapshot {
        std::vector<MacroRecordRow> steps;
        StepRange selection;
    };
    void Remember();

    std::vector<MacroRecordRow> steps_;
    StepRange selection_;
    std::vector<Snapshot> undo_;
    std::size_t recordAt_ = 0;
};

}  // namespace qx
