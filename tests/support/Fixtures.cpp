/*
 * Reads whole files into strings from the directories that PRJ_FIXTURES and PRJ_EXAMPLES name, and
 * throws when a file cannot be opened.
 */
#include "Fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

std::string readWhole(const std::string& path) {
  // Binary mode keeps CRLF line ends as they are.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string fixtureText(const std::string& name) {
  return readWhole(std::string(PRJ_FIXTURES) + "/" + name);
}

std::string exampleText(const std::string& name) {
  return readWhole(std::string(PRJ_EXAMPLES) + "/" + name);
}

}  // namespace testsupport
