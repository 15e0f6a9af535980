#include "NamedSystems.h"

#include <algorithm>
#include <string>

#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Names longer than this are not remembered: the memory holds its own copy of the name.
constexpr std::size_t kLongestRememberedName = 1024;

// The last name asked of one kind, with the catalogue it was asked in (catalogues are never
// freed, so an address names one for good) and what it names. The storage is reused, so
// that asking again makes no allocation.
struct LastNamed {
  bool held = false;
  const void* catalogue = nullptr;
  std::string name;
  std::string plain;
  NamedSystems answer;
};

// What a long name names, found by reading its plain form where the name lies, without
// making it.
NamedSystems namedWithoutCopy(const CatalogueContents& contents, std::string_view name,
                              bool projected) {
  const CatalogueImage& image = contents.image;
  const Rows<image::SystemName>& names = contents.systemNamesOf(projected);
  const auto order = [&](const image::SystemName& n) {
    return comparePlainForm(image.text(n.plain), name);
  };
  const image::SystemName* first = std::partition_point(
      names.begin(), names.end(), [&](const image::SystemName& n) { return order(n) < 0; });
  const image::SystemName* last = first;
  while (last != names.end() && order(*last) == 0) ++last;
  return {comparePlainForm({}, name) == 0, {first, static_cast<std::size_t>(last - first)}};
}

}  // namespace

bool NamedSystems::names(int32_t code) const {
  if (code == TavrixCode::Undefined) return false;
  for (const image::SystemName& n : systems)
    if (n.code == code) return true;
  return false;
}

const NamedSystems& systemsNamedBy(std::string_view name, bool projected) {
  thread_local LastNamed last[2];
  LastNamed& memory = last[projected ? 1 : 0];
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  if (memory.held && memory.catalogue == &contents && memory.name == name) return memory.answer;
  memory.held = false;
  if (name.size() > kLongestRememberedName) {
    memory.answer = namedWithoutCopy(contents, name, projected);
    return memory.answer;
  }
  plainName(name, memory.plain);
  memory.answer = {memory.plain.empty(), systemsNamed(contents, memory.plain, projected)};
  memory.catalogue = &contents;
  memory.name.assign(name);
  memory.held = true;
  return memory.answer;
}

}  // namespace hostref
