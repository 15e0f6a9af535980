/*
 * Turns the arguments into an Options value in two phases. The first is a single loop that sorts
 * inputs from options, stores the values and raises a flag for each command asked for. The second,
 * after the loop, refuses combinations that do not go together and picks the command, so the order
 * of the arguments does not matter to these checks. Every refusal is a thrown UsageError that
 * quotes the text or names the options at fault. A command line with inputs and no command flag
 * keeps the default, Convert.
 */
#include "Options.h"

#include <cstdlib>

#include <limits>
#include <utility>

#include "hostref/ParseInteger.h"
#include "rewrite/EsriWktOf.h"

namespace prjimport {

// kUsage holds this number as plain digits, so changing the constant stops the build until the
// text is changed with it.
static_assert(kDefaultMaxBytes == 67108864, "the usage text gives the default --max-size");

const char* const kUsage =
    "usage: prjimport [--format FORMAT | --json] [--catalogue FILE] [--catalogue-add FILE]...\n"
    "                 [--max-size BYTES] [--require-code] [--write-esri DIR]\n"
    "                 [--near LAT,LON] [--needs-look] INPUT...\n"
    "       prjimport --projections\n"
    "       prjimport --name-of CODE\n"
    "       prjimport --agreement-rules\n"
    "       prjimport --name-rules\n"
    "       prjimport [--catalogue FILE] --esri-wkt CODE\n"
    "       prjimport --help | --version\n"
    "\n"
    "Converts ESRI .prj files with the converter module and tells what each holds and\n"
    "which catalogue system (EPSG or ESRI code) it is.\n"
    "\n"
    "INPUT is a .prj file; a folder, for every .prj file below it; a .shp, .shx, .dbf or\n"
    ".cpg file, for the .prj file beside it; or \"-\" for standard input.\n"
    "\n"
    "  --format FORMAT   summary (the default), json (one object per file and line),\n"
    "                    tsv or csv (a header, then one row per file)\n"
    "  --json            the same as --format json\n"
    "  --catalogue FILE  use the catalogue in FILE instead of the embedded one\n"
    "  --catalogue-add FILE\n"
    "                    add the records in FILE to the catalogue (repeatable)\n"
    "  --max-size BYTES  refuse inputs of more than BYTES bytes (default 67108864)\n"
    "  --require-code    count a converted file without a catalogue code as failed\n"
    "  --needs-look      write only the records of files that need a look: no system\n"
    "                    named, a warning, a rewrite, or a system the host cannot hold\n"
    "  --write-esri DIR  write each input that converts, as written or read again in\n"
    "                    ESRI form, as a .prj under DIR at the input's path\n"
    "  --near LAT,LON    of a shapefile without a .prj, list only the systems whose area\n"
    "                    of use holds this point (degrees, as a web map gives them)\n"
    "  --projections     list the projection name table: CODE<TAB>NAME per row\n"
    "  --name-of CODE    the ESRI projection name of a projection type code\n"
    "  --agreement-rules the bounds within which values agree, the kind of each parameter\n"
    "                    name and the conics' parallels, one TAB-separated row a line\n"
    "  --name-rules      how names are compared: the converter's forms of each table's\n"
    "                    names and the plain form, one TAB-separated row a line\n"
    "  --esri-wkt CODE   the ESRI WKT of a catalogue system (EPSG:2154, ESRI:102003)\n"
    "  -h, --help        show this text\n"
    "  --version         show the version and the sources of the embedded catalogue\n"
    "\n"
    "Exit status: 0 every file converted, 1 some did not, 2 a usage error, an unreadable\n"
    "file, a folder without .prj files, a bad catalogue or a failed write.\n";

namespace {

int32_t parseCode(const std::string& text) {
  const std::optional<int32_t> code = hostref::parseInt32(text);
  if (!code) throw UsageError{"--name-of needs a 32-bit integer code, not '" + text + "'"};
  return *code;
}

std::size_t parseSize(const std::string& text) {
  // Eighteen digits stay below 10^18, which fits 64 bits, so stoull cannot overflow and throw an
  // exception of its own. A sign, a space or a suffix fails the digit test.
  const bool digits = !text.empty() && text.size() <= 18 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  // Malformed text becomes 0, which the next test refuses as well, so "", "0", "-5" and "12k" all
  // end in the same message.
  const unsigned long long size = digits ? std::stoull(text) : 0;
  // One byte more than the limit must still be countable.
  if (size == 0 || size >= std::numeric_limits<std::size_t>::max())
    throw UsageError{"--max-size needs a number of bytes from 1 to 18 digits, not '" + text + "'"};
  return static_cast<std::size_t>(size);
}

Options::Format parseFormat(const std::string& text) {
  if (text == "summary") return Options::Format::Summary;
  if (text == "json") return Options::Format::Json;
  if (text == "tsv") return Options::Format::Tsv;
  if (text == "csv") return Options::Format::Csv;
  throw UsageError{"--format is summary, json, tsv or csv, not '" + text + "'"};
}

// "LAT,LON" in degrees, each within its range.
NearPoint parseNear(const std::string& text) {
  const std::size_t comma = text.find(',');
  // The character filter keeps out forms strtod would otherwise accept, such as "inf", "nan" and
  // "0x10". A space is let through because strtod skips leading ones: "32.5, -118" splits into
  // "32.5" and " -118", and both are read.
  const auto number = [](const std::string& part, double limit) -> std::optional<double> {
    if (part.empty() || part.find_first_not_of("+-0123456789.eE ") != std::string::npos)
      return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(part.c_str(), &end);
    // strtod must use up the whole part: "1-2" stops after the 1 and is refused, as is a trailing
    // space. An overflow such as "1e999" comes back as infinity and fails the range, whose two
    // ends are themselves allowed.
    if (end != part.c_str() + part.size() || !(value >= -limit && value <= limit))
      return std::nullopt;
    return value;
  };
  const auto latitude =
      comma == std::string::npos ? std::nullopt : number(text.substr(0, comma), 90);
  // Only the first comma splits the text. A second one stays in this part and fails the character
  // filter, so "1,2,3" is refused rather than cut short.
  const auto longitude =
      comma == std::string::npos ? std::nullopt : number(text.substr(comma + 1), 180);
  if (!latitude || !longitude)
    throw UsageError{"--near needs LAT,LON in degrees (-90..90,-180..180), not '" + text + "'"};
  return {*latitude, *longitude};
}

}  // namespace

// Values of --format, --max-size and --near are parsed inside the loop, so a bad one is reported
// before any conflict between options, even beside --help. The values of --name-of and --esri-wkt
// are only stored there and are checked after the conflicts.
Options parseOptions(std::vector<std::string> arguments) {
  Options options;
  bool listProjections = false;
  bool agreementRules = false;
  bool nameRules = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> nameOf;
  std::optional<std::string> esriWkt;
  bool inputsOnly = false;
  bool conversionOption = false;  // an option that only a conversion takes
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string& argument = arguments[i];
    // Tested before the option names, so that after "--" even "--json" or a second "--" is taken
    // as an input. A lone "-" and an empty argument are inputs too. The string is moved out, so
    // this element of arguments must not be read again.
    if (inputsOnly || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(std::move(argument));
    } else if (argument == "--") {
      inputsOnly = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--json") {
      options.format = Options::Format::Json;
      conversionOption = true;
    } else if (argument == "--require-code") {
      options.requireCode = true;
      conversionOption = true;
    } else if (argument == "--needs-look") {
      options.needsLook = true;
      conversionOption = true;
    } else if (argument == "--projections") {
      listProjections = true;
    } else if (argument == "--agreement-rules") {
      agreementRules = true;
    } else if (argument == "--name-rules") {
      nameRules = true;
    } else if (argument == "--catalogue" || argument == "--name-of" || argument == "--esri-wkt" ||
               argument == "--format" || argument == "--catalogue-add" ||
               argument == "--max-size" || argument == "--near") {
      // Whatever follows is taken as the value, even with a leading dash. That is what lets
      // "--near -33.9,18.4" work, and it also means "--catalogue --json" names a catalogue file
      // "--json".
      if (i + 1 == arguments.size()) throw UsageError{argument + " needs a value"};
      // Stepping i here keeps the loop from seeing the value again as an argument of its own.
      const std::string& value = arguments[++i];
      // These two choose a command instead of shaping a conversion, so they leave before
      // conversionOption is set; otherwise each would be refused by its own check below. Given
      // twice, the later value wins.
      if (argument == "--name-of" || argument == "--esri-wkt") {
        (argument == "--name-of" ? nameOf : esriWkt) = value;
        continue;
      }
      conversionOption = true;
      if (argument == "--catalogue") {
        options.catalogue = value;
      } else if (argument == "--format") {
        options.format = parseFormat(value);
      } else if (argument == "--catalogue-add") {
        // The one option of this group that gathers its values, in the order given; for the others
        // a repeat replaces the earlier value.
        options.catalogueAdditions.push_back(value);
      } else if (argument == "--near") {
        options.near = parseNear(value);
      } else {
        options.maxBytes = parseSize(value);
      }
    } else if (argument == "--write-esri") {
      if (i + 1 == arguments.size()) throw UsageError{argument + " needs a value"};
      options.writeEsri = arguments[++i];
      conversionOption = true;
    } else {
      throw UsageError{"unknown option " + argument};
    }
  }

