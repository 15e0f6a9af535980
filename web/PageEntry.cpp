// The page's entry points: the page hands the bytes of a file (or of its text area) to the
// converter, as prjimport hands it a file, and reads back the same JSON record and summary.
// No exception leaves an entry: one the conversion did not catch, or memory running out
// anywhere in it, gives the record of an input not read, whose error says so in a sentence.
#include <emscripten/heap.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "Answer.h"
#include "DataCheck.h"
#include "DataReport.h"
#include "Inputs.h"
#include "JsonRecord.h"
#include "ShapeHeader.h"
#include "Summary.h"
#include "TableRow.h"
#include "Tally.h"
#include "TextInput.h"
#include "WholeFile.h"

namespace {

// The answer of the last call, held until the next one; the page copies it out at once.
std::string json;
std::string summary;
std::string csvRow;      // its row as `--format csv` writes it
bool lookNeeded = true;  // whether it needs a look, as `--needs-look` selects files

// The closing tally of the answers given since prj_tally_begin, as the tool counts its files.
prjimport::Tally tally;
std::string tallyLine;

// Memory set aside, and let go when an allocation fails, so that the record saying so can
// still be written.
constexpr std::size_t kReserveBytes = std::size_t{1} << 20;
void* reserve = std::malloc(kReserveBytes);

// Whether an allocation failed since the entry began. The converter catches the exception of
// a failed allocation in places and gives a shorter answer (a rewrite left out); the page
// says the memory ran out instead, which is what happened.
bool ranOut = false;

void onOutOfMemory() {
  ranOut = true;
  throw std::bad_alloc();
}

// The error of an input whose conversion stopped on what the entry caught.
std::string stoppedError(const std::exception_ptr& caught) {
  if (ranOut)
    return "out of memory: converting this file needs more than the " +
           std::to_string(emscripten_get_heap_max()) + " bytes of memory the page may use";
  try {
    std::rethrow_exception(caught);
  } catch (const std::exception& e) {
    return std::string("the converter stopped on an error: ") + e.what();
  } catch (...) {
    return "the converter stopped on an exception of unknown type";
  }
}

const char* keep(const prjimport::Conversion& conversion) {
  json = prjimport::jsonOf(conversion);
  // A shapefile without a .prj shows its candidates, as the tool's summary does.
  summary = conversion.error && conversion.data && conversion.data->candidates
                ? prjimport::shapefileSummary(conversion)
                : prjimport::summaryOf(conversion);
  csvRow = prjimport::tableRow(conversion, prjimport::TableFormat::Csv);
  lookNeeded = prjimport::needsLook(conversion);
  return json.c_str();
}

// The record of an input that could not be written as one: valid JSON, however little memory
// is left.
const char* lastResort() {
  static const char kRecord[] =
      R"({"file":"","ok":false,"error":"out of memory: the page could not write the answer"})";
  json.clear();
  summary.clear();
  csvRow.clear();
  lookNeeded = true;
  return kRecord;
}

// Runs convert (which gives a Conversion) for the input file names and keeps its answer.
template <typename Convert>
const char* answer(const char* file, Convert convert) {
  // The last answer, which may be large, is let go first.
  std::string().swap(json);
  std::string().swap(summary);
  std::string().swap(csvRow);
  if (reserve == nullptr) reserve = std::malloc(kReserveBytes);
  std::set_new_handler(onOutOfMemory);
  ranOut = false;
  std::exception_ptr caught;
  try {
    const prjimport::Conversion conversion = convert();
    const char* record = keep(conversion);
    if (!ranOut) {
      tally.count(conversion);
      return record;
    }
  } catch (...) {
    caught = std::current_exception();
  }
  std::free(reserve);
  reserve = nullptr;
  try {
    const prjimport::Conversion conversion = prjimport::unreadInput(file, stoppedError(caught));
    const char* record = keep(conversion);
    tally.count(conversion);
    return record;
  } catch (...) {
    return lastResort();
  }
}

}  // namespace

extern "C" {

// Most bytes of one input (a file, an entry of an archive, the text area).
unsigned prj_max_bytes() { return static_cast<unsigned>(prjimport::kDefaultMaxBytes); }

// The JSON record of length bytes of file (a NUL-terminated name); bytes need no NUL.
const char* prj_convert(const char* file, const char* bytes, std::size_t length) {
  return answer(file,
                [&] { return prjimport::convertWithin(file, std::string_view(bytes, length)); });
}

// The JSON record of length bytes of file, as prj_convert gives it, with the data of the
// shapefile shape beside it checked: header holds the first headerLength bytes of shape (at
// most its 100-byte header; fewer of a file that short).
const char* prj_convert_beside(const char* file, const char* bytes, std::size_t length,
                               const char* shape, const char* header, std::size_t headerLength) {
  return answer(file, [&] {
    prjimport::Conversion conversion =
        prjimport::convertWithin(file, std::string_view(bytes, length));
    if (!conversion.error)
      prjimport::checkData(conversion, shape,
                           prjimport::readShapeHeader(std::string_view(header, headerLength)),
                           std::nullopt);
    return conversion;
  });
}

// The JSON record of file, a shapefile's sidecar that has no .prj (error says so), with the
// box and the catalogue's candidates of shape, its .shp or .shx, from the first headerLength
// bytes of shape.
const char* prj_shape_alone(const char* file, const char* error, const char* shape,
                            const char* header, std::size_t headerLength) {
  return answer(file, [&] {
    prjimport::Conversion conversion = prjimport::unreadInput(file, error);
    conversion.data = prjimport::dataWithoutProjection(
        shape, prjimport::readShapeHeader(std::string_view(header, headerLength)), std::nullopt);
    return conversion;
  });
}

// The number of bytes of a shapefile's header, the most the page reads of one.
unsigned prj_shape_header_bytes() { return static_cast<unsigned>(prjimport::kShapeHeaderBytes); }

// The JSON record of an input that gave no text; error (NUL-terminated) says why.
const char* prj_unread(const char* file, const char* error) {
  return answer(file, [&] { return prjimport::unreadInput(file, error); });
}

// The JSON record of an input of more than prj_max_bytes() bytes, which the page does not read.
const char* prj_too_large(const char* file) {
  return answer(file, [&] {
    return prjimport::unreadInput(file, prjimport::tooLargeError(prjimport::kDefaultMaxBytes));
  });
}

// Whether name is a shapefile's sidecar, whose projection is the .prj of the same stem.
int prj_is_sidecar(const char* name) {
  try {
    return prjimport::isShapefileSidecar(name) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// The summary of the last call's input, as prjimport writes it.
const char* prj_summary() { return summary.c_str(); }

// The row of the last call's input as `prjimport --format csv` writes it, with its line end.
const char* prj_csv_row() { return csvRow.c_str(); }

// The header line `prjimport --format csv` writes first.
const char* prj_csv_header() {
  static const std::string header = prjimport::tableHeader(prjimport::TableFormat::Csv);
  return header.c_str();
}

// Whether the last call's input needs a look, as `prjimport --needs-look` selects it.
int prj_needs_look() { return lookNeeded ? 1 : 0; }

// Starts the tally anew: the answers given from now on are counted.
void prj_tally_begin() { tally = prjimport::Tally(); }

// The number of answers counted since prj_tally_begin.
unsigned prj_tally_files() { return static_cast<unsigned>(tally.files()); }

// The tally of those answers, as prjimport's closing line gives it after "prjimport: ".
const char* prj_tally_line() {
  try {
    tallyLine = tally.line();
  } catch (...) {
    tallyLine.clear();
  }
  return tallyLine.c_str();
}

}  // extern "C"
