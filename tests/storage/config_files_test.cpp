// ConfigDatabase over files it did not make: existing, damaged, foreign, read-only or locked.
// None of them may crash or hang it, and none may be changed by it.
#include "storage/config_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/sqlite_db.h"
#include "storage/sqlite_statement.h"
#include "tests/storage/storage_test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qx {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

constexpr wchar_t kModel[] = L"QxKB52";
// Flags for a test connection that may create the file, used to build the foreign SQLite file.
constexpr int kCreateFlags = kSqliteOpenReadWrite | kSqliteOpenCreate;

class ConfigFilesTest : public ::testing::Test {
protected:
    // Only the db folder is made and no database is opened, so each test decides what is at the
    // file path before ConfigDatabase sees it.
    void SetUp() override { fs::create_directory(DbFolder()); }

    fs::path DbFolder() const { return dir_.Path() / "db"; }
    fs::path File() const { return test::ModelFile(dir_.DataDir(), kModel); }

    // The error_code overload makes a missing or unreadable folder yield an empty set instead of
    // throwing. Comparing two snapshots shows journals or other files that appeared or vanished.
    std::set<fs::path> FolderEntries() const {
        std::set<fs::path> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(DbFolder(), error)) names.insert(entry.path().filename());
        return names;
    }

    // A proper database holding one of everything: a colour, a key function, a macro and its step.
    void Seed() {
        ConfigDatabase db;
        // Ids 1 are asserted for the colour, the macro and the step, so Seed must run on a folder
        // without the file.
        ASSERT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
        KeyRgbRow colour;
        colour.profile = 1;
        colour.light = kKeyRgbLight;
        colour.keyCode = 4;
        colour.keyRgb = 0x0000FF;
        ASSERT_EQ(db.InsertKeyRgb(colour), 1);
        KeyMacroRow key;
        key.profile = 1;
        key.keyCode = 4;
        key.macroType = kKeyFunctionMultimedia;
        key.macroValue = 636;
        key.macroDesc = L"Mute";
        ASSERT_GT(db.SetKeyMacro(key), 0);
        MacroRow macro;
        macro.name = L"m";
        macro.playTimes = 2;
        ASSERT_EQ(db.InsertMacro(macro), 1);
        MacroRecordRow step;
        step.macroId = 1;
        step.type = kMacroStepDelay;
        step.value = 50;
        step.desc = L"50";
        ASSERT_EQ(db.InsertMacroRecord(step), 1);
        // Closing releases the file before a case truncates, overwrites, locks or protects it.
        db.CloseDatabase();
    }

    // A file as versions before profiles by application left it: Seed's rows, no t_profile_rules.
    void SeedOlder() {
        Seed();
        // Dropped through a separate connection after Seed has closed its own.
        test::QueryRows(File(), "DROP TABLE t_profile_rules", 0);
        ASSERT_EQ(test::QueryRows(File(), "SELECT count(*) FROM sqlite_master WHERE name = 't_profile_rules'", 1),
                  (Rows{{"0"}}));
    }

    // Every row of every table the nine schema statements make, and sqlite_sequence.
    Rows OlderContent() const {
        // Every SELECT returns eight columns, padded with NULLs and led by a tag naming the table,
        // so rows from all tables fit one Rows value and can be compared as a whole before and
        // after an open.
        Rows all;
        for (const char* sql :
             {"SELECT 'configdata', config_id, profile, key, value, NULL, NULL, NULL FROM t_configdata",
              "SELECT 'rgb', rgb_id, profile, light, key_code, key_rgb, NULL, NULL FROM t_key_rgb_data",
              "SELECT 'key', key_id, profile, key_code, macro_type, macro_value, macro_value2, macro_desc FROM "
              "t_key_macro_data",
              "SELECT 'macro', macro_id, play_times, delay_type, delay_time, name, NULL, NULL FROM t_macro_data",
              "SELECT 'step', record_id, macro_id, type, record_index, desc, value, NULL FROM t_macrorecord",
              "SELECT 'sequence', name, seq, NULL, NULL, NULL, NULL, NULL FROM sqlite_sequence"}) {
            const Rows rows = test::QueryRows(File(), sql, 8);
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }

    test::ScratchDir dir_;
};

// --- Opening and creating -------------------------------------------------------------------

