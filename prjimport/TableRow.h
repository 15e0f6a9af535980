// One row a file, for scripts and spreadsheets: TSV or CSV with a header.
#pragma once

#include <string>

#include "Conversion.h"

namespace prjimport {

enum class TableFormat { Tsv, Csv };

// The header line, with its line end: "file status authority code name line column reason
// rewrite rewrite_authority rewrite_code rewrite_name data_fits answer answer_authority
// answer_code answer_name host_can_hold deprecated replaced_by warnings", separated as the
// format separates fields. The rewrite columns give the answer after the second reading of
// a file that did not convert as written; the answer columns the best answer of either
// reading, as the summary's first line gives it.
std::string tableHeader(TableFormat format);

// The row of one file, with its line end. Every field is written with each backslash
// doubled, each byte that is not part of valid UTF-8 and each control byte as \xHH, and in
// TSV tabs, line feeds and carriage returns as \t, \n, \r (Python's codecs.escape_decode
// undoes all of it), C1 controls (U+0080 to U+009F) included as their two bytes; CSV puts
// a ' before a field that begins with =, +, -, @, a tab, a carriage return or ', so that a
// spreadsheet reads no formula, and quotes a field holding a comma, a quote or a line end.
std::string tableRow(const Conversion& conversion, TableFormat format);

}  // namespace prjimport
