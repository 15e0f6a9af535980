/*
 * Runs the tool in a child process with its standard streams redirected, waits for it, and hands
 * back what it wrote and how it ended. The run functions differ in the OutputChoice and Runner
 * they pass to runWith, which does the work. Input and captured output go through temporary files
 * rather than pipes, so a tool that writes much does not block on a reader. A terminal on standard
 * error has a limited buffer and is drained while the tool runs.
 */
#include "ToolRun.h"

#include <grp.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace testsupport {
namespace {

// The child writes through a descriptor that shares this file's offset, so after a run the offset
// stands at the end of the output; without the rewind nothing would be read.
std::string readAll(FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

// Everything the other side of a pseudo-terminal wrote, until it closes.
std::string drain(int terminal) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return text;  // EIO once the tool has closed its side
    }
  }
}

}  // namespace

namespace {

// Where the child's standard output goes: a scratch file, a given descriptor, or nowhere.
struct OutputChoice {
  bool given = false;
  int fd = -1;  // with given: the descriptor, or -1 for a closed standard output
  bool brokenPipeIgnored = false;
};

// Who runs which program.
struct Runner {
  std::string program = PRJIMPORT_PATH;
  bool unprivileged = false;  // as nobody, when the tests run as root
  long maxFileBytes = -1;     // the limit on the size of a file written; -1 for none
};

// The user and group nobody.
constexpr uid_t kNobody = 65534;

ToolRun runWith(const std::vector<std::string>& arguments, const std::string& input,
                bool stderrOnTerminal, const OutputChoice& output,
                const Runner& runner = Runner()) {
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  int terminal = -1;
  int terminalSide = -1;
  if (stderrOnTerminal) openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr);
  // Empties the stdio buffers before the fork, so that the child holds no copy of pending output,
  // and puts the input into its file for the child to read.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(fileno(in), 0);
    if (!output.given) {
      dup2(fileno(out), 1);
    } else if (output.fd >= 0) {
      dup2(output.fd, 1);
    } else {
      close(1);
    }
    dup2(stderrOnTerminal ? terminalSide : fileno(err), 2);
    if (output.brokenPipeIgnored) signal(SIGPIPE, SIG_IGN);
    if (runner.maxFileBytes >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(runner.maxFileBytes),
                         static_cast<rlim_t>(runner.maxFileBytes)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    // The groups go first: once setuid has given up root, the process may no longer change them.
    // The scratch files are already open, so nobody needs no permission on them.
    if (runner.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    std::vector<char*> argv{const_cast<char*>(runner.program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(runner.program.c_str(), argv.data());
    _exit(127);
  }
  std::string terminalText;
  if (stderrOnTerminal) {
    // The parent's copy of the tool's side must be closed first, or the read in drain would wait
    // on after the tool has gone. Draining comes before waitpid because a tool blocked on a full
    // terminal would not exit.
    close(terminalSide);
    terminalText = drain(terminal);
    close(terminal);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ToolRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out),
                 stderrOnTerminal ? terminalText : readAll(err),
                 WIFSIGNALED(status) ? WTERMSIG(status) : 0};
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return result;
}

}  // namespace

ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input,
                bool stderrOnTerminal) {
  return runWith(arguments, input, stderrOnTerminal, OutputChoice());
}

ToolRun runToolWritingTo(const std::vector<std::string>& arguments, int output,
                         bool brokenPipeIgnored) {
  return runWith(arguments, "", false, OutputChoice{true, output, brokenPipeIgnored});
}

std::string copyOfTool(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::path(folder) / "prjimport";
  fs::copy_file(PRJIMPORT_PATH, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  return copy.string();
}

ToolRun runToolUnprivileged(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& input, bool stderrOnTerminal) {
  return runWith(arguments, input, stderrOnTerminal, OutputChoice(), Runner{program, true});
}

ToolRun runToolWithFileSizeLimit(const std::vector<std::string>& arguments, long maxFileBytes) {
  Runner runner;
  runner.maxFileBytes = maxFileBytes;
  return runWith(arguments, "", false, OutputChoice(), runner);
}

// A line that is not JSON, an empty one included, makes parse throw, so stray text on standard
// output fails the calling test.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> records;
  for (const std::string& line : linesOf(out)) records.push_back(nlohmann::json::parse(line));
  return records;
}

// A final line break adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace testsupport
