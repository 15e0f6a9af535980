// What a reporting conversion tells of a GEOGCS taken whole from the catalogue by name: the
// numbers its text writes, and why passing over its text went wrong when it did.
#pragma once

#include <string>
#include <string_view>

#include "FailureLog.h"
#include "PrjReadReport.h"
#include "appframework/AppFramework.h"

namespace prjcursor {

// The numbers that the GEOGCS's DATUM's SPHEROID, PRIMEM and UNIT write, read with the
// readers' steps where they lie in textBefore, the text of a cursor standing inside the
// GEOGCS's name (or a suffix of it, which a NUL follows too). An item stays empty when the
// file does not write it as a number where the readers look for one; the children are read
// up to the first one the geographic reader does not accept.
PrjWrittenGeographic writtenGeographicNumbers(std::string_view textBefore);
inline PrjWrittenGeographic writtenGeographicNumbers(const CString& textBefore) {
  return writtenGeographicNumbers(textBefore.View());
}

// Records, when a log is current, why passing over a GEOGCS taken whole did not stop at
// its own closing bracket: text is the cursor's text before the pass, standing inside the
// GEOGCS's name (followed by a NUL, as a cursor's text is), and lengthAfter the cursor's
// length after it. Records nothing when the pass
// stopped there, or when the GEOGCS never closes. Any false result that follows such a pass comes
// from it, so its reason is recorded at once; a true result drops it.
void explainWholeSystemPass(std::string_view text, int lengthAfter, std::string_view name);

// Has log hold the report of a GEOGCS taken whole until the call's outcome is known: the
// numbers its text writes are told of a system that converts, and why the pass over it did
// not stop at its own "]" of one that fails. lengthBefore and lengthAfter are the cursor's
// lengths before and after the pass, whose text the log's joined text ends with; before the
// pass the cursor stands just after the GEOGCS name's opening quote, as readQuotedName
// leaves it, so the name is read there when a reason quotes it.
void awaitWholeSystemReport(FailureLog& log, int lengthBefore, int lengthAfter);

}  // namespace prjcursor
