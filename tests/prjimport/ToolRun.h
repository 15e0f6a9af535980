// Running the prjimport tool as a user runs it, and reading what it wrote.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// What one run of the tool gave.
struct ToolRun {
  int status;       // the exit status; -1 when the tool did not exit
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs prjimport with arguments (no shell) in the working folder, feeding input on standard
// input. With stderrOnTerminal, standard error is a pseudo-terminal.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input = "",
                bool stderrOnTerminal = false);

// The JSON records of a --json run, one a line.
std::vector<nlohmann::json> jsonLines(const std::string& out);

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace testsupport