TEST_F(ConfigFilesTest, ReopeningAnExistingFileRecreatesNoMissingTable) {
    // Dropping t_macrorecord after Seed leaves a file that has t_profile_rules but lacks an older
    // table.
    Seed();
    test::QueryRows(File(), "DROP TABLE t_macrorecord", 0);
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
    std::vector<MacroRecordRow> steps;
    // Reads from the missing table return 0, and the insert fails with 0 instead of recreating the
    // table.
    EXPECT_EQ(db.GetMacroRecords(1, steps), 0);
    EXPECT_EQ(db.InsertMacroRecord(MacroRecordRow{}), 0);
    std::vector<MacroRow> macros;
    EXPECT_EQ(db.GetMacros(macros), 1) << "the other tables still work";
    EXPECT_EQ(test::QueryRows(File(), "SELECT count(*) FROM sqlite_master WHERE name = 't_macrorecord'", 1),
              (Rows{{"0"}}));
    // Still 10 config rows: reopening an existing file does not insert the defaults again.
    EXPECT_EQ(test::QueryRows(File(), "SELECT count(*) FROM t_configdata", 1), (Rows{{"10"}}))
        << "no second set of defaults";
}

TEST_F(ConfigFilesTest, OlderFileGainsTheRulesTableAndNothingElse) {
    SeedOlder();
    const Rows schemaBefore = test::QueryRows(File(), "SELECT type, name, sql FROM sqlite_master ORDER BY rowid", 3);
    const Rows contentBefore = OlderContent();
    ASSERT_FALSE(contentBefore.empty());
    {
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
        Rows schemaAfter = test::QueryRows(File(), "SELECT type, name, sql FROM sqlite_master ORDER BY rowid", 3);
        // Opening the older file adds exactly one schema object, the rules table, after all
        // existing ones; the rest of sqlite_master and every older row stay identical.
        ASSERT_EQ(schemaAfter.size(), schemaBefore.size() + 1);
        EXPECT_EQ(schemaAfter.back(),
                  (std::vector<std::string>{"table", "t_profile_rules",
                                            "CREATE TABLE t_profile_rules(rule_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "program TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', profile INTEGER "
                                            "NOT NULL)"}));
        schemaAfter.pop_back();
        EXPECT_EQ(schemaAfter, schemaBefore);
        EXPECT_EQ(OlderContent(), contentBefore) << "the older tables' rows are untouched";

        ProfileRuleRow rule;
        rule.program = L"game";
        rule.profile = 3;
        EXPECT_EQ(db.AddProfileRule(rule), 1);
        EXPECT_TRUE(db.SetHandProfile(2));
        std::vector<ProfileRuleRow> rules;
        EXPECT_EQ(db.GetProfileRules(rules), 1);
        EXPECT_EQ(db.GetHandProfile(), 2);
    }
    // The second open finds the rules table already there, does not add another, and keeps the
    // rule written by the first object.
    ConfigDatabase again;
    ASSERT_TRUE(again.OpenForModel(dir_.DataDir(), kModel));
    EXPECT_EQ(test::QueryRows(File(), "SELECT count(*) FROM sqlite_master WHERE name = 't_profile_rules'", 1),
              (Rows{{"1"}}));
    std::vector<ProfileRuleRow> rules;
    EXPECT_EQ(again.GetProfileRules(rules), 1) << "a second open keeps the rules";
}

TEST_F(ConfigFilesTest, FailedCreationKeepsItsConnectionWithTheOpenFlagClear) {
    // A folder where the rollback journal belongs: the file opens, but no statement can write.
    fs::create_directory(File().string() + "-journal");
    ConfigDatabase db;
    // A failed creation clears the open flag but keeps the connection it made.
    EXPECT_FALSE(db.OpenForModel(dir_.DataDir(), kModel));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.HasConnection());
    db.CloseDatabase();
    // CloseDatabase leaves this connection in place; only a later successful OpenForModel followed
    // by CloseDatabase releases it.
    EXPECT_TRUE(db.HasConnection()) << "CloseDatabase only closes what OpenForModel opened";
    std::wstring value;
    EXPECT_FALSE(db.GetConfigValue(1, L"lightmode", value));

    // The half-made file now exists and the connection is still there: reported as open.
    EXPECT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
    EXPECT_TRUE(db.IsOpen());
    db.CloseDatabase();
    EXPECT_FALSE(db.HasConnection());
}

