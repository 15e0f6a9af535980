// The page's entry points: the page hands the bytes of a file (or of its text area) to the
// converter, as prjimport hands it a file, and reads back the same JSON record and summary.
#include <cstddef>
#include <string>
#include <string_view>

#include "Inputs.h"
#include "JsonRecord.h"
#include "Summary.h"
#include "TextInput.h"
#include "WholeFile.h"

namespace {

// The answer of the last call, held until the next one; the page copies it out at once.
std::string json;
std::string summary;

const char* keep(const prjimport::Conversion& conversion) {
  json = prjimport::jsonOf(conversion);
  summary = prjimport::summaryOf(conversion);
  return json.c_str();
}

}  // namespace

extern "C" {

// Most bytes of one input (a file, an entry of an archive, the text area).
unsigned prj_max_bytes() { return static_cast<unsigned>(prjimport::kDefaultMaxBytes); }

// The JSON record of length bytes of file (a NUL-terminated name); bytes need no NUL.
const char* prj_convert(const char* file, const char* bytes, std::size_t length) {
  return keep(prjimport::convertWithin(file, std::string_view(bytes, length)));
}

// The JSON record of an input that gave no text; error (NUL-terminated) says why.
const char* prj_unread(const char* file, const char* error) {
  return keep(prjimport::unreadInput(file, error));
}

// The JSON record of an input of more than prj_max_bytes() bytes, which the page does not read.
const char* prj_too_large(const char* file) {
  return keep(prjimport::unreadInput(file, prjimport::tooLargeError(prjimport::kDefaultMaxBytes)));
}

// Whether name is a shapefile's sidecar, whose projection is the .prj of the same stem.
int prj_is_sidecar(const char* name) { return prjimport::isShapefileSidecar(name) ? 1 : 0; }

// The summary of the last call's input, as prjimport writes it.
const char* prj_summary() { return summary.c_str(); }

}  // extern "C"
