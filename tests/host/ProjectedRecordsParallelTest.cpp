// The projected records made on first request, asked for by several threads at once. Built
// with -DPRJ_SANITIZE_THREAD=ON, ThreadSanitizer reports any access the records' lock does
// not order; in every build the answers must be those a single thread gets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AtOnce.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace {

constexpr int kThreads = 8;
constexpr std::size_t kSampleStep = 5;  // every fifth record, to keep the run short

// What one thread was handed for one sampled record.
struct Answers {
  const tagPrjCoorSysTable* byCode = nullptr;
  const std::vector<tagPrjCoorSysTable>* of = nullptr;
  const hostref::SystemInfo* projectedInfo = nullptr;
  const hostref::SystemInfo* geographicInfo = nullptr;
  std::vector<std::string> aliases;
};

void expectSameRecord(const tagPrjCoorSysTable& got, const tagPrjCoorSysTable& want) {
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.geoCoorSysCode, want.geoCoorSysCode);
  EXPECT_EQ(got.projectionType, want.projectionType);
  EXPECT_EQ(got.unitName, want.unitName);
  EXPECT_EQ(got.unit, want.unit);
  ASSERT_EQ(got.parameterCount, want.parameterCount);
  for (int i = 0; i < got.parameterCount; ++i) EXPECT_EQ(got.parameter[i], want.parameter[i]);
  EXPECT_EQ(got.otherDefinition, want.otherDefinition);
}

void expectSameInfo(const hostref::SystemInfo* got, const hostref::SystemInfo* want) {
  ASSERT_EQ(got == nullptr, want == nullptr);
  if (got == nullptr) return;
  EXPECT_EQ(got->authority, want->authority);
  EXPECT_EQ(got->authorityCode, want->authorityCode);
  EXPECT_EQ(got->deprecated, want->deprecated);
  EXPECT_EQ(got->name, want->name);
  EXPECT_EQ(got->area.has_value(), want->area.has_value());
  EXPECT_EQ(got->replacedBy.size(), want->replacedBy.size());
}

// Threads that start together on one fresh set of records, each walking the sample from its
// own offset, so that they ask for the same records at nearly the same moment and as often
// for one not yet made as for one another thread made. Each record asked for must come back
// as one object for every thread, equal to the one a single thread makes.
TEST(ProjectedRecordsParallel, ThreadsAskingAtOnceShareOneRecordEach) {
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  hostref::ProjectedRecords reference;
  reference.attach(contents.image);
  std::vector<tagPrjCoorSysTable> sample;
  for (std::size_t i = 0; i < reference.all().size(); i += kSampleStep)
    if (!reference.all()[i].otherDefinition) sample.push_back(reference.all()[i]);
  ASSERT_GT(sample.size(), 100u);
  const auto classOf = [&](int32_t geographicCode) {
    const hostref::image::Geographic* row = contents.geographicRow(geographicCode);
    return row == nullptr ? geographicCode : row->definitionClass;
  };

  hostref::ProjectedRecords shared;
  shared.attach(contents.image);
  std::vector<std::vector<Answers>> answers(kThreads, std::vector<Answers>(sample.size()));
  std::vector<const std::vector<tagPrjCoorSysTable>*> allSeen(kThreads, nullptr);
  testsupport::runAtOnce(kThreads, sample.size(), [&](int t, std::size_t i, std::size_t k) {
    const tagPrjCoorSysTable& record = sample[i];
    Answers& a = answers[static_cast<std::size_t>(t)][i];
    a.byCode = shared.byCode(record.code);
    a.of = &shared.of(classOf(record.geoCoorSysCode), record.projectionType);
    a.projectedInfo = shared.info(record.code, true);
    a.geographicInfo = shared.info(record.geoCoorSysCode, false);
    a.aliases = shared.aliasesOf(record.code);
    if (k == sample.size() / 2) allSeen[static_cast<std::size_t>(t)] = &shared.all();
  });

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(allSeen[t], allSeen[0]);
  EXPECT_EQ(allSeen[0]->size(), reference.all().size());
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const tagPrjCoorSysTable& record = sample[i];
    SCOPED_TRACE("projected " + std::to_string(record.code));
    const Answers& first = answers[0][i];
    ASSERT_NE(first.byCode, nullptr);
    expectSameRecord(*first.byCode, *reference.byCode(record.code));
    const std::vector<tagPrjCoorSysTable>& wantOf =
        reference.of(classOf(record.geoCoorSysCode), record.projectionType);
    ASSERT_EQ(first.of->size(), wantOf.size());
    for (std::size_t j = 0; j < wantOf.size(); ++j) expectSameRecord((*first.of)[j], wantOf[j]);
    expectSameInfo(first.projectedInfo, reference.info(record.code, true));
    expectSameInfo(first.geographicInfo, reference.info(record.geoCoorSysCode, false));
    EXPECT_EQ(first.aliases, reference.aliasesOf(record.code));
    for (int t = 1; t < kThreads; ++t) {
      EXPECT_EQ(answers[t][i].byCode, first.byCode);
      EXPECT_EQ(answers[t][i].of, first.of);
      EXPECT_EQ(answers[t][i].projectedInfo, first.projectedInfo);
      EXPECT_EQ(answers[t][i].geographicInfo, first.geographicInfo);
      EXPECT_EQ(answers[t][i].aliases, first.aliases);
    }
  }
}

}  // namespace
