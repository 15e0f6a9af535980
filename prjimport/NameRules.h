// How names are compared, printed for scripts (prjimport --name-rules): the converter's
// reading of a file's names against each catalogue table, and the host's plain form.
#pragma once

#include <string>

namespace prjimport {

// The rules, one TAB-separated row a line:
//   case   UPPER  LOWER   (the characters a comparison ignoring case reads as others)
//   plain  keep   FROM  TO   (the characters a plain name keeps, and what it writes for them)
//   plain  join   TEXT    (what a run of other characters between two words reads as)
//   plain  datum-prefix  TEXT   (the start of a datum's plain name that is dropped)
//   name   TABLE  RECORD_FORM  FIRST_WORD_ENDS  UNDERSCORES  DROPPED  PREFIX  RECORD_WORD
// A name row tells how the converter compares a file's name with the names of the
// catalogue's TABLE, ignoring case: a record's name read in RECORD_FORM (whole,
// without-first-word, spaces-as-underscores); the file's name without its first word
// through the first of FIRST_WORD_ENDS (empty: kept), its "_" as-spaces or kept, without
// the characters DROPPED, with PREFIX in front; RECORD_WORD the first word a record's name
// carries when it is read without it.
std::string nameRulesText();

}  // namespace prjimport
