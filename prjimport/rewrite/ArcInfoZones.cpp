#include "ArcInfoZones.h"

#include <array>
#include <cstddef>

namespace prjimport {
namespace {

// ArcInfo numbers its State Plane zones from 3101 in steps of 25; the FIPS code of each, in
// that order. Puerto Rico has two numbers on each datum: 5201 is the zone of 1927, 5200 that
// of 1983.
constexpr int kFirstZone = 3101;
constexpr int kZoneStep = 25;
constexpr std::array<int, 133> kFipsCodes = {
    101,  102,  201,  202,  203,  301,  302,  401,  402,  403,  404,  405,  406,  407,  501,
    502,  503,  600,  700,  903,  901,  902,  1001, 1002, 1101, 1102, 1103, 1201, 1202, 1301,
    1302, 1401, 1402, 1501, 1502, 1601, 1602, 1701, 1702, 1801, 1802, 1900, 2001, 2002, 2101,
    2102, 2103, 2201, 2202, 2203, 2301, 2302, 2401, 2402, 2403, 2501, 2502, 2503, 2601, 2602,
    2701, 2702, 2703, 2800, 2900, 3001, 3002, 3003, 3101, 3102, 3103, 3104, 3200, 3301, 3302,
    3401, 3402, 3501, 3502, 3601, 3602, 3701, 3702, 3800, 3901, 3902, 4001, 4002, 4100, 4201,
    4202, 4203, 4204, 4205, 4301, 4302, 4303, 4400, 4501, 4502, 4601, 4602, 4701, 4702, 4801,
    4802, 4803, 4901, 4902, 4903, 4904, 5101, 5102, 5103, 5104, 5105, 5201, 5200, 5201, 5200,
    5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 2111, 2112, 2113,
};

}  // namespace

std::optional<int> fipsZoneOfArcInfoZone(int zone) {
  if (zone < kFirstZone || (zone - kFirstZone) % kZoneStep != 0) return std::nullopt;
  const auto at = static_cast<std::size_t>((zone - kFirstZone) / kZoneStep);
  if (at >= kFipsCodes.size()) return std::nullopt;
  return kFipsCodes[at];
}

}  // namespace prjimport
