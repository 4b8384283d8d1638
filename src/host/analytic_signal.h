#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plinth/analytics/analytic_signal.h"

namespace Qor::Services::Analytics {

using Plinth::Analytics::DataPoints;

// A game's own analytics event. It has the shape of the framework's, but is a signal of its own, which does
// not reach the backend until an aggregator passes it on.
struct AnalyticSignal : Plinth::Analytics::AnalyticSignal {
  using Code = std::optional<std::string>;
  // The events of video bingo that the app reports in its own words. The bus delivers a copy of this class,
  // so the kind travels as a field.
  enum class SignalKind { Other, CallerSpeed, CallerPause, ButtonClick };

  AnalyticSignal(std::string eventGroup, Code eventCode, Code eventSubcode = {}, DataPoints data = {},
                 bool requireLocation = false)
      : Plinth::Analytics::AnalyticSignal{std::move(eventGroup), std::move(eventCode),
                                          std::move(eventSubcode), std::move(data), requireLocation} {}

  // The data points are named "data0", "data1" and so on.
  static AnalyticSignal Build(const std::string& eventGroup, const Code& eventCode, const Code& eventSubcode,
                              const std::vector<std::string>& data = {}) {
    return {eventGroup, eventCode, eventSubcode,
            Plinth::Analytics::AnalyticSignal::Build(eventGroup, eventCode, eventSubcode, data).Data};
  }

  SignalKind Kind = SignalKind::Other;
};

namespace AnalyticEventCode {
inline constexpr char Close[] = "CLOSE";
inline constexpr char ServerError[] = "SERVERERROR";
inline constexpr char Begin[] = "BEGIN";
inline constexpr char Finish[] = "FINISH";
inline constexpr char AssetDownload[] = "ASSETDOWNLOAD";
inline constexpr char Screen[] = "SCREEN";
inline constexpr char Drop[] = "DROP";
inline constexpr char Button[] = "BUTTON";
inline constexpr char Login[] = "LOGIN";
inline constexpr char Reward[] = "REWARD";
inline constexpr char Timeout[] = "TIMEOUT";
inline constexpr char Trigger[] = "TRIGGER";
inline constexpr char Enabled[] = "ENABLED";
inline constexpr char Enter[] = "ENTER";
inline constexpr char Fail[] = "FAIL";
inline constexpr char Configuration[] = "CONFIGURATION";
inline constexpr char Milestone[] = "MILESTONE";
inline constexpr char Task[] = "TASK";
inline constexpr char Start[] = "START";
inline constexpr char Complete[] = "COMPLETE";
inline constexpr char Unlock[] = "UNLOCK";
inline constexpr char CompleteAll[] = "COMPLETEALL";
inline constexpr char Success[] = "SUCCESS";
inline constexpr char Cancel[] = "CANCEL";
inline constexpr char OutOfTokens[] = "OUTOFTOKENS";
inline constexpr char Bet[] = "BET";
inline constexpr char SlotSpin[] = "SLOTSPIN";
inline constexpr char Available[] = "AVAILABLE";
inline constexpr char End[] = "END";
inline constexpr char Inapp[] = "INAPP";
inline constexpr char Played[] = "PLAYED";
inline constexpr char Play[] = "PLAY";
inline constexpr char ABTest[] = "ABTEST";
inline constexpr char StartTimer[] = "STARTTIMER";
inline constexpr char Toaster[] = "TOASTER";
inline constexpr char BetToaster[] = "BETTOASTER";
inline constexpr char MajorEvent[] = "MAJOR";
inline constexpr char MinorEvent[] = "MINOR";
inline constexpr char Item[] = "ITEM";
inline constexpr char CCPA[] = "CCPA";
inline constexpr char StartingBet[] = "STARTING_BET";
inline constexpr char QuickBuyClick[] = "CLICK";
inline constexpr char CardGameRound[] = "SROUND";
inline constexpr char Install[] = "INSTALL";
inline constexpr char Local[] = "LOCAL";
inline constexpr char Monitor[] = "MONITOR";
inline constexpr char Source[] = "SOURCE";
inline constexpr char Notification[] = "NOTIFICATION";
inline constexpr char Step[] = "STEP";
inline constexpr char MultiOrSpecialFeature[] = "MULTI_OR_SPECIAL_FEATURE";
inline constexpr char IronSource[] = "IRONSOURCE";
inline constexpr char RoundInfo[] = "ROUND_INFO";
}  // namespace AnalyticEventCode

}  // namespace Qor::Services::Analytics
