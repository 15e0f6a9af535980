// The search of the about records by an authority's code, against a walk of all of them in
// the image's order, for every code the embedded catalogue gives and the codes beside each.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace {

// The first about record of each kind and authority code, in the image's order, as a walk
// of all of them finds it.
std::map<std::tuple<int32_t, bool, bool>, const hostref::image::About*> firstByWalk(
    const hostref::CatalogueImage& image) {
  std::map<std::tuple<int32_t, bool, bool>, const hostref::image::About*> first;
  for (const hostref::image::About& a : image.abouts)
    first.emplace(std::make_tuple(a.authorityCode, a.projected, a.esri), &a);
  return first;
}

TEST(AuthorityCode, FindsTheFirstAboutAWalkFinds) {
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::CatalogueImage& image = contents.image;
  ASSERT_GT(image.abouts.size, 0U);
  const auto walked = firstByWalk(image);
  int renumbered = 0;
  int found = 0;
  for (const hostref::image::About& about : image.abouts) {
    if (about.authorityCode != about.code) ++renumbered;
    for (const int32_t code :
         {about.authorityCode - 1, about.authorityCode, about.authorityCode + 1, about.code})
      for (const bool projected : {false, true})
        for (const bool esri : {false, true}) {
          const auto at = walked.find(std::make_tuple(code, projected, esri));
          const hostref::image::About* want = at == walked.end() ? nullptr : at->second;
          EXPECT_EQ(contents.projected.aboutOfAuthority(code, projected, esri), want)
              << "code " << code << (projected ? " projected" : " geographic")
              << (esri ? " ESRI" : " EPSG");
          if (want != nullptr) ++found;
        }
  }
  // Both ways of being found are taken: at a system's own code, and renumbered.
  EXPECT_GT(renumbered, 0);
  EXPECT_GT(found, renumbered);
  EXPECT_EQ(contents.projected.aboutOfAuthority(-1, true, false), nullptr);
}

}  // namespace
