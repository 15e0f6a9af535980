// libFuzzer target: any bytes as a catalogue file, as --catalogue gives one to the reader,
// and, after a line "%%add", the rest as a file --catalogue-add reads after it. The reader
// either gives an image or throws CatalogueError; an error names the file and a line of it
// ("NAME:LINE: reason"), is valid UTF-8 without control characters, and quotes no more of a
// line than a message needs. An image written back as catalogue text reads as the same
// image. A crash, a leak, a sanitizer report or a hang is a finding too.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "CatalogueReader.h"
#include "hostref/Catalogue.h"
#include "support/Lines.h"
#include "support/Property.h"
#include "support/Utf8.h"

namespace {

using fuzzsupport::require;

constexpr std::string_view kAddition = "%%add\n";

// The longest error a reader writes: a reason and a cut quote of the line, not the line.
constexpr std::size_t kMostErrorBytes = 4096;

// Whether error begins "NAME:LINE: " with one of the files' names and a line of that file.
bool namesAPlace(const std::string& error, const std::vector<hostref::CatalogueText>& files) {
  for (const hostref::CatalogueText& file : files) {
    const std::string prefix = file.name + ":";
    if (error.compare(0, prefix.size(), prefix) != 0) continue;
    std::size_t at = prefix.size();
    long long line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line < 1'000'000'000)
      line = line * 10 + (error[at++] - '0');
    if (at == prefix.size() || error.compare(at, 2, ": ") != 0) return false;
    const std::size_t lines = fuzzsupport::lineLengths(file.text).size();
    return line >= 1 && static_cast<std::size_t>(line) <= (lines == 0 ? 1 : lines);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<hostref::CatalogueText> files;
  std::size_t split = std::string_view::npos;
  if (text.substr(0, kAddition.size()) == kAddition) {
    split = 0;
  } else if (const std::size_t line = text.find(std::string("\n").append(kAddition));
             line != std::string_view::npos) {
    split = line + 1;
  }
  if (split == std::string_view::npos) {
    files.push_back({"fuzz catalogue", std::string(text)});
  } else {
    files.push_back({"fuzz catalogue", std::string(text.substr(0, split))});
    files.push_back({"fuzz addition", std::string(text.substr(split + kAddition.size()))});
  }
  std::string written;
  try {
    const hostref::OwnedCatalogueImage image = hostref::readCatalogueTexts(files);
    written = hostref::catalogueTextOf(image.view());
  } catch (const hostref::CatalogueError& e) {
    const std::string error = e.what();
    require(namesAPlace(error, files), "catalogue-error-names-a-line", error);
    require(fuzzsupport::isValidUtf8(error) && fuzzsupport::controlFree(error),
            "catalogue-error-escaped", error);
    require(error.size() <= kMostErrorBytes, "catalogue-error-cut", error);
    return 0;
  } catch (const std::exception& e) {
    require(false, "catalogue-only-catalogue-errors", e.what());
  }
  // Written back, the image reads as itself, and writing it again gives the same text.
  std::string again;
  try {
    const hostref::OwnedCatalogueImage reread =
        hostref::readCatalogueTexts({{"written catalogue", written}});
    again = hostref::catalogueTextOf(reread.view());
  } catch (const std::exception& e) {
    require(false, "catalogue-written-reads-again", std::string(e.what()) + "\n" + written);
  }
  // A carriage return that ends no line may end a name; the reader takes the one before a
  // line's "\n" for a line end, so such a name is its own property.
  const bool loneReturn =
      text.find('\r') != std::string_view::npos && written.find("\r\n") != std::string::npos;
  require(
      again == written,
      loneReturn ? "catalogue-written-keeps-carriage-returns" : "catalogue-written-reads-as-itself",
      written + "\n----\n" + again);
  return 0;
}
