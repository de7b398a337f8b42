// Storing a macro from the editor: the macro row, its steps in order, and a second save that
// replaces the steps of the same macro.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/storage/storage_test_support.h"
#include "window_rules/macro_capacity_check.h"
#include "window_rules/macro_recording.h"
#include "window_rules/macro_saving.h"

namespace qx {
namespace {

// macroId and recordIndex are left unset here; the rows read back from the database carry them.
MacroRecordRow Step(int type, int value, const wchar_t* desc) {
    MacroRecordRow step;
    step.type = type;
    step.value = value;
    step.desc = desc;
    return step;
}

class MacroSaving : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "db");  // made by the program at start-up
        ASSERT_TRUE(database.OpenForModel(dir.DataDir(), L"QxKB52"));
    }
    // This reads the stored step rows of one macro.
    std::vector<MacroRecordRow> Steps(int macroId) {
        std::vector<MacroRecordRow> rows;
        database.GetMacroRecords(macroId, rows);
        return rows;
    }
    test::ScratchDir dir;
    ConfigDatabase database;
};

TEST_F(MacroSaving, ANewMacroGetsItsRowAndOneStepRowPerStepInOrder) {
    // The fields are name, play times, delay time and steps.
    MacroToSave macro{L"Combo", 255, 40,
                      {Step(kMacroStepKeyDown, 0x41, L"A"), DelayStep(31000), Step(kMacroStepKeyUp, 0x41, L"A")}};
    int macroId = 0;
    // A macroId of 0 makes a new macro, and SaveMacro writes the new id back through the
    // reference.
    SaveMacro(database, macroId, macro);
    ASSERT_GT(macroId, 0);
    MacroRow row;
    ASSERT_TRUE(database.GetMacro(macroId, row));
    EXPECT_EQ(row.name, L"Combo");
    EXPECT_EQ(row.playTimes, 255);
    // delayType is not given in MacroToSave, yet it is stored as 1.
    EXPECT_EQ(row.delayType, 1);
    EXPECT_EQ(row.delayTime, 40);
    const std::vector<MacroRecordRow> steps = Steps(macroId);
    ASSERT_EQ(steps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].macroId, macroId);
        // recordIndex is the step's position in the list, which keeps the steps in their saved
        // order.
        EXPECT_EQ(steps[i].recordIndex, i);
        EXPECT_EQ(steps[i].type, macro.steps[i].type);
        EXPECT_EQ(steps[i].value, macro.steps[i].value);
        EXPECT_EQ(steps[i].desc, macro.steps[i].desc);
    }
}

TEST_F(MacroSaving, SavingAgainUpdatesTheSameMacroAndReplacesItsSteps) {
    int macroId = 0;
    SaveMacro(database, macroId, {L"First", 1, 1, {Step(kMacroStepKeyDown, 0x41, L"A"), Step(kMacroStepKeyUp, 0x41, L"A")}});
    const int firstId = macroId;
    // A nonzero id updates that macro's row instead of adding one.
    SaveMacro(database, macroId, {L"Second", 3, 9, {Step(kMacroStepMouseDown, 1, L"Left")}});
    EXPECT_EQ(macroId, firstId);
    std::vector<MacroRow> macros;
    ASSERT_EQ(database.GetMacros(macros), 1);
    EXPECT_EQ(macros[0].name, L"Second");
    EXPECT_EQ(macros[0].playTimes, 3);
    EXPECT_EQ(macros[0].delayTime, 9);
    const std::vector<MacroRecordRow> steps = Steps(macroId);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].type, kMacroStepMouseDown);
    // Only one step row is left in the whole database, so the first save's two steps were removed
    // and not kept beside the new one.
    EXPECT_EQ(database.CountMacroRecords(), 1);
}

TEST(MacroSavingWithoutDatabase, NothingIsStoredAndTheMacroStaysNew) {
    // This database was never opened.
    ConfigDatabase closed;
    int macroId = 0;
    SaveMacro(closed, macroId, {L"Lost", 1, 1, {DelayStep(5)}});
    // A save that stores nothing leaves the id at 0, so the macro still counts as new.
    EXPECT_EQ(macroId, 0);
}

TEST_F(MacroSaving, TheStoredLibraryIsReadInListOrderWithEachMacrosSteps) {
    int first = 0, second = 0;
    SaveMacro(database, first, MacroToSave{L"One", 1, 1, {DelayStep(5), DelayStep(6)}});
    SaveMacro(database, second, MacroToSave{L"Two", 1, 1, {Step(kMacroStepKeyDown, 0x42, L"B")}});
    // The macros come back in the order they were saved, each with its own steps in order.
    const std::vector<MacroSteps> library = ReadStoredLibrary(database);
    ASSERT_EQ(library.size(), 2u);
    EXPECT_EQ(library[0].macro.macroId, first);
    EXPECT_EQ(library[0].macro.name, L"One");
    ASSERT_EQ(library[0].steps.size(), 2u);
    EXPECT_EQ(library[0].steps[1].value, 6);
    EXPECT_EQ(library[1].macro.macroId, second);
    ASSERT_EQ(library[1].steps.size(), 1u);
    EXPECT_EQ(library[1].steps[0].value, 0x42);
}

}  // namespace
}  // namespace qx
