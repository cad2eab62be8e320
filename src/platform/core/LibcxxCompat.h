// What the web build's C++ library (libc++ 13, from emscripten 3.1.6) lacks
// of C++20, with the same results as the desktop build's:
//
// - <coroutine>: only <experimental/coroutine> exists; its names are brought
//   into std.
// - std::to_chars(first, last, float/double): the shortest text that reads
//   back as the same value, in fixed or scientific notation, whichever is
//   shorter (fixed on a tie; a whole number in fixed has all its digits),
//   exactly as the desktop's library writes it.
// - std::from_chars(first, last, float/double, chars_format): the same
//   grammar, rounding, and errors (invalid_argument, result_out_of_range
//   with the value untouched) as the desktop's library.
//
// The web build force-includes this header into every file. The number
// functions live in eng::compat on every target, so the desktop tests can
// compare them with the desktop's library value by value; they reach std
// only where the library has none of its own.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000 && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace eng::compat {

namespace detail {

template <class T>
inline T ParseDecimal(const char* text) {
  const int savedErrno = errno;
  T v;
  if constexpr (std::is_same_v<T, float>)
    v = std::strtof(text, nullptr);
  else
    v = std::strtod(text, nullptr);
  errno = savedErrno;
  return v;
}

// "d.ddd" + "e" + exponent, as strtod reads it.
inline std::string Scientific(const std::string& digits, int exponent) {
  std::string s(1, digits[0]);
  if (digits.size() > 1) s += '.' + digits.substr(1);
  return s + 'e' + std::to_string(exponent);
}

// The next decimal up with as many digits: "129" -> "130", "999" -> "100"
// one power of ten higher.
inline void IncrementDigits(std::string* digits, int* exponent) {
  for (size_t i = digits->size(); i-- > 0;) {
    if ((*digits)[i] != '9') {
      ++(*digits)[i];
      return;
    }
    (*digits)[i] = '0';
  }
  (*digits)[0] = '1';
  ++*exponent;
}

// The shortest significant digits (no trailing zeros) and decimal exponent
// of a finite, positive `v` that read back as `v`; among several of that
// length, the nearest to `v`.
template <class T>
void ShortestDigits(T v, std::string* digits, int* exponent) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char buf[64];
  for (int n = 1; n <= kMaxDigits; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(v));
    // buf is "d[.ddd]e±XX": the digits correctly rounded to n places.
    std::string d(1, buf[0]);
    const char* p = buf + 1;
    if (*p == '.')
      for (++p; *p != 'e'; ++p) d += *p;
    int x = std::atoi(p + 1);
    T back = ParseDecimal<T>(Scientific(d, x).c_str());
    if (back < v) {
      // Just below a power of two the values are twice as dense as just
      // above it, so the nearest n digits may miss while the next ones up
      // still read back.
      std::string up = d;
      int ux = x;
      IncrementDigits(&up, &ux);
      if (ParseDecimal<T>(Scientific(up, ux).c_str()) == v) {
        d = up;
        x = ux;
        back = v;
      }
    }
    if (back == v || n == kMaxDigits) {
      while (d.size() > 1 && d.back() == '0') d.pop_back();
      *digits = d;
      *exponent = x;
      return;
    }
  }
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

inline bool IsDigit(char c, bool hex) {
  return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Case-insensitive match of `word` at p.
inline bool StartsWith(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

}  // namespace detail

/// Shortest round-trip text of `value`.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return detail::Put(first, last, sign + "nan");
  if (std::isinf(value)) return detail::Put(first, last, sign + "inf");
  if (value == 0) return detail::Put(first, last, sign + "0");
  std::string d;
  int x = 0;
  detail::ShortestDigits(std::fabs(value), &d, &x);
  const int n = static_cast<int>(d.size());

  std::string sci(1, d[0]);
  if (n > 1) sci += '.' + d.substr(1);
  std::string ex = std::to_string(x < 0 ? -x : x);
  if (ex.size() < 2) ex.insert(0, "0");
  sci += std::string(x < 0 ? "e-" : "e+") + ex;

  std::string fixed;
  if (x >= n - 1) {
    // A whole number is written with all its digits, as "%.0f" does: the
    // shortest digits padded with zeros would be a different number.
    if (static_cast<size_t>(x) + 1 > sci.size()) return detail::Put(first, last, sign + sci);
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (x >= 0)
    fixed = d.substr(0, static_cast<size_t>(x + 1)) + '.' + d.substr(static_cast<size_t>(x + 1));
  else
    fixed = "0." + std::string(static_cast<size_t>(-x - 1), '0') + d;

  return detail::Put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

/// Reads a number in the grammar of `fmt` (no leading "+", blanks or "0x").
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format fmt = std::chars_format::general) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  using detail::IsDigit;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  if (detail::StartsWith(p, last, "inf")) {
    p += 3;
    if (detail::StartsWith(p, last, "inity")) p += 5;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (detail::StartsWith(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q, true) || (*q >= 'g' && *q <= 'z') || (*q >= 'G' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }

  const bool hex = fmt == std::chars_format::hex;
  std::string text = negative ? "-" : "";
  if (hex) text += "0x";
  bool anyDigit = false, nonZero = false;
  for (; p != last && IsDigit(*p, hex); ++p) {
    text += *p;
    anyDigit = true;
    nonZero |= *p != '0';
  }
  if (p != last && *p == '.') {
    const char* q = p + 1;
    std::string fraction = ".";
    for (; q != last && IsDigit(*q, hex); ++q) {
      fraction += *q;
      anyDigit = true;
      nonZero |= *q != '0';
    }
    if (anyDigit) {
      text += fraction;
      p = q;
    }
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};

  // The exponent: required in scientific, refused in fixed, optional else.
  const char mark = hex ? 'p' : 'e';
  bool haveExponent = false;
  if (fmt != std::chars_format::fixed && p != last && (*p | 0x20) == mark) {
    const char* q = p + 1;
    std::string exponent(1, mark);
    if (q != last && (*q == '+' || *q == '-')) exponent += *q++;
    const char* digitsStart = q;
    for (; q != last && IsDigit(*q, false); ++q) exponent += *q;
    if (q != digitsStart) {
      text += exponent;
      p = q;
      haveExponent = true;
    }
  }
  if (fmt == std::chars_format::scientific && !haveExponent) return {first, std::errc::invalid_argument};

  const int savedErrno = errno;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = std::strtof(text.c_str(), nullptr);
  else
    parsed = std::strtod(text.c_str(), nullptr);
  errno = savedErrno;
  if (std::isinf(parsed) || (parsed == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace eng::compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  return eng::compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return eng::compat::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return eng::compat::FromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return eng::compat::FromChars(first, last, value, fmt);
}
}  // namespace std
#endif