TEST_F(ConfigFilesTest, OpenConnectionIsKeptWhenAnotherModelIsAsked) {
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
    // An object that is already open answers true for another model without switching files: no
    // file is made for the other model and writes still go to the first file.
    EXPECT_TRUE(db.OpenForModel(dir_.DataDir(), L"QxKB74"));
    EXPECT_FALSE(fs::exists(test::ModelFile(dir_.DataDir(), L"QxKB74")));
    EXPECT_EQ(db.InsertMacro(MacroRow{}), 1);
    EXPECT_EQ(test::QueryRows(File(), "SELECT count(*) FROM t_macro_data", 1), (Rows{{"1"}}));
}

TEST_F(ConfigFilesTest, MissingDbFolderFailsAndCreatesNothing) {
    // Without the db folder, opening neither connects nor creates the folder, and CreateDatabase
    // cannot create it either.
    fs::remove(DbFolder());
    ConfigDatabase db;
    EXPECT_FALSE(db.OpenForModel(dir_.DataDir(), kModel));
    EXPECT_FALSE(db.HasConnection());
    EXPECT_FALSE(db.CreateDatabase());
    EXPECT_FALSE(fs::exists(DbFolder()));
}

TEST_F(ConfigFilesTest, CreateDatabaseNeverTakesOverAnExistingFile) {
    ConfigDatabase db;
    // CreateDatabase needs the path that OpenForModel stores, so it fails on a new object.
    EXPECT_FALSE(db.CreateDatabase()) << "no path stored yet";
    // An existing zero-byte file opens, but CreateDatabase will not write a schema into it; the
    // size stays 0.
    test::WriteBytes(File(), {});
    ASSERT_TRUE(db.OpenForModel(dir_.DataDir(), kModel));
    db.CloseDatabase();
    EXPECT_FALSE(db.CreateDatabase());
    EXPECT_EQ(fs::file_size(File()), 0u);
}

TEST_F(ConfigFilesTest, DataDirectoryWithChineseNameWorks) {
    // A data directory whose name has CJK characters and a space; the file must be created and
    // usable under that path.
    test::ScratchDir cjk(L"\u914d\u7f6e \u6587\u4ef6");
    fs::create_directory(cjk.Path() / "db");
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(cjk.DataDir(), L"QxKBRS40-24G"));
    EXPECT_TRUE(fs::is_regular_file(cjk.Path() / "db" / "QxKBRS40-24G_data.db"));
    std::wstring value;
    EXPECT_TRUE(db.GetConfigValue(5, L"lightmode", value));
}

TEST_F(ConfigFilesTest, SeveralObjectsShareOneFile) {
    // Two objects, each with its own connection to one file. Every change is committed at once, so
    // each sees the other's inserts and deletes.
    ConfigDatabase mainWindow, editor;
    ASSERT_TRUE(mainWindow.OpenForModel(dir_.DataDir(), kModel));
    ASSERT_TRUE(editor.OpenForModel(dir_.DataDir(), kModel));
    MacroRow macro;
    macro.name = L"shared";
    const int id = editor.InsertMacro(macro);
    ASSERT_GT(id, 0);
    MacroRow seen;
    ASSERT_TRUE(mainWindow.GetMacro(id, seen));
    EXPECT_EQ(seen.name, L"shared");
    EXPECT_TRUE(mainWindow.DeleteMacro(id));
    EXPECT_FALSE(editor.GetMacro(id, seen));
}

// --- Bad files --------------------------------------------------------------------------------

struct BadFileCase {
    const char* name;
    // Puts the bad file in place; what it returns is kept alive while the database is used.
    std::function<std::shared_ptr<void>(ConfigFilesTest& test, const fs::path& file)> make;
    std::optional<bool> opens;   // OpenForModel's result; nullopt where it differs between systems
    bool readable;               // reads still give the seeded data
    // Cases that need write permissions enforced are only run where the process cannot write
    // through them.
    bool needsReadOnly;          // relies on file permissions being enforced
};

