/*
 * Turns the JSON configuration of the session log into a plain struct, and answers from it whether
 * a channel is on and whether a line's type passes the level. Absent flags, numbers and level fall
 * back to off, zero and DEBUG, while an unknown level name throws.
 */
#include "plinth/logs/logs_config.h"

#include "core/json.h"
#include "core/text.h"

namespace Qor::Modules::Logs {
namespace {

using Level = Plinth::Logger::LogLevel;

Level ParseLogLevel(const Core::Value& name) {
  if (!name.HasValue() || Core::EqualsIgnoreCase(name.ToText(), "DEBUG")) return Level::DEBUG;
  if (Core::EqualsIgnoreCase(name.ToText(), "WARNING")) return Level::WARNING;
  if (Core::EqualsIgnoreCase(name.ToText(), "ERROR")) return Level::ERROR;
  throw Core::ConversionError("Not a log level: " + name.ToText());
}

}  // namespace

LogsCloudWatchConfigModel LogsCloudWatchConfigModel::Parse(std::string_view json) {
  const Core::Value root = Core::ParseJson(json);
  const auto flag = [&root](const char* key) { return root[key].HasValue() && root[key].ToBool(); };
  const auto number = [&root](const char* key) { return root[key].HasValue() ? root[key].ToInt32() : 0; };

  LogsCloudWatchConfigModel config{
      .Enabled = flag("enabled"),
      .SendOnLogin = flag("sendOnLogin"),
      .MaxLogSessionFilesCount = number("maxLogSessionFilesCount"),
      .MaxLogSessionFilesLifetimeInDays = number("maxLogSessionFilesLifetimeInDays"),
      .LogLevel = ParseLogLevel(root["logLevel"]),
      .SaveAnalyticRequests = flag("saveAnalyticRequests"),
      .SendOnException = flag("sendOnException"),
  };
  for (const auto& [name, isOn] : root["channels"].Members()) config.Channels[name] = isOn.ToBool();
  return config;
}

bool LogsCloudWatchConfigModel::IsChannelAvailable(const std::string& channel) const {
  const auto found = Channels.find(channel);
  // A channel that the configuration does not name counts as available; only an explicit false
  // shuts it out.
  return found == Channels.end() || found->second;
}

bool LogsCloudWatchConfigModel::KeepsLevelOf(Plinth::Logger::LogType type) const {
  // Plain Log lines pass only at DEBUG and warnings at anything but ERROR, while errors, asserts
  // and exceptions pass at each level. At WARNING, for example, Log is dropped and Warning is
  // kept.
  if (type == Plinth::Logger::LogType::Log) return LogLevel == Level::DEBUG;
  return type != Plinth::Logger::LogType::Warning || LogLevel != Level::ERROR;
}

}  // namespace Qor::Modules::Logs
