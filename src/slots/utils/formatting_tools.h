#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"

namespace Qor::Slots::Utils {

CORE_ENUM(CoinFormat, Plain, M_K_C, PlainOver10K, CommaOver10KWithMillionsShortHand, Commas, B_M_K_C,
          CommaOver10KWithBillionsShortHand);

// The coin texts of the kit's displays. In every format, zero is the empty text.
namespace FormattingTools {

inline constexpr std::int64_t B = 1'000'000'000;
inline constexpr std::int64_t M = 1'000'000;
inline constexpr std::int64_t K = 1'000;

// "1,234,567"
std::string FormatCoins(std::int64_t amount);
std::string FormatCoins(std::int64_t amount, CoinFormat format);

// "2.5B", "1.23M", "1.5K"
std::string FormatBMKC(std::int64_t amount);
std::string FormatMKC(std::int64_t amount);

// "9999", "10,000"
std::string FormatPlainOver10K(std::int64_t amount);
std::string FormatCommaOver10KWithMillionsShortHand(std::int64_t amount);
std::string FormatCommaOver10KWithBillionsShortHand(std::int64_t amount);

}  // namespace FormattingTools
}  // namespace Qor::Slots::Utils
