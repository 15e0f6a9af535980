#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace prjimport {

const char* const kUsage =
    "usage: prjimport [--json] [--catalogue FILE] FILE...   convert each file (\"-\" is standard "
    "input)\n"
    "       prjimport --projections                         list the projection name table\n"
    "       prjimport --name-of CODE                        the projection name of a type code\n";

namespace {

int32_t parseCode(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long long value = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw UsageError{"--name-of needs a 32-bit integer code, not '" + text + "'"};
  return static_cast<int32_t>(value);
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool listProjections = false;
  std::optional<std::string> nameOf;
  bool filesOnly = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (filesOnly || argument == "-" || argument.rfind("--", 0) != 0) {
      options.files.push_back(argument);
    } else if (argument == "--") {
      filesOnly = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--projections") {
      listProjections = true;
    } else if (argument == "--catalogue" || argument == "--name-of") {
      if (i + 1 == arguments.size()) throw UsageError{argument + " needs a value"};
      (argument == "--catalogue" ? options.catalogue : nameOf) = arguments[++i];
    } else {
      throw UsageError{"unknown option " + argument};
    }
  }

  if (listProjections || nameOf) {
    if (listProjections && nameOf)
      throw UsageError{"--projections and --name-of exclude each other"};
    if (!options.files.empty() || options.json || options.catalogue)
      throw UsageError{"--projections and --name-of take no files and no other option"};
    options.command =
        listProjections ? Options::Command::ListProjections : Options::Command::NameOf;
    if (nameOf) options.code = parseCode(*nameOf);
    return options;
  }
  if (options.files.empty()) throw UsageError{"no file to convert"};
  return options;
}

}  // namespace prjimport
