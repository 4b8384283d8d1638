// What the bonus-token poker machine's files share.
#pragma once

#include <cstdint>
#include <string>

#include "core/format.h"
#include "plinth/logger/qor_log.h"

namespace Games::QuarryPoker {

#ifdef NDEBUG
inline constexpr bool kIsDevelopmentBuild = false;
#else
inline constexpr bool kIsDevelopmentBuild = true;
#endif

inline constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow kDealFlow{"DEAL"};
inline constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow kDoubleFlow{"DOUBLE"};

// Digits grouped by threes with commas.
inline std::string Grouped(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,#");
}

}  // namespace Games::QuarryPoker
