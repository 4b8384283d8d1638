// The framework's logger, formats and state machine, as games see them.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "core/value.h"
#include "plinth/logger/qor_log.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Common {
namespace Logger {

using Plinth::Logger::QorLog;

// Inherits the constructors of the framework's channel, so that a game can still open a channel
// under a name of its own. The functions below return a new object by value, not a shared
// instance.
class QorLogChannel : public Plinth::Logger::QorLogChannel {
 public:
  using Plinth::Logger::QorLogChannel::QorLogChannel;

  static QorLogChannel FTUE() { return QorLogChannel("FTUE"); }
  static QorLogChannel AdsTempUnlockGames() { return QorLogChannel("AdsTempUnlockGames"); }
  static QorLogChannel Achievements() { return QorLogChannel("Achievements"); }
  static QorLogChannel Events() { return QorLogChannel("Events"); }
  static QorLogChannel HelpShift() { return QorLogChannel("HelpShift"); }
  // The text differs from the function's name here, so look for "RemotePreferences" in the log,
  // not "RemotePref".
  static QorLogChannel RemotePref() { return QorLogChannel("RemotePreferences"); }
  static QorLogChannel Promotions() { return QorLogChannel("Promotions"); }
};

}  // namespace Logger

namespace Utils::FormattingTools {

using Plinth::Utils::FormattingTools::FormatCoins;
using Plinth::Utils::FormattingTools::FormatCommaOver10KWithMillionsShortHand;
using Plinth::Utils::FormattingTools::FormatPlainOver10K;

// These take a flag where the framework's versions take a DecimalAmount, which is why they are
// declared here instead of being brought in by a using declaration like the three above.
std::string FormatMKC(std::int64_t amount, bool showTwoDecimals = false);
std::string FormatBMKC(std::int64_t amount, bool showTwoDecimals = false);
std::string FormatTBMKC(std::int64_t amount, bool showTwoDecimals = false);

}  // namespace Utils::FormattingTools

namespace Orchestration {

CORE_ENUM(AppTrigger, START_BOOTSTRAP, LOAD_DASHBOARD, LOAD_DASHBOARD_INTERNAL, SHOW_DASHBOARD, LOGOUT,
          LOAD_GAME, LOAD_HTML_GAME, SHOW_GAME, SHOW_HTML_GAME, RESTART);

// The optional arguments of Fire arrive as empty strings and a default Value when a caller leaves
// them out. Default arguments follow the static type of the call, so an override that declares
// others would behave differently when called through its own class.
class IOrchestrator {
 public:
  virtual ~IOrchestrator() = default;

  // LOAD_DASHBOARD means the return to the lobby, not the load that follows a login.
  virtual void Fire(AppTrigger trigger, const std::string& location = {}, const std::string& destination = {},
                    const Core::Value& payload = {}, const std::string& triggerPoint = {}) = 0;
  // Returned by value, so the caller's copy stays valid when a later call changes the stored
  // location.
  virtual std::string LastLocation() const = 0;
  virtual std::string TriggerPoint() const = 0;
  virtual void SetTriggerPoint(std::string point) = 0;
};

}  // namespace Orchestration
}  // namespace Qor::Common

namespace Qor::Services::CrashAnalytics {

// The names of user flows in crash reports.
namespace CrashAnalyticsFlow {
// Being inline and constexpr, a flow is one object across the whole program and is ready before
// any dynamic initialization runs.
inline constexpr Plinth::QorLog::Flow BOOTSTRAP{"BOOTSTRAP"};
inline constexpr Plinth::QorLog::Flow WEFT_UPGRADE_TO_FB{"WEFT_UPGRADE_TO_FB"};
inline constexpr Plinth::QorLog::Flow WEFT_LOGIN{"WEFT_LOGIN"};
inline constexpr Plinth::QorLog::Flow FB_LOGIN{"FB_LOGIN"};
inline constexpr Plinth::QorLog::Flow PURCHASING{"PURCHASING"};
inline constexpr Plinth::QorLog::Flow AUTHENTICATION{"AUTHENTICATION"};
inline constexpr Plinth::QorLog::Flow TUTORIAL{"TUTORIAL"};
inline constexpr Plinth::QorLog::Flow LOYALTY_POPUP{"LOYALTY_POPUP"};
inline constexpr Plinth::QorLog::Flow DEAL{"DEAL"};
inline constexpr Plinth::QorLog::Flow DOUBLE{"DOUBLE"};
}  // namespace CrashAnalyticsFlow

}  // namespace Qor::Services::CrashAnalytics
