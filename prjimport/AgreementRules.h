// The host's identification agreement rules, printed for scripts (prjimport --agreement-rules).
#pragma once

#include <string>

namespace prjimport {

// The rules, one TAB-separated row a line:
//   bound      KIND  VALUE    (KIND: linear in metres, angle in degrees, scale, relative)
//   parameter  NAME  KIND     (NAME "*" for a name no other row gives)
//   conic      TYPE  FIRST_PARALLEL  SECOND_PARALLEL
std::string agreementRulesText();

}  // namespace prjimport
