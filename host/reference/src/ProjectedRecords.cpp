#include "hostref/ProjectedRecords.h"

#include <algorithm>
#include <optional>

#include "LineParser.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"

namespace hostref {
namespace {

LineParser splitLine(const CatalogueContents& c, std::size_t line) {
  return LineParser(c.sourceName, c.deferredLines[line].first, c.deferredLines[line].second);
}

void checkAgainstType(const LineParser& p, const CatalogueContents& c,
                      const tagPrjCoorSysTable& r) {
  const auto type = c.projectionTypeAt.find(r.projectionType);
  if (type == c.projectionTypeAt.end())
    p.fail("projected system refers to unknown projection type " +
           std::to_string(r.projectionType));
  const int32_t expected = c.projectionTypes[type->second].parameterCount;
  if (r.parameterCount != expected)
    p.fail("projected system has " + std::to_string(r.parameterCount) +
           " values, its projection type names " + std::to_string(expected));
}

// The unit and values of a projected record or definition, from field first on.
void readUnitAndValues(const LineParser& p, std::size_t first, tagPrjCoorSysTable& r) {
  r.unitName = p.name(first, "unit name");
  r.unit = p.number(first + 1, "unit factor");
  r.parameterCount = static_cast<int32_t>(p.count() - first - 2);
  for (int32_t i = 0; i < r.parameterCount; ++i)
    r.parameter[i] = p.number(first + 2 + static_cast<std::size_t>(i), "parameter value");
}

}  // namespace

void ProjectedRecords::sortByKey(LineIndex& index) {
  std::stable_sort(index.begin(), index.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::pair<ProjectedRecords::LineIndex::const_iterator, ProjectedRecords::LineIndex::const_iterator>
ProjectedRecords::linesWith(const LineIndex& index, int64_t key) {
  return std::equal_range(index.begin(), index.end(), std::pair<int64_t, std::size_t>(key, 0),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ProjectedRecords::noteWhereEachStands() const {
  if (noted_) return;
  // A pass that failed on a broken line starts again from nothing.
  projectedLine_.clear();
  linesOf_.clear();
  aliasLines_.clear();
  aboutLine_.clear();
  projectedLines_.clear();
  definitionLines_.clear();
  const CatalogueContents& c = *contents_;
  const std::size_t count = c.deferredLines.size();

  // The first fields of every line, read once; a line that breaks a rule is split whole,
  // for the error that names it.
  constexpr std::size_t kLeading = 5;
  struct Leading {
    std::string_view field[kLeading];
  };
  std::vector<Leading> leading(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = c.deferredLines[i].second;
    std::size_t start = 0;
    for (std::size_t f = 0; f < kLeading && start <= line.size(); ++f) {
      const std::size_t tab = line.find('\t', start);
      leading[i].field[f] =
          line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }
  const auto integerAt = [&](std::size_t i, std::size_t field, const char* what) {
    const std::optional<int32_t> value = parseInt32(leading[i].field[field]);
    return value ? *value : splitLine(c, i).integer(field, what);
  };
  const auto classOf = [&](std::size_t i, int32_t geographic) {
    const auto found = c.geographicClassOf.find(geographic);
    if (found == c.geographicClassOf.end())
      splitLine(c, i).fail("projected system refers to unknown geographic system " +
                           std::to_string(geographic));
    return found->second;
  };

  // The projected records first, so that the others can refer to any of them.
  for (std::size_t i = 0; i < count; ++i) {
    if (leading[i].field[0] != "projected") continue;
    projectedLine_.emplace_back(integerAt(i, 1, "projected code"), i);
    projectedLines_.push_back(i);
  }
  sortByKey(projectedLine_);
  for (std::size_t k = 1; k < projectedLine_.size(); ++k)
    if (projectedLine_[k].first == projectedLine_[k - 1].first)
      splitLine(c, projectedLine_[k].second)
          .fail("duplicate projected code " + std::to_string(projectedLine_[k].first));
  const auto projectedAt = [&](int32_t code) {
    const auto [begin, end] = linesWith(projectedLine_, code);
    return begin == end ? count : begin->second;
  };
  for (const std::size_t i : projectedLines_)
    linesOf_[key(classOf(i, integerAt(i, 3, "geographic code")),
                 integerAt(i, 4, "projection type"))]
        .push_back(i);

  for (std::size_t i = 0; i < count; ++i) {
    const Leading& fields = leading[i];
    const std::string_view kind = fields.field[0];
    if (kind == "projected") continue;
    if (kind == "definition") {
      const int32_t code = integerAt(i, 1, "projected code");
      const std::size_t primary = projectedAt(code);
      if (primary == count)
        splitLine(c, i).fail("definition of unknown projected system " + std::to_string(code));
      linesOf_[key(classOf(i, integerAt(i, 2, "geographic code")),
                   integerAt(primary, 4, "projection type"))]
          .push_back(i);
      definitionLines_.push_back(i);
    } else if (kind == "alias") {
      const int32_t code = integerAt(i, 2, "alias code");
      if (projectedAt(code) == count)
        splitLine(c, i).fail("alias of unknown projected " + std::to_string(code));
      if (fields.field[3].empty()) splitLine(c, i).fail("alias name is empty");
      aliasLines_.emplace_back(code, i);
    } else {
      const std::string_view about = fields.field[1];
      const int32_t code = integerAt(i, 2, "about code");
      if (about == "geographic") {
        if (!c.geographicAt.count(code))
          splitLine(c, i).fail("about unknown geographic system " + std::to_string(code));
      } else if (about == "projected") {
        if (projectedAt(code) == count)
          splitLine(c, i).fail("about unknown projected system " + std::to_string(code));
      } else {
        splitLine(c, i).fail("about of unknown kind '" + std::string(about) +
                             "' (geographic or projected)");
      }
      aboutLine_.emplace_back(key(about == "projected", code), i);
    }
  }
  sortByKey(aliasLines_);
  sortByKey(aboutLine_);
  noted_ = true;
}

tagPrjCoorSysTable ProjectedRecords::readRecord(std::size_t line) const {
  const CatalogueContents& c = *contents_;
  const LineParser p = splitLine(c, line);
  tagPrjCoorSysTable r{};
  if (p.kind() == "projected") {
    p.expectFields(7, 7 + kMaxProjectionParameters);
    r.code = p.integer(1, "projected code");
    r.name = p.name(2, "projected name");
    r.geoCoorSysCode = p.integer(3, "geographic code");
    r.projectionType = p.integer(4, "projection type");
    readUnitAndValues(p, 5, r);
  } else {
    p.expectFields(5, 5 + kMaxProjectionParameters);
    r = readRecord(linesWith(projectedLine_, p.integer(1, "projected code")).first->second);
    r.geoCoorSysCode = p.integer(2, "geographic code");
    readUnitAndValues(p, 3, r);
    r.otherDefinition = true;
  }
  checkAgainstType(p, c, r);
  return r;
}

const std::vector<tagPrjCoorSysTable>& ProjectedRecords::all() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  noteWhereEachStands();
  if (!all_) {
    std::vector<tagPrjCoorSysTable> records;
    records.reserve(projectedLines_.size() + definitionLines_.size());
    for (const std::size_t line : projectedLines_) records.push_back(readRecord(line));
    for (const std::size_t line : definitionLines_) records.push_back(readRecord(line));
    all_ = std::move(records);
  }
  return *all_;
}

const tagPrjCoorSysTable* ProjectedRecords::byCode(int32_t code) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  noteWhereEachStands();
  const auto read = byCode_.find(code);
  if (read != byCode_.end()) return &read->second;
  const auto [line, none] = linesWith(projectedLine_, code);
  if (line == none) return nullptr;
  return &byCode_.emplace(code, readRecord(line->second)).first->second;
}

const std::vector<tagPrjCoorSysTable>& ProjectedRecords::of(int32_t geographicClass,
                                                            int32_t type) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  noteWhereEachStands();
  const int64_t wanted = key(geographicClass, type);
  const auto read = of_.find(wanted);
  if (read != of_.end()) return read->second;
  std::vector<tagPrjCoorSysTable> records;
  const auto lines = linesOf_.find(wanted);
  if (lines != linesOf_.end())
    for (const std::size_t line : lines->second) records.push_back(readRecord(line));
  return of_.emplace(wanted, std::move(records)).first->second;
}

std::vector<std::string> ProjectedRecords::aliasesOf(int32_t code) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  noteWhereEachStands();
  std::vector<std::size_t> lines;
  const auto [begin, end] = linesWith(aliasLines_, code);
  for (auto it = begin; it != end; ++it) lines.push_back(it->second);
  std::vector<std::string> names;
  for (const std::size_t line : lines) {
    const LineParser p = splitLine(*contents_, line);
    p.expectFields(4, 4);
    names.emplace_back(p.field(3));
  }
  return names;
}

const SystemInfo* ProjectedRecords::info(int32_t code, bool projected) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  noteWhereEachStands();
  const int64_t wanted = key(projected, code);
  const auto read = info_.find(wanted);
  if (read != info_.end()) return read->second ? &*read->second : nullptr;
  std::optional<SystemInfo> found;
  const auto [line, none] = linesWith(aboutLine_, wanted);
  if (line != none) {
    const LineParser p = splitLine(*contents_, line->second);
    if (p.count() != 6 && p.count() != 11)
      p.fail("about record needs 5 fields after the kind, or 10 with an area, has " +
             std::to_string(p.count() - 1));
    SystemInfo info;
    info.authority = std::string(p.field(3));
    if (info.authority != "EPSG" && info.authority != "ESRI")
      p.fail("authority '" + info.authority + "' is neither EPSG nor ESRI");
    const std::string_view status = p.field(4);
    if (status != "live" && status != "deprecated")
      p.fail("status '" + std::string(status) + "' is neither live nor deprecated");
    info.deprecated = status == "deprecated";
    info.name = std::string(p.field(5));
    if (info.name.empty()) p.fail("system name is empty");
    if (p.count() == 11) {
      info.area = Area{std::string(p.field(6)), p.number(7, "south"), p.number(8, "west"),
                       p.number(9, "north"), p.number(10, "east")};
      if (!(info.area->south >= -90.0 && info.area->south <= info.area->north &&
            info.area->north <= 90.0))
        p.fail("area latitudes must lie in -90..90, south first");
    }
    found = std::move(info);
  }
  const auto& stored = info_.emplace(wanted, std::move(found)).first->second;
  return stored ? &*stored : nullptr;
}

void ProjectedRecords::readAll() const {
  all();
  std::vector<std::pair<int32_t, bool>> abouts;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [where, line] : aboutLine_) {
      (void)line;
      abouts.emplace_back(static_cast<int32_t>(where & 0xFFFFFFFF), (where >> 32) != 0);
    }
  }
  for (const auto& [code, projected] : abouts) info(code, projected);
  std::vector<int32_t> named;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [code, line] : aliasLines_) {
      (void)line;
      named.push_back(static_cast<int32_t>(code));
    }
  }
  for (const int32_t code : named) aliasesOf(code);
}

}  // namespace hostref
