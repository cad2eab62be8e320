// The web build's number conversions (eng::compat) against the desktop's
// library, value by value: the same text out, the same value, end and error
// back.
#include "platform/core/LibcxxCompat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

template <class T>
std::string Native(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
std::string Compat(T v) {
  char buf[64];
  auto r = eng::compat::ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

// Finite values of every kind: random bit patterns (every exponent and
// subnormals), every power of two (where the spacing of values changes and
// the nearest short decimal may not read back), their neighbours, and
// numbers people write.
template <class T, class Bits>
std::vector<T> Sample(int randomCount) {
  std::vector<T> values;
  std::mt19937_64 rng(20250602);
  while (static_cast<int>(values.size()) < randomCount) {
    T v = std::bit_cast<T>(static_cast<Bits>(rng()));
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
       e < std::numeric_limits<T>::max_exponent; ++e) {
    T p = std::ldexp(T(1), e);
    values.insert(values.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, std::numeric_limits<T>::infinity())});
  }
  for (T v : {T(0.1),
              T(0.2),
              T(0.3),
              T(0.4),
              T(0.5),
              T(1) / T(60),
              T(2.5),
              T(100),
              T(123456789),
              T(1e15),
              T(1e16),
              T(1e17),
              T(1e-5),
              T(1e-4),
              T(0.001),
              T(1e22),
              T(1e23),
              std::numeric_limits<T>::max(),
              std::numeric_limits<T>::min(),
              std::numeric_limits<T>::denorm_min(),
              std::numeric_limits<T>::epsilon()})
    values.insert(values.end(), {v, -v});
  return values;
}

TEST(LibcxxCompat, ShortestTextMatchesTheLibraryForFloatsAndDoubles) {
  for (float v : Sample<float, uint32_t>(200000)) ASSERT_EQ(Compat(v), Native(v)) << std::hexfloat << v;
  for (double v : Sample<double, uint64_t>(200000)) ASSERT_EQ(Compat(v), Native(v)) << std::hexfloat << v;
}

TEST(LibcxxCompat, ShortestTextOfSpecialValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {0.0, -0.0, inf, -inf, nan, -nan}) EXPECT_EQ(Compat(v), Native(v));
  for (float v : {0.0f, -0.0f, float(inf), float(-inf), float(nan)}) EXPECT_EQ(Compat(v), Native(v));
  char small[3];
  auto r = eng::compat::ToChars(small, small + sizeof small, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, small + sizeof small);
}

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

template <class T>
void ExpectSameParse(const std::string& text, std::chars_format fmt) {
  const T sentinel = T(-7.25);
  T want = sentinel, got = sentinel;
  const char* first = text.data();
  const char* last = first + text.size();
  auto n = std::from_chars(first, last, want, fmt);
  auto c = eng::compat::FromChars(first, last, got, fmt);
  SCOPED_TRACE("\"" + text + "\" format " + std::to_string(static_cast<int>(fmt)) +
               (sizeof(T) == 4 ? " float" : " double"));
  EXPECT_EQ(c.ec, n.ec);
  EXPECT_EQ(c.ptr - first, n.ptr - first);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got));
    // The library's hex reader drops the sign of a NaN; the others keep it.
    if (fmt != std::chars_format::hex) {
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
  } else {
    EXPECT_EQ(std::bit_cast<BitsOf<T>>(got), std::bit_cast<BitsOf<T>>(want)) << std::hexfloat << got << " vs " << want;
  }
}

TEST(LibcxxCompat, ParsingMatchesTheLibraryInEveryFormat) {
  const char* const texts[] = {
      // plain numbers, and the script's way of writing times
      "0", "-0", "1", "2.5", "0.016666", "00012.50", ".5", "5.", "1.e5", "3.14159265358979323846",
      // exponents: taken, refused or left unread
      "1e5", "1E5", "1.5e3", "1e+5", "1e-5", "1e", "1e+", "1e+x", "1ex",
      // not numbers at all
      "", "-", ".", "-.", "+1", " 1", "e5", "x",
      // words
      "inf", "-inf", "INF", "infinity", "Infinity", "infx", "infinit", "nan", "-nan", "NaN", "nan(123)", "nan(",
      "nan(ab_c)x", "nanx",
      // "0x" is not part of any format
      "0x1p3", "1.8p1", "1.8P-1", "ff.8", "1p", "1p+",
      // at and beyond the ends of float and double
      "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-320", "1e-400", "-1e-400", "1e400",
      "-1e400", "1.7976931348623157e308", "1.7976931348623159e308", "3.4e38", "3.4028235e38", "3.4028236e38", "3.5e38",
      "1e-45", "1e-46", "1.17549435e-38", "0.000000000000000000000000000000000000000000000000001",
      // halfway cases and long inputs
      "9007199254740993", "9007199254740993.0000000000000000001", "16777217", "0.1000000000000000055511151231257827",
      "123456789012345678901234567890e-10"};
  for (const char* t : texts) {
    for (auto fmt : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific,
                     std::chars_format::hex}) {
      ExpectSameParse<double>(t, fmt);
      ExpectSameParse<float>(t, fmt);
    }
  }
}

TEST(LibcxxCompat, ShortestTextReadsBackInBothLibraries) {
  for (double v : Sample<double, uint64_t>(20000)) {
    std::string text = Native(v);
    ExpectSameParse<double>(text, std::chars_format::general);
    double back = 0;
    eng::compat::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, v) << text;
  }
  for (float v : Sample<float, uint32_t>(20000)) ExpectSameParse<float>(Native(v), std::chars_format::general);
}

}  // namespace
