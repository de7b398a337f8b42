// Correcting a recorded macro: which steps a delete takes along, delay edits, inserted delays,
// moves that must keep each down before its up, recording after a selection, and undo. Steps are
// written as tokens: "A+" key A down, "A-" key A up, "M1+" / "M1-" mouse button 1, "250" a delay.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "window_rules/macro_editing.h"
#include "window_rules/macro_recording.h"

namespace qx {
namespace {

// Parses the test notation into steps: a token ending in '+' or '-' is a down or an up, and any
// other token goes to DelayStep through std::stoi. Because operator>> splits on whitespace, an
// empty or blank text gives no steps.
std::vector<MacroRecordRow> Steps(const std::string& text) {
    std::vector<MacroRecordRow> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // operator>> never yields an empty token, so back() always has a character to read.
        const char last = token.back();
        if (last != '+' && last != '-') {
            steps.push_back(DelayStep(std::stoi(token)));
            continue;
        }
        MacroRecordRow step;
        const bool down = last == '+';
        if (token[0] == 'M') {
            step.type = down ? kMacroStepMouseDown : kMacroStepMouseUp;
            // Only the single character after 'M' is read, so "M1+" gives button 1 and a second
            // digit would be ignored.
            step.value = token[1] - '0';
        } else if (token[0] == 'K') {   // a key by its code
            step.type = down ? kMacroStepKeyDown : kMacroStepKeyUp;
            // "K" tokens carry a decimal key code, so "K1+" stores value 1, which Text prints back
            // as "K1".
            step.value = std::stoi(token.substr(1));
        } else {
            step.type = down ? kMacroStepKeyDown : kMacroStepKeyUp;
            // The letter's own character code is the value, so "A+" stores 65 and Text prints it
            // back as "A".
            step.value = token[0];
        }
        // Every key and mouse step gets its first character as desc, so "K1+" gets L"K" and "M1+"
        // gets L"M"; delays keep the desc that DelayStep gives them.
        step.desc = std::wstring(1, static_cast<wchar_t>(token[0]));
        steps.push_back(step);
    }
    return steps;
}

// Codes 65 to 90 print as their letter and every other code as "K" plus its decimal value, so the
// output reads back through Steps unchanged: 65 gives "A" and 1 gives "K1".
std::string KeyName(int code) {
    return code >= 'A' && code <= 'Z' ? std::string(1, static_cast<char>(code)) : "K" + std::to_string(code);
}

// Text is the reverse of Steps, with the steps joined by single spaces. A step of an unknown type
// prints as "?", so a stray type shows up in the compared string.
std::string Text(const std::vector<MacroRecordRow>& steps) {
    std::string out;
    for (const MacroRecordRow& s : steps) {
        if (!out.empty()) out += ' ';
        switch (s.type) {
        case kMacroStepDelay: out += std::to_string(s.value); break;
        case kMacroStepKeyDown: out += KeyName(s.value) + "+"; break;
        case kMacroStepKeyUp: out += KeyName(s.value) + "-"; break;
        case kMacroStepMouseDown: out += "M" + std::to_string(s.value) + "+"; break;
        case kMacroStepMouseUp: out += "M" + std::to_string(s.value) + "-"; break;
        default: out += "?"; break;
        }
    }
    return out;
}

// The tests depend on a freshly loaded editor having no selection and nothing to undo, as
// NothingSelectedDeletesNothing checks.
MacroStepEditor Editor(const std::string& steps) {
    MacroStepEditor editor;
    editor.Load(Steps(steps));
    return editor;
}

// first and last are the inclusive step indexes handed to Select, and left is the Text expected
// after the delete.
struct DeleteCase {
    const char* steps;
    int first, last;
    const char* left;
};

TEST(StepDelete, ARemovedDownTakesItsUpAndTheReverse) {
    // Indexes of the first macro: 0 A+, 1 10, 2 A-, 3 20, 4 B+, 5 30, 6 B-. Deleting 4 also takes
    // B- at 6 and keeps the delay 30. The range 2..4 holds A- and B+, so A+ and B- go with them
    // and "10 30" is left. Repeated downs before one up form a single press. With two presses in a
    // row, each up pairs with the nearest earlier down. Steps with no partner go alone, and a
    // mouse button never pairs with a key of the same number.
    const DeleteCase cases[] = {
        {"A+ 10 A- 20 B+ 30 B-", 4, 4, "A+ 10 A- 20 30"},            // a down takes its up
        {"A+ 10 A- 20 B+ 30 B-", 6, 6, "A+ 10 A- 20 30"},            // an up takes its down
        {"A+ 10 A- 20 B+ 30 B-", 1, 1, "A+ A- 20 B+ 30 B-"},         // a delay goes alone
        {"A+ 10 A- 20 B+ 30 B-", 3, 6, "A+ 10 A-"},                  // a range
        {"A+ 10 A- 20 B+ 30 B-", 2, 4, "10 30"},                     // a range cutting two presses
        {"A+ B+ A- B-", 0, 0, "B+ B-"},                              // overlapping presses
        {"A+ A+ A+ A-", 1, 1, ""},                                   // auto-repeat: the whole press
        {"A+ A- A+ A-", 2, 2, "A+ A-"},                              // the second press only
        {"A+ A- A+ A-", 1, 1, "A+ A-"},                              // the first press only
        {"M1+ 5 M1- K1+ K1-", 0, 0, "5 K1+ K1-"},                    // button 1 is not key code 1
        {"M1+ 5 M1- M2+ M2-", 4, 4, "M1+ 5 M1-"},                    // mouse buttons pair by button
        {"A- B+ B-", 0, 0, "B+ B-"},                                 // an up without a down
        {"A+ 10", 0, 0, "10"},                                       // a down without an up
    };
    // Each case starts from its own editor, and the trace names its steps in any failure.
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.steps);
        MacroStepEditor editor = Editor(c.steps);
        editor.Select(c.first, c.last);
        EXPECT_TRUE(editor.DeleteSelection());
        EXPECT_EQ(Text(editor.Steps()), c.left);
        // A successful delete always leaves the selection empty.
        EXPECT_TRUE(editor.Selection().Empty());
    }
}

