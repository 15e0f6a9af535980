// Rows of TSV and CSV read back as a spreadsheet or script reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// The fields of one TSV record: text must be one line, ending in its one "\n", its fields
// separated by tabs; nullopt when it is not.
std::optional<std::vector<std::string>> tsvRecord(std::string_view text);

// The fields of one CSV record as RFC 4180 reads it: separated by commas, a field holding a
// comma, quote or line end quoted with its quotes doubled, the record ending in "\n" outside
// quotes; nullopt when text is not exactly one such record.
std::optional<std::vector<std::string>> csvRecord(std::string_view text);

// The bytes a field's escapes stand for: "\\\\", "\\t", "\\n", "\\r", "\\xHH", and "\\u00HH" as
// the character's UTF-8; nullopt for a backslash that begins none of them.
std::optional<std::string> unescapedField(std::string_view field);

}  // namespace fuzzsupport
