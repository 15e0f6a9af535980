/*
 * Writes the bounds, parameter kinds and projection type tables of hostref's agreement rules as
 * TAB-separated text. Everything is read from the hostref tables and constants, so a change there
 * shows in the output without an edit here.
 */
#include "AgreementRules.h"

#include <sstream>

#include "hostref/Agreement.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

const char* nameOf(hostref::ParameterKind kind) {
  switch (kind) {
    case hostref::ParameterKind::Linear:
      return "linear";
    case hostref::ParameterKind::Scale:
      return "scale";
    case hostref::ParameterKind::Angle:
      return "angle";
  }
  // Reached only by a value that is none of the enumerators above.
  return "?";
}

}  // namespace

std::string agreementRulesText() {
  std::ostringstream out;
  using hostref::ParameterKind;
  for (const ParameterKind kind :
       {ParameterKind::Linear, ParameterKind::Angle, ParameterKind::Scale})
    out << "bound\t" << nameOf(kind) << '\t' << prjcommon::numberText(hostref::boundOf(kind))
        << '\n';
  // The relative tolerance belongs to no parameter kind, so it is written apart from the loop.
  out << "bound\trelative\t" << prjcommon::numberText(hostref::kRelativeTolerance) << '\n';
  for (const hostref::ParameterKindRow& row : hostref::kParameterKinds)
    out << "parameter\t" << row.name << '\t' << nameOf(row.kind) << '\n';
  out << "parameter\t*\t" << nameOf(hostref::kUnlistedParameterKind) << '\n';
  for (const hostref::ConicParallels& conic : hostref::kConicParallels)
    out << "conic\t" << conic.type << '\t' << conic.first << '\t' << conic.second << '\n';
  // Centre rows have the columns of the conic rows: a type, then two names.
  for (const hostref::CentreNames& centre : hostref::kCentreNames)
    out << "centre\t" << centre.type << '\t' << centre.first << '\t' << centre.second << '\n';
  return out.str();
}

}  // namespace prjimport
