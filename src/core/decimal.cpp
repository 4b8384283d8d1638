/*
 * Decimal arithmetic widens its operands to OpenSSL integers with a power-of-ten scale, computes
 * there without a size limit, and fits the result back into 96 bits. Wide::Of opens a Decimal,
 * AtScale brings operands to a common scale, and TryNarrow picks a scale that fits, rounds, and
 * reports overflow, which Narrow turns into an exception. Parsing builds the same wide form from
 * text and also ends in TryNarrow. A quotient may have no end, so operator/ prepares it in such a
 * way that the later rounding still comes out right.
 */
#include "core/decimal.h"

#include <fmt/format.h>
#include <openssl/bn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/text.h"

namespace Core {
namespace {

// An integer of any size, for the intermediate results of 96-bit coefficients.
class DecimalDigits {
 public:
  DecimalDigits(int value = 0) : DecimalDigits(static_cast<std::uint64_t>(std::abs(value)), value < 0) {}
  DecimalDigits(std::uint64_t magnitude, bool negative) : number(BN_new(), &BN_free) {
    Check(number && BN_set_word(Get(), magnitude));
    BN_set_negative(Get(), negative);
  }

  int Bits() const { return BN_num_bits(Get()); }
  bool IsOdd() const { return BN_is_odd(Get()); }
  // 64 bits of the magnitude, from the given bit upward.
  std::uint64_t Word(int firstBit) const {
    DecimalDigits word;
    Check(BN_rshift(word.Get(), Get(), firstBit));
    // BN_mask_bits reports failure when the number is already shorter than 64 bits, which is
    // normal here, so its result is not an error to check.
    BN_mask_bits(word.Get(), 64);
    return BN_get_word(word.Get());
  }

  DecimalDigits operator-() const { return DecimalDigits() - *this; }
  DecimalDigits operator+(const DecimalDigits& other) const {
    DecimalDigits sum;
    Check(BN_add(sum.Get(), Get(), other.Get()));
    return sum;
  }
  DecimalDigits operator-(const DecimalDigits& other) const {
    DecimalDigits difference;
    Check(BN_sub(difference.Get(), Get(), other.Get()));
    return difference;
  }
  DecimalDigits operator*(const DecimalDigits& other) const {
    DecimalDigits product;
    Check(BN_mul(product.Get(), Get(), other.Get(), Scratch()));
    return product;
  }
  DecimalDigits operator/(const DecimalDigits& other) const {
    DecimalDigits quotient;
    // BN_div cuts toward zero, so -17 / 10 gives -1; rounding and Truncate build on that.
    Check(BN_div(quotient.Get(), nullptr, Get(), other.Get(), Scratch()));
    return quotient;
  }
  std::strong_ordering operator<=>(const DecimalDigits& other) const {
    return BN_cmp(Get(), other.Get()) <=> 0;
  }
  bool operator==(const DecimalDigits& other) const { return BN_cmp(Get(), other.Get()) == 0; }

 private:
  // The constructor and Word pass 64 bits at once through BN_ULONG.
  static_assert(sizeof(BN_ULONG) == sizeof(std::uint64_t));

  static void Check(bool succeeded) {
    if (!succeeded) throw std::bad_alloc();
  }
  static BN_CTX* Scratch() {
    // A BN_CTX must not be used by two threads at once, so each thread creates one and reuses it.
    thread_local const std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> scratch(BN_CTX_new(), &BN_CTX_free);
    Check(scratch != nullptr);
    return scratch.get();
  }
  BIGNUM* Get() const { return number.get(); }

  // Never changed once it has been computed, so copies can share it.
  std::shared_ptr<BIGNUM> number;
};

constexpr int kMaxDecimalScale = 28;
constexpr int kMaxParsedDigits = 60;

DecimalDigits TenToThe(int exponent) {
  DecimalDigits power = 1;
  for (int i = 0; i < exponent; ++i) power = power * 10;
  return power;
}

DecimalDigits Magnitude(const DecimalDigits& digits) {
  return digits < 0 ? -digits : digits;
}

// Compares twice the dropped part with the unit, which avoids fractions. Dropping one digit of 25
// gives 10 against 10, a tie, and the even 2 stays; 35 ties as well, but 3 is odd, so it becomes
// 4.
DecimalDigits DropDigitsHalfToEven(const DecimalDigits& digits, int count) {
  if (count <= 0) return digits;
  const DecimalDigits unit = TenToThe(count);
  const DecimalDigits kept = digits / unit;
  const DecimalDigits twiceDropped = Magnitude(digits - kept * unit) * 2;
  const bool away = twiceDropped > unit || (twiceDropped == unit && kept.IsOdd());
  // The direction comes from the input, because `kept` may be zero and has no sign then: -7 with
  // one digit dropped becomes -1.
  return away ? kept + (digits < 0 ? -1 : 1) : kept;
}

}  // namespace

// The unbounded form that arithmetic is done in: digits / 10^scale.
struct Decimal::Wide {
  DecimalDigits digits = 0;
  int scale = 0;

