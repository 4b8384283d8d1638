/*
 * Turns coin amounts into display text, with or without separators, or shortened to a unit.
 * FormatCoins with a format picks the function, and a formatter hands amounts below its own
 * threshold to a simpler one.
 */
#include "slots/utils/formatting_tools.h"

#include "core/format.h"

namespace Qor::Slots::Utils::FormattingTools {
namespace {

// Divides as doubles so that the fraction survives: 1500 over K is 1.5, which "#.##K" writes as
// "1.5K".
std::string InUnitsOf(std::int64_t amount, std::int64_t unit, std::string_view pattern) {
  return Core::FormatNumber(static_cast<double>(amount) / static_cast<double>(unit), pattern);
}

}  // namespace

std::string FormatCoins(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,#");
}

std::string FormatCoins(std::int64_t amount, CoinFormat format) {
  switch (format) {
    case CoinFormat::M_K_C:
      return FormatMKC(amount);
    case CoinFormat::PlainOver10K:
      return FormatPlainOver10K(amount);
    case CoinFormat::CommaOver10KWithMillionsShortHand:
      return FormatCommaOver10KWithMillionsShortHand(amount);
    case CoinFormat::CommaOver10KWithBillionsShortHand:
      return FormatCommaOver10KWithBillionsShortHand(amount);
    case CoinFormat::B_M_K_C:
      return FormatBMKC(amount);
    // Plain and Commas have no case of their own and land here.
    default:
      return FormatCoins(amount);
  }
}

std::string FormatBMKC(std::int64_t amount) {
  return amount >= B ? InUnitsOf(amount, B, "#.##B") : FormatMKC(amount);
}

std::string FormatMKC(std::int64_t amount) {
  if (amount >= M) return InUnitsOf(amount, M, "#.##M");
  return amount >= K ? InUnitsOf(amount, K, "#.##K") : FormatCoins(amount);
}

std::string FormatPlainOver10K(std::int64_t amount) {
  // Zero must not reach std::to_string, which would write "0" instead of the empty text. Negative
  // amounts do reach it, so -50000 gets no commas.
  return amount <= 9999 && amount != 0 ? std::to_string(amount) : FormatCoins(amount);
}

std::string FormatCommaOver10KWithMillionsShortHand(std::int64_t amount) {
  return amount >= M ? FormatMKC(amount) : FormatPlainOver10K(amount);
}

std::string FormatCommaOver10KWithBillionsShortHand(std::int64_t amount) {
  return amount >= B ? FormatBMKC(amount) : FormatPlainOver10K(amount);
}

}  // namespace Qor::Slots::Utils::FormattingTools
