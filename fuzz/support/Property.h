// The properties a fuzz target checks of what it is given back. A property that does not
// hold names itself on standard error and aborts, so that libFuzzer keeps the input.
#pragma once

#include <string_view>

namespace fuzzsupport {

// Whether property is checked: every property is, but those named in the environment
// variable PRJ_FUZZ_UNCHECKED (names separated by spaces or commas), which a run uses to
// leave out a property the code is known not to hold yet.
bool checked(std::string_view property);

// Aborts, naming property and what was seen, when holds is false and property is checked.
void require(bool holds, std::string_view property, std::string_view seen = {});

}  // namespace fuzzsupport