// With nothing selected, the delete reports false and records no undo entry.
TEST(StepDelete, NothingSelectedDeletesNothing) {
    MacroStepEditor editor = Editor("A+ A-");
    EXPECT_FALSE(editor.DeleteSelection());
    EXPECT_EQ(Text(editor.Steps()), "A+ A-");
    EXPECT_FALSE(editor.CanUndo());
}

// Every one of the 13 steps is deleted in turn. The macro holds overlapping presses, a key repeat,
// a mouse press and a "C-" that has no down.
TEST(StepDelete, NoDeleteLeavesAKeyHeld) {
    // Every single-step delete of a busy macro leaves as many ups as downs for every key.
    const std::string steps = "A+ 5 B+ A+ 5 A- M1+ B- 5 M1- C- A+ A-";
    for (int i = 0; i < static_cast<int>(Steps(steps).size()); ++i) {
        SCOPED_TRACE(i);
        MacroStepEditor editor = Editor(steps);
        editor.Select(i, i);
        editor.DeleteSelection();
        std::vector<MacroRecordRow> left = editor.Steps();
        // Pressing again after every up must end with nothing held.
        std::vector<int> held(256, 0);
        for (const MacroRecordRow& s : left) {
            // This relies on the two mouse types having the highest type numbers. Delays fall into
            // key slots, but they never set or clear one.
            const int slot = (s.type >= kMacroStepMouseDown ? 128 : 0) + (s.value & 127);
            if (s.type == kMacroStepKeyDown || s.type == kMacroStepMouseDown) held[slot] = 1;
            if (s.type == kMacroStepKeyUp || s.type == kMacroStepMouseUp) held[slot] = 0;
        }
        // The failure message shows the steps that are left, so you can see which key stayed down.
        for (int h : held) EXPECT_EQ(h, 0) << Text(left);
    }
}

