/*
 * Implements ConfigDatabase on one SQLite connection, running SQL from the constants below. Every
 * public method starts by creating an Operation, which takes the recursive lock and, when it is
 * the outermost one, sets the connection's busy deadline. The method then prepares one statement,
 * binds its placeholders in SQL order and steps it, reading columns by position. Batch wraps the
 * operations made during its lifetime in BEGIN IMMEDIATE and COMMIT. OpenForModel stores the path
 * first; CreateDatabase and OpenConnection rely on it and are called from inside it.
 */
#include "storage/config_database.h"

#include <chrono>
#include <cstdint>

#include "storage/config_schema.h"
#include "storage/file_presence.h"
#include "storage/sqlite_statement.h"
#include "storage/statement_steps.h"
#include "storage/utf8_text.h"

namespace qx {

#ifdef _WIN32
// The single %s is replaced by the model name, so model "K1" gives "db\K1_data.db" below the data
// directory.
const wchar_t kConfigDatabaseFileFormat[] = L"db\\%s_data.db";
// The separator appended when joining; EndsInSeparator also accepts '/' here, so a directory
// written with forward slashes is not given a second separator.
constexpr wchar_t kPathSeparator = L'\\';
#else
const wchar_t kConfigDatabaseFileFormat[] = L"db/%s_data.db";
constexpr wchar_t kPathSeparator = L'/';
#endif

namespace {

// Without the create flag, opening a path that has vanished fails instead of leaving a new empty
// file that has no schema.
constexpr int kOpenExisting = kSqliteOpenReadWrite | kSqliteOpenFullMutex;                       // 0x10002
constexpr int kOpenOrCreate = kSqliteOpenReadWrite | kSqliteOpenCreate | kSqliteOpenFullMutex;   // 0x10006

constexpr char kInsertConfig[] = "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);";
constexpr char kSelectConfig[] = "SELECT value FROM t_configdata WHERE profile = ? and key = ?";
// An UPDATE with no INSERT fallback, so SetConfigValue never adds keys; only InsertProfileDefaults
// creates config rows.
constexpr char kUpdateConfig[] = "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?";
constexpr char kInsertKeyRgb[] =
    "INSERT INTO t_key_rgb_data(profile, light, key_code, key_rgb) VALUES (?, ?, ?, ?);";
constexpr char kUpdateKeyRgb[] =
    "UPDATE t_key_rgb_data SET key_rgb = ? WHERE profile = ? AND light = ? AND key_code = ?";
// Read by column position in GetKeyRgbs (rgb_id, profile, light, key_code, key_rgb), so the
// table's column order must stay as it is.
constexpr char kSelectKeyRgbs[] = "SELECT * FROM t_key_rgb_data WHERE profile = ? AND light = ?";
constexpr char kCountKeyRgbs[] = "select count(*) FROM t_key_rgb_data";
constexpr char kDeleteKeyMacro[] = "DELETE FROM t_key_macro_data WHERE profile = ? and key_code = ?";
constexpr char kInsertKeyMacro[] =
    "INSERT INTO t_key_macro_data(profile, key_code, macro_type, macro_value, macro_value2, macro_value3, "
    "macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?);";
constexpr char kSelectKeyMacros[] = "SELECT * FROM t_key_macro_data WHERE profile = ?";
constexpr char kDeleteProfileKeyMacros[] = "DELETE FROM t_key_macro_data WHERE profile = ?";
// Colours are cleared by writing 0 rather than by deleting rows. The rows stay available to
// UpdateKeyRgb, and GetKeyRgbs skips them because key_rgb is not above 0.
constexpr char kClearProfileKeyRgbs[] = "UPDATE t_key_rgb_data SET key_rgb = ? WHERE profile = ?";
constexpr char kDeleteAllMacros[] = "DELETE FROM t_macro_data";
constexpr char kDeleteAllMacroRecords[] = "DELETE FROM t_macrorecord";
// Emptying sqlite_sequence resets the AUTOINCREMENT counters of every table, so ids issued after a
// reset start again from the lowest value.
constexpr char kDeleteSequence[] = "DELETE FROM sqlite_sequence";
constexpr char kDeleteAllKeyMacros[] = "DELETE FROM t_key_macro_data";
constexpr char kClearAllKeyRgbs[] = "UPDATE t_key_rgb_data SET key_rgb = ?";
constexpr char kInsertMacro[] = "INSERT INTO t_macro_data(play_times, delay_type, delay_time, name) VALUES (?, ?, ?, ?);";
constexpr char kRenameMacro[] = "UPDATE t_macro_data SET name = ? WHERE macro_id = ?";
constexpr char kUpdateMacroPlayback[] =
    "UPDATE t_macro_data SET play_times = ?, delay_type = ?, delay_time = ? WHERE macro_id = ?";
constexpr char kDeleteMacro[] = "DELETE FROM t_macro_data WHERE macro_id = ?";
constexpr char kDeleteMacroRecords[] = "DELETE FROM t_macrorecord WHERE macro_id = ?";
constexpr char kSelectPlayTimes[] = "SELECT play_times FROM t_macro_data WHERE macro_id = ?";
// Read by ReadMacro by position, so the columns of t_macro_data must stay in the order macro_id,
// play_times, delay_type, delay_time, name.
constexpr char kSelectMacro[] = "SELECT * FROM t_macro_data WHERE macro_id = ?";
constexpr char kSelectMacros[] = "SELECT * FROM t_macro_data";
constexpr char kInsertMacroRecord[] =
    "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value) VALUES (?, ?, ?, ?, ?);";
// Steps come back in record_index order, whatever order they were inserted in.
constexpr char kSelectMacroRecords[] = "SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC";
constexpr char kCountMacroRecords[] = "select count(*) FROM t_macrorecord";

// Connection-level setting, stated explicitly so durability does not hang on how SQLite was built.
constexpr char kFullSync[] = "PRAGMA synchronous = FULL";

// Shared by GetMacro and GetMacros; the current row of a statement over t_macro_data becomes a
// MacroRow, with the name decoded from UTF-8.
MacroRow ReadMacro(SQLiteStatement& statement) {
    MacroRow row;
    row.macroId = statement.ColumnInt(0);
    row.playTimes = statement.ColumnInt(1);
    row.delayType = statement.ColumnInt(2);
    row.delayTime = statement.ColumnInt(3);
    row.name = FromUtf8(statement.ColumnText(4));
    return row;
}

// path must not be empty, because back() is read at once; ConfigDatabaseFilePath checks for that
// before calling.
bool EndsInSeparator(const std::wstring& path) {
    return path.back() == kPathSeparator || path.back() == L'/';
}

}  // namespace

// The file name is built first and then joined. Directory "C:\data" with model "K1" gives
// "C:\data\db\K1_data.db"; "C:\data\" gets no extra separator; an empty directory leaves the
// relative "db\K1_data.db".
std::wstring ConfigDatabaseFilePath(const std::wstring& dataDirectory, const std::wstring& modelName) {
    std::wstring fileName = kConfigDatabaseFileFormat;
    fileName.replace(fileName.find(L"%s"), 2, modelName);
    std::wstring path = dataDirectory;
    if (!path.empty() && !EndsInSeparator(path)) path += kPathSeparator;
    return path + fileName;
}

// The lock is taken in the initializer list, so operationDepth_ is only read and changed under it.
// Only depth 0 to 1 sets the deadline. A Batch with ten inserts inside it therefore shares one
// deadline of kConfigLockWaitMs, instead of each insert getting its own.
ConfigDatabase::Operation::Operation(ConfigDatabase& database) : database_(database), lock_(database.lock_) {
    if (database_.operationDepth_++ == 0)
        database_.db_.SetBusyDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(kConfigLockWaitMs));
}

