/*
 * Tests ConfigDatabase against a new file made in a scratch data directory. They cover the exact
 * schema and default rows of a new file, reads and writes on each table, the rules for when rows
 * are inserted, replaced or kept, text round trips, behaviour after closing, and batched
 * transactions. Each test gets a fresh fixture, so db_ opens a new file and every AUTOINCREMENT id
 * starts at 1. Results are checked both through db_'s own getters and by querying the file by path
 * with test::QueryRows, which shows what actually reached the file. A closed or unusable database
 * answers with fixed failure values that differ per method.
 */
#include "storage/config_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "storage/profile_rule_check.h"
#include "storage/utf8_text.h"
#include "tests/storage/storage_test_support.h"

namespace qx {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ConfigDatabaseTest : public ::testing::Test {
protected:
    // Runs before each test; an ASSERT failure here stops the test before any expectation runs
    // against a database that is not open.
    void SetUp() override {
        // Start-up makes the "db" folder; the database only makes its file.
        std::filesystem::create_directory(dir_.Path() / "db");
        // Opening for a model whose file does not exist yet creates it inside the existing db
        // folder, with the full schema and the per-profile defaults.
        ASSERT_TRUE(db_.OpenForModel(dir_.DataDir(), L"QxKB52"));
    }

    // The same path db_ uses, built by the test helper from the data directory and model name, so
    // tests can open the file independently of db_.
    std::filesystem::path File() const { return test::ModelFile(dir_.DataDir(), L"QxKB52"); }
    // Reads the file by path rather than through db_. Each row comes back as strings, `columns`
    // values wide, so expected results can be written as plain literals.
    Rows Query(const char* sql, int columns) const { return test::QueryRows(File(), sql, columns); }

    // Leaves keyId and macroValue3 at their defaults; SetKeyMacro assigns the id and the reads
    // below expect macroValue3 to come back as 0.
    static KeyMacroRow KeyFunction(int profile, int keyCode, int type, int value, int value2, const std::wstring& desc) {
        KeyMacroRow row;
        row.profile = profile;
        row.keyCode = keyCode;
        row.macroType = type;
        row.macroValue = value;
        row.macroValue2 = value2;
        row.macroDesc = desc;
        return row;
    }
    static KeyRgbRow KeyColour(int profile, int light, int keyCode, int rgb) {
        KeyRgbRow row;
        row.profile = profile;
        row.light = light;
        row.keyCode = keyCode;
        row.keyRgb = rgb;
        return row;
    }
    // delayType is always 1 here; only playTimes and delayTime vary between tests.
    static MacroRow Macro(const std::wstring& name, int playTimes = 1, int delayTime = 10) {
        MacroRow row;
        row.name = name;
        row.playTimes = playTimes;
        row.delayType = 1;
        row.delayTime = delayTime;
        return row;
    }
    static MacroRecordRow Step(int macroId, int type, int index, int value, const std::wstring& desc) {
        MacroRecordRow row;
        row.macroId = macroId;
        row.type = type;
        row.recordIndex = index;
        row.value = value;
        row.desc = desc;
        return row;
    }

