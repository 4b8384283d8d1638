/*
 * Turns token amounts into short display texts, numbers into ordinals, and checks the form of mail
 * addresses. FormatCoins picks a format function by enum value; the short forms go through
 * InLargestUnit, which takes the first unit the amount reaches and otherwise falls back to the
 * plain comma form. The address check builds its pattern from named pieces and matches the whole
 * text against it.
 */
#include "plinth/utils/formatting_tools.h"

#include <initializer_list>

#include "core/format.h"
#include "core/pattern.h"

namespace Plinth::Utils::FormattingTools {
namespace {

struct CoinUnit {
  std::int64_t size;
  std::string_view singleFormat;
  std::string_view doubleFormat;
  std::string_view doubleZerosFormat;
};

// The empty last pattern is not reached: each format that uses trillions or thousands first passes
// its decimals through WithoutFixedZeros.
constexpr CoinUnit kTrillions{1'000'000'000'000, "#.#T", "#.##T", ""};
constexpr CoinUnit kBillions{1'000'000'000, "#.#B", "#.##B", "#.00B"};
constexpr CoinUnit kMillions{1'000'000, "#.#M", "#.##M", "#.00M"};
constexpr CoinUnit kThousands{1'000, "#.#K", "#.##K", ""};

std::string_view PatternOf(const CoinUnit& unit, DecimalAmount decimals) {
  if (decimals == DecimalAmount::Single) return unit.singleFormat;
  return decimals == DecimalAmount::Double ? unit.doubleFormat : unit.doubleZerosFormat;
}

// Turns DoubleZero into Double, for formats whose units do not all have a pattern with fixed
// zeros.
DecimalAmount WithoutFixedZeros(DecimalAmount decimals) {
  return decimals == DecimalAmount::Single ? decimals : DecimalAmount::Double;
}

// The unit is chosen before rounding, so 999,999 reads "1000K".
std::string InLargestUnit(std::int64_t amount, DecimalAmount decimals, std::int32_t order,
                          std::initializer_list<CoinUnit> units) {
  // The units must be listed from largest to smallest, since the first that fits is used.
  for (const CoinUnit& unit : units) {
    // With order 10, thousands start at 10,000: 12,345 reads "12.3K" with a single decimal, while
    // 5,000 stays "5,000".
    if (amount < order * unit.size) continue;
    const double count = static_cast<double>(amount) / static_cast<double>(unit.size);
    return Core::FormatNumber(count, PatternOf(unit, decimals));
  }
  // Reached by amounts below the smallest threshold, which includes all negative ones.
  return FormatCoins(amount);
}

}  // namespace

std::string FormatCoins(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,0");
}

std::string FormatCoins(std::int64_t amount, CoinFormat format, DecimalAmount decimalAmount) {
  switch (format) {
    case CoinFormat::M_K_C:
      return FormatMKC(amount, decimalAmount);
    case CoinFormat::PlainOver10K:
      return FormatPlainOver10K(amount);
    case CoinFormat::CommaOver10KWithMillionsShortHand:
      return FormatCommaOver10KWithMillionsShortHand(amount, decimalAmount);
    case CoinFormat::B_M_K_C:
      return FormatBMKC(amount, decimalAmount);
    case CoinFormat::TenT_TenB_TenM_TenK_C:
      return FormatTBMKC(amount, decimalAmount, 10);
    case CoinFormat::T_B_M_K_C:
      return FormatTBMKC(amount, decimalAmount);
    case CoinFormat::B_M:
      return FormatBM(amount, decimalAmount);
    // Plain and Commas both end here, with commas and no short form.
    default:
      return FormatCoins(amount);
  }
}

std::string FormatTBMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order) {
  return InLargestUnit(amount, WithoutFixedZeros(decimalAmount), order,
                       {kTrillions, kBillions, kMillions, kThousands});
}

std::string FormatBMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order) {
  return InLargestUnit(amount, WithoutFixedZeros(decimalAmount), order, {kBillions, kMillions, kThousands});
}

std::string FormatMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order) {
  return InLargestUnit(amount, WithoutFixedZeros(decimalAmount), order, {kMillions, kThousands});
}

