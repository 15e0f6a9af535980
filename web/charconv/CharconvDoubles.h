// to_chars and from_chars of doubles where the standard library declares them but does not
// define them (emscripten's libc++): included ahead of every source of the WebAssembly
// build, so that the libraries build unchanged.
#pragma once

#include <charconv>

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
_LIBCPP_BEGIN_NAMESPACE_STD

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

_LIBCPP_END_NAMESPACE_STD
#endif