// The delay at index 1 starts at 250. Values above 31000 are stored as 31000 and still count as
// Changed. "00250" parses to the same 250, so it is Unchanged. Empty text, a sign, a letter or a
// leading space is Refused and leaves 250 in place.
TEST(DelayEdit, DigitsWithinTheCapAreTakenOthersRefusedOrClamped) {
    struct Case {
        const wchar_t* typed;
        DelayEdit result;
        int stored;
    };
    const Case cases[] = {
        {L"500", DelayEdit::Changed, 500},    {L"0", DelayEdit::Changed, 0},
        {L"31000", DelayEdit::Changed, 31000}, {L"31001", DelayEdit::Changed, 31000},
        {L"99999999999", DelayEdit::Changed, 31000},
        {L"250", DelayEdit::Unchanged, 250},  {L"00250", DelayEdit::Unchanged, 250},
        {L"", DelayEdit::Refused, 250},       {L"-5", DelayEdit::Refused, 250},
        {L"5a", DelayEdit::Refused, 250},     {L" 5", DelayEdit::Refused, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        MacroStepEditor editor = Editor("A+ 250 A-");
        EXPECT_EQ(editor.SetDelay(1, c.typed), c.result);
        EXPECT_EQ(editor.Steps()[1].value, c.stored);
        // desc must follow the stored value, so a clamped entry reads "31000" and not what was
        // typed.
        EXPECT_EQ(editor.Steps()[1].desc, std::to_wstring(c.stored));
        // Only a Changed edit leaves something to undo.
        EXPECT_EQ(editor.CanUndo(), c.result == DelayEdit::Changed);
    }
}

TEST(DelayEdit, OnlyDelayStepsAreEdited) {
    MacroStepEditor editor = Editor("A+ 250 A-");
    // Key steps at 0 and 2, and indexes before or past the ends, are all refused, and the text
    // stays as it was.
    for (int index : {-1, 0, 2, 3}) EXPECT_EQ(editor.SetDelay(index, L"5"), DelayEdit::Refused) << index;
    EXPECT_EQ(Text(editor.Steps()), "A+ 250 A-");
}

// InsertDelay puts a 100 delay right after the last selected step, or at the end when nothing is
// selected. The new step then becomes the only selection: the range 1..2 inserts at 3 and selects
// {3, 3}.
TEST(InsertDelay, GoesAfterTheSelectionOrAtTheEndAndIsSelected) {
    struct Case {
        const char* steps;
        int first, last;
        const char* after;
        int selected;
    };
    const Case cases[] = {
        {"A+ A- B+ B-", 0, 0, "A+ 100 A- B+ B-", 1},
        {"A+ A- B+ B-", 1, 2, "A+ A- B+ 100 B-", 3},
        {"A+ A- B+ B-", 3, 3, "A+ A- B+ B- 100", 4},
        {"A+ A- B+ B-", -1, -1, "A+ A- B+ B- 100", 4},
        {"", -1, -1, "100", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        MacroStepEditor editor = Editor(c.steps);
        editor.Select(c.first, c.last);
        EXPECT_TRUE(editor.InsertDelay());
        EXPECT_EQ(Text(editor.Steps()), c.after);
        EXPECT_EQ(editor.Selection(), (StepRange{c.selected, c.selected}));
    }
}

// The selected block trades places with its one neighbour, above for -1 and below for +1. The move
// is refused at either end, or when the result would put any down after its own up. In "A+ A- A+
// A-", moving 1..2 down gives "A+ A- A- A+", so it is refused. In "A+ A+ A-", two identical downs
// trade places: the text does not change, yet the move counts.
TEST(MoveSteps, KeepEachDownBeforeItsUp) {
    struct Case {
        const char* steps;
        int first, last, direction;
        const char* after;   // nullptr: refused, nothing changes
    };
    const Case cases[] = {
        {"A+ A- 10 B+ B-", 2, 2, -1, "A+ 10 A- B+ B-"},
        {"A+ A- 10 B+ B-", 2, 2, 1, "A+ A- B+ 10 B-"},
        {"A+ A- 10 B+ B-", 3, 4, -1, "A+ A- B+ B- 10"},       // a whole press moves
        {"A+ A- B+ B-", 2, 3, -1, "A+ B+ B- A-"},             // past an up of another key
        {"A+ A- B+ B-", 1, 1, -1, nullptr},                   // an up before its down
        {"A+ A- B+ B-", 0, 0, 1, nullptr},                    // a down after its up
        {"A+ A- B+ B-", 0, 1, -1, nullptr},                   // the top
        {"A+ A- B+ B-", 2, 3, 1, nullptr},                    // the bottom
        {"A+ A+ A-", 0, 0, 1, "A+ A+ A-"},                    // two repeats trade places
        {"A+ A- A+ A-", 1, 2, 1, nullptr},                    // would join two presses wrongly
        {"M1+ M1- K1+", 2, 2, -1, "M1+ K1+ M1-"},             // key code 1 passes button 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + " " + std::to_string(c.first) + ".." + std::to_string(c.last));
        MacroStepEditor editor = Editor(c.steps);
        editor.Select(c.first, c.last);
        const bool moved = editor.MoveSelection(c.direction);
        EXPECT_EQ(moved, c.after != nullptr);
        EXPECT_EQ(Text(editor.Steps()), c.after ? c.after : c.steps);
        // On success the selection moves with the block. On refusal it stays where it was.
        const int shift = moved ? c.direction : 0;
        EXPECT_EQ(editor.Selection(), (StepRange{c.first + shift, c.last + shift}));
    }
}

// With step 1 selected, every AddRecorded piece goes in, in order, after A-, and a single Undo
// takes the whole recording back.
TEST(Recording, AppendsAfterTheSelectionOrReplacesEverything) {
    MacroStepEditor selected = Editor("A+ A- C+ C-");
    selected.Select(1, 1);
    selected.BeginRecording();
    selected.AddRecorded(Steps("B+"));
    selected.AddRecorded(Steps("20 B-"));
    EXPECT_EQ(Text(selected.Steps()), "A+ A- B+ 20 B- C+ C-");
    EXPECT_TRUE(selected.Undo()) << "a recording is one edit";
    EXPECT_EQ(Text(selected.Steps()), "A+ A- C+ C-");

    // With no selection, the recording replaces all the loaded steps.
    MacroStepEditor none = Editor("A+ A- C+ C-");
    none.BeginRecording();
    none.AddRecorded(Steps("B+ B-"));
    EXPECT_EQ(Text(none.Steps()), "B+ B-");
}

// Each undo restores the steps and the selection from before that edit. The delete at 3 takes B+
// and B- together and clears the selection, so SetDelay runs with nothing selected and its undo
// gives back {-1, -1}. The insert after index 0 selects 1, which is why undoing the move restores
// {1, 1}.
TEST(Undo, TakesBackEditsInReverseOrderWithTheirSelection) {
    MacroStepEditor editor = Editor("A+ 10 A- B+ 20 B-");
    editor.Select(3, 3);
    ASSERT_TRUE(editor.DeleteSelection());                          // "A+ 10 A- 20"
    ASSERT_EQ(editor.SetDelay(1, L"500"), DelayEdit::Changed);      // "A+ 500 A- 20"
    editor.Select(0, 0);
    ASSERT_TRUE(editor.InsertDelay());                              // "A+ 100 500 A- 20"
    ASSERT_TRUE(editor.MoveSelection(1));                           // "A+ 500 100 A- 20"
    EXPECT_EQ(Text(editor.Steps()), "A+ 500 100 A- 20");
    const char* back[] = {"A+ 100 500 A- 20", "A+ 500 A- 20", "A+ 10 A- 20", "A+ 10 A- B+ 20 B-"};
    const StepRange selections[] = {{1, 1}, {0, 0}, {-1, -1}, {3, 3}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(editor.Undo()) << i;
        EXPECT_EQ(Text(editor.Steps()), back[i]);
        EXPECT_EQ(editor.Selection(), selections[i]) << i;
    }
    EXPECT_FALSE(editor.Undo());
    EXPECT_FALSE(editor.CanUndo());
}

TEST(Undo, KeepsALimitedNumberOfEdits) {
    MacroStepEditor editor = Editor("");
    // The editor starts empty, and each InsertDelay adds one 100 delay.
    for (std::size_t i = 0; i < kUndoDepth + 5; ++i) editor.InsertDelay();
    std::size_t undone = 0;
    while (editor.Undo()) ++undone;
    // Only the newest kUndoDepth edits can be undone, so the five oldest inserts stay.
    EXPECT_EQ(undone, kUndoDepth);
    EXPECT_EQ(editor.Steps().size(), 5u);
}

// Select puts reversed bounds in order and cuts the last index down to the final step. A start
// past the end, or a negative start, gives an empty selection, and so does any selection of an
// empty macro.
TEST(Selection, IsOrderedAndKeptInsideTheSteps) {
    MacroStepEditor editor = Editor("A+ 10 A-");
    editor.Select(2, 0);
    EXPECT_EQ(editor.Selection(), (StepRange{0, 2}));
    editor.Select(1, 7);
    EXPECT_EQ(editor.Selection(), (StepRange{1, 2}));
    editor.Select(5, 9);
    EXPECT_TRUE(editor.Selection().Empty());
    editor.Select(-1, 1);
    EXPECT_TRUE(editor.Selection().Empty());
    MacroStepEditor empty = Editor("");
    empty.Select(0, 0);
    EXPECT_TRUE(empty.Selection().Empty());
}

}  // namespace
}  // namespace qx
