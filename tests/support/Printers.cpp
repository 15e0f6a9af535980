/*
 * Writes a CString in double quotes for GoogleTest's failure messages.
 */
#include "Printers.h"

void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.View() << '"'; }
