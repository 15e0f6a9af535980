// prjimport: the reference host. Converts ESRI .prj files with the converter module and
// tells what each holds and which catalogue system it is.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ArcPrjConvertor.h"
#include "Conversion.h"
#include "Options.h"
#include "Report.h"
#include "hostref/Catalogue.h"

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

int convertAll(const prjimport::Options& options) {
  int status = kAllConverted;
  for (const std::string& file : options.files) {
    const prjimport::Conversion conversion = prjimport::convertFile(file);
    if (conversion.error) {
      std::cerr << "prjimport: " << file << ": " << *conversion.error << '\n';
      status = kTrouble;
    } else if (!conversion.ok && status == kAllConverted) {
      status = kSomeNotConverted;
    }
    // Each record is written whole, so a later failure never leaves half a line.
    std::cout << (options.json ? prjimport::jsonOf(conversion) + "\n"
                               : prjimport::summaryOf(conversion))
              << std::flush;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const prjimport::Options options =
        prjimport::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.command) {
      case prjimport::Options::Command::ListProjections:
        return listProjections();
      case prjimport::Options::Command::NameOf:
        std::cout << ArcPrjConvertor::GetNameCode(options.code).GetString() << '\n';
        return kAllConverted;
      case prjimport::Options::Command::Convert:
        if (options.catalogue) installCatalogue(hostref::readCatalogueFile(*options.catalogue));
        return convertAll(options);
    }
  } catch (const prjimport::UsageError& e) {
    std::cerr << "prjimport: " << e.message << '\n' << prjimport::kUsage;
  } catch (const hostref::CatalogueError& e) {
    std::cerr << "prjimport: " << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "prjimport: " << e.what() << '\n';
  }
  return kTrouble;
}
