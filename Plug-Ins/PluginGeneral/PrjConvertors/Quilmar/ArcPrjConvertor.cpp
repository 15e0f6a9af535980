#include "ArcPrjConvertor.h"

#include <algorithm>

#include "ElementReaders.h"
#include "ElementReasons.h"
#include "FailureLog.h"
#include "TextCursor.h"
#include "host/PrjBaseAPI.h"
#include "prjcommon/AsciiCase.h"

using namespace prjcursor;

namespace {

// Why the root keyword is neither of the two the converter reads; joinedLength is the
// length of the whole joined text.
bool failOnRoot(const CString& string, const CString& root, int joinedLength) {
  if (!reporting()) return false;
  const char* text = string.GetString();
  const int before = root.IsEmpty() ? string.GetLength() : root.GetLength();
  for (int i = 0; i < before; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0 || (byte < 0x20 && byte != '\t' && byte != '\r'))
      return failAt(string.GetLength() - i, PrjReadFailure::Kind::Text,
                    "the file is not text: it holds the byte " + quotedForReason(text + i, 1) +
                        (root.IsEmpty() ? std::string() : " before its first \"[\""));
  }
  if (root.IsEmpty()) {
    for (const char* c = text; *c != '\0'; ++c)
      if (*c != ' ' && *c != '\t' && *c != '\r')
        return fail(string, "the file holds no element: no \"[\" follows its text");
    return failAt(joinedLength, PrjReadFailure::Kind::Text, "the file holds only white space");
  }
  const std::string fault = keywordFormFault(root);
  return fail(string, !fault.empty() ? fault
                                     : "the root element " + quotedForReason(root) +
                                           " is neither PROJCS nor GEOGCS");
}

// Notes text after the root element's closing bracket, which the converter never reads
// (a VERTCS after a PROJCS, say).
void noteTextAfterRoot(CString& string, const char* root) {
  FailureLog* log = FailureLog::current();
  if (log == nullptr || firstCharacter(string) != ']') return;
  string.Delete(0, 1);
  const char* rest = string.GetString();
  while (*rest == ' ' || *rest == '\t' || *rest == '\r') ++rest;
  if (*rest == '\0') return;
  const int length = string.GetLength() - static_cast<int>(rest - string.GetString());
  log->note(std::string("the text after the ") + root +
            " element was not read: " + quotedForReason(rest, length));
}

// Hands the root's body in the joined text to the reader of its kind, and looks up the
// catalogue code of what it read; false leaves the objects as the failing step left them.
bool readRoot(CString& string, GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys, int joinedLength) {
  trimSpaces(string);
  const std::string_view root = readKeyword(string);

  if (prjcommon::asciiEqualIgnoringCase(root, "PROJCS")) {
    prjCoorSys.putProjectionName(CString(readQuotedName(string)));
    if (!loadArcProjection(string, geoCoorSys, prjCoorSys)) return false;
    prjCoorSys.putTavrixCode(PrjBaseAPI::FindProjectionSystemByParameters(prjCoorSys, geoCoorSys));
    noteTextAfterRoot(string, "PROJCS");
    return true;
  }
  if (prjcommon::asciiEqualIgnoringCase(root, "GEOGCS")) {
    geoCoorSys.putGeoCoorSysName(CString(readQuotedName(string)));
    if (!loadArcCoorSys(string, geoCoorSys)) return false;
    prjCoorSys.putTavrixCode(PrjBaseAPI::FindCoorSystemByParameters(geoCoorSys));
    noteTextAfterRoot(string, "GEOGCS");
    return true;
  }
  return failOnRoot(string, CString(root), joinedLength);
}

// The texts one reading works in: the joined lines, the cursor a reporting call reads them
// with while its log keeps them whole, and a line being read. A thread keeps its set from one
// file to the next, so that a file of the usual size is read without allocating.
struct ReadingTexts {
  CString joined;
  CString cursor;
  CString line;
};