    // dir_ is declared before db_, so db_ is destroyed first and its connection is released before
    // the scratch directory's destructor runs.
    test::ScratchDir dir_;
    ConfigDatabase db_;
};

TEST(ConfigDatabaseFilePathTest, JoinsDataDirectoryAndModelName) {
#ifdef _WIN32
    // A trailing separator on the data directory is not doubled: the input ends in a backslash and
    // the result has exactly one before "db".
    EXPECT_EQ(ConfigDatabaseFilePath(L"C:\\Users\\u\\Documents\\QxKB Files\\", L"QxKB52"),
              L"C:\\Users\\u\\Documents\\QxKB Files\\db\\QxKB52_data.db");
    // Without a trailing separator one is added before "db".
    EXPECT_EQ(ConfigDatabaseFilePath(L"C:\\data", L"QxKBRS40-24G"), L"C:\\data\\db\\QxKBRS40-24G_data.db");
    // Forward slashes already in the input are kept as given; the parts appended after them still
    // use the native backslash.
    EXPECT_EQ(ConfigDatabaseFilePath(L"C:/data/", L"QxKB74"), L"C:/data/db\\QxKB74_data.db");
#else
    EXPECT_EQ(ConfigDatabaseFilePath(L"/home/u/QxKB Files/", L"QxKB52"), L"/home/u/QxKB Files/db/QxKB52_data.db");
    EXPECT_EQ(ConfigDatabaseFilePath(L"/data", L"QxKBRS40-24G"), L"/data/db/QxKBRS40-24G_data.db");
#endif
    // With an empty data directory the result is kConfigDatabaseFileFormat itself, with the two
    // characters at offset 3 replaced by the model name. Nothing is prepended.
    EXPECT_EQ(ConfigDatabaseFilePath(L"", L"QxKBRS40"), std::wstring(kConfigDatabaseFileFormat).replace(3, 2, L"QxKBRS40"));
}

TEST_F(ConfigDatabaseTest, NewFileHasTheSchemaInCreationOrder) {
    EXPECT_TRUE(db_.IsOpen());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
    EXPECT_EQ(db_.Path(), test::PathUtf8(File()));
    // sqlite_master lists objects in creation order. sqlite_sequence appears right after
    // t_configdata because SQLite creates it together with the first AUTOINCREMENT table. The
    // CREATE texts must match character for character, so any change to a statement in the code
    // shows up here.
    const Rows expected = {
        {"table", "t_configdata",
         "CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key TEXT, value TEXT)"},
        {"table", "sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"},
        {"table", "t_key_rgb_data",
         "CREATE TABLE t_key_rgb_data(rgb_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, light INTEGER, "
         "key_code INTEGER, key_rgb INTEGER)"},
        {"index", "rgbindex", "CREATE INDEX rgbindex ON t_key_rgb_data(rgb_id)"},
        {"table", "t_key_macro_data",
         "CREATE TABLE t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key_code INTEGER, "
         "macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, macro_value3 INTEGER, macro_desc TEXT)"},
        {"index", "keyindex", "CREATE INDEX keyindex ON t_key_macro_data(key_id)"},
        {"table", "t_macro_data",
         "CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, play_times INTEGER, delay_type INTEGER, "
         "delay_time INTEGER, name TEXT)"},
        {"index", "macroidindex", "CREATE INDEX macroidindex ON t_macro_data(macro_id)"},
        {"table", "t_macrorecord",
         "CREATE TABLE t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, macro_id INTEGER, type INTEGER, "
         "record_index INTEGER, desc TEXT, value INTEGER)"},
        {"index", "macrorecordindex", "CREATE INDEX macrorecordindex ON t_macrorecord(record_id)"},
        {"table", "t_profile_rules",
         "CREATE TABLE t_profile_rules(rule_id INTEGER PRIMARY KEY AUTOINCREMENT, program TEXT NOT NULL, "
         "title TEXT NOT NULL DEFAULT '', profile INTEGER NOT NULL)"},
    };
    EXPECT_EQ(Query("SELECT type, name, sql FROM sqlite_master ORDER BY rowid", 3), expected);
}

// Five profiles with two keys each give 10 rows, written profile by profile: (1, version), (1,
// lightmode), (2, version) and so on, in config_id order.
TEST_F(ConfigDatabaseTest, NewFileHasTenProfileDefaultsAndNothingElse) {
    Rows expected;
    for (int profile = 1; profile <= 5; ++profile) {
        expected.push_back({std::to_string(profile), "version", "1.0.1"});
        expected.push_back({std::to_string(profile), "lightmode", "1"});
    }
    EXPECT_EQ(Query("SELECT profile, key, value FROM t_configdata ORDER BY config_id", 3), expected);
    // The other four data tables start empty; the table name is streamed into the failure message
    // so a failing table can be identified.
    for (const char* table : {"t_key_rgb_data", "t_key_macro_data", "t_macro_data", "t_macrorecord"}) {
        const std::string sql = std::string("SELECT count(*) FROM ") + table;
        EXPECT_EQ(Query(sql.c_str(), 1), (Rows{{"0"}})) << table;
    }
}

TEST_F(ConfigDatabaseTest, FileIsAnOrdinaryRollbackJournalDatabase) {
    // The connection leaves the default rollback journal mode, and after opening no -journal or
    // -wal file remains beside the database.
    EXPECT_EQ(Query("PRAGMA journal_mode", 1), (Rows{{"delete"}}));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));
}

// GetConfigValue overwrites its output on success, so "stale" must be replaced by the stored "1".
TEST_F(ConfigDatabaseTest, ConfigValuesReadAndUpdateExistingRowsOnly) {
    std::wstring value = L"stale";
    EXPECT_TRUE(db_.GetConfigValue(3, L"lightmode", value));
    EXPECT_EQ(value, L"1");
    EXPECT_TRUE(db_.SetConfigValue(3, L"lightmode", L"7"));
    EXPECT_TRUE(db_.GetConfigValue(3, L"lightmode", value));
    EXPECT_EQ(value, L"7");
    EXPECT_TRUE(db_.GetConfigValue(2, L"lightmode", value));
    EXPECT_EQ(value, L"1") << "other profiles keep theirs";

    // On a miss GetConfigValue clears the output to empty rather than leaving the old value.
    // Profile 6 is outside the five that have defaults, so it also misses.
    value = L"stale";
    EXPECT_FALSE(db_.GetConfigValue(3, L"nosuchkey", value));
    EXPECT_EQ(value, L"");
    EXPECT_FALSE(db_.GetConfigValue(6, L"lightmode", value));

    // SetConfigValue only updates existing rows. A key with no row reports success but creates
    // nothing, and the row count stays at the 10 defaults.
    EXPECT_TRUE(db_.SetConfigValue(3, L"nosuchkey", L"1")) << "an update matching no row succeeds";
    EXPECT_FALSE(db_.GetConfigValue(3, L"nosuchkey", value)) << "and inserts nothing";
    EXPECT_EQ(Query("SELECT count(*) FROM t_configdata", 1), (Rows{{"10"}}));
}