// gtest prints a case by its name instead of dumping its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Seed, SeedOlder and DbFolder are protected, so the case lambdas cannot call them directly. They
// receive a ConfigFilesTest&, cast it to BadFileTest, which is what every case actually runs in,
// and call these public wrappers.
class BadFileTest : public ConfigFilesTest, public ::testing::WithParamInterface<BadFileCase> {
public:
    void SeedFile() { Seed(); }
    void SeedOlderFile() { SeedOlder(); }
    fs::path Folder() const { return DbFolder(); }

protected:
    void CheckReads(ConfigDatabase& db, bool readable) {
        // Outputs are prefilled so that both kinds of failure show: GetConfigValue must clear its
        // output, while GetMacro and GetMacroPlayTimes must leave theirs as they were.
        std::wstring value = L"stale";
        EXPECT_EQ(db.GetConfigValue(1, L"lightmode", value), readable);
        EXPECT_EQ(value, readable ? L"1" : L"");
        // Two-entry vectors check that each list getter clears its vector even when it fails.
        std::vector<KeyRgbRow> colours(2);
        EXPECT_EQ(db.GetKeyRgbs(1, colours), readable ? 1 : 0);
        EXPECT_EQ(colours.size(), readable ? 1u : 0u);
        std::vector<KeyMacroRow> keys(2);
        EXPECT_EQ(db.GetKeyMacros(1, keys), readable ? 1 : 0);
        EXPECT_EQ(keys.size(), readable ? 1u : 0u);
        std::vector<MacroRow> macros(2);
        EXPECT_EQ(db.GetMacros(macros), readable ? 1 : 0);
        std::vector<MacroRecordRow> steps(2);
        EXPECT_EQ(db.GetMacroRecords(1, steps), readable ? 1 : 0);
        EXPECT_EQ(db.CountKeyRgbs(), readable ? 1 : 0);
        EXPECT_EQ(db.CountMacroRecords(), readable ? 1 : 0);
        MacroRow macro;
        macro.name = L"untouched";
        // When readable, these are Seed's values: macro "m" with playTimes 2, lightmode "1", and
        // one colour, key, macro and step.
        EXPECT_EQ(db.GetMacro(1, macro), readable);
        EXPECT_EQ(macro.name, readable ? L"m" : L"untouched");
        int playTimes = -1;
        EXPECT_EQ(db.GetMacroPlayTimes(1, playTimes), readable);
        EXPECT_EQ(playTimes, readable ? 2 : -1);
    }

    void CheckWritesFail(ConfigDatabase& db) {
        EXPECT_FALSE(db.SetConfigValue(1, L"lightmode", L"5"));
        KeyRgbRow colour;
        colour.profile = 1;
        colour.light = kKeyRgbLight;
        colour.keyCode = 4;
        colour.keyRgb = 0x00FF00;
        EXPECT_FALSE(db.UpdateKeyRgb(colour));
        EXPECT_EQ(db.InsertKeyRgb(colour), -1);
        KeyMacroRow key;
        key.profile = 1;
        key.keyCode = 4;
        key.macroType = kKeyFunctionSystem;
        key.macroValue = 610;
        key.macroDesc = L"x";
        EXPECT_EQ(db.SetKeyMacro(key), 0);
        // Key code 5 has no row, so this call would be an insert rather than a replacement; it
        // must fail as well.
        key.keyCode = 5;
        EXPECT_EQ(db.SetKeyMacro(key), 0);
        MacroRow macro;
        macro.macroId = 1;
        macro.playTimes = 9;
        EXPECT_EQ(db.InsertMacro(macro), 0);
        EXPECT_FALSE(db.RenameMacro(1, L"renamed"));
        EXPECT_FALSE(db.UpdateMacroPlayback(macro));
        MacroRecordRow step;
        step.macroId = 1;
        EXPECT_EQ(db.InsertMacroRecord(step), 0);
        EXPECT_FALSE(db.DeleteMacroRecords(1));
        EXPECT_FALSE(db.DeleteMacro(1));
        // These calls return nothing. Whether they left the data and the file alone is shown by
        // the second CheckReads and the byte comparison in Run.
        db.ResetProfileData(1);
        db.ResetAllKeyData();
        db.InsertProfileDefaults(1);
        ProfileRuleRow rule;
        rule.program = L"game.exe";
        rule.profile = 2;
        EXPECT_EQ(db.AddProfileRule(rule), 0);
        EXPECT_FALSE(db.SetHandProfile(3));
        EXPECT_FALSE(db.SetProfileRuleProfile(1, 4));
        EXPECT_FALSE(db.RemoveProfileRule(1));
        std::vector<ProfileRuleRow> rules(1);
        // The rules table may be missing or unreadable, and GetProfileRules then returns 0 with
        // the vector cleared. On a readable file with the table it holds no rules anyway, and no
        // hand row either.
        EXPECT_EQ(db.GetProfileRules(rules), 0);
        EXPECT_TRUE(rules.empty());
        EXPECT_EQ(db.GetHandProfile(), 0);
    }

