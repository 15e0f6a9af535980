// Test helpers: a CStdioFile over a text held in memory, and one conversion of a text.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "ResetState.h"
#include "appframework/AppFramework.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace testsupport {

// A text file whose contents are given; any bytes, NULs included.
class TextFile {
 public:
  explicit TextFile(const std::string& contents);
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();
  CStdioFile& file() { return *file_; }

 private:
  FILE* stream_;
  CStdioFile* file_;
};

// What LoadArcPrj made of a text.
struct Converted {
  bool ok;
  GeoCoorSys geo;
  PrjCoorSys prj;
};

// Runs LoadArcPrj on text, with both objects first filled with junk, so a test sees what
// the call left in every field.
Converted convertText(const std::string& text);

// Checks that LoadArcPrj gives false for text and leaves both objects reset; what names
// the case in a failure.
void expectRejected(const std::string& text, const std::string& what);

// The text of a fixture file under tests/fixtures or of a shipped example under examples.
std::string fixtureText(const std::string& name);
std::string exampleText(const std::string& name);

}  // namespace testsupport

// Lets test failures print texts as texts.
void PrintTo(const CString& text, std::ostream* out);
