// The command line of prjimport.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace prjimport {

struct Options {
  enum class Command { Convert, ListProjections, NameOf };
  Command command = Command::Convert;
  bool json = false;                     // one JSON object per file instead of a summary
  std::optional<std::string> catalogue;  // catalogue file replacing the embedded one
  std::vector<std::string> files;        // files to convert in turn; "-" is standard input
  int32_t code = 0;                      // the code of --name-of
};

// Thrown for a command line that does not parse; what() says why.
struct UsageError {
  std::string message;
};

// Parses the arguments after the program name. Throws UsageError.
Options parseOptions(const std::vector<std::string>& arguments);

// The usage text printed with a usage error.
extern const char* const kUsage;

}  // namespace prjimport