    void Run(const BadFileCase& c) {
        // Keeps the lock connection, if the case made one, alive for the whole run.
        const auto holder = c.make(*this, File());
        const bool regular = fs::is_regular_file(File());
        // Takes a snapshot of the file's bytes and the folder's entries before ConfigDatabase
        // touches anything.
        const std::vector<uint8_t> before = regular ? test::ReadBytes(File()) : std::vector<uint8_t>{};
        const std::set<fs::path> entries = FolderEntries();
        {
            ConfigDatabase db;
            const bool opened = db.OpenForModel(dir_.DataDir(), kModel);
            // A case with nullopt skips this check because its result differs between systems.
            if (c.opens) EXPECT_EQ(opened, *c.opens);
            // CreateDatabase must report success exactly when a connection is held. The byte
            // comparison afterwards shows it wrote nothing in either case.
            EXPECT_EQ(db.CreateDatabase(), db.HasConnection()) << "an existing file is never given a schema";
            CheckReads(db, c.readable);
            CheckWritesFail(db);
            // Reads are checked again after the failed writes to show none of them changed what
            // can be read.
            CheckReads(db, c.readable);
            db.CloseDatabase();
        }
        EXPECT_EQ(fs::is_regular_file(File()), regular);
        // The file is compared byte for byte, so even a failed write or reset that left partial
        // changes would be caught.
        if (regular) EXPECT_TRUE(test::ReadBytes(File()) == before) << "the file's bytes changed";
        // Catches a journal left behind, or a new file made in a folder that had none.
        EXPECT_EQ(FolderEntries(), entries) << "files appeared or vanished beside it";
    }
};

// Whether the system refuses writing into path; false when this process may write anyway (root).
bool WritesRefused(const fs::path& file, const fs::path& folder) {
    // Opening the existing file for appending creates nothing and, if it works, shows its
    // permissions are not enforced for this process.
    if (fs::exists(file)) {
        FILE* probe = nullptr;
#ifdef _WIN32
        probe = _wfopen(file.c_str(), L"ab");
#else
        probe = fopen(file.c_str(), "ab");
#endif
        if (probe != nullptr) {
            fclose(probe);
            return false;
        }
    }
    std::error_code error;
    // A file that cannot be created in the folder shows the folder refuses writes.
    const fs::path trial = folder / "write_probe";
    {
        std::ofstream out(trial);
        if (!out) return true;
    }
    // The probe is removed with the error_code overload, which does not throw, so the folder's
    // contents are restored before Run takes its snapshot.
    fs::remove(trial, error);
    return false;
}

TEST_P(BadFileTest, FailsQuietlyAndLeavesTheFileAlone) {
    const BadFileCase& c = GetParam();
    if (!c.needsReadOnly) {
        Run(c);
        return;
    }
    // Permissions are set inside make; check they hold for this process before relying on them.
    const auto holder = c.make(*this, File());
    if (WritesRefused(File(), Folder())) {
        Run(BadFileCase{c.name, [holder](ConfigFilesTest&, const fs::path&) { return holder; }, c.opens, c.readable, false});
        return;
    }
#ifndef _WIN32
    if (geteuid() == 0) {
        // Root writes through permissions: run the case as an ordinary user in a child process.
        ::testing::FLAGS_gtest_death_test_style = "fast";
        // The child drops to user and group 65534, group first because after setuid the process
        // could no longer change its group. It exits 3 if that fails and 1 if any expectation
        // failed. Only exit code 0 passes.
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
                Run(BadFileCase{c.name, [holder](ConfigFilesTest&, const fs::path&) { return holder; }, c.opens,
                                c.readable, false});
                _exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
        return;
    }
#endif
    GTEST_SKIP() << "this system lets the test process write through read-only permissions";
}

// The holder for cases that leave nothing running.
std::shared_ptr<void> Nothing() {
    return nullptr;
}

