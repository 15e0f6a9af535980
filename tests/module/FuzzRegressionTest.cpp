// Inputs the fuzzer once found faults with. Each must convert without a sanitizer report,
// and a false result must leave both objects reset.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "Conversions.h"
#include "Fixtures.h"
#include "ResetState.h"

namespace {

std::vector<std::string> regressionFiles() {
  std::vector<std::string> names;
  const std::string folder = std::string(PRJ_FIXTURES) + "/fuzz-regressions";
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.')
        names.push_back(std::string("fuzz-regressions/") + entry->d_name);
    closedir(dir);
  }
  return names;
}

TEST(FuzzRegressions, ConvertCleanly) {
  const std::vector<std::string> files = regressionFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const auto r = testsupport::convertText(testsupport::fixtureText(name));
    if (!r.ok) {
      EXPECT_TRUE(testsupport::isReset(r.geo)) << name;
      EXPECT_TRUE(testsupport::isReset(r.prj)) << name;
    }
  }
}

}  // namespace