TEST_F(ConfigDatabaseTest, KeyColoursKeepOnlySetColoursOfLightTwenty) {
    // In a new file InsertKeyRgb returns rgb_ids 1 to 5 in insertion order, and CountKeyRgbs
    // counts every row whatever its profile, light or colour.
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 20, 4, 0x0000FF)), 1);
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 20, 5, 0)), 2);            // no custom colour
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 21, 6, 0x00FF00)), 3);     // another light layer
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(2, 20, 4, 0xFF0000)), 4);     // another profile
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 20, 7, 0x123456)), 5);
    EXPECT_EQ(db_.CountKeyRgbs(), 5);

    // The vector starts with three entries; GetKeyRgbs clears it before filling, so its size
    // equals the returned count.
    std::vector<KeyRgbRow> rows(3);  // whatever the list held goes
    // Only profile 1, light 20 and a non-zero colour qualify: rows 1 and 5. Row 2 has colour 0,
    // row 3 has light 21 and row 4 is profile 2. The results come back in rgb_id order.
    ASSERT_EQ(db_.GetKeyRgbs(1, rows), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rgbId, 1);
    EXPECT_EQ(rows[0].profile, 1);
    EXPECT_EQ(rows[0].light, 20);
    EXPECT_EQ(rows[0].keyCode, 4);
    EXPECT_EQ(rows[0].keyRgb, 0x0000FF);
    EXPECT_EQ(rows[1].keyCode, 7);
    EXPECT_EQ(rows[1].keyRgb, 0x123456);

    // Setting a colour to black removes it from the result.
    EXPECT_TRUE(db_.UpdateKeyRgb(KeyColour(1, 20, 4, 0)));
    // UpdateKeyRgb finds the row by profile, light and key code. Key 4 drops out at colour 0 and
    // key 5 now qualifies, so the result is again two rows, now rgb_ids 2 and 5.
    EXPECT_TRUE(db_.UpdateKeyRgb(KeyColour(1, 20, 5, 0xABCDEF)));
    ASSERT_EQ(db_.GetKeyRgbs(1, rows), 2);
    EXPECT_EQ(rows[0].keyCode, 5);
    EXPECT_EQ(rows[0].keyRgb, 0xABCDEF);
    // The update matches no row yet reports success, and no row is added: the count stays 5.
    EXPECT_TRUE(db_.UpdateKeyRgb(KeyColour(1, 20, 99, 0x111111))) << "no row matches: success without effect";
    EXPECT_EQ(db_.CountKeyRgbs(), 5);
    // A profile with no rows returns 0 and still clears the vector.
    EXPECT_EQ(db_.GetKeyRgbs(4, rows), 0);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ConfigDatabaseTest, SetKeyMacroReplacesTheKeysRowInItsProfile) {
    // SetKeyMacro returns the key_id of the row it wrote.
    const int first = db_.SetKeyMacro(KeyFunction(1, 4, 601, 636, 0, L"Mute"));
    EXPECT_GT(first, 0);
    EXPECT_GT(db_.SetKeyMacro(KeyFunction(2, 4, 600, 610, 0, L"Calculator")), first);
    // Writing the same key code in the same profile deletes the old row and inserts a new one. The
    // returned id is therefore larger than the first one, not equal to it.
    const int replaced = db_.SetKeyMacro(KeyFunction(1, 4, 604, 0x2C, 0xE1, L"Shift+Space"));
    EXPECT_GT(replaced, first);

    std::vector<KeyMacroRow> rows;
    // Profile 1 has exactly one row, holding every field of the last write; macroValue3, never
    // set, reads back as 0.
    ASSERT_EQ(db_.GetKeyMacros(1, rows), 1);
    EXPECT_EQ(rows[0].keyId, replaced);
    EXPECT_EQ(rows[0].profile, 1);
    EXPECT_EQ(rows[0].keyCode, 4);
    EXPECT_EQ(rows[0].macroType, 604);
    EXPECT_EQ(rows[0].macroValue, 0x2C);
    EXPECT_EQ(rows[0].macroValue2, 0xE1);
    EXPECT_EQ(rows[0].macroValue3, 0);
    EXPECT_EQ(rows[0].macroDesc, L"Shift+Space");
    // The profile 2 row for the same key code survives the replacement in profile 1.
    ASSERT_EQ(db_.GetKeyMacros(2, rows), 1) << "the same key in another profile stays";
    EXPECT_EQ(rows[0].macroDesc, L"Calculator");
}

