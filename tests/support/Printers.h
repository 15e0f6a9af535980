// How test failures print the framework's values.
#pragma once

#include <ostream>

#include "appframework/AppFramework.h"

// Prints a text as a quoted text.
void PrintTo(const CString& text, std::ostream* out);
