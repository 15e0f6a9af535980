/*
 * Looks a system code up among the catalogue systems the host cannot hold and puts together that
 * system's ESRI WKT. The code text is checked and parsed first, then turned into a row of the
 * catalogue image. The name, method, parameters and unit come from that row, while the geographic
 * part is the WKT that esriWktOf gives for the row's geographic code. A code that does not parse,
 * names no such system or has no geographic WKT gives nullopt, so no partial text is returned.
 */
#include "UnheldWkt.h"

#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"
#include "prjcommon/AsciiCase.h"
#include "prjcommon/NumberText.h"
#include "rewrite/EsriWktOf.h"
#include "rewrite/EsriWktText.h"

namespace prjimport {
namespace {

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::optional<hostref::UnheldSystem> systemNamed(const hostref::CatalogueContents& contents,
                                                 std::string_view text) {
  if (!isSystemCodeText(text)) return std::nullopt;
  const std::size_t colon = text.find(':');
  const std::string_view digits = colon == std::string_view::npos ? text : text.substr(colon + 1);
  const std::optional<int32_t> code = hostref::parseInt32(digits);
  if (!code) return std::nullopt;
  if (colon != std::string_view::npos)
    return hostref::unheldOfAuthority(
        contents, prjcommon::asciiUppered(text.substr(0, colon)) == "ESRI", *code);
  if (auto system = hostref::unheldOfAuthority(contents, false, *code)) return system;
  return hostref::unheldOfAuthority(contents, true, *code);
}

}  // namespace

std::optional<UnheldWkt> unheldWktOf(std::string_view code) {
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  std::optional<hostref::UnheldSystem> system = systemNamed(contents, code);
  if (!system) return std::nullopt;
  const hostref::CatalogueImage& image = contents.image;
  const hostref::image::Unheld& u = image.unheld[system->row];
  const std::optional<std::string> geographic = esriWktOf({u.geoCoorSysCode, false});
  if (!geographic) return std::nullopt;
  using prjcommon::numberText;
  std::string text = "PROJCS[" + quoted(image.text(u.esriName)) + "," + *geographic +
                     ",PROJECTION[" + quoted(image.text(u.projection)) + "]";
  // The parameters lie in one array of the image; a system's own are the parameterCount entries
  // from firstParameter on, written in that order.
  for (uint32_t i = 0; i < u.parameterCount; ++i) {
    const hostref::image::UnheldParameter& p = image.unheldParameters[u.firstParameter + i];
    text += ",PARAMETER[" + quoted(esriParameterName(image.text(p.name))) + "," +
            numberText(p.value) + "]";
  }
  text += ",UNIT[" + quoted(image.text(u.unitName)) + "," + numberText(u.unit) + "]]";
  return UnheldWkt{std::move(*system), std::move(text)};
}

}  // namespace prjimport
