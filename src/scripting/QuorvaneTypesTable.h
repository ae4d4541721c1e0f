#pragma once

// The constants and types of the program's types unit as scripts see them, in the order
// they are registered.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvanetypes {

struct TConstant {
    const char* Name;
    const char* TypeName; // "LongInt", "LongWord" or "String"
    std::int64_t Value;
    const char* Text; // of a "String" constant
};

struct TTypeDecl {
    const char* Name;
    const char* Declaration;
};

// The first ones, up to the device sort orders, come before the classes and types; the
// rest after them.
constexpr size_t kLeadingConstantCount = 23;
const std::vector<TConstant>& Constants();
const std::vector<TTypeDecl>& Types();

} // namespace quorvanetypes
