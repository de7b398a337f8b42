#pragma once
// The made-up sixth model of the test table.
namespace qx::test {

constexpr int kSixthType = 7;
constexpr int kSixthVendor = 0x320F;
constexpr int kSixthProduct = 0x5077;

}  // namespace qx::test