  // Settled first, so that --help or --version alone returns before the test that demands an
  // input.
  if (help || version) {
    if (help && version) throw UsageError{"--help and --version exclude each other"};
    if (!options.inputs.empty() || conversionOption || listProjections || nameOf ||
        agreementRules || nameRules || esriWkt)
      throw UsageError{std::string(help ? "--help" : "--version") +
                       " takes no files and no other option"};
    options.command = help ? Options::Command::Help : Options::Command::Version;
    return options;
  }
  if (listProjections || nameOf || agreementRules || nameRules) {
    // Each flag counts as 1, so "--projections --name-rules" gives 2 and is refused. --esri-wkt is
    // left out of the sum and caught by the next test instead.
    if (int(listProjections) + int(nameOf.has_value()) + int(agreementRules) + int(nameRules) > 1)
      throw UsageError{
          "--projections, --name-of, --agreement-rules and --name-rules exclude each other"};
    if (!options.inputs.empty() || conversionOption || esriWkt)
      throw UsageError{
          "--projections, --name-of, --agreement-rules and --name-rules take no "
          "files and no other option"};
    // Exactly one of the four is set by now, so the last arm can only mean --agreement-rules. A
    // command added to this group has to join the sum, the outer condition and this chain.
    options.command = listProjections ? Options::Command::ListProjections
                      : nameOf        ? Options::Command::NameOf
                      : nameRules     ? Options::Command::NameRules
                                      : Options::Command::AgreementRules;
    // Parsed after the conflict checks, so a wrong combination is reported ahead of a malformed
    // code.
    if (nameOf) options.code = parseCode(*nameOf);
    return options;
  }
  if (esriWkt) {
    if (!options.inputs.empty() || options.format != Options::Format::Summary ||
        options.requireCode || options.writeEsri || options.needsLook)
      throw UsageError{"--esri-wkt takes no files and no option but --catalogue"};
    // An accepted code is kept as typed, prefix included, in options.system, unlike the integer
    // that --name-of puts in options.code.
    if (!isSystemCodeText(*esriWkt))
      throw UsageError{"--esri-wkt needs a code as EPSG:N, ESRI:N or N, not '" + *esriWkt + "'"};
    options.command = Options::Command::EsriWkt;
    options.system = *esriWkt;
    return options;
  }
  // Options alone are not enough: "--json" without a file ends here.
  if (options.inputs.empty()) throw UsageError{"no file to convert"};
  return options;
}

}  // namespace prjimport
