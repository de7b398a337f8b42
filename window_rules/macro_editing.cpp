/*
 * Implements the step editor's rules. Presses are found by pairing each key or button's downs with
 * the up that closes them, deletions widen to whole presses, and moves are rejected when they
 * change any key's down/up sequence. MacroStepEditor holds the steps, an inclusive selection, a
 * bounded undo stack of full snapshots, and recordAt_, the index where the next recorded steps go.
 * Every edit that changes steps calls Remember first, so Undo restores the state from before it;
 * Undo and Load both reset recordAt_ to the end.
 */
#include "window_rules/macro_editing.h"

#include <algorithm>
#include <map>
#include <utility>

#include "window_rules/macro_recording.h"

namespace qx {
namespace {

bool IsDown(int type) { return type == kMacroStepKeyDown || type == kMacroStepMouseDown; }
bool IsUp(int type) { return type == kMacroStepKeyUp || type == kMacroStepMouseUp; }
bool IsMouse(int type) { return type == kMacroStepMouseDown || type == kMacroStepMouseUp; }

// Keys and mouse buttons have separate code spaces: key 1 is not the left button.
using PressKey = std::pair<bool, int>;
// Pairing the mouse flag with the code keeps a key and a mouse button that share a value apart as
// map keys.
PressKey KeyOf(const MacroRecordRow& step) { return {IsMouse(step.type), step.value}; }

// The press each key or mouse step belongs to, numbered from 0; -1 for delays and other steps.
std::vector<int> PressOf(const std::vector<MacroRecordRow>& steps) {
    // Example: down A, down A, delay, up A, up A gives 0, 0, -1, 0, 1. The repeated down joins the
    // open press, and the second up, with A no longer down, opens press 1 on its own.
    std::vector<int> press(steps.size(), -1);
    std::map<PressKey, int> open;   // the press of each key still down
    int next = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int type = steps[i].type;
        if (!IsDown(type) && !IsUp(type)) continue;
        const PressKey key = KeyOf(steps[i]);
        auto it = open.find(key);
        if (it == open.end()) it = open.emplace(key, next++).first;   // also an up without a down
        press[i] = it->second;
        if (IsUp(type)) open.erase(it);
    }
    return press;
}

// Returns empty when the range starts past the end, which includes any range on an empty list;
// otherwise last is pulled into first..count-1, so 2..9 on 5 steps becomes 2..4.
StepRange Clamped(StepRange range, int count) {
    if (range.Empty() || range.first >= count) return {};
    range.first = std::max(range.first, 0);
    range.last = std::clamp(range.last, range.first, count - 1);
    return range;
}

}  // namespace

std::vector<bool> StepsDeletedWith(const std::vector<MacroRecordRow>& steps, StepRange range) {
    std::vector<bool> gone(steps.size(), false);
    range = Clamped(range, static_cast<int>(steps.size()));
    if (range.Empty()) return gone;
    const std::vector<int> press = PressOf(steps);
    // Indexed by press number, and press numbers never reach the step count, so steps.size()
    // entries are enough.
    std::vector<bool> pressGone(steps.size(), false);
    for (int i = range.first; i <= range.last; ++i) {
        gone[i] = true;
        if (press[i] >= 0) pressGone[press[i]] = true;
    }
    // Second pass: a press touched anywhere in the range removes all of its steps, including steps
    // outside the range on either side.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (press[i] >= 0 && pressGone[press[i]]) gone[i] = true;
    return gone;
}

bool SamePressOrder(const std::vector<MacroRecordRow>& before, const std::vector<MacroRecordRow>& after) {
    // Collects each key's sequence of down/up types, ignoring delays and positions; two lists
    // compare equal when every key has the same sequence.
    auto order = [](const std::vector<MacroRecordRow>& steps) {
        std::map<PressKey, std::vector<int>> types;
        for (const MacroRecordRow& s : steps)
            if (IsDown(s.type) || IsUp(s.type)) types[KeyOf(s)].push_back(s.type);
        return types;
    };
    return order(before) == order(after);
}

int DelayFromText(const std::wstring& text) {
    if (text.empty()) return -1;
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        // Clamping at each digit keeps value from overflowing on long input: 99999 becomes 31000
        // at the fifth digit and stays there.
        value = std::min<long long>(value * 10 + (c - L'0'), kMaxRecordedDelayMs);
    }
    return static_cast<int>(value);
}