// Lends the thread's reading texts for one reading, or a set of its own when they are lent
// already (a reading inside a reading); storage grown for a file far larger than usual is
// let go when the reading ends.
class LentReadingTexts {
 public:
  LentReadingTexts() : texts_(lent_ ? own_ : kept_), lender_(!lent_) { lent_ = true; }
  LentReadingTexts(const LentReadingTexts&) = delete;
  LentReadingTexts& operator=(const LentReadingTexts&) = delete;
  ~LentReadingTexts() {
    if (!lender_) return;
    // No text of a reading is longer than the joined one was before it was read (or is, when
    // reading the file's lines threw).
    if (std::max({joinedLength_, kept_.joined.GetLength(), kept_.line.GetLength()}) > kLargestKept)
      kept_ = ReadingTexts();
    lent_ = false;
  }
  ReadingTexts& texts() { return texts_; }
  // Notes the joined text's length, which its storage holds at least, before the reading
  // consumes it.
  void noteJoinedLength(int length) { joinedLength_ = length; }

 private:
  // Files up to this size keep their storage for the next one.
  static constexpr int kLargestKept = 1 << 16;
  static thread_local ReadingTexts kept_;
  static thread_local bool lent_;
  ReadingTexts own_;
  ReadingTexts& texts_;
  bool lender_;
  int joinedLength_ = 0;
};

thread_local ReadingTexts LentReadingTexts::kept_;
thread_local bool LentReadingTexts::lent_ = false;

// Reads the rest of fileText, joining its lines, and reads its root with readRoot.
bool readFile(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys, CStdioFile& fileText) {
  FailureLog* log = FailureLog::current();
  LentReadingTexts lent;
  ReadingTexts& texts = lent.texts();

  CString& joined = texts.joined;
  if (!fileText.ReadString(joined)) return fail(CString(), "the file is empty");
  // The lines are joined with nothing between them: a name or number broken across two
  // lines is whole again.
  if (log != nullptr) log->lineStartsAt(0);
  while (fileText.ReadString(texts.line)) {
    if (log != nullptr) log->lineStartsAt(joined.GetLength());
    joined += texts.line;
  }
  const int joinedLength = joined.GetLength();
  lent.noteJoinedLength(joinedLength);
  // A reporting call reads a copy and its log keeps the joined text whole, for the work
  // that waits for the outcome; the plain call reads the joined text itself.
  CString* cursor = &joined;
  if (log != nullptr) {
    texts.cursor = joined;
    cursor = &texts.cursor;
    log->holdJoinedText(joined.View());
  }

  // What the reporting waits for reads the text, so it ends while the text still lives.
  const bool converted = readRoot(*cursor, geoCoorSys, prjCoorSys, joinedLength);
  if (log != nullptr) log->finish(converted);
  return converted;
}

}  // namespace

ArcPrjConvertor::ArcPrjConvertor() = default;

bool ArcPrjConvertor::ConvertToTAVRIX() { return true; }

bool ArcPrjConvertor::ConvertFromTAVRIX() { return false; }

bool ArcPrjConvertor::LoadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys,
                                 CStdioFile& fileText) {
  return loadArcPrj(geoCoorSys, prjCoorSys, fileText);
}

bool ArcPrjConvertor::LoadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys,
                                 CStdioFile& fileText, PrjReadReport& report) {
  FailureLog log(report);
  const bool ok = loadArcPrj(geoCoorSys, prjCoorSys, fileText);
  // Every false result has its reason; one that no step named still says so.
  if (!ok && !report.failure)
    report.failure = PrjReadFailure{1, 1, PrjReadFailure::Kind::Text, "the file was not read"};
  if (ok) report.failure.reset();
  // What a GEOGCS taken whole writes is told of a system that was converted.
  if (!ok) report.wholeSystemValues.reset();
  return ok;
}

bool ArcPrjConvertor::loadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys,
                                 CStdioFile& fileText) {
  const auto reset = [&] {
    geoCoorSys.InitUndefined();
    prjCoorSys.InitUndefined();
  };
  try {
    reset();
    if (readFile(geoCoorSys, prjCoorSys, fileText)) return true;
  } catch (...) {
    reset();
    throw;
  }
  // However a step failed, and whatever it had filled by then, both objects leave reset.
  reset();
  return false;
}
