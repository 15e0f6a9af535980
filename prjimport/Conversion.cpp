#include "Conversion.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "ArcPrjConvertor.h"
#include "FileProjection.h"
#include "UnheldReading.h"
#include "hostref/ReplacedValues.h"
#include "rewrite/CodedNames.h"
#include "rewrite/SecondReading.h"
#include "rewrite/WktTree.h"

namespace prjimport {
namespace {

// Fills result from the converter's reading of text.
void convertOpenFile(Conversion& result, CStdioFile& text) {
  try {
    result.ok =
        ArcPrjConvertor::LoadArcPrj(result.geographic, result.projected, text, result.report);
    if (result.ok) {
      result.identification = hostref::identify(result.geographic, result.projected,
                                                holdsProjectedSystem(result.projected));
      if (const auto& written = result.report.wholeSystemValues) {
        for (std::string& warning : hostref::replacedValueWarnings(
                 result.geographic, {written->semiMajorAxis, written->inverseFlattening,
                                     written->primeMeridian, written->unitAngle}))
          result.identification.warnings.push_back(std::move(warning));
      }
    }
  } catch (const CFileException& e) {
    result.error = e.reason();
  } catch (const std::exception& e) {
    result.error = e.what();
  } catch (...) {
    result.error = "unknown exception";
  }
  // A read cut short by an exception has only its error to say.
  if (result.error) result.report = PrjReadReport();
}

}  // namespace

bool holdsProjectedSystem(const PrjCoorSys& projected) {
  // The type first: the name is only had as a copy.
  return projected.getProjectionType() != TavrixCode::Undefined ||
         !projected.getProjectionName().IsEmpty();
}

namespace {

// One reading of text by the converter, as the host does it.
Conversion convertOnce(std::string file, std::string_view text, FileProjection fileProjection) {
  Conversion result;
  result.file = std::move(file);
  // The host creates the converter and asks what it can do before handing it a file.
  ArcPrjConvertor convertor;
  if (!convertor.ConvertToTAVRIX()) {
    result.error = "the converter does not import files";
    return result;
  }
  CStdioFile textFile(text, result.file.c_str());
  convertOpenFile(result, textFile);
  if (fileProjection == FileProjection::Read && result.ok && holdsProjectedSystem(result.projected))
    result.fileProjection = fileProjectionName(text);
  return result;
}

// The second reading stopped before it had an answer: the file keeps the converter's answer,
// and its record says why there is no rewrite rather than leaving it out unexplained.
void notRewritten(Conversion& result, std::string reason) {
  result.rewritten.reset();
  result.claim.reset();
  result.unheld.reset();
  result.arcInfoKeywords = false;
  result.rewrite.emplace();
  result.rewrite->notWritten = std::move(reason);
}

// Of a converted file, the names the converter missed when they left it without a code; none
// otherwise, as for most converted files, which never pay for the second reading.
MissedNames namesMissed(const Conversion& result, std::string_view text) {
  if (!result.ok || result.projected.getTavrixCode() != TavrixCode::Undefined) return {};
  return missedNames(text);
}

}  // namespace

Conversion convertText(std::string file, std::string_view text, FileProjection fileProjection) {
  Conversion result = convertOnce(std::move(file), text, fileProjection);
  if (result.error) return result;
  const MissedNames missed = namesMissed(result, text);
  if (result.ok && !missed.any()) return result;
  try {
    result.rewrite = secondReading(text);
    result.arcInfoKeywords = result.rewrite.has_value() && !looksLikeWkt(text);
    // A rewrite that changes nothing would only give the same answer again.
    if (result.rewrite && !result.rewrite->notWritten && result.rewrite->changes.empty())
      result.rewrite.reset();
    if (result.rewrite && !result.rewrite->notWritten) {
      Conversion rewritten =
          convertOnce(result.file, result.rewrite->text, FileProjection::Skipped);
      // The rewrite's own warnings stand with those of the system it converted to.
      if (rewritten.ok)
        for (const std::string& warning : result.rewrite->warnings)
          rewritten.identification.warnings.push_back(warning);
      // The rewrite stands as the file's answer: a system the host cannot hold is named there.
      if (!rewritten.ok && !rewritten.error)
        rewritten.unheld = unheldSystemOf(result.rewrite->text);
      // A method the host has no type for may be written as one of the host's types (a
      // Lambert conic of one parallel as the host's conic): the system is then none of the
      // host's records, and is named from the file's own method.
      else if (!result.ok && rewritten.ok &&
               rewritten.projected.getTavrixCode() == TavrixCode::Undefined)
        rewritten.unheld = unheldSystemOf(text);
      result.rewritten = std::make_shared<const Conversion>(std::move(rewritten));
    } else if (!result.ok) {
      result.unheld = unheldSystemOf(text);
    }
    if (missed.bare && result.rewritten && result.rewritten->ok)
      result.report.notes.push_back(
          "the names are written without quotes (the first at " +
          std::to_string(missed.bare->line) + ":" + std::to_string(missed.bare->column) +
          "), which the host reads as empty names: its objects carry none, and the system is "
          "the one the file names once its names are quoted");
    if (result.rewrite && result.rewrite->claim && result.rewritten && result.rewritten->ok)
      result.claim = checkClaim(*result.rewrite->claim, result.rewritten->projected.getTavrixCode(),
                                holdsProjectedSystem(result.rewritten->projected));
  } catch (const std::bad_alloc&) {
    notRewritten(result, "the second reading ran out of memory");
  } catch (const std::exception& e) {
    notRewritten(result, std::string("the second reading stopped on an error: ") + e.what());
  }
  return result;
}

}  // namespace prjimport
