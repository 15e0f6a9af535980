#include "appframework/CStdioFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Printers.h"
#include "TextFile.h"

namespace {

std::vector<std::string> linesOf(CStdioFile& file) {
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line.View());
  return lines;
}

std::vector<std::string> linesOf(const std::string& contents) {
  testsupport::TextFile text(contents);
  return linesOf(text.file());
}

// The same text read from memory rather than from a stream.
std::vector<std::string> memoryLinesOf(const std::string& contents) {
  CStdioFile file(std::string_view(contents), "text");
  return linesOf(file);
}

TEST(CStdioFileReadString, LineRules) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string contents;
    Lines expected;
  };
  const std::string longLine(200000, 'x');
  // Short lines after a first line, more than one buffer's worth (64 KiB): their ends fall
  // across the buffer's end wherever it cuts them.
  Lines shortLines{"first"};
  std::string shortText = "first\n";
  for (int i = 0; i < 20000; ++i) {
    shortLines.push_back("line " + std::to_string(100000 + i));
    shortText += shortLines.back() + "\r\n";
  }
  // A line of less than a buffer whose "\r" is the buffer's last byte and its "\n" the
  // next one's first.
  const std::string splitLineEnd(65533, 'b');
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\n", {"a\rb"}},
      {"last\r", {"last\r"}},
      {"\r\n", {""}},
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
      {longLine + "\r\n" + longLine, {longLine, longLine}},
      {shortText, shortLines},
      {"a\n" + splitLineEnd + "\r\nc", {"a", splitLineEnd, "c"}},
      {"a\n" + longLine + "\nb\n", {"a", longLine, "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.contents));
    EXPECT_EQ(linesOf(c.contents), c.expected);
    EXPECT_EQ(memoryLinesOf(c.contents), c.expected);
  }
}

TEST(CStdioFileReadString, StaysAtTheEndOnceThere) {
  testsupport::TextFile text("only");
  CString line;
  EXPECT_TRUE(text.file().ReadString(line));
  EXPECT_FALSE(text.file().ReadString(line));
  EXPECT_FALSE(text.file().ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFileOpen, MissingFileDoesNotOpen) {
  CStdioFile file;
  EXPECT_FALSE(file.Open("/nonexistent/dir/file.prj"));
  CString line;
  EXPECT_FALSE(file.ReadString(line));
}

TEST(CStdioFileReadString, ReadFailureThrows) {
  CStdioFile directory;
  ASSERT_TRUE(directory.Open("."));  // opening a directory works, reading it fails
  CString line;
  try {
    directory.ReadString(line);
    FAIL() << "reading a directory did not throw";
  } catch (const CFileException& e) {
    EXPECT_NE(std::string(e.what()).find("read failed"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind(".: ", 0), 0u) << e.what();
  }
}

}  // namespace
