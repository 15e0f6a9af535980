/*
 * Builds the rule table by running the comparison functions themselves over the printable ASCII
 * characters, so the printed rules follow the code that applies them. The case and plain rows come
 * from that probing, the datum prefix from a constant, and the name rows from the converter's own
 * rule table.
 */
#include "NameRules.h"

#include <sstream>
#include <string_view>

#include "CatalogueNameRules.h"
#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"

namespace prjimport {
namespace {

const char* nameOf(prjcursor::CatalogueNameForm form) {
  switch (form) {
    case prjcursor::CatalogueNameForm::Whole:
      return "whole";
    case prjcursor::CatalogueNameForm::WithoutFirstWord:
      return "without-first-word";
    case prjcursor::CatalogueNameForm::SpacesAsUnderscores:
      return "spaces-as-underscores";
  }
  // Reached only by a value outside the enumerators; without a default case, the compiler can warn
  // when a new form has no name here.
  return "?";
}

}  // namespace

std::string nameRulesText() {
  std::ostringstream out;
  // The characters whose case is ignored: those asciiLower reads as another.
  std::string upper, lower;
  for (char c = ' '; c <= '~'; ++c) {
    if (prjcommon::asciiLower(c) == c) continue;
    upper += c;
    lower += prjcommon::asciiLower(c);
  }
  out << "case\t" << upper << '\t' << lower << '\n';
  // The plain form read from plainName itself, one character at a time.
  std::string from, to;
  for (char c = ' '; c <= '~'; ++c) {
    const std::string plain = hostref::plainName(std::string_view(&c, 1));
    if (plain.empty()) continue;
    from += c;
    to += plain;
  }
  out << "plain\tkeep\t" << from << '\t' << to << '\n';
  // A zero stands on each side of the dot, so cutting one character from each end leaves what
  // plainName writes between two words.
  const std::string joined = hostref::plainName("0.0");
  out << "plain\tjoin\t" << joined.substr(1, joined.size() - 2) << '\n';
  out << "plain\tdatum-prefix\t" << hostref::kPlainDatumPrefix << '\n';
  for (const prjcursor::CatalogueNameRule& rule : prjcursor::kCatalogueNameRules)
    out << "name\t" << rule.table << '\t' << nameOf(rule.record) << '\t' << rule.firstWordEnds
        << '\t' << (rule.underscoresAsSpaces ? "as-spaces" : "kept") << '\t' << rule.dropped << '\t'
        << rule.prefix << '\t' << rule.recordWord << '\n';
  return out.str();
}

}  // namespace prjimport
