#include "Conversion.h"

#include <exception>

#include "ArcPrjConvertor.h"
#include "FileProjection.h"
#include "WholeFile.h"
#include "hostref/ReplacedValues.h"

namespace prjimport {
namespace {

Conversion convertOpenFile(Conversion result, CStdioFile& text) {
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
  return result;
}

}  // namespace

bool holdsProjectedSystem(const PrjCoorSys& projected) {
  return !projected.getProjectionName().IsEmpty() ||
         projected.getProjectionType() != TavrixCode::Undefined;
}

Conversion convertText(const std::string& file, std::string_view text) {
  Conversion result;
  result.file = file;
  // The host creates the converter and asks what it can do before handing it a file.
  ArcPrjConvertor convertor;
  if (!convertor.ConvertToTAVRIX()) {
    result.error = "the converter does not import files";
    return result;
  }
  CStdioFile textFile(text, file.c_str());
  result = convertOpenFile(std::move(result), textFile);
  if (result.ok && holdsProjectedSystem(result.projected))
    result.fileProjection = fileProjectionName(text);
  return result;
}

Conversion convertFile(const std::string& file, std::size_t maxBytes) {
  WholeFile whole = readWholeFile(file, maxBytes);
  if (whole.error) {
    Conversion result;
    result.file = file;
    result.error = std::move(whole.error);
    return result;
  }
  return convertText(file, whole.bytes);
}

}  // namespace prjimport