// Members are destroyed after this body runs, so the decrement happens before lock_ releases the
// mutex.
ConfigDatabase::Operation::~Operation() {
    --database_.operationDepth_;
}

// operation_ is built before the body runs, so BEGIN IMMEDIATE is issued under the lock and within
// the deadline. IMMEDIATE takes the write lock at the start, so later writes do not meet a busy
// file partway through. A nested batch, or one made with no connection, stays inactive and its
// destructor does nothing, so its writes join the outer transaction or commit one by one.
ConfigDatabase::Batch::Batch(ConfigDatabase& database) : database_(database), operation_(database) {
    if (database_.inBatch_ || !database_.db_.IsOpen()) return;
    active_ = database_.db_.Execute("BEGIN IMMEDIATE") == kSqliteOk;
    database_.inBatch_ = active_;
}

// Runs before operation_ is destroyed, so COMMIT or ROLLBACK still happens under the lock. A
// failed COMMIT is followed by ROLLBACK so that the connection does not stay inside the
// transaction.
ConfigDatabase::Batch::~Batch() {
    if (!active_) return;
    if (abandoned_ || database_.db_.Execute("COMMIT") != kSqliteOk) database_.db_.Execute("ROLLBACK");
    database_.inBatch_ = false;
}

ConfigDatabase::~ConfigDatabase() {
    if (open_) db_.Close();
}

