#pragma once
// The statements that give a new configuration database its tables and indexes, in the order
// they run, and the rows every profile starts with.
#include <array>

namespace qx {

const std::array<const char*, 9>& ConfigSchemaStatements();

// The rules of profiles by application. Apart from the nine: files made before the rules existed
// gain this table, and only this one, when they are opened.
extern const char kProfileRulesTableStatement[];

constexpr int kFirstProfile = 1;
constexpr int kLastProfile = 5;

}  // namespace qx
