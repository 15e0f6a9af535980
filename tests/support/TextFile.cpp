#include "TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ArcPrjConvertor.h"

namespace testsupport {

TextFile::TextFile(const std::string& contents) : stream_(std::tmpfile()), file_(nullptr) {
  if (stream_ == nullptr) throw std::runtime_error("tmpfile failed");
  std::fwrite(contents.data(), 1, contents.size(), stream_);
  std::rewind(stream_);
  file_ = new CStdioFile(stream_, "text");
}

TextFile::~TextFile() {
  delete file_;
  std::fclose(stream_);
}

Converted convertText(const std::string& text) {
  Converted result{false, GeoCoorSys(), PrjCoorSys()};
  result.geo.putGeoCoorSysName("junk");
  result.geo.putCoorSysType(12345);
  result.geo.putUnitAngle(9.0);
  result.prj.putProjectionName("junk");
  result.prj.putTavrixCode(777);
  result.prj.AddParameter(5.0);
  TextFile file(text);
  result.ok = ArcPrjConvertor::LoadArcPrj(result.geo, result.prj, file.file());
  return result;
}

void expectRejected(const std::string& text, const std::string& what) {
  const Converted r = convertText(text);
  EXPECT_FALSE(r.ok) << what;
  EXPECT_TRUE(isReset(r.geo)) << what;
  EXPECT_TRUE(isReset(r.prj)) << what;
}

namespace {
std::string readWhole(const std::string& path) {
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

void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.View() << '"'; }
