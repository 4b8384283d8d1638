// The game's fixed values and its analytics records: its own event catalogue, and the events it hands to the
// app.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/ordered_map.h"
#include "core/value.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/payloads.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/services/analytics_event.h"

namespace com::qorgames::videobingo {

namespace VBGameConstants {
inline constexpr std::int32_t META_DAUB_ID = 12;
inline constexpr std::int32_t CARDS_COUNT_REQ_FOR_SWIPE = 3;
inline constexpr std::int32_t MAX_COLLECTIBLE_COUNT = 999;
inline constexpr std::int32_t GAME_END_TIMER_VALUE = 60;
inline constexpr char VB_GAME_ID[] = "video_bingo";
inline constexpr char FEATURE_CONFIG_KEY[] = "vbsideloading";
inline constexpr char FEATURE_CONFIG_DEFAULT_KEY_VALUE[] = "default_tlc";
inline constexpr char COROUTINE_KEY_DEFAULT[] = "Default-Coroutine";
inline constexpr std::int32_t FREE_POWERUP_ANALYTIC_COUNT = 100;
inline constexpr char METAGAME_ENABLED_FEATURE_CONFIG_KEY[] = "videobingo.metagame.isEnabled";
// The feature configuration's text with which the backend's ball lists are deciphered.
inline constexpr char BALL_LIST_KEY_FEATURE_CONFIG_KEY[] = "videobingo.ballListKey";
}  // namespace VBGameConstants

namespace VbAnalyticsParamValues {
inline constexpr char START[] = "start";
inline constexpr char COMPLETE[] = "complete";
inline constexpr char BONUS[] = "bonus";
inline constexpr char SINGLE[] = "single";
inline constexpr char DOUBLE[] = "double";
inline constexpr char TRIPLE[] = "triple";
inline constexpr char MEGA[] = "mega";
inline constexpr char ADD[] = "add";
inline constexpr char UNLOCK[] = "unlock";
inline constexpr char TIMEOUT[] = "timeout";
inline constexpr char CONTINUE[] = "continue";
inline constexpr char MENU[] = "menu";
}  // namespace VbAnalyticsParamValues

// One event for the app, as the game builds it.
struct VbAnalyticDataVO : VBSignalVO {
  VbAnalyticDataVO(std::string type, std::string verb)
      : eventType{std::move(type)}, eventVerb{std::move(verb)} {}
  VbAnalyticDataVO(std::string eventClassName, std::string type, std::string verb)
      : eventClass(AnalyticEventClass{std::move(eventClassName)}),
        eventType{std::move(type)},
        eventVerb{std::move(verb)} {}

  // Throws std::invalid_argument for a key that is there already.
  void AddEventData(const std::string& key, Core::Value value) {
    if (eventData.find(key) != eventData.end())
      throw std::invalid_argument("The event has " + key + " already.");
    eventData.insert_or_assign(key, std::move(value));
  }

  std::optional<AnalyticEventClass> eventClass;
  AnalyticEventType eventType;
  AnalyticEventVerb eventVerb;
  Core::OrderedMap<std::string, Core::Value> eventData;
};

class VBAnalyticsSignal final : public injection::Signal<std::shared_ptr<VbAnalyticDataVO>> {};

}  // namespace com::qorgames::videobingo
