#pragma once
// A result read from text a user gave, or the one line that says why there is none.
#include <optional>
#include <string>

namespace qx {

template <class T>
struct Parsed {
    std::optional<T> value;
    std::wstring error;
    static Parsed Fail(std::wstring why) { return {std::nullopt, std::move(why)}; }
};

}  // namespace qx
