// catalogue_compiler: reads catalogue files, checks every record, and writes them as the
// C++ source of a catalogue image.
//
//   catalogue_compiler FUNCTION OUTPUT CATALOGUE...
//
// FUNCTION names the function in namespace hostref that returns the image. A broken record
// stops the build with its file, line and rule.
#include <fstream>
#include <iostream>
#include <sstream>

#include "CatalogueReader.h"
#include "ImageWriter.h"
#include "hostref/Catalogue.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: catalogue_compiler FUNCTION OUTPUT CATALOGUE...\n";
    return 2;
  }
  try {
    std::vector<hostref::CatalogueText> files;
    for (int i = 3; i < argc; ++i) files.push_back(hostref::readCatalogueText(argv[i]));
    const hostref::OwnedCatalogueImage image = hostref::readCatalogueTexts(files);
    std::ostringstream source;
    hostref::writeImageSource(image.view(), argv[1], source);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source.str();
    out.close();
    if (!out) {
      std::cerr << "catalogue_compiler: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const hostref::CatalogueError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