bool ConfigDatabase::OpenConnection(int flags) {
    // The busy deadline set by the running operation goes with the connection.
    if (!db_.Open(path_.c_str(), flags)) return false;
    db_.Execute(kFullSync);
    return true;
}

// path_ is replaced even when an existing connection is kept. Path() then reports the new file
// while the old one stays in use.
bool ConfigDatabase::OpenForModel(const std::wstring& dataDirectory, const std::wstring& modelName) {
    Operation operation(*this);
    path_ = ToUtf8(ConfigDatabaseFilePath(dataDirectory, modelName));
    bool result;
    if (PathIsPresent(path_)) {
        // An open connection counts as success without reopening, and AddProfileRulesTable is not
        // run again.
        result = db_.IsOpen();
        if (!result && OpenConnection(kOpenExisting)) {
            AddProfileRulesTable();
            result = true;
        }
    } else {
        // A missing file is created. If creation fails, open_ is cleared even though a partly
        // built connection may remain.
        result = CreateDatabase();
    }
    open_ = result;
    return result;
}

// Its own Operation makes it usable on its own and nests under OpenForModel's. The path check
// comes before any open, so a file that exists is never touched here.
bool ConfigDatabase::CreateDatabase() {
    Operation operation(*this);
    if (db_.IsOpen()) return true;
    // Only a new file is given the schema: whatever is already there stays untouched.
    if (path_.empty() || PathIsPresent(path_)) return false;
    if (!OpenConnection(kOpenOrCreate)) return false;
    // OR-ing the result codes, starting from kSqliteOk (SQLite's OK code is zero), keeps kSqliteOk
    // only while every schema statement returns it. Running the statements does not stop at the
    // first failure.
    int combined = kSqliteOk;
    for (const char* statement : ConfigSchemaStatements()) combined |= db_.Execute(statement);
    // Outside combined, so a failure to make t_profile_rules does not fail creation.
    db_.Execute(kProfileRulesTableStatement);
    // Each call nests its own Operation and so shares the deadline set by the outermost one.
    // Failed inserts do not affect the result.
    for (int profile = kFirstProfile; profile <= kLastProfile; ++profile) InsertProfileDefaults(profile);
    return combined == kSqliteOk;
}

void ConfigDatabase::InsertProfileDefaults(int profile) {
    Operation operation(*this);
    // Two rows per profile; the statement is prepared again for each pair.
    static const std::string kDefaults[][2] = {{"version", "1.0.1"}, {"lightmode", "1"}};
    SQLiteStatement statement;
    for (const auto& [key, value] : kDefaults) {
        db_.Prepare(statement, kInsertConfig);
        statement.BindInt(1, profile);
        BindUtf8(statement, 2, key);
        BindUtf8(statement, 3, value);
        statement.Step();
    }
}

void ConfigDatabase::CloseDatabase() {
    Operation operation(*this);
    if (!open_) return;
    db_.Close();
    open_ = false;
}

bool ConfigDatabase::GetConfigValue(int profile, const std::wstring& key, std::wstring& value) {
    Operation operation(*this);
    // Cleared before the query, so a missing row or a failure leaves value empty.
    value.clear();
    // The UTF-8 copies live in locals until Step has run.
    const std::string keyText = ToUtf8(key);
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectConfig);
    statement.BindInt(1, profile);
    BindUtf8(statement, 2, keyText);
    if (statement.Step() != kSqliteRow) return false;
    value = FromUtf8(statement.ColumnText(0));
    return true;
}

bool ConfigDatabase::SetConfigValue(int profile, const std::wstring& key, const std::wstring& value) {
    Operation operation(*this);
    const std::string valueText = ToUtf8(value);
    const std::string keyText = ToUtf8(key);
    SQLiteStatement statement;
    db_.Prepare(statement, kUpdateConfig);
    // Bound in placeholder order: the value first, then profile and key for the WHERE.
    BindUtf8(statement, 1, valueText);
    statement.BindInt(2, profile);
    BindUtf8(statement, 3, keyText);
    return StepSucceeded(statement.Step());
}

int ConfigDatabase::InsertKeyRgb(const KeyRgbRow& row) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kInsertKeyRgb);
    statement.BindInt(1, row.profile);
    statement.BindInt(2, row.light);
    statement.BindInt(3, row.keyCode);
    statement.BindInt(4, row.keyRgb);
    // Failure is -1 here, unlike the other inserts, which return 0.
    if (!StepSucceeded(statement.Step())) return -1;
    // LowBits narrows the 64-bit rowid to the int returned.
    return LowBits(db_.LastInsertRowId());
}