  static Wide Of(const Decimal& value) {
    // This is 2^64, one more than a word can hold. Both halves get the sign of the value, so that
    // they add up in magnitude.
    const DecimalDigits highUnit = DecimalDigits(UINT64_MAX, false) + 1;
    return {DecimalDigits(value.high, value.negative) * highUnit + DecimalDigits(value.low, value.negative),
            value.scale};
  }

  // Digits with at most one point. Those beyond what can matter are only counted.
  static std::optional<Wide> ReadMantissa(std::string_view text) {
    Wide read;
    int significant = 0;
    bool inFraction = false;
    for (const char c : text) {
      if (c == '.' && !inFraction) {
        inFraction = true;
        continue;
      }
      if (c < '0' || c > '9') return std::nullopt;
      if (significant < kMaxParsedDigits) {
        read.digits = read.digits * 10 + (c - '0');
        // Leading zeros do not count as significant: "0.00012" is read as digits 12 at scale 5,
        // with two of the 60 digits used.
        significant += read.digits != 0;
        read.scale += inFraction;
      } else {
        // A skipped digit before the point still makes the number ten times larger, so the scale
        // drops, possibly below zero. Skipped fraction digits change nothing.
        read.scale -= !inFraction;
      }
    }
    if (text.empty() || text == ".") return std::nullopt;
    return read;
  }

  // `wanted` must not be below `scale`: TenToThe gives 1 for a negative exponent, and the digits
  // would then silently stand for another value.
  DecimalDigits AtScale(int wanted) const { return digits * TenToThe(wanted - scale); }

  std::optional<Decimal> TryNarrow() const {
    if (scale < 0) return Wide{AtScale(0), 0}.TryNarrow();
    // Tries the most fraction digits first and gives them up one by one until 96 bits suffice.
    // Each pass rounds the original digits, since rounding twice can go wrong: 1.49 would become
    // 1.5 and then 2.
    for (int kept = std::min(scale, kMaxDecimalScale); kept >= 0; --kept) {
      const DecimalDigits magnitude = Magnitude(DropDigitsHalfToEven(digits, scale - kept));
      if (magnitude.Bits() > 96) continue;
      Decimal result;
      result.low = magnitude.Word(0);
      result.high = static_cast<std::uint32_t>(magnitude.Word(64));
      result.scale = static_cast<std::uint8_t>(kept);
      // Zero never carries a sign, even when a small negative number was rounded to it.
      result.negative = digits < 0 && magnitude != 0;
      return result;
    }
    return std::nullopt;
  }

  Decimal Narrow() const {
    if (const auto result = TryNarrow()) return *result;
    throw ConversionError("The result is too large for a decimal.");
  }
};

// Negating after the cast to unsigned also works for the lowest int64, whose magnitude does not
// fit the signed type.
Decimal::Decimal(std::int64_t value)
    : low(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)),
      negative(value < 0) {}

// Infinity and NaN are printed as words, which Parse refuses with a ConversionError.
Decimal::Decimal(double value) : Decimal(Parse(fmt::format("{:.15g}", value))) {}

Decimal::Decimal(float value) : Decimal(Parse(fmt::format("{:.7g}", value))) {}

Decimal Decimal::Parse(std::string_view text) {
  if (const auto parsed = TryParse(text)) return *parsed;
  throw ConversionError(fmt::format("'{}' is not a decimal number.", text));
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view rest = trimmed;
  const bool minus = rest.starts_with('-');
  if (minus || rest.starts_with('+')) rest.remove_prefix(1);

  const std::size_t mark = rest.find_first_of("eE");
  auto read = Wide::ReadMantissa(rest.substr(0, mark));
  const auto exponent = mark == std::string_view::npos ? 0 : TryParseInt32(rest.substr(mark + 1));
  if (!read || !exponent) return std::nullopt;

  // "-1.5e3" has digits 15, scale 1 and exponent 3, so places is -2 and the result is -1500. The
  // 64-bit type keeps extreme exponents from overflowing.
  const std::int64_t places = std::int64_t{read->scale} - *exponent;
  // With at most 60 digits and more than 88 places the value is below 10^-29, which rounds to
  // zero. Zero itself stays zero whatever its exponent.
  if (places > kMaxParsedDigits + kMaxDecimalScale || (places < 0 && read->digits == 0)) return Decimal();
  // Even a single digit followed by 29 zeros exceeds 96 bits. Leaving here also bounds the power
  // of ten that TryNarrow has to compute.
  if (places < -kMaxDecimalScale) return std::nullopt;
  return Wide{minus ? -read->digits : read->digits, static_cast<int>(places)}.TryNarrow();
}

