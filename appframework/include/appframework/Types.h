// The framework's basic types.
#pragma once

// The framework's boolean: zero is false, anything else true.
using BOOL = int;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
