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
  int signal = 0;   // the signal that ended the tool, when one did
};

// Runs prjimport with arguments (no shell) in the working folder, feeding input on standard
// input. With stderrOnTerminal, standard error is a pseudo-terminal.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input = "",
                bool stderrOnTerminal = false);

// Runs prjimport with arguments and its standard output on output (closed when -1; out is
// then empty), standard input empty. With brokenPipeIgnored the tool starts with SIGPIPE
// ignored, as some callers start it.
ToolRun runToolWritingTo(const std::vector<std::string>& arguments, int output,
                         bool brokenPipeIgnored = false);

// Copies prjimport into folder, runnable by every user, and returns the copy's path: the
// build's own folder need not be open to others.
std::string copyOfTool(const std::string& folder);

// Runs program (a copy of prjimport) as runTool runs the tool, but as a user without
// privileges (nobody) when the tests run as root, so that file permissions bind it.
ToolRun runToolUnprivileged(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& input = "", bool stderrOnTerminal = false);

// Runs prjimport with arguments as runTool runs it, but allowed to write no file beyond
// maxFileBytes (RLIMIT_FSIZE, with SIGXFSZ ignored so that such a write fails with EFBIG as
// on a full disk). Standard output and error are files under the same limit.
ToolRun runToolWithFileSizeLimit(const std::vector<std::string>& arguments, long maxFileBytes);

// The JSON records of a --json run, one a line.
std::vector<nlohmann::json> jsonLines(const std::string& out);

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace testsupport
