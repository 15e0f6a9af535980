/*
 * Defines to_chars and from_chars of doubles over writeDouble and readDouble, but only under
 * libc++ without __cpp_lib_to_chars; elsewhere nothing is defined. The wrappers turn a null end
 * into value_too_large and a length of 0 into invalid_argument.
 */
#include "CharconvDoubles.h"

#include <cerrno>
#include <cmath>
#include <string_view>
#include <system_error>

#include "DoubleText.h"

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
// The macro opens libc++'s versioned inline namespace inside std, so these definitions match the
// functions declared in the header; a plain namespace std would define others.
_LIBCPP_BEGIN_NAMESPACE_STD

namespace {

to_chars_result written(char* first, char* last, double value, pagecharconv::DoubleForm form) {
  char* end = pagecharconv::writeDouble(first, last, value, form);
  if (end == nullptr) return {last, errc::value_too_large};
  return {end, errc()};
}

}  // namespace

to_chars_result to_chars(char* first, char* last, double value) {
  return written(first, last, value, pagecharconv::DoubleForm::Shortest);
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return written(first, last, value,
                 format == chars_format::fixed     ? pagecharconv::DoubleForm::Fixed
                 : format == chars_format::general ? pagecharconv::DoubleForm::General
                                                   : pagecharconv::DoubleForm::Shortest);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  bool outOfRange = false;
  const size_t length = pagecharconv::readDouble(
      string_view(first, static_cast<size_t>(last - first)), value, outOfRange);
  if (length == 0) return {first, errc::invalid_argument};
  // An out-of-range number still moves the pointer past its text, and readDouble has left value
  // unchanged.
  return {first + length, outOfRange ? errc::result_out_of_range : errc()};
}

_LIBCPP_END_NAMESPACE_STD
#endif