// Copies the characters of text as raw bytes.
std::vector<uint8_t> TextBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// zero_length and the damaged files still open but read nothing. A foreign SQLite file opens
// without getting the schema. A file held under an exclusive lock by another connection opens but
// can neither be read nor written. Read-only files and folders stay readable and refuse every
// write. A read-only folder without the file fails to open and makes nothing.
const BadFileCase kBadFiles[] = {
    {"zero_length",
     [](ConfigFilesTest&, const fs::path& file) {
         test::WriteBytes(file, {});
         return Nothing();
     },
     true, false, false},
    {"truncated",
     [](ConfigFilesTest& t, const fs::path& file) {
         static_cast<BadFileTest&>(t).SeedFile();
         auto bytes = test::ReadBytes(file);
         // Keeps the first half of the seeded file's bytes.
         bytes.resize(bytes.size() / 2);
         test::WriteBytes(file, bytes);
         return Nothing();
     },
     true, false, false},
    {"truncated_inside_first_page",
     [](ConfigFilesTest& t, const fs::path& file) {
         static_cast<BadFileTest&>(t).SeedFile();
         auto bytes = test::ReadBytes(file);
         // Keeps only the first 1000 bytes.
         bytes.resize(1000);
         test::WriteBytes(file, bytes);
         return Nothing();
     },
     true, false, false},
    {"header_overwritten",
     [](ConfigFilesTest& t, const fs::path& file) {
         static_cast<BadFileTest&>(t).SeedFile();
         auto bytes = test::ReadBytes(file);
         // The first 100 bytes are the SQLite file header; all of them are overwritten with one
         // repeated byte.
         std::fill(bytes.begin(), bytes.begin() + 100, uint8_t{0x5A});
         test::WriteBytes(file, bytes);
         return Nothing();
     },
     true, false, false},
    {"not_sqlite",
     [](ConfigFilesTest&, const fs::path& file) {
         std::string text;
         // 300 copies of a 34-byte text, 10200 bytes with no SQLite header.
         for (int i = 0; i < 300; ++i) text += "profile;key;value\r\n1;lightmode;3\r\n";
         test::WriteBytes(file, TextBytes(text));
         return Nothing();
     },
     true, false, false},
    {"foreign_sqlite",
     [](ConfigFilesTest&, const fs::path& file) {
         SQLiteDB other;
         if (other.Open(test::PathUtf8(file).c_str(), kCreateFlags)) {
             // A valid SQLite file with an unrelated table and row, which must survive unchanged.
             other.Execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) VALUES ('keep');");
         }
         return Nothing();
     },
     true, false, false},
    {"directory_in_its_place",
     [](ConfigFilesTest&, const fs::path& file) {
         fs::create_directory(file);
         return Nothing();
     },
     std::nullopt, false, false},
    {"locked_by_another_connection",
     [](ConfigFilesTest& t, const fs::path& file) -> std::shared_ptr<void> {
         static_cast<BadFileTest&>(t).SeedFile();
         auto other = std::make_shared<SQLiteDB>();
         // BEGIN EXCLUSIVE in rollback-journal mode keeps other connections from reading or
         // writing until this connection ends with the holder.
         if (!other->Open(test::PathUtf8(file).c_str(), kSqliteOpenReadWrite) ||
             other->Execute("BEGIN EXCLUSIVE") != kSqliteOk) {
             ADD_FAILURE() << "could not lock the file";
         }
         return other;
     },
     true, false, false},
    {"read_only_file",
     [](ConfigFilesTest& t, const fs::path& file) {
         static_cast<BadFileTest&>(t).SeedFile();
         // Only the file loses its write bits; the folder stays writable.
         fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return Nothing();
     },
     true, true, true},
    {"older_file_read_only",
     [](ConfigFilesTest& t, const fs::path& file) {
         // The older file would need the rules table added, which a read-only file does not allow;
         // it still opens and reads.
         static_cast<BadFileTest&>(t).SeedOlderFile();
         fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return Nothing();
     },
     true, true, true},
    {"older_file_locked_by_another_connection",
     [](ConfigFilesTest& t, const fs::path& file) -> std::shared_ptr<void> {
         static_cast<BadFileTest&>(t).SeedOlderFile();
         auto other = std::make_shared<SQLiteDB>();
         if (!other->Open(test::PathUtf8(file).c_str(), kSqliteOpenReadWrite) ||
             other->Execute("BEGIN EXCLUSIVE") != kSqliteOk) {
             ADD_FAILURE() << "could not lock the file";
         }
         return other;
     },
     true, false, false},
    {"read_only_folder",
     [](ConfigFilesTest& t, const fs::path& file) {
         static_cast<BadFileTest&>(t).SeedFile();
         // The file keeps its permissions, but the folder refuses new entries such as a journal.
         fs::permissions(file.parent_path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return Nothing();
     },
     true, true, true},
    {"read_only_folder_without_file",
     [](ConfigFilesTest&, const fs::path& file) {
         // The folder refuses writes and holds no file, so opening fails and nothing may be
         // created.
         fs::permissions(file.parent_path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return Nothing();
     },
     false, false, true},
};

// Each instance is named after its case, so a failure names the bad file.
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
