#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/type_table.h"

namespace Plinth::Utils {

// The letters say which short forms a format uses: trillions, billions, millions, thousands, then commas.
CORE_ENUM(CoinFormat, Plain, M_K_C, PlainOver10K, CommaOver10KWithMillionsShortHand, Commas, B_M_K_C,
          TenT_TenB_TenM_TenK_C, T_B_M_K_C, B_M);

// At most one decimal, at most two, or exactly two (which only B_M honours).
CORE_ENUM(DecimalAmount, Single, Double, DoubleZero);

// Display texts for token amounts. `order` multiplies the amount from which each short form is used.
namespace FormattingTools {

std::string FormatCoins(std::int64_t amount);
std::string FormatCoins(std::int64_t amount, CoinFormat format,
                        DecimalAmount decimalAmount = DecimalAmount::Single);

std::string FormatTBMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order = 1);
std::string FormatBMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order = 1);
std::string FormatMKC(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order = 1);
std::string FormatBM(std::int64_t amount, DecimalAmount decimalAmount, std::int32_t order = 1);
std::string FormatPlainOver10K(std::int64_t amount);
std::string FormatCommaOver10KWithMillionsShortHand(std::int64_t amount, DecimalAmount decimalAmount);

// "st", "nd", "rd" or "th"; nothing below 1.
std::string Ordinal(std::int32_t number);
std::string IntToOrdinal(std::int32_t number);

}  // namespace FormattingTools

namespace EmailValidator {

// Capital letters are not accepted.
bool CheckEmail(std::string_view mail);

}  // namespace EmailValidator

}  // namespace Plinth::Utils