TEST_F(ConfigDatabaseTest, SetKeyMacroInsertsOnlyWhenAValueIsSet) {
    ASSERT_GT(db_.SetKeyMacro(KeyFunction(1, 4, 601, 636, 0, L"Mute")), 0);
    // A row is written when macroValue or macroValue2 is non-zero; here only macroValue2 is set.
    ASSERT_GT(db_.SetKeyMacro(KeyFunction(1, 5, 604, 0, 0xE0, L"Ctrl")), 0) << "a modifier alone is a value";
    // Both values 0 (the default function): the row goes and nothing comes in its place.
    EXPECT_EQ(db_.SetKeyMacro(KeyFunction(1, 4, 604, 0, 0, L"Default")), 0);
    std::vector<KeyMacroRow> rows;
    ASSERT_EQ(db_.GetKeyMacros(1, rows), 1);
    EXPECT_EQ(rows[0].keyCode, 5);
    // Key code 0 changes nothing at all.
    EXPECT_EQ(db_.SetKeyMacro(KeyFunction(1, 0, 601, 636, 0, L"Mute")), 0);
    EXPECT_EQ(db_.SetKeyMacro(KeyFunction(1, 0, 604, 0, 0, L"Default")), 0);
    // Neither call with key code 0 removed key 5's row or added one. Both return 0, and the table
    // holds the single row.
    EXPECT_EQ(db_.GetKeyMacros(1, rows), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM t_key_macro_data", 1), (Rows{{"1"}}));
}

TEST_F(ConfigDatabaseTest, MacrosInsertReadRenameAndUpdate) {
    // In a new file the first two macros get ids 1 and 2.
    const int a = db_.InsertMacro(Macro(L"alpha", 3, 25));
    const int b = db_.InsertMacro(Macro(L"beta"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    MacroRow row;
    ASSERT_TRUE(db_.GetMacro(a, row));
    EXPECT_EQ(row.macroId, a);
    EXPECT_EQ(row.name, L"alpha");
    EXPECT_EQ(row.playTimes, 3);
    EXPECT_EQ(row.delayType, 1);
    EXPECT_EQ(row.delayTime, 25);

    // RenameMacro changes only the name.
    EXPECT_TRUE(db_.RenameMacro(a, L"gamma"));
    MacroRow playback = Macro(L"ignored", 255, 500);
    playback.macroId = a;
    // UpdateMacroPlayback writes the playback fields but not the name, so "ignored" never reaches
    // the file and the name stays "gamma".
    EXPECT_TRUE(db_.UpdateMacroPlayback(playback));
    ASSERT_TRUE(db_.GetMacro(a, row));
    EXPECT_EQ(row.name, L"gamma") << "playback updates leave the name";
    EXPECT_EQ(row.playTimes, 255);
    EXPECT_EQ(row.delayTime, 500);
    int count = 0;
    ASSERT_TRUE(db_.GetMacroPlayTimes(a, count));
    EXPECT_EQ(count, 255);

    // Absent macros leave the outputs alone.
    MacroRow untouched = Macro(L"keep", 9, 9);
    EXPECT_FALSE(db_.GetMacro(77, untouched));
    EXPECT_EQ(untouched.name, L"keep");
    count = -5;
    EXPECT_FALSE(db_.GetMacroPlayTimes(77, count));
    EXPECT_EQ(count, -5);
    // Renaming an absent macro updates nothing and still reports success.
    EXPECT_TRUE(db_.RenameMacro(77, L"nobody"));

    // GetMacros clears the four default entries and returns both macros in id order.
    std::vector<MacroRow> macros(4);
    ASSERT_EQ(db_.GetMacros(macros), 2);
    EXPECT_EQ(macros[0].macroId, a);
    EXPECT_EQ(macros[1].macroId, b);
    EXPECT_EQ(macros[1].name, L"beta");
}

TEST_F(ConfigDatabaseTest, MacroRecordsComeBackByIndexPerMacro) {
    const int a = db_.InsertMacro(Macro(L"a"));
    const int b = db_.InsertMacro(Macro(L"b"));
    // Stored out of order and interleaved with another macro's steps.
    EXPECT_EQ(db_.InsertMacroRecord(Step(a, 3, 2, 0x04, L"A")), 1);
    EXPECT_EQ(db_.InsertMacroRecord(Step(b, 1, 0, 30, L"30")), 2);
    EXPECT_EQ(db_.InsertMacroRecord(Step(a, 2, 0, 0x04, L"A")), 3);
    EXPECT_EQ(db_.InsertMacroRecord(Step(a, 1, 1, 120, L"120")), 4);
    EXPECT_EQ(db_.CountMacroRecords(), 4) << "steps of all macros together";

    std::vector<MacroRecordRow> steps(1);
    // Only macro a's steps come back, sorted by recordIndex: record ids 3, 4 and 1 for indexes 0,
    // 1 and 2. The one-entry vector is replaced, not appended to.
    ASSERT_EQ(db_.GetMacroRecords(a, steps), 3);
    EXPECT_EQ(steps[0].recordIndex, 0);
    EXPECT_EQ(steps[0].recordId, 3);
    EXPECT_EQ(steps[0].macroId, a);
    EXPECT_EQ(steps[0].type, 2);
    EXPECT_EQ(steps[0].value, 0x04);
    EXPECT_EQ(steps[0].desc, L"A");
    EXPECT_EQ(steps[1].recordIndex, 1);
    EXPECT_EQ(steps[1].type, 1);
    EXPECT_EQ(steps[1].value, 120);
    EXPECT_EQ(steps[1].desc, L"120");
    EXPECT_EQ(steps[2].recordIndex, 2);
    EXPECT_EQ(steps[2].type, 3);

    // DeleteMacroRecords removes only macro a's steps; macro b's single step remains in the count.
    EXPECT_TRUE(db_.DeleteMacroRecords(a));
    EXPECT_EQ(db_.GetMacroRecords(a, steps), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(db_.CountMacroRecords(), 1);
    EXPECT_TRUE(db_.DeleteMacroRecords(a)) << "nothing left to delete still succeeds";
}

TEST_F(ConfigDatabaseTest, DeleteMacroRemovesItsStepsButNotKeysNamingIt) {
    const int a = db_.InsertMacro(Macro(L"a"));
    const int b = db_.InsertMacro(Macro(L"b"));
    db_.InsertMacroRecord(Step(a, 1, 0, 10, L"10"));
    db_.InsertMacroRecord(Step(b, 1, 0, 20, L"20"));
    // A key row referring to macro a through its value; 602 is used here for keys that name a
    // macro.
    ASSERT_GT(db_.SetKeyMacro(KeyFunction(1, 30, 602, a, 0, L"a")), 0);

    // Deleting the macro also deletes its steps, but macro b's step and the key row naming a are
    // left as they were.
    EXPECT_TRUE(db_.DeleteMacro(a));
    MacroRow row;
    EXPECT_FALSE(db_.GetMacro(a, row));
    std::vector<MacroRecordRow> steps;
    EXPECT_EQ(db_.GetMacroRecords(a, steps), 0);
    EXPECT_EQ(db_.GetMacroRecords(b, steps), 1);
    std::vector<KeyMacroRow> keys;
    ASSERT_EQ(db_.GetKeyMacros(1, keys), 1);
    EXPECT_EQ(keys[0].macroType, 602);
    EXPECT_EQ(keys[0].macroValue, a);
    // Deleting a macro id that does not exist still reports success.
    EXPECT_TRUE(db_.DeleteMacro(99)) << "deleting an absent macro succeeds";
}

TEST_F(ConfigDatabaseTest, ResetProfileDataClearsTheProfileAndTheWholeMacroLibrary) {
    for (int profile = 1; profile <= 2; ++profile) {
        db_.InsertKeyRgb(KeyColour(profile, 20, 4, 0x0000FF));
        db_.SetKeyMacro(KeyFunction(profile, 4, 601, 636, 0, L"Mute"));
    }
    const int a = db_.InsertMacro(Macro(L"a"));
    const int b = db_.InsertMacro(Macro(L"b"));
    db_.InsertMacroRecord(Step(a, 1, 0, 10, L"10"));
    db_.InsertMacroRecord(Step(b, 1, 0, 10, L"10"));
    db_.SetConfigValue(1, L"lightmode", L"4");

    // ResetProfileData sets profile 1's colours to 0 instead of deleting them, so the count stays
    // 2. It deletes profile 1's key functions and every macro with every step, and empties
    // sqlite_sequence. Profile 2's colour and key row remain.
    db_.ResetProfileData(1);
    std::vector<KeyRgbRow> colours;
    std::vector<KeyMacroRow> keys;
    std::vector<MacroRow> macros;
    EXPECT_EQ(db_.GetKeyRgbs(1, colours), 0);
    EXPECT_EQ(db_.CountKeyRgbs(), 2) << "colour rows stay, with colour 0";
    EXPECT_EQ(db_.GetKeyMacros(1, keys), 0);
    EXPECT_EQ(db_.GetKeyRgbs(2, colours), 1);
    EXPECT_EQ(db_.GetKeyMacros(2, keys), 1);
    EXPECT_EQ(db_.GetMacros(macros), 0) << "the library is shared by every profile";
    EXPECT_EQ(db_.CountMacroRecords(), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_sequence", 1), (Rows{{"0"}}));
    std::wstring mode;
    EXPECT_TRUE(db_.GetConfigValue(1, L"lightmode", mode));
    EXPECT_EQ(mode, L"4") << "the light mode is not this operation's business";

    // Numbering starts again after the highest remaining row.
    EXPECT_EQ(db_.InsertMacro(Macro(L"new")), 1);
    EXPECT_EQ(db_.InsertMacroRecord(Step(1, 1, 0, 1, L"1")), 1);
    const int maxKeyId = std::stoi(Query("SELECT max(key_id) FROM t_key_macro_data", 1).at(0).at(0));
    EXPECT_EQ(db_.SetKeyMacro(KeyFunction(3, 9, 601, 630, 0, L"Play")), maxKeyId + 1);
}

TEST_F(ConfigDatabaseTest, ResetAllKeyDataClearsEveryProfileAndKeepsMacros) {
    for (int profile = 1; profile <= 5; ++profile) {
        db_.InsertKeyRgb(KeyColour(profile, 20, 4, 0x0000FF));
        db_.SetKeyMacro(KeyFunction(profile, 4, 601, 636, 0, L"Mute"));
    }
    const int a = db_.InsertMacro(Macro(L"a"));
    db_.InsertMacroRecord(Step(a, 1, 0, 10, L"10"));

    // Resets colours and key functions of all five profiles; each colour row stays with colour 0,
    // so the count is still 5, while the macro and its step remain.
    db_.ResetAllKeyData();
    std::vector<KeyRgbRow> colours;
    std::vector<KeyMacroRow> keys;
    for (int profile = 1; profile <= 5; ++profile) {
        EXPECT_EQ(db_.GetKeyRgbs(profile, colours), 0);
        EXPECT_EQ(db_.GetKeyMacros(profile, keys), 0);
    }
    EXPECT_EQ(db_.CountKeyRgbs(), 5);
    std::vector<MacroRow> macros;
    EXPECT_EQ(db_.GetMacros(macros), 1);
    EXPECT_EQ(db_.CountMacroRecords(), 1);
}

TEST_F(ConfigDatabaseTest, TextsRoundTripUnchangedAndNeverAlterTheStatements) {
    // Non-ASCII text, quotes, SQL fragments and the empty string. Each must be stored as data
    // through every text column.
    const std::vector<std::wstring> texts = {
        L"\u5b8f\u5f55\u5236 \u4e00",                        // Chinese
        L"party \U0001F389\U0001F600",                        // emoji: surrogate pairs in 16-bit wide text
        L"it's \"quoted\"",
        L"x'); DELETE FROM t_macro_data; --",
        L"; DROP TABLE t_macrorecord;",
        L"",
    };
    for (const std::wstring& text : texts) {
        // Prefixes any failure with the text being tested, written as UTF-8.
        SCOPED_TRACE(ToUtf8(text));
        const int macroId = db_.InsertMacro(Macro(text));
        ASSERT_GT(macroId, 0);
        MacroRow macro;
        ASSERT_TRUE(db_.GetMacro(macroId, macro));
        EXPECT_EQ(macro.name, text);
        // The appended "!" makes the rename visible even for the empty text.
        ASSERT_TRUE(db_.RenameMacro(macroId, text + L"!"));
        ASSERT_TRUE(db_.GetMacro(macroId, macro));
        EXPECT_EQ(macro.name, text + L"!");

        ASSERT_GT(db_.InsertMacroRecord(Step(macroId, 2, 0, 4, text)), 0);
        std::vector<MacroRecordRow> steps;
        ASSERT_EQ(db_.GetMacroRecords(macroId, steps), 1);
        EXPECT_EQ(steps[0].desc, text);

        // Each loop replaces the key row for key 4 in profile 1, so exactly one row is returned
        // every time.
        ASSERT_GT(db_.SetKeyMacro(KeyFunction(1, 4, 602, macroId, 0, text)), 0);
        std::vector<KeyMacroRow> keys;
        ASSERT_EQ(db_.GetKeyMacros(1, keys), 1);
        EXPECT_EQ(keys[0].macroDesc, text);

        ASSERT_TRUE(db_.SetConfigValue(1, L"lightmode", text));
        std::wstring value;
        ASSERT_TRUE(db_.GetConfigValue(1, L"lightmode", value));
        EXPECT_EQ(value, text);
        // Looking up a config value with the text as its key must find nothing; no stored key
        // matches these texts.
        EXPECT_FALSE(db_.GetConfigValue(1, text, value)) << "a text used as key matches nothing";
    }
    std::vector<MacroRow> macros;
    // One macro and one step per text, so none of the SQL-looking texts deleted rows.
    EXPECT_EQ(db_.GetMacros(macros), static_cast<int>(texts.size()));
    EXPECT_EQ(db_.CountMacroRecords(), static_cast<int>(texts.size()));
    // 11 schema objects (seven tables including sqlite_sequence, and four indexes), the same as in
    // a new file, so none of the texts dropped a table.
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master", 1), (Rows{{"11"}}));
}

TEST_F(ConfigDatabaseTest, TextsAreStoredAsUtf8) {
    const int macroId = db_.InsertMacro(Macro(L"\u5b8f\U0001F600"));
    ASSERT_GT(macroId, 0);
    // The name is stored as UTF-8. A BMP character above U+07FF takes three bytes and a
    // supplementary character four, so the blob length is 7; the emoji is not stored as two
    // encoded surrogate halves.
    const std::string expected = "\xE5\xAE\x8F\xF0\x9F\x98\x80";
    EXPECT_EQ(Query("SELECT name, length(CAST(name AS BLOB)) FROM t_macro_data", 2), (Rows{{expected, "7"}}));
}

TEST_F(ConfigDatabaseTest, NullTextColumnsReadAsEmpty) {
    ASSERT_GT(db_.InsertMacro(Macro(L"named")), 0);
    // Both changes go through a second connection: one sets a NULL name, the other inserts a row
    // with macro_value2 and macro_desc left NULL. The column count 0 is used for statements that
    // return no rows.
    test::QueryRows(File(), "UPDATE t_macro_data SET name = NULL", 0);
    test::QueryRows(File(), "INSERT INTO t_key_macro_data(profile, key_code, macro_type, macro_value) VALUES (1, 4, 601, 636)", 0);
    std::vector<MacroRow> macros;
    ASSERT_EQ(db_.GetMacros(macros), 1);
    // NULL text reads back as an empty string and NULL integers as 0.
    EXPECT_EQ(macros[0].name, L"");
    std::vector<KeyMacroRow> keys;
    ASSERT_EQ(db_.GetKeyMacros(1, keys), 1);
    EXPECT_EQ(keys[0].macroDesc, L"");
    EXPECT_EQ(keys[0].macroValue2, 0);
}

TEST_F(ConfigDatabaseTest, ChangesAreInTheFileWhenTheCallReturns) {
    // A second connection sees each change at once: nothing waits in an open transaction.
    db_.InsertKeyRgb(KeyColour(1, 20, 4, 0x0000FF));
    // 0x0000FF is stored as the integer 255.
    EXPECT_EQ(Query("SELECT key_rgb FROM t_key_rgb_data", 1), (Rows{{"255"}}));
    db_.SetKeyMacro(KeyFunction(1, 4, 601, 636, 0, L"Mute"));
    EXPECT_EQ(Query("SELECT macro_desc FROM t_key_macro_data", 1), (Rows{{"Mute"}}));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-journal"));
}

TEST_F(ConfigDatabaseTest, ClosedDatabaseFailsQuietly) {
    // After closing, both the open flag and the connection are gone.
    db_.CloseDatabase();
    EXPECT_FALSE(db_.IsOpen());
    EXPECT_FALSE(db_.HasConnection());
    std::wstring value = L"x";
    // GetConfigValue still clears its output when it fails.
    EXPECT_FALSE(db_.GetConfigValue(1, L"lightmode", value));
    EXPECT_EQ(value, L"");
    EXPECT_FALSE(db_.SetConfigValue(1, L"lightmode", L"2"));
    // The failure values differ by method: InsertKeyRgb returns -1, while InsertMacro,
    // InsertMacroRecord, SetKeyMacro and CountKeyRgbs return 0. Callers have to check against the
    // value their method uses.
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 20, 4, 1)), -1);
    EXPECT_EQ(db_.InsertMacro(Macro(L"m")), 0);
    EXPECT_EQ(db_.InsertMacroRecord(Step(1, 1, 0, 1, L"1")), 0);
    EXPECT_EQ(db_.SetKeyMacro(KeyFunction(1, 4, 601, 636, 0, L"Mute")), 0);
    EXPECT_FALSE(db_.DeleteMacro(1));
    EXPECT_EQ(db_.CountKeyRgbs(), 0);
    db_.CloseDatabase();  // twice is harmless
    // Reopening the same file works and finds what was stored before.
    ASSERT_TRUE(db_.OpenForModel(dir_.DataDir(), L"QxKB52"));
    // The reopened file keeps its earlier contents; profile 1's lightmode still reads "1".
    EXPECT_TRUE(db_.GetConfigValue(1, L"lightmode", value));
    EXPECT_EQ(value, L"1");
}

TEST_F(ConfigDatabaseTest, BatchCommitsItsRowsTogetherWhenItEnds) {
    {
        // The first Batch on a connection opens its transaction.
        ConfigDatabase::Batch batch(db_);
        ASSERT_TRUE(batch.IsActive());
        // A second Batch while one is active opens nothing; its writes belong to the outer
        // transaction.
        ConfigDatabase::Batch nested(db_);
        EXPECT_FALSE(nested.IsActive()) << "a batch inside a batch adds to the outer one";
        for (int key = 4; key < 4 + 110; ++key) EXPECT_GT(db_.InsertKeyRgb(KeyColour(1, 20, key, 0)), 0);
        // Uncommitted rows are visible to the same connection before the batch ends.
        EXPECT_EQ(db_.CountKeyRgbs(), 110) << "the batch's own connection sees its rows";
    }
    // When the outer batch leaves scope, all 110 rows are committed at once and are visible to a
    // separate connection, with no journal file left.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t_key_rgb_data", 1), (Rows{{"110"}}));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-journal"));

    // After the batch, writes commit one by one again.
    db_.InsertKeyRgb(KeyColour(2, 20, 4, 0x00FF00));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t_key_rgb_data WHERE profile = 2", 1), (Rows{{"1"}}));
}

TEST_F(ConfigDatabaseTest, AbandonedBatchLeavesNoRowBehind) {
    const Rows before = Query("SELECT COUNT(*) FROM t_macro_data", 1);
    {
        ConfigDatabase::Batch batch(db_);
        ASSERT_TRUE(batch.IsActive());
        EXPECT_GT(db_.InsertMacro(Macro(L"gone")), 0);
        EXPECT_GT(db_.InsertKeyRgb(KeyColour(1, 20, 4, 0x0000FF)), 0);
        // Abandon marks the batch so that leaving the scope discards its writes instead of
        // committing them.
        batch.Abandon();
    }
    // Neither the macro nor the 0x0000FF (255) colour row reached the file.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t_macro_data", 1), before);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t_key_rgb_data WHERE key_rgb = 255", 1), (Rows{{"0"}}));
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-journal"));
    // The connection is usable again at once, one commit per write.
    EXPECT_GT(db_.InsertMacro(Macro(L"kept")), 0);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t_macro_data WHERE name = 'kept'", 1), (Rows{{"1"}}));
}

TEST_F(ConfigDatabaseTest, BatchWithoutAConnectionDoesNothing) {
    db_.CloseDatabase();
    // With no connection the batch stays inactive, and writes still fail with their usual failure
    // value.
    ConfigDatabase::Batch batch(db_);
    EXPECT_FALSE(batch.IsActive());
    EXPECT_EQ(db_.InsertKeyRgb(KeyColour(1, 20, 4, 0)), -1);
}

// --- Profiles by application -------------------------------------------------------------------

ProfileRuleRow Rule(const std::wstring& program, const std::wstring& title, int profile) {
    ProfileRuleRow row;
    row.program = program;
    row.title = title;
    row.profile = profile;
    return row;
}

TEST_F(ConfigDatabaseTest, RulesAreAddedListedChangedAndRemovedByRuleId) {
    // Rule ids increase in insertion order, and program and title can hold any Unicode text,
    // including an empty title.
    const int game = db_.AddProfileRule(Rule(L"Game.exe", L"", 2));
    const int editor = db_.AddProfileRule(Rule(L"\u7f16\u8f91\u5668", L"\u6587\u6863 \U0001F600", 3));
    const int browser = db_.AddProfileRule(Rule(L"firefox", L"Mail", 5));
    ASSERT_GT(game, 0);
    ASSERT_GT(editor, game);
    ASSERT_GT(browser, editor);
    ASSERT_TRUE(db_.SetHandProfile(4));

    std::vector<ProfileRuleRow> rules;
    // The hand-chosen profile lives in the same table but GetProfileRules leaves it out, so only
    // the three added rules are listed, in rule_id order.
    ASSERT_EQ(db_.GetProfileRules(rules), 3) << "the hand-chosen profile's row is no rule";
    EXPECT_EQ(rules[0].ruleId, game);
    EXPECT_EQ(rules[0].program, L"Game.exe");
    EXPECT_EQ(rules[0].title, L"");
    EXPECT_EQ(rules[0].profile, 2);
    EXPECT_EQ(rules[1].program, L"\u7f16\u8f91\u5668");
    EXPECT_EQ(rules[1].title, L"\u6587\u6863 \U0001F600");
    EXPECT_EQ(rules[2].ruleId, browser);
    // Rule 2 is the editor rule; its program and title are stored as UTF-8 in the file.
    EXPECT_EQ(Query("SELECT program, title, profile FROM t_profile_rules WHERE rule_id = 2", 3),
              (Rows{{"\xE7\xBC\x96\xE8\xBE\x91\xE5\x99\xA8", "\xE6\x96\x87\xE6\xA1\xA3 \xF0\x9F\x98\x80", "3"}}));

    EXPECT_TRUE(db_.SetProfileRuleProfile(editor, 1));
    // Profile 6 is refused; only profiles 1 to 5 are accepted.
    EXPECT_FALSE(db_.SetProfileRuleProfile(editor, 6));
    EXPECT_FALSE(db_.SetProfileRuleProfile(browser + 10, 1)) << "no such rule";
    EXPECT_TRUE(db_.RemoveProfileRule(game));
    EXPECT_FALSE(db_.RemoveProfileRule(game)) << "already gone";
    // The hand-chosen profile row is the one with an empty program, found by querying the file
    // directly.
    const Rows hand = Query("SELECT rule_id FROM t_profile_rules WHERE program = ''", 1);
    ASSERT_EQ(hand.size(), 1u);
    // Neither removing nor changing works on the hand row through the rule methods, so it cannot
    // be lost that way.
    EXPECT_FALSE(db_.RemoveProfileRule(std::stoi(hand[0][0]))) << "the hand row is not a rule to remove";
    EXPECT_FALSE(db_.SetProfileRuleProfile(std::stoi(hand[0][0]), 1));

    ASSERT_EQ(db_.GetProfileRules(rules), 2);
    EXPECT_EQ(rules[0].ruleId, editor);
    EXPECT_EQ(rules[0].profile, 1);
    EXPECT_EQ(rules[1].ruleId, browser);
    EXPECT_EQ(db_.GetHandProfile(), 4);
}

TEST_F(ConfigDatabaseTest, HandProfileIsOneRowWithAnEmptyProgram) {
    // A new file has no hand row, and GetHandProfile reports 0 for that case.
    EXPECT_EQ(db_.GetHandProfile(), 0) << "none stored in a new file";
    EXPECT_TRUE(db_.SetHandProfile(3));
    // The second call overwrites the same row instead of adding one.
    EXPECT_TRUE(db_.SetHandProfile(5));
    // Values outside 1 to 5 are refused and leave the stored 5 in place.
    EXPECT_FALSE(db_.SetHandProfile(0));
    EXPECT_FALSE(db_.SetHandProfile(6));
    EXPECT_EQ(db_.GetHandProfile(), 5);
    // Exactly one row: empty program, empty title, profile 5.
    EXPECT_EQ(Query("SELECT program, title, profile FROM t_profile_rules", 3), (Rows{{"", "", "5"}}));
}

TEST_F(ConfigDatabaseTest, RulesTheCheckRefusesAreNotStored) {
    // Cases the rule check refuses: an empty or whitespace-only program (the ideographic space
    // counts as whitespace), a path with either slash, a control character in program or title, a
    // program or title one character over its limit, and a profile outside 1 to 5.
    const ProfileRuleRow refused[] = {
        Rule(L"", L"", 1),
        Rule(L"  \u3000", L"", 1),
        Rule(L"C:\\Games\\game.exe", L"", 1),
        Rule(L"bin/game", L"", 1),
        Rule(L"ga\tme", L"", 1),
        Rule(std::wstring(kRuleProgramMaxChars + 1, L'a'), L"", 1),
        Rule(L"game", L"line\nbreak", 1),
        Rule(L"game", std::wstring(kRuleTitleMaxChars + 1, L't'), 1),
        Rule(L"game", L"", 0),
        Rule(L"game", L"", 6),
    };
    // AddProfileRule returns 0 for a refused rule, and none of them reaches the table.
    for (const ProfileRuleRow& row : refused) EXPECT_EQ(db_.AddProfileRule(row), 0) << ToUtf8(row.program);
    EXPECT_EQ(Query("SELECT count(*) FROM t_profile_rules", 1), (Rows{{"0"}}));
    // Exactly kRuleProgramMaxChars and kRuleTitleMaxChars characters are still accepted; the
    // limits include their own values.
    EXPECT_GT(db_.AddProfileRule(Rule(std::wstring(kRuleProgramMaxChars, L'a'), std::wstring(kRuleTitleMaxChars, L't'), 5)),
              0)
        << "the longest names are kept";
}

}  // namespace
}  // namespace qx
