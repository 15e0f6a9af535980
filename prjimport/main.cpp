// prjimport: the reference host. Converts ESRI .prj files with the converter module and
// tells what each holds and which catalogue system it is.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AgreementRules.h"
#include "Answer.h"
#include "ArcPrjConvertor.h"
#include "Conversion.h"
#include "DataCheck.h"
#include "DataReport.h"
#include "EsriFiles.h"
#include "Inputs.h"
#include "JsonRecord.h"
#include "NameRules.h"
#include "Options.h"
#include "Progress.h"
#include "RecordOutput.h"
#include "ReportParts.h"
#include "Summary.h"
#include "TableRow.h"
#include "Tally.h"
#include "TextInput.h"
#include "UnheldReading.h"
#include "UnheldWkt.h"
#include "WholeFile.h"
#include "hostref/Catalogue.h"
#include "rewrite/EsriWktOf.h"

namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeNotConverted = 1;
constexpr int kTrouble = 2;  // a usage error, an unreadable file, a bad catalogue, an exception

int listProjections() {
  int rows = 0;
  const tagNameCode* table = ArcPrjConvertor::GetNameTable(rows);
  std::string out;
  for (int i = 0; i < rows; ++i) out += std::to_string(table[i].code) + '\t' + table[i].name + '\n';
  prjimport::writeStandardOutput(out);
  return kAllConverted;
}

int nameOf(int32_t code) {
  const CString name = ArcPrjConvertor::GetNameCode(code);
  if (name.IsEmpty()) {
    prjimport::writeStandardError("prjimport: no projection has the type code " +
                                  std::to_string(code) + '\n');
    return kSomeNotConverted;
  }
  prjimport::writeStandardOutput(std::string(name.GetString()) + '\n');
  return kAllConverted;
}

// The catalogue file at path, read as an input is: within maxBytes, whatever its kind (a
// FIFO or a device ends at the limit), with an input's error when it cannot be read.
hostref::CatalogueText catalogueTextAt(const std::string& path, std::size_t maxBytes) {
  prjimport::WholeFile whole;
  prjimport::readWholeFile(whole, path, maxBytes, prjimport::FolderReading::AsFile);
  if (whole.error) throw hostref::CatalogueError(path + ": " + *whole.error);
  return {path, std::move(whole.bytes)};
}

// The catalogue the command line asks for, when it is not the embedded one alone.
void installCatalogueOf(const prjimport::Options& options) {
  if (!options.catalogue && options.catalogueAdditions.empty()) return;
  std::optional<hostref::CatalogueText> base;
  if (options.catalogue) base = catalogueTextAt(*options.catalogue, options.maxBytes);
  std::vector<hostref::CatalogueText> additions;
  for (const std::string& path : options.catalogueAdditions)
    additions.push_back(catalogueTextAt(path, options.maxBytes));
  installCatalogue(hostref::catalogueOfTexts(std::move(base), std::move(additions)));
}

// The ESRI WKT of a catalogue system, or on standard error that the catalogue has none.
int esriWkt(const prjimport::Options& options) {
  installCatalogueOf(options);
  const auto system = prjimport::findCatalogueSystem(options.system);
  const auto text = system ? prjimport::esriWktOf(*system) : std::nullopt;
  if (!text) {
    if (const auto unheld = prjimport::unheldWktOf(options.system)) {
      prjimport::writeStandardOutput(unheld->text + '\n');
      prjimport::writeStandardError("prjimport: " + prjimport::unheldHeadline(unheld->system) +
                                    ", so the host cannot import it\n");
      return kAllConverted;
    }
    prjimport::writeStandardError("prjimport: the catalogue holds no system " + options.system +
                                  '\n');
    return kSomeNotConverted;
  }
  prjimport::writeStandardOutput(*text + '\n');
  return kAllConverted;
}

