// ConfigDatabase: the rules of profiles by application and the profile chosen by hand, one table.
#include "storage/config_database.h"
#include "storage/config_schema.h"
#include "storage/profile_rule_check.h"
#include "storage/sqlite_statement.h"
#include "storage/statement_steps.h"
#include "storage/utf8_text.h"

namespace qx {
namespace {

// Only a file that holds our tables is given the new one: a foreign or empty file stays as it is.
constexpr char kIsOurFile[] = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 't_configdata'";
constexpr char kSelectRules[] =
    "SELECT rule_id, program, title, profile FROM t_profile_rules WHERE program <> '' ORDER BY rule_id";
constexpr char kInsertRule[] = "INSERT INTO t_profile_rules(program, title, profile) VALUES (?, ?, ?);";
// RETURNING tells a removal or change that happened from one that found no rule.
constexpr char kDeleteRule[] = "DELETE FROM t_profile_rules WHERE rule_id = ? AND program <> '' RETURNING rule_id";
constexpr char kUpdateRuleProfile[] =
    "UPDATE t_profile_rules SET profile = ? WHERE rule_id = ? AND program <> '' RETURNING rule_id";
constexpr char kSelectHandProfile[] =
    "SELECT profile FROM t_profile_rules WHERE program = '' ORDER BY rule_id LIMIT 1";
// One row for the hand-chosen profile: made when missing, then set.
constexpr char kInsertHandRow[] =
    "INSERT INTO t_profile_rules(program, title, profile) SELECT '', '', ? "
    "WHERE NOT EXISTS (SELECT 1 FROM t_profile_rules WHERE program = '')";
constexpr char kUpdateHandProfile[] = "UPDATE t_profile_rules SET profile = ? WHERE program = ''";

bool ValidProfile(int profile) {
    return profile >= kFirstProfile && profile <= kLastProfile;
}

// Steps a statement with RETURNING to its end: true when it returned a row and finished.
bool StepChangedRow(SQLiteStatement& statement) {
    bool changed = false;
    int rc;
    while ((rc = statement.Step()) == kSqliteRow) changed = true;
    return changed && rc == kSqliteDone;
}

}  // namespace

void ConfigDatabase::AddProfileRulesTable() {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kIsOurFile);
    if (statement.Step() != kSqliteRow || statement.ColumnInt(0) == 0) return;
    statement.Finalize();
    db_.Execute(kProfileRulesTableStatement);
}

int ConfigDatabase::GetProfileRules(std::vector<ProfileRuleRow>& rows) {
    Operation operation(*this);
    rows.clear();
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectRules);
    return CollectRows(statement, rows, [](SQLiteStatement& s, std::vector<ProfileRuleRow>& out) {
        ProfileRuleRow row;
        row.ruleId = s.ColumnInt(0);
        row.program = FromUtf8(s.ColumnText(1));
        row.title = FromUtf8(s.ColumnText(2));
        row.profile = s.ColumnInt(3);
        out.push_back(std::move(row));
    });
}

int ConfigDatabase::AddProfileRule(const ProfileRuleRow& row) {
    if (CheckProfileRule(row) != ProfileRuleFault::None) return 0;
    Operation operation(*this);
    const std::string program = ToUtf8(row.program);
    const std::string title = ToUtf8(row.title);
    SQLiteStatement statement;
    db_.Prepare(statement, kInsertRule);
    BindUtf8(statement, 1, program);
    BindUtf8(statement, 2, title);
    statement.BindInt(3, row.profile);
    if (!StepSucceeded(statement.Step())) return 0;
    return LowBits(db_.LastInsertRowId());
}

bool ConfigDatabase::RemoveProfileRule(int ruleId) {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kDeleteRule);
    statement.BindInt(1, ruleId);
    return StepChangedRow(statement);
}

bool ConfigDatabase::SetProfileRuleProfile(int ruleId, int profile) {
    if (!ValidProfile(profile)) return false;
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kUpdateRuleProfile);
    statement.BindInt(1, profile);
    statement.BindInt(2, ruleId);
    return StepChangedRow(statement);
}

int ConfigDatabase::GetHandProfile() {
    Operation operation(*this);
    SQLiteStatement statement;
    db_.Prepare(statement, kSelectHandProfile);
    if (statement.Step() != kSqliteRow) return 0;
    const int profile = statement.ColumnInt(0);
    return ValidProfile(profile) ? profile : 0;
}

bool ConfigDatabase::SetHandProfile(int profile) {
    if (!ValidProfile(profile)) return false;
    Operation operation(*this);
    // Each statement alone leaves a whole state: the new row already holds profile.
    SQLiteStatement statement;
    db_.Prepare(statement, kInsertHandRow);
    statement.BindInt(1, profile);
    if (!StepSucceeded(statement.Step())) return false;
    db_.Prepare(statement, kUpdateHandProfile);
    statement.BindInt(1, profile);
    return StepSucceeded(statement.Step());
}

}  // namespace qx