std::string Decimal::ToString() const {
  __extension__ using Coefficient = unsigned __int128;
  // Padding to scale + 1 digits leaves at least one before the point: 5 at scale 2 becomes "005"
  // and then "0.05".
  std::string text = fmt::format("{:0{}}", (Coefficient{high} << 64) | low, scale + 1);
  if (scale > 0) text.insert(text.size() - scale, 1, '.');
  return negative ? "-" + text : text;
}

double Decimal::ToDouble() const {
  return ParseDouble(ToString());
}

std::optional<std::int64_t> Decimal::TryInt64() const {
  return TryParseInt64(Round().ToString());
}

std::int64_t Decimal::ToInt64() const {
  if (const auto whole = TryInt64()) return *whole;
  throw ConversionError(fmt::format("{} does not fit a 64-bit integer.", ToString()));
}

Decimal Decimal::Round(int fractionDigits) const {
  // A negative count rounds to a whole number, and a count above the scale adds no zeros: 1.50
  // rounded to 5 places stays 1.50.
  const int kept = std::clamp<int>(fractionDigits, 0, scale);
  return Wide{DropDigitsHalfToEven(Wide::Of(*this).digits, scale - kept), kept}.Narrow();
}

Decimal Decimal::Truncate() const {
  return Wide{Wide::Of(*this).digits / TenToThe(scale), 0}.Narrow();
}

Decimal Decimal::Floor() const {
  const Decimal whole = Truncate();
  // Truncate goes toward zero, which is too high for negative fractions: -1.7 gives -1, and one
  // less is -2.
  return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::Ceiling() const {
  return -(-*this).Floor();
}

Decimal Decimal::Abs() const {
  return negative ? -*this : *this;
}

Decimal Decimal::operator-() const {
  return Wide{-Wide::Of(*this).digits, scale}.Narrow();
}

Decimal operator+(const Decimal& left, const Decimal& right) {
  using Wide = Decimal::Wide;
  const int scale = std::max(left.scale, right.scale);
  return Wide{Wide::Of(left).AtScale(scale) + Wide::Of(right).AtScale(scale), scale}.Narrow();
}

Decimal operator-(const Decimal& left, const Decimal& right) {
  return left + -right;
}

Decimal operator*(const Decimal& left, const Decimal& right) {
  using Wide = Decimal::Wide;
  return Wide{Wide::Of(left).digits * Wide::Of(right).digits, left.scale + right.scale}.Narrow();
}

Decimal operator/(const Decimal& left, const Decimal& right) {
  using Wide = Decimal::Wide;
  const DecimalDigits divisor = Wide::Of(right).digits;
  if (divisor == 0) throw ConversionError("A decimal was divided by zero.");

  const int places = kMaxDecimalScale + 1;
  // Scaling by the divisor's scale as well cancels it out. For 1.5 / 0.25 this is 15 * 10^30, and
  // dividing by 25 gives 6 * 10^29, which is 6 at 29 places.
  const DecimalDigits dividend = Wide::Of(left).AtScale(places + right.scale);
  Wide quotient{dividend / divisor, places};
  if (quotient.digits * divisor != dividend) {
    // One more non-zero digit keeps a cut-off quotient from looking like an exact half.
    return Wide{quotient.digits * 10 + (quotient.digits < 0 ? -1 : 1), places + 1}.Narrow();
  }
  // An exact quotient sheds the zeros that the scaling added, but keeps those the operands call
  // for: 1.50 / 1 stays 1.50, and 1 / 4 stops at 0.25.
  while (quotient.scale > std::max(0, left.scale - right.scale) &&
         quotient.digits / 10 * 10 == quotient.digits) {
    quotient = {quotient.digits / 10, quotient.scale - 1};
  }
  return quotient.Narrow();
}

// The order is weak because 1.5 and 1.50 are equivalent here and still print differently.
std::weak_ordering operator<=>(const Decimal& left, const Decimal& right) {
  using Wide = Decimal::Wide;
  const int scale = std::max(left.scale, right.scale);
  return Wide::Of(left).AtScale(scale) <=> Wide::Of(right).AtScale(scale);
}

}  // namespace Core
