// A macro the keyboard cannot hold is refused before it is stored: the limits of each model's
// upload as a table of libraries, the library a save would make, and the refusal's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/macro_capacity.h"
#include "window_rules/macro_capacity_check.h"
#include "window_rules/macro_recording.h"

namespace qx {
namespace {

std::vector<MacroRecordRow> Delays(int count) { return std::vector<MacroRecordRow>(count, DelayStep(10)); }

// count key steps A down, A up, A down ...: each after the first gets an inserted pause on the
// feature and type-2 wires.
std::vector<MacroRecordRow> Keys(int count) {
    std::vector<MacroRecordRow> steps;
    for (int i = 0; i < count; ++i) {
        MacroRecordRow s;
        s.type = i % 2 == 0 ? kMacroStepKeyDown : kMacroStepKeyUp;
        s.value = 'A';
        s.desc = L"A";
        steps.push_back(s);
    }
    return steps;
}

std::vector<MacroSteps> Library(std::vector<std::vector<MacroRecordRow>> macros) {
    std::vector<MacroSteps> library;
    int id = 1;
    for (auto& steps : macros) {
        MacroSteps m;
        m.macro.macroId = id++;
        m.steps = std::move(steps);
        library.push_back(std::move(m));
    }
    return library;
}

struct Case {
    const char* what;
    std::vector<int> types;
    std::vector<MacroSteps> library;
    MacroCapacity verdict;
};

TEST(MacroCapacityOfEachModel, FollowsTheLimitsOfItsUpload) {
    const std::vector<int> feature{1, 3}, output{5, 6}, type2{2};
    const std::vector<int> all{1, 2, 3, 5, 6};
    const Case cases[] = {
        {"no macros", all, {}, MacroCapacity::Fits},
        {"a short macro", all, Library({Keys(4)}), MacroCapacity::Fits},
        // 4 x (steps + 2 x macros) at most 2500
        {"budget reached", {1, 3, 5, 6}, Library({Delays(623)}), MacroCapacity::Fits},
        {"budget passed", {1, 3, 5, 6}, Library({Delays(624)}), MacroCapacity::TooManySteps},
        {"budget passed by two macros", {1, 3, 5, 6}, Library({Delays(300), Delays(322)}), MacroCapacity::TooManySteps},
        {"two macros within it", {1, 3, 5, 6}, Library({Delays(300), Delays(321)}), MacroCapacity::Fits},
        // Feature frame: 341 key steps are 681 events with their pauses; 342 are 683, past 3200 bytes.
        {"feature frame full", feature, Library({Keys(341)}), MacroCapacity::Fits},
        {"feature frame passed", feature, Library({Keys(342)}), MacroCapacity::TooManySteps},
        {"output frame has room", output, Library({Keys(342)}), MacroCapacity::Fits},
        // Feature directory: 100 macros.
        {"a hundred macros", feature, Library(std::vector<std::vector<MacroRecordRow>>(100)), MacroCapacity::Fits},
        {"a hundred and one", feature, Library(std::vector<std::vector<MacroRecordRow>>(101)), MacroCapacity::TooManyMacros},
        {"output has no directory limit", output, Library(std::vector<std::vector<MacroRecordRow>>(101)),
         MacroCapacity::Fits},
        // Type 2: one macro per slot, its events after the binding report's 23-byte header.
        {"type-2 report full", type2, Library({Keys(338)}), MacroCapacity::Fits},
        {"type-2 report passed", type2, Library({Keys(339)}), MacroCapacity::TooManySteps},
        {"type 2 has no library budget", type2, Library({Delays(675), Delays(675)}), MacroCapacity::Fits},
        {"type-2 delays past the report", type2, Library({Delays(676)}), MacroCapacity::TooManySteps},
        {"no keyboard", {0, 4, 7}, Library({Delays(5000)}), MacroCapacity::Fits},
    };
    for (const Case& c : cases)
        for (int type : c.types) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
            EXPECT_EQ(CheckMacroLibrary(type, c.library), c.verdict);
        }
}

TEST(LibraryAfterSave, ReplacesTheSavedMacrosStepsOrAddsANewMacroLast) {
    const std::vector<MacroSteps> stored = Library({Delays(600), Delays(30)});
    // Saving macro 2 with 20 steps frees 10: 4 x (620 + 4) fits; as a third macro it would not.
    const std::vector<MacroSteps> replaced = LibraryAfterSave(stored, 2, Delays(20));
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[1].steps.size(), 20u);
    EXPECT_EQ(replaced[0].steps.size(), 600u);
    EXPECT_EQ(CheckMacroLibrary(3, replaced), MacroCapacity::Fits);

    const std::vector<MacroSteps> added = LibraryAfterSave(stored, 0, Delays(20));
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[2].steps.size(), 20u);
    EXPECT_EQ(CheckMacroLibrary(3, added), MacroCapacity::TooManySteps);

    // A macro id no longer stored is saved as a new row, so it counts as one more macro.
    EXPECT_EQ(LibraryAfterSave(stored, 9, Delays(1)).size(), 3u);
}

TEST(MacroCapacityMessage, SaysWhyInBothLanguages) {
    for (int language : {1033, 2052}) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(MacroCapacityMessage(MacroCapacity::Fits, 3, language).empty());
        const std::wstring steps = MacroCapacityMessage(MacroCapacity::TooManySteps, 3, language);
        const std::wstring macros = MacroCapacityMessage(MacroCapacity::TooManyMacros, 3, language);
        EXPECT_FALSE(steps.empty());
        EXPECT_NE(steps, macros);
        EXPECT_NE(macros.find(L"100"), std::wstring::npos) << "the directory's size is named";
        EXPECT_EQ(macros.find(L"%1"), std::wstring::npos);
    }
    EXPECT_NE(MacroCapacityMessage(MacroCapacity::TooManySteps, 3, 1033),
              MacroCapacityMessage(MacroCapacity::TooManySteps, 3, 2052));
}

}  // namespace
}  // namespace qx