bool ConfigDatabase::UpdateKeyRgb(const KeyRgbRow& row) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kUpdateKeyRgb);
    statement.BindInt(1, row.keyRgb);
    statement.BindInt(2, row.profile);
    statement.BindInt(3, row.light);
    statement.BindInt(4, row.keyCode);
    return StepSucceeded(statement.Step());
}

int ConfigDatabase::GetKeyRgbs(int profile, std::vector<KeyRgbRow>& rows) {
    Operation operation(*this);
    rows.clear();
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectKeyRgbs);
    statement.BindInt(1, profile);
    // Only light layer kKeyRgbLight is read; other layers stay in the table but are never
    // returned.
    statement.BindInt(2, kKeyRgbLight);
    return CollectRows(statement, rows, [](SQLiteStatement& s, std::vector<KeyRgbRow>& out) {
        KeyRgbRow row;
        row.rgbId = s.ColumnInt(0);
        row.profile = s.ColumnInt(1);
        row.light = s.ColumnInt(2);
        row.keyCode = s.ColumnInt(3);
        row.keyRgb = s.ColumnInt(4);
        // Filtering happens while collecting, so rows zeroed by the resets (key_rgb 0) never reach
        // the caller.
        if (row.keyRgb > 0) out.push_back(row);
    });
}

int ConfigDatabase::CountRows(const char* sql) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, sql);
    // A failed query and an empty count both give 0.
    if (statement.Step() != kSqliteRow) return 0;
    return statement.ColumnInt(0);
}

int ConfigDatabase::CountKeyRgbs() {
    return CountRows(kCountKeyRgbs);
}

int ConfigDatabase::SetKeyMacro(const KeyMacroRow& row) {
    // Returns before taking the lock, so key code 0 never touches the file.
    if (row.keyCode == 0) return 0;
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteKeyMacro);
    statement.BindInt(1, row.profile);
    statement.BindInt(2, row.keyCode);
    // Inserting beside a row that could not be removed would give the key two functions.
    if (!StepSucceeded(statement.Step())) return 0;
    // Both values 0 means clearing. For example profile 2, keyCode 30 with macroValue 0 and
    // macroValue2 0 deletes the row and returns 0 with no insert.
    if (row.macroValue == 0 && row.macroValue2 == 0) return 0;

    const std::string desc = ToUtf8(row.macroDesc);
    // The same statement object is prepared again for the insert.
    db_.Prepare(statement, kInsertKeyMacro);
    statement.BindInt(1, row.profile);
    statement.BindInt(2, row.keyCode);
    statement.BindInt(3, row.macroType);
    statement.BindInt(4, row.macroValue);
    statement.BindInt(5, row.macroValue2);
    statement.BindInt(6, row.macroValue3);
    BindUtf8(statement, 7, desc);
    if (!StepSucceeded(statement.Step())) return 0;
    return LowBits(db_.LastInsertRowId());
}

int ConfigDatabase::GetKeyMacros(int profile, std::vector<KeyMacroRow>& rows) {
    Operation operation(*this);
    rows.clear();
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectKeyMacros);
    statement.BindInt(1, profile);
    // Columns are taken by position: key_id, profile, key_code, macro_type, the three values, then
    // macro_desc.
    return CollectRows(statement, rows, [](SQLiteStatement& s, std::vector<KeyMacroRow>& out) {
        KeyMacroRow row;
        row.keyId = s.ColumnInt(0);
        row.profile = s.ColumnInt(1);
        row.keyCode = s.ColumnInt(2);
        row.macroType = s.ColumnInt(3);
        row.macroValue = s.ColumnInt(4);
        row.macroValue2 = s.ColumnInt(5);
        row.macroValue3 = s.ColumnInt(6);
        row.macroDesc = FromUtf8(s.ColumnText(7));
        out.push_back(std::move(row));
    });
}

// The five statements run one after another, and each one runs whatever the result of the one
// before. Only the first two are limited to the profile. The macro library, its steps and the id
// counters are emptied for every profile.
void ConfigDatabase::ResetProfileData(int profile) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteProfileKeyMacros);
    statement.BindInt(1, profile);
    statement.Step();
    db_.Prepare(statement, kClearProfileKeyRgbs);
    // The colour bound is 0, which is the value GetKeyRgbs treats as unset.
    statement.BindInt(1, 0);
    statement.BindInt(2, profile);
    statement.Step();
    for (const char* sql : {kDeleteAllMacros, kDeleteAllMacroRecords, kDeleteSequence}) {
        db_.Prepare(statement, sql);
        statement.Step();
    }
}

// Neither statement has a WHERE, so every profile is cleared. sqlite_sequence and the macro tables
// are left alone.
void ConfigDatabase::ResetAllKeyData() {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteAllKeyMacros);
    statement.Step();
    db_.Prepare(statement, kClearAllKeyRgbs);
    statement.BindInt(1, 0);
    statement.Step();
}

