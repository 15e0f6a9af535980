// The record's number text: the quick way for short decimals writes, for every value,
// exactly what the general number text writes, and a record's number adds ".0" only where
// that text is a whole number without point or exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DecimalText.h"
#include "prjcommon/NumberText.h"

namespace {

std::string quick(double value) {
  char text[prjcommon::kNumberTextMax];
  return std::string(text, prjimport::writeDecimalText(text, value));
}

std::string record(double value) {
  char text[prjcommon::kNumberTextMax + 2];
  return std::string(text, prjimport::writeRecordNumber(text, value));
}

// Decimals of one to seventeen digits at every scale from 1e-9 to 1e17, of both signs, as a
// file writes them, and the doubles next to each.
std::vector<double> decimalShapes() {
  std::mt19937_64 random(18);
  std::vector<double> values;
  for (int digits = 1; digits <= 17; ++digits) {
    for (int exponent = -9 - digits; exponent <= 17; ++exponent) {
      for (int draw = 0; draw < 40; ++draw) {
        std::string text = std::to_string(1 + random() % 9);
        for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
        text += 'e' + std::to_string(exponent);
        const double value = std::strtod(text.c_str(), nullptr);
        for (const double v : {value, -value, std::nextafter(value, 0.0),
                               std::nextafter(value, std::numeric_limits<double>::infinity())})
          values.push_back(v);
      }
    }
  }
  return values;
}

TEST(DecimalText, WritesWhatTheNumberTextWrites) {
  std::vector<double> values = decimalShapes();
  // Where the plain decimals begin and end, the values of the catalogue's kind, and the
  // ones the quick way leaves alone.
  const double inf = std::numeric_limits<double>::infinity();
  for (const double edge : {1e-6, 1e15, 0.1, 0.5, 1.0, 10.0, 9.5, 0.30000000000000004})
    for (const double v : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, inf)})
      values.push_back(v);
  // Every power of ten and every power of two the quick way can meet, where a value's count of
  // digits changes, with the doubles beside each and the fifteen-digit decimals just below.
  for (int exponent = -7; exponent <= 16; ++exponent) {
    const double power = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    const double below =
        std::strtod(("9.99999999999999e" + std::to_string(exponent - 1)).c_str(), nullptr);
    for (const double edge : {power, below, std::ldexp(1.0, 3 * exponent + 2)})
      for (const double v : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, inf)})
        values.push_back(v);
  }
  for (const double v :
       {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 6378137.0, 298.257222101,
        0.0174532925199433, 0.304800609601219, -86.6, 787400.0, 999999999999999.9,
        123456789012345.6, 0.000001234567, std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()})
    values.push_back(v);
  // Doubles of every bit pattern.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  int differing = 0;
  for (const double v : values) {
    const std::string expected = prjcommon::numberText(v);
    if (quick(v) != expected && ++differing <= 10)
      ADD_FAILURE() << "for " << expected << " the quick way writes " << quick(v);
    // A record's number is the same text, with ".0" where it has neither point nor exponent.
    if (!std::isfinite(v)) continue;
    const std::string inRecord =
        expected.find_first_of(".e") == std::string::npos ? expected + ".0" : expected;
    if (record(v) != inRecord && ++differing <= 10)
      ADD_FAILURE() << "for " << inRecord << " a record writes " << record(v);
  }
  EXPECT_EQ(differing, 0) << "of " << values.size() << " values";
}

}  // namespace