// The version, and the sources of the embedded catalogue as its "# Source:" lines name them.
int showVersion() {
  std::string out = std::string("prjimport ") + PRJIMPORT_VERSION + '\n';
  const hostref::CatalogueImage& image = hostref::embeddedCatalogueImage();
  for (const hostref::image::Text source : image.sources)
    out += "embedded catalogue: " + std::string(image.text(source)) + '\n';
  prjimport::writeStandardOutput(out);
  return kAllConverted;
}

// The exit status a file's outcome asks for.
int statusOf(const prjimport::Conversion& conversion, bool requireCode) {
  switch (prjimport::statusOf(conversion)) {
    case prjimport::FileStatus::Unreadable:
      return kTrouble;
    case prjimport::FileStatus::NotConverted:
      return kSomeNotConverted;
    case prjimport::FileStatus::Converted:
      break;
  }
  return requireCode && prjimport::systemFound(conversion) == nullptr ? kSomeNotConverted
                                                                      : kAllConverted;
}

// The record of one file in the format asked for, in place of what record held; empty
// when a summary leaves its error to standard error.
void recordOf(const prjimport::Conversion& conversion, prjimport::Options::Format format,
              std::string& record) {
  record.clear();
  switch (format) {
    case prjimport::Options::Format::Json:
      prjimport::appendJson(record, conversion);
      record += '\n';
      return;
    case prjimport::Options::Format::Tsv:
      record = prjimport::tableRow(conversion, prjimport::TableFormat::Tsv);
      return;
    case prjimport::Options::Format::Csv:
      record = prjimport::tableRow(conversion, prjimport::TableFormat::Csv);
      return;
    case prjimport::Options::Format::Summary:
      break;
  }
  if (!conversion.error) record = prjimport::summaryOf(conversion);
  // A shapefile without a .prj shows its candidates; its error stays on standard error.
  if (conversion.error && conversion.data && conversion.data->candidates)
    record = prjimport::shapefileSummary(conversion);
}

