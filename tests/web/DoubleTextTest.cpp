// Doubles to and from text: the replacement the page's build uses where the standard library
// lacks to_chars and from_chars of doubles writes and reads what they write and read.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DoubleText.h"

namespace {

using pagecharconv::DoubleForm;

// The reference text. 400 bytes are enough for the longest forms: 5e-324 in fixed form takes 326
// characters, and the largest double has 309 digits. That is why the error code of to_chars is not
// looked at.
std::string standardText(double value, DoubleForm form) {
  char buffer[400];
  char* end = buffer;
  switch (form) {
    case DoubleForm::Shortest:
      end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      break;
    case DoubleForm::Fixed:
      end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
      break;
    case DoubleForm::General:
      end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general).ptr;
      break;
  }
  return std::string(buffer, end);
}

// writeDouble returns null when the text does not fit. The words given then match no number's
// text, so the comparison fails readably instead of building a string from a null end.
std::string portableText(double value, DoubleForm form) {
  char buffer[400];
  char* end = pagecharconv::writeDouble(buffer, buffer + sizeof buffer, value, form);
  return end != nullptr ? std::string(buffer, end) : "(does not fit)";
}

// Values of the catalogue and the files, and the edges of each form.
const std::vector<double> kValues = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     500000.0,
                                     0.9996,
                                     0.0174532925199433,
                                     298.257223563,
                                     6378137,
                                     0.3048006096012192,
                                     1e-4,
                                     1e-5,
                                     1.5e-6,
                                     9.99e-7,
                                     1e-7,
                                     -3.5e-7,
                                     123456.0,
                                     999999.0,
                                     1e6,
                                     1200000.0,
                                     1234567.0,
                                     3.14159,
                                     1e14,
                                     999999999999999.9,
                                     1e15,
                                     1e16,
                                     1e21,
                                     5e-324,
                                     2.2250738585072014e-308,
                                     1.7976931348623157e308,
                                     0.1,
                                     0.2,
                                     0.3,
                                     1.0 / 3,
                                     2.0 / 3,
                                     100.0,
                                     41.15,
                                     -9.86,
                                     51.56,
                                     10.38,
                                     84.0,
                                     -180.0,
                                     90.0};

// Random values: any bit pattern, and decimals of a few digits as files write them.
std::vector<double> randomValues() {
  // A fixed seed gives the same sequence of bits on each run, so a failure can be repeated.
  std::mt19937_64 random(20240601);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    // Random bits spread the values over the whole range of exponents, which decimals alone would
    // not reach. memcpy turns the bits into a double without breaking the aliasing rules.
    const uint64_t bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs are dropped because writeDouble takes finite values only.
    if (std::isfinite(value)) values.push_back(value);
    // An integer from -1000000000 to 999999999 over a power of ten from 0 to 11: 123456789 over
    // 10^3 gives 123456.789. The cast to a signed type comes before the subtraction, which would
    // wrap around in the unsigned type of random().
    const double decimal =
        static_cast<double>(static_cast<int64_t>(random() % 2000000000) - 1000000000) /
        std::pow(10.0, static_cast<double>(random() % 12));
    values.push_back(decimal);
  }
  return values;
}

// Compares the texts character by character, so 1000000 in place of 1e+06 fails although both read
// back as the same number.
TEST(DoubleText, WritesWhatToCharsWrites) {
  std::vector<double> values = kValues;
  const std::vector<double> more = randomValues();
  values.insert(values.end(), more.begin(), more.end());
  for (const double value : values) {
    for (const DoubleForm form : {DoubleForm::Shortest, DoubleForm::Fixed, DoubleForm::General}) {
      // ASSERT stops at the first mismatch, since one broken rule could otherwise report thousands
      // of values.
      ASSERT_EQ(portableText(value, form), standardText(value, form))
          << value << " form " << static_cast<int>(form);
    }
  }
}

// Tries both sides of the limit with 8 bytes: the shortest text of 0.0174532925199433 needs 18
// characters, that of 0.9996 needs 6.
TEST(DoubleText, TextThatDoesNotFitIsRefused) {
  char buffer[8];
  EXPECT_EQ(pagecharconv::writeDouble(buffer, buffer + sizeof buffer, 0.0174532925199433,
                                      DoubleForm::Shortest),
            nullptr);
  char* end = pagecharconv::writeDouble(buffer, buffer + sizeof buffer, 0.9996, DoubleForm::Fixed);
  ASSERT_NE(end, nullptr);
  // The string is built up to end because writeDouble adds no NUL.
  EXPECT_EQ(std::string(buffer, end), "0.9996");
}

// Runs both readers over whole numbers, prefixes and refused texts. A prefix counts as read up to
// where the number stops: 12abc gives length 2, 0x10 and 1e+ give 1, and 500000,0 gives 6. A
// leading space or plus sign gives 0.
TEST(DoubleText, ReadsWhatFromCharsReads) {
  for (const char* text : {"0",
                           "-0",
                           "1",
                           "1.5",
                           "-2.25",
                           ".5",
                           "5.",
                           "1e5",
                           "1E-7",
                           "6378137.0",
                           "298.257223563",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "0X1p3",
                           "10x5",
                           "",
                           "-",
                           "e5",
                           "1e",
                           "1e+",
                           "1.2.3",
                           "inf",
                           "-inf",
                           "nan",
                           "infinity",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "1e-310",
                           "abc",
                           "12abc",
                           "0.0174532925199433",
                           "500000,0"}) {
    const std::string_view view(text);
    double standard = -7.0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), standard);
    // readDouble has no error code and says "no number" with length 0, so invalid_argument is
    // mapped to that. An out-of-range number keeps its length: 1e400 has to give 5 on both sides.
    const std::size_t standardLength =
        error == std::errc::invalid_argument ? 0 : static_cast<std::size_t>(end - view.data());
    // No text in the list spells -7, so a reader that reports success without storing a value is
    // caught.
    double portable = -7.0;
    bool outOfRange = false;
    const std::size_t portableLength = pagecharconv::readDouble(view, portable, outOfRange);
    EXPECT_EQ(portableLength, standardLength) << '"' << text << '"';
    EXPECT_EQ(outOfRange, error == std::errc::result_out_of_range) << '"' << text << '"';
    // Values are compared only after a successful read. NaN is left out since it never equals
    // itself; its length and range flag are still checked above.
    if (error == std::errc() && !std::isnan(standard)) {
      EXPECT_EQ(portable, standard) << '"' << text << '"';
    }
  }
}

}  // namespace
