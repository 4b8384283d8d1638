#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "plinth/logger/logger.h"

namespace Qor::Modules::Logs {

// The feature-configuration value "logs.CloudWatch".
struct LogsCloudWatchConfigModel {
  // Missing keys keep their defaults. Throws Core::ConversionError for anything unreadable.
  static LogsCloudWatchConfigModel Parse(std::string_view json);

  bool IsChannelAvailable(const std::string& channel) const;
  bool KeepsLevelOf(Plinth::Logger::LogType type) const;

  bool Enabled = false;
  bool SendOnLogin = false;
  std::int32_t MaxLogSessionFilesCount = 0;
  std::int32_t MaxLogSessionFilesLifetimeInDays = 0;
  Plinth::Logger::LogLevel LogLevel = Plinth::Logger::LogLevel::DEBUG;
  std::map<std::string, bool> Channels;
  bool SaveAnalyticRequests = false;
  bool SendOnException = false;
};

}  // namespace Qor::Modules::Logs