void MacroStepEditor::Load(std::vector<MacroRecordRow> steps) {
    steps_ = std::move(steps);
    selection_ = {};
    undo_.clear();
    // With no recording begun, recorded steps go at the end.
    recordAt_ = steps_.size();
}

void MacroStepEditor::Select(int anchor, int current) {
    if (anchor < 0 || current < 0) {
        selection_ = {};
        return;
    }
    // Example: Select(7, 3) on 5 steps gives 3..4.
    selection_ = Clamped({std::min(anchor, current), std::max(anchor, current)}, static_cast<int>(steps_.size()));
}

void MacroStepEditor::Remember() {
    undo_.push_back({steps_, selection_});
    // Drops the oldest snapshot, so at most kUndoDepth edits can be undone.
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
}

bool MacroStepEditor::DeleteSelection() {
    if (selection_.Empty()) return false;
    // Computed before Remember, so the snapshot and the flags both describe the unchanged steps.
    const std::vector<bool> gone = StepsDeletedWith(steps_, selection_);
    Remember();
    std::vector<MacroRecordRow> kept;
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(steps_[i]));
    steps_ = std::move(kept);
    selection_ = {};
    return true;
}

DelayEdit MacroStepEditor::SetDelay(int index, const std::wstring& text) {
    if (index < 0 || index >= static_cast<int>(steps_.size()) || steps_[index].type != kMacroStepDelay)
        return DelayEdit::Refused;
    const int ms = DelayFromText(text);
    if (ms < 0) return DelayEdit::Refused;
    // An equal value records no undo step.
    if (ms == steps_[index].value) return DelayEdit::Unchanged;
    Remember();
    MacroRecordRow& step = steps_[index];
    // Only value and desc are replaced; the step's other fields stay as stored.
    const MacroRecordRow delay = DelayStep(ms);
    step.value = delay.value;
    step.desc = delay.desc;
    return DelayEdit::Changed;
}

bool MacroStepEditor::InsertDelay() {
    Remember();
    // Example: with selection 2..4 the delay goes in at index 5, which then becomes the one-step
    // selection; without a selection the delay goes last.
    const std::size_t at = selection_.Empty() ? steps_.size() : static_cast<std::size_t>(selection_.last) + 1;
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), DelayStep(kInsertedDelayMs));
    selection_ = {static_cast<int>(at), static_cast<int>(at)};
    return true;
}

bool MacroStepEditor::MoveSelection(int direction) {
    if (selection_.Empty() || direction == 0) return false;
    const int step = direction < 0 ? -1 : 1;
    const int count = static_cast<int>(steps_.size());
    // A move up needs a step before the block, and a move down needs one after it.
    if (selection_.first + step < 0 || selection_.last + step >= count) return false;
    // The step the block passes goes to the block's other side.
    std::vector<MacroRecordRow> moved = steps_;
    const auto first = moved.begin() + selection_.first;
    const auto end = moved.begin() + selection_.last + 1;
    // Moving up rotates the step just above the block to just below it; moving down rotates the
    // step just below to just above.
    if (step < 0)
        std::rotate(first - 1, first, end);
    else
        std::rotate(first, end, end + 1);
    // The rotation is tried on a copy, so a refused move leaves steps_ and the undo stack
    // untouched.
    if (!SamePressOrder(steps_, moved)) return false;
    Remember();
    steps_ = std::move(moved);
    selection_ = {selection_.first + step, selection_.last + step};
    return true;
}

void MacroStepEditor::BeginRecording() {
    Remember();
    // Without a selection the old steps are cleared here, after the snapshot, so one Undo brings
    // them back.
    if (selection_.Empty()) {
        steps_.clear();
        recordAt_ = 0;
    } else {
        recordAt_ = static_cast<std::size_t>(selection_.last) + 1;
    }
}

void MacroStepEditor::AddRecorded(const std::vector<MacroRecordRow>& recorded) {
    // Clamped because steps_ may have shrunk since recordAt_ was set.
    recordAt_ = std::min(recordAt_, steps_.size());
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(recordAt_), recorded.begin(), recorded.end());
    // Advancing recordAt_ keeps successive batches in recording order.
    recordAt_ += recorded.size();
    // The selection stays on the steps it was on, which lie before the recorded ones.
}

bool MacroStepEditor::Undo() {
    if (undo_.empty()) return false;
    steps_ = std::move(undo_.back().steps);
    selection_ = undo_.back().selection;
    undo_.pop_back();
    // Snapshots do not hold recordAt_, so after an undo any further recording goes at the end.
    recordAt_ = steps_.size();
    return true;
}

}  // namespace qx
