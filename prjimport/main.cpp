// prjimport: the reference host. Converts ESRI .prj files with the converter module and
// tells what each holds and which catalogue system it is.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "AgreementRules.h"
#include "ArcPrjConvertor.h"
#include "Conversion.h"
#include "Inputs.h"
#include "JsonRecord.h"
#include "Options.h"
#include "Progress.h"
#include "RecordOutput.h"
#include "Summary.h"
#include "TextInput.h"
#include "hostref/Catalogue.h"
#include "rewrite/EsriWktOf.h"

namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeNotConverted = 1;
constexpr int kTrouble = 2;  // a usage error, an unreadable file, a bad catalogue, an exception

int listProjections() {
  int rows = 0;
  const tagNameCode* table = ArcPrjConvertor::GetNameTable(rows);
  for (int i = 0; i < rows; ++i) std::cout << table[i].code << '\t' << table[i].name << '\n';
  return kAllConverted;
}

int nameOf(int32_t code) {
  const CString name = ArcPrjConvertor::GetNameCode(code);
  if (name.IsEmpty()) {
    std::cerr << "prjimport: no projection has the type code " << code << '\n';
    return kSomeNotConverted;
  }
  std::cout << name.GetString() << '\n';
  return kAllConverted;
}

// The ESRI WKT of a catalogue system, or on standard error that the catalogue has none.
int esriWkt(const prjimport::Options& options) {
  if (options.catalogue) installCatalogue(hostref::readCatalogueFile(*options.catalogue));
  const auto system = prjimport::findCatalogueSystem(options.system);
  const auto text = system ? prjimport::esriWktOf(*system) : std::nullopt;
  if (!text) {
    std::cerr << "prjimport: the catalogue holds no system " << options.system << '\n';
    return kSomeNotConverted;
  }
  std::cout << *text << '\n';
  return kAllConverted;
}

// The version, and the sources of the embedded catalogue as its "# Source:" lines name them.
int showVersion() {
  std::cout << "prjimport " << PRJIMPORT_VERSION << '\n';
  const hostref::CatalogueImage& image = hostref::embeddedCatalogueImage();
  for (const hostref::image::Text source : image.sources)
    std::cout << "embedded catalogue: " << image.text(source) << '\n';
  return kAllConverted;
}

int convertAll(const prjimport::Options& options) {
  if (options.catalogue) installCatalogue(hostref::readCatalogueFile(*options.catalogue));
  const std::vector<prjimport::Input> inputs = prjimport::expandInputs(options.inputs);
  prjimport::Progress progress(inputs.size());
  prjimport::RecordOutput output;
  int status = kAllConverted;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const prjimport::Input& input = inputs[i];
    prjimport::Conversion conversion = input.error
                                           ? prjimport::unreadInput(input.file, *input.error)
                                           : prjimport::convertFile(input.file);
    if (conversion.error) {
      status = kTrouble;
    } else if (!conversion.ok && status == kAllConverted) {
      status = kSomeNotConverted;
    }
    // A JSON record carries its error; a summary leaves the error to standard error. Each
    // record is written whole, so a later failure never leaves half a line.
    if (options.json) {
      progress.clearForOutput();
      output.write(prjimport::jsonOf(conversion) + '\n');
    } else if (conversion.error) {
      output.flush();
      progress.clear();
      std::cerr << "prjimport: " << conversion.file << ": " << *conversion.error << '\n';
    } else {
      progress.clearForOutput();
      output.write(prjimport::summaryOf(conversion));
    }
    progress.update(i + 1);
  }
  return status;
}

int run(const prjimport::Options& options) {
  switch (options.command) {
    case prjimport::Options::Command::Help:
      std::cout << prjimport::kUsage;
      return kAllConverted;
    case prjimport::Options::Command::Version:
      return showVersion();
    case prjimport::Options::Command::ListProjections:
      return listProjections();
    case prjimport::Options::Command::NameOf:
      return nameOf(options.code);
    case prjimport::Options::Command::AgreementRules:
      prjimport::printAgreementRules(std::cout);
      return kAllConverted;
    case prjimport::Options::Command::EsriWkt:
      return esriWkt(options);
    case prjimport::Options::Command::Convert:
      return convertAll(options);
  }
  return kTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(prjimport::parseOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const prjimport::UsageError& e) {
    std::cerr << "prjimport: " << e.message << "\nTry 'prjimport --help'\n";
  } catch (const std::exception& e) {
    // A bad catalogue (its message names the file and line) or an exception of the run.
    std::cerr << "prjimport: " << e.what() << '\n';
  }
  return kTrouble;
}
