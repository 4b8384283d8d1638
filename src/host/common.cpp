/*
 * Lets callers pick the number of decimals with a flag, and leaves the shortening of the amount to
 * the framework's formatters.
 */
#include "host/common.h"

namespace Qor::Common::Utils::FormattingTools {
namespace {

// The header's default of false ends up here as Single, so a caller that passes only an amount
// gets Single.
Plinth::Utils::DecimalAmount DecimalsFor(bool showTwoDecimals) {
  return showTwoDecimals ? Plinth::Utils::DecimalAmount::Double : Plinth::Utils::DecimalAmount::Single;
}

}  // namespace

std::string FormatMKC(std::int64_t amount, bool showTwoDecimals) {
  return Plinth::Utils::FormattingTools::FormatMKC(amount, DecimalsFor(showTwoDecimals));
}

std::string FormatBMKC(std::int64_t amount, bool showTwoDecimals) {
  return Plinth::Utils::FormattingTools::FormatBMKC(amount, DecimalsFor(showTwoDecimals));
}

std::string FormatTBMKC(std::int64_t amount, bool showTwoDecimals) {
  return Plinth::Utils::FormattingTools::FormatTBMKC(amount, DecimalsFor(showTwoDecimals));
}

}  // namespace Qor::Common::Utils::FormattingTools