// macro_id is assigned by the database and read back through LastInsertRowId.
int ConfigDatabase::InsertMacro(const MacroRow& row) {
    Operation operation(*this);
    const std::string name = ToUtf8(row.name);
    SQLiteStatement statement;
    db_.Prepare(statement, kInsertMacro);
    statement.BindInt(1, row.playTimes);
    statement.BindInt(2, row.delayType);
    statement.BindInt(3, row.delayTime);
    BindUtf8(statement, 4, name);
    if (!StepSucceeded(statement.Step())) return 0;
    return LowBits(db_.LastInsertRowId());
}

bool ConfigDatabase::RenameMacro(int macroId, const std::wstring& name) {
    Operation operation(*this);
    const std::string nameText = ToUtf8(name);
    SQLiteStatement statement;
    db_.Prepare(statement, kRenameMacro);
    BindUtf8(statement, 1, nameText);
    statement.BindInt(2, macroId);
    return StepSucceeded(statement.Step());
}

bool ConfigDatabase::UpdateMacroPlayback(const MacroRow& row) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kUpdateMacroPlayback);
    statement.BindInt(1, row.playTimes);
    statement.BindInt(2, row.delayType);
    statement.BindInt(3, row.delayTime);
    statement.BindInt(4, row.macroId);
    return StepSucceeded(statement.Step());
}

// The macro row goes first. When that delete fails, its steps are not touched.
bool ConfigDatabase::DeleteMacro(int macroId) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteMacro);
    statement.BindInt(1, macroId);
    if (!StepSucceeded(statement.Step())) return false;
    db_.Prepare(statement, kDeleteMacroRecords);
    statement.BindInt(1, macroId);
    return StepSucceeded(statement.Step());
}

// count is written only after a row is found.
bool ConfigDatabase::GetMacroPlayTimes(int macroId, int& count) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectPlayTimes);
    statement.BindInt(1, macroId);
    if (statement.Step() != kSqliteRow) return false;
    count = statement.ColumnInt(0);
    return true;
}

bool ConfigDatabase::GetMacro(int macroId, MacroRow& row) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectMacro);
    statement.BindInt(1, macroId);
    if (statement.Step() != kSqliteRow) return false;
    row = ReadMacro(statement);
    return true;
}

// No ORDER BY is given; rows arrive in whatever order SQLite returns them.
int ConfigDatabase::GetMacros(std::vector<MacroRow>& rows) {
    Operation operation(*this);
    rows.clear();
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectMacros);
    return CollectRows(statement, rows,
                       [](SQLiteStatement& s, std::vector<MacroRow>& out) { out.push_back(ReadMacro(s)); });
}

// record_index, not record_id, decides where the step appears in GetMacroRecords.
int ConfigDatabase::InsertMacroRecord(const MacroRecordRow& row) {
    Operation operation(*this);
    const std::string desc = ToUtf8(row.desc);
    SQLiteStatement statement;
    db_.Prepare(statement, kInsertMacroRecord);
    statement.BindInt(1, row.macroId);
    statement.BindInt(2, row.type);
    statement.BindInt(3, row.recordIndex);
    BindUtf8(statement, 4, desc);
    statement.BindInt(5, row.value);
    if (!StepSucceeded(statement.Step())) return 0;
    return LowBits(db_.LastInsertRowId());
}

int ConfigDatabase::GetMacroRecords(int macroId, std::vector<MacroRecordRow>& rows) {
    Operation operation(*this);
    rows.clear();
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectMacroRecords);
    statement.BindInt(1, macroId);
    // Columns are taken by position: record_id, macro_id, type, record_index, desc, value.
    return CollectRows(statement, rows, [](SQLiteStatement& s, std::vector<MacroRecordRow>& out) {
        MacroRecordRow row;
        row.recordId = s.ColumnInt(0);
        row.macroId = s.ColumnInt(1);
        row.type = s.ColumnInt(2);
        row.recordIndex = s.ColumnInt(3);
        row.desc = FromUtf8(s.ColumnText(4));
        row.value = s.ColumnInt(5);
        out.push_back(std::move(row));
    });
}

// Removes every step of the macro and leaves the macro row. The result is also true when the macro
// had no steps.
bool ConfigDatabase::DeleteMacroRecords(int macroId) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteMacroRecords);
    statement.BindInt(1, macroId);
    return StepSucceeded(statement.Step());
}

int ConfigDatabase::CountMacroRecords() {
    return CountRows(kCountMacroRecords);
}

}  // namespace qx