int convertAll(prjimport::Options options) {
  installCatalogueOf(options);
  // Every file's path is known before the first is read only where something needs them
  // all: the ESRI folder, which must not write over any input, and the progress line, which
  // shows their count. Otherwise a folder is found at its turn, by the open that reads a file.
  const bool everyPathFirst = options.writeEsri || prjimport::Progress::mayShow();
  // Each input's name moves on to its file, and each file's to its conversion.
  std::vector<prjimport::Input> inputs = everyPathFirst
                                             ? prjimport::expandInputs(std::move(options.inputs))
                                             : prjimport::namedInputs(std::move(options.inputs));
  std::optional<prjimport::EsriFolder> esriFolder;
  if (options.writeEsri) {
    std::vector<std::string> files;
    files.reserve(inputs.size());
    for (const prjimport::Input& input : inputs) files.push_back(input.file);
    esriFolder.emplace(*options.writeEsri, files);
  }
  // Without every path first the count is of the inputs as named, and no progress shows.
  prjimport::Progress progress(inputs.size());
  prjimport::RecordOutput output;
  prjimport::Tally tally;
  int status = kAllConverted;
  using Format = prjimport::Options::Format;
  if (options.format == Format::Tsv || options.format == Format::Csv) {
    output.write(prjimport::tableHeader(
        options.format == Format::Tsv ? prjimport::TableFormat::Tsv : prjimport::TableFormat::Csv));
  }
  // Says something of an input on standard error, after every record before it.
  const auto tell = [&](const std::string& file, const std::string& message) {
    output.flush();
    progress.clear();
    prjimport::writeStandardError("prjimport: " + prjimport::shownText(file) + ": " +
                                  prjimport::shownText(message) + '\n');
  };
  prjimport::WholeFile whole;  // each file's bytes in turn, in the room the earlier ones made
  std::string record;          // each file's record in turn, likewise
  // Converts one input and writes what it gives; false, with nothing done, when reading
  // finds that the input is a folder.
  const auto convertInput = [&](prjimport::Input& input) {
    if (input.folder) {
      // Not a file of the run: said on standard error in every format.
      status = kTrouble;
      tell(input.file, *input.error);
      return true;
    }
    if (!input.error) {
      prjimport::readWholeFile(
          whole, input.file, options.maxBytes,
          input.mayBeFolder ? prjimport::FolderReading::Tell : prjimport::FolderReading::AsFile);
      if (whole.folder) return false;
    }
    const std::optional<std::string>& error = input.error ? input.error : whole.error;
    prjimport::Conversion conversion =
        error ? prjimport::unreadInput(std::move(input.file), *error)
              : prjimport::convertText(std::move(input.file), whole.bytes,
                                       options.format == prjimport::Options::Format::Summary
                                           ? prjimport::FileProjection::Read
                                           : prjimport::FileProjection::Skipped);
    prjimport::checkDataOf(conversion, input, options.near);
    status = std::max(status, statusOf(conversion, options.requireCode));
    tally.count(conversion);
    // A record carries its error; a summary leaves the error to standard error. Each
    // record is written whole, so a later failure never leaves half a line.
    recordOf(conversion, options.format, record);
    if (options.needsLook && !prjimport::needsLook(conversion)) record.clear();
    if (conversion.error && options.format == prjimport::Options::Format::Summary)
      tell(conversion.file, *conversion.error);
    if (!record.empty()) {
      progress.clearForOutput();
      output.write(record);
    }
    if (esriFolder) {
      if (const auto why = esriFolder->write(conversion, whole.bytes)) {
        tell(conversion.file, "not written: " + *why);
        status = kTrouble;
      }
    }
    return true;
  };
  std::vector<prjimport::Input> folderFiles;  // a folder's files, converted in its place
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!convertInput(inputs[i])) {
      folderFiles.clear();
      prjimport::addFolder(inputs[i].file, folderFiles);
      for (prjimport::Input& file : folderFiles) convertInput(file);
    }
    progress.update(i + 1);
  }
  output.flush();
  progress.clear();
  if (tally.files() > 1) prjimport::writeStandardError("prjimport: " + tally.line() + '\n');
  return status;
}

int run(prjimport::Options options) {
  switch (options.command) {
    case prjimport::Options::Command::Help:
      prjimport::writeStandardOutput(prjimport::kUsage);
      return kAllConverted;
    case prjimport::Options::Command::Version:
      return showVersion();
    case prjimport::Options::Command::ListProjections:
      return listProjections();
    case prjimport::Options::Command::NameOf:
      return nameOf(options.code);
    case prjimport::Options::Command::AgreementRules:
      prjimport::writeStandardOutput(prjimport::agreementRulesText());
      return kAllConverted;
    case prjimport::Options::Command::NameRules:
      prjimport::writeStandardOutput(prjimport::nameRulesText());
      return kAllConverted;
    case prjimport::Options::Command::EsriWkt:
      return esriWkt(options);
    case prjimport::Options::Command::Convert:
      return convertAll(std::move(options));
  }
  return kTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  prjimport::guardStandardOutput();
  try {
    return run(prjimport::parseOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const prjimport::OutputError& e) {
    // A reader that has gone (the end of "| head") wants no more and no message.
    if (e.error != EPIPE)
      prjimport::writeStandardError(std::string("prjimport: cannot write standard output: ") +
                                    std::strerror(e.error) + '\n');
  } catch (const prjimport::UsageError& e) {
    prjimport::writeStandardError("prjimport: " + e.message + "\nTry 'prjimport --help'\n");
  } catch (const std::exception& e) {
    // A bad catalogue (its message names the file and line) or an exception of the run,
    // shown as the summary shows text: what it quotes of a file writes nothing a terminal
    // obeys.
    prjimport::writeStandardError("prjimport: " + prjimport::shownText(e.what()) + '\n');
  }
  return kTrouble;
}
