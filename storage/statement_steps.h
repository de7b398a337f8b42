#pragma once
// Small steps every ConfigDatabase operation takes with its statements.
#include <cstdint>
#include <string>
#include <vector>

#include "storage/sqlite_codes.h"
#include "storage/sqlite_statement.h"

namespace qx {

inline bool StepSucceeded(int rc) {
    return rc == kSqliteOk || rc == kSqliteRow || rc == kSqliteDone;
}

// SQLITE_STATIC binding: text must stay alive and unchanged until the statement is stepped.
inline int BindUtf8(SQLiteStatement& statement, int index, const std::string& text) {
    return statement.BindText(index, text.data(), static_cast<int>(text.size()));
}

inline int LowBits(int64_t rowId) {
    return static_cast<int>(static_cast<uint32_t>(rowId));
}

// Steps a query to its end, reading each row with read. A query that breaks off part-way (damaged
// file, lock, interrupt) yields no rows rather than a fragment of them.
template <typename Row, typename Read>
int CollectRows(SQLiteStatement& statement, std::vector<Row>& rows, Read read) {
    int rc;
    while ((rc = statement.Step()) == kSqliteRow) read(statement, rows);
    if (rc != kSqliteDone) rows.clear();
    return static_cast<int>(rows.size());
}

}  // namespace qx