// Passes the decimals on as given, because both of its units have a fixed-zeros pattern: 2,000,000
// with DoubleZero reads "2.00M".
std::string FormatBM(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order) {
  return InLargestUnit(amount, decimalAmount, order, {kBillions, kMillions});
}

std::string FormatPlainOver10K(std::int64_t amount) {
  // 9,999 reads "9999" and 10,000 reads "10,000".
  return amount < 10'000 ? std::to_string(amount) : FormatCoins(amount);
}

std::string FormatCommaOver10KWithMillionsShortHand(std::int64_t amount, DecimalAmount decimalAmount) {
  // Below a million no unit applies: 999,999 reads "999,999", while 1,500,000 reads "1.5M".
  if (amount < kMillions.size) return FormatPlainOver10K(amount);
  return InLargestUnit(amount, WithoutFixedZeros(decimalAmount), 1, {kMillions});
}

std::string Ordinal(std::int32_t number) {
  if (number < 1) return "";
  // 11, 12 and 13 take "th" in every hundred, so this comes before the last digit is looked at:
  // 111 gives "th", 121 gives "st".
  if (number % 100 >= 11 && number % 100 <= 13) return "th";
  switch (number % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

// Below 1 the suffix is empty, so 0 gives "0".
std::string IntToOrdinal(std::int32_t number) {
  return std::to_string(number) + Ordinal(number);
}

}  // namespace Plinth::Utils::FormattingTools

namespace Plinth::Utils::EmailValidator {
namespace {

// No mail system carries a longer address. The limit bounds the work of a match, which is quadratic.
constexpr std::size_t kMaxAddressBytes = 254;

// A label may itself hold points, so several labels in a row are one label too; matching just one keeps
// the pattern from backtracking over every way to split the domain.
std::string AddressExpression() {
  const std::string wide = R"(\x{A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF})";
  // The possessive "++" never gives characters back, so a failed match does not retry shorter
  // atoms.
  const std::string atom = R"([a-z\d!#$%&'*+\-/=?^_`{|}~)" + wide + "]++";
  // Optional blanks, with at most one line break before the last of them. The atomic group keeps
  // them from being split in other ways.
  const std::string folding = R"((?>(?:[ \t]*\r\n)?[ \t]+)?)";
  // Leaves out the quote and the backslash, which need a quoted pair, and the blanks, which belong
  // to the folding.
  const std::string quotedText = R"([\x01-\x08\x0b\x0c\x0e-\x1f\x7f\x21\x23-\x5b\x5d-\x7e)" + wide + "]";
  const std::string quotedPair = R"(\\[\x01-\x09\x0b-\x7f)" + wide + "]";
  const std::string quoted =
      "\"(?:" + folding + "(?:" + quotedText + "|" + quotedPair + "))*" + folding + "\"";
  // Either atoms joined by single points or one quoted text, so "a..b" fails unquoted.
  const std::string localPart = "(?:" + atom + R"((?:\.)" + atom + ")*|" + quoted + ")";

  const std::string inner = R"([a-z\d\-._~)" + wide + "]*";
  // One edge character is enough; a longer label must also end in one, which keeps hyphens and
  // points off both ends.
  const auto label = [&](const std::string& edge) { return edge + "(?:" + inner + edge + ")?"; };
  // In "mail.example.com" the first label takes "mail.example" and the last "com". The last must
  // begin and end with a letter, and a domain without a point fails.
  const std::string domain = label(R"([a-z\d)" + wide + "]") + R"(\.)" + label("[a-z" + wide + "]");
  return "^" + localPart + "@" + domain + R"(\.?\z)";
}

}  // namespace

bool CheckEmail(std::string_view mail) {
  // Built on the first call and then reused.
  static const Core::Pattern kAddress(AddressExpression());
  // The length is tested first, in bytes rather than characters, so a long text never reaches the
  // pattern.
  return mail.size() <= kMaxAddressBytes && kAddress.IsMatch(mail);
}

}  // namespace Plinth::Utils::EmailValidator
