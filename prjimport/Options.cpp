#include "Options.h"

#include "hostref/ParseInteger.h"
#include "rewrite/EsriWktOf.h"

namespace prjimport {

const char* const kUsage =
    "usage: prjimport [--json] [--catalogue FILE] INPUT...\n"
    "       prjimport --projections\n"
    "       prjimport --name-of CODE\n"
    "       prjimport --agreement-rules\n"
    "       prjimport [--catalogue FILE] --esri-wkt CODE\n"
    "       prjimport --help | --version\n"
    "\n"
    "Converts ESRI .prj files with the converter module and tells what each holds and\n"
    "which catalogue system (EPSG or ESRI code) it is.\n"
    "\n"
    "INPUT is a .prj file; a folder, for every .prj file below it; a .shp, .shx, .dbf or\n"
    ".cpg file, for the .prj file beside it; or \"-\" for standard input.\n"
    "\n"
    "  --json            one JSON object per file and line instead of a summary\n"
    "  --catalogue FILE  use the catalogue in FILE instead of the embedded one\n"
    "  --projections     list the projection name table: CODE<TAB>NAME per row\n"
    "  --name-of CODE    the ESRI projection name of a projection type code\n"
    "  --agreement-rules the bounds within which values agree, the kind of each parameter\n"
    "                    name and the conics' parallels, one TAB-separated row a line\n"
    "  --esri-wkt CODE   the ESRI WKT of a catalogue system (EPSG:2154, ESRI:102003)\n"
    "  -h, --help        show this text\n"
    "  --version         show the version and the sources of the embedded catalogue\n"
    "\n"
    "Exit status: 0 every file converted, 1 some did not, 2 a usage error, an unreadable\n"
    "file or a bad catalogue.\n";

namespace {

int32_t parseCode(const std::string& text) {
  const std::optional<int32_t> code = hostref::parseInt32(text);
  if (!code) throw UsageError{"--name-of needs a 32-bit integer code, not '" + text + "'"};
  return *code;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool listProjections = false;
  bool agreementRules = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> nameOf;
  std::optional<std::string> esriWkt;
  bool inputsOnly = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (inputsOnly || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(argument);
    } else if (argument == "--") {
      inputsOnly = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--projections") {
      listProjections = true;
    } else if (argument == "--agreement-rules") {
      agreementRules = true;
    } else if (argument == "--catalogue" || argument == "--name-of" || argument == "--esri-wkt") {
      if (i + 1 == arguments.size()) throw UsageError{argument + " needs a value"};
      (argument == "--catalogue" ? options.catalogue
       : argument == "--name-of" ? nameOf
                                 : esriWkt) = arguments[++i];
    } else {
      throw UsageError{"unknown option " + argument};
    }
  }

  // Help and version answer whatever else the line holds, as users expect of them.
  if (help || version) {
    options.command = help ? Options::Command::Help : Options::Command::Version;
    return options;
  }
  if (listProjections || nameOf || agreementRules) {
    if (int(listProjections) + int(nameOf.has_value()) + int(agreementRules) > 1)
      throw UsageError{"--projections, --name-of and --agreement-rules exclude each other"};
    if (!options.inputs.empty() || options.json || options.catalogue || esriWkt)
      throw UsageError{
          "--projections, --name-of and --agreement-rules take no files and no other option"};
    options.command = listProjections ? Options::Command::ListProjections
                      : nameOf        ? Options::Command::NameOf
                                      : Options::Command::AgreementRules;
    if (nameOf) options.code = parseCode(*nameOf);
    return options;
  }
  if (esriWkt) {
    if (!options.inputs.empty() || options.json)
      throw UsageError{"--esri-wkt takes no files and no option but --catalogue"};
    if (!isSystemCodeText(*esriWkt))
      throw UsageError{"--esri-wkt needs a code as EPSG:N, ESRI:N or N, not '" + *esriWkt + "'"};
    options.command = Options::Command::EsriWkt;
    options.system = *esriWkt;
    return options;
  }
  if (options.inputs.empty()) throw UsageError{"no file to convert"};
  return options;
}

}  // namespace prjimport
