// Signals that cross between the app and a game on the shared bus.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/object.h"
#include "core/ordered_map.h"
#include "host/analytic_signal.h"

namespace Engine {
class Sprite;
}

namespace Qor::Modules::Games {

// The name alone is enough, since the type is used below only by reference.
class IGameActivationModel;

namespace GameEventTypes {
inline constexpr char BetPlaced[] = "BETPLACED";
inline constexpr char GameIdle[] = "GAMEIDLE";
}  // namespace GameEventTypes

// The argument order differs from the base: the group comes last here but first in AnalyticSignal,
// so the initializer reorders the values.
struct GameAnalyticSignal : Services::Analytics::AnalyticSignal {
  GameAnalyticSignal(Code eventCode, Code eventSubcode, Services::Analytics::DataPoints data,
                     std::string eventGroup)
      : AnalyticSignal(std::move(eventGroup), std::move(eventCode), std::move(eventSubcode),
                       std::move(data)) {}
};

// It takes no arguments: the group is fixed to SLOT, and subcode and data stay empty.
struct GameIdleSignal : GameAnalyticSignal {
  GameIdleSignal() : GameAnalyticSignal(GameEventTypes::GameIdle, {}, {}, "SLOT") {}
};

// Here the group comes first and is required, so an exit can be filed under other groups than
// SLOT; the code is always Close.
struct GameExitedSignal : GameAnalyticSignal {
  explicit GameExitedSignal(std::string eventGroup, Services::Analytics::DataPoints data = {})
      : GameAnalyticSignal(Services::Analytics::AnalyticEventCode::Close, {}, std::move(data),
                           std::move(eventGroup)) {}
};

// A handler learns only that a game has loaded. The model must be supplied, but nothing of it is
// kept.
struct GameLoadedSignal {
  explicit GameLoadedSignal(const IGameActivationModel&) {}
};

struct GiftedSpinStartedSignal {
  std::string GameId;
  std::int32_t SpinsWon = 0;
};

// Repeats the game and the spin count of GiftedSpinStartedSignal, so a handler needn't remember
// the start.
struct GiftedSpinEndedSignal {
  std::string GameId;
  std::int32_t SpinsWon = 0;
  std::int64_t TokensWon = 0;
};

// Only the game is named; no reason or error code comes with it.
struct GiftedSpinClaimFailedSignal {
  std::string GameId;
};

// Empty structs like these carry their whole message in their type.
struct GiftedSpinsPopupOpenedSignal {};
struct GiftedSpinsPopupClosedSignal {};

// Settings that a host may send to a game's bet model.

struct SetUnlockedMaxBetSignal {
  std::int64_t MaxBet = 0;
  std::int64_t LevelDefaultBet = 0;
};

struct SetIsBigWinEnabledSignal {
  bool _isBigWin = false;
};

struct SetIsLevelUpEnabledSignal {
  bool _isLevelUp = false;
};

struct SetCustomEventDataSignal {
  std::string CustomEventName;
  std::string CustomEventKey;
  bool IsCustomLongTermEnabled = false;
};

// The map is not optional, so an empty one can't be told from none at all, as it can in
// IGameDependencyDataModel::SetActiveEventsMap.
struct SetActiveEventDataSignal {
  Core::OrderedMap<std::string, std::string> ActiveEventsMap;
};

struct SetActiveFeaturesDataSignal {
  Core::OrderedMap<std::string, std::string> ActiveFeaturesMap;
};

namespace Features {

// The free-token feature was played.
struct CoinPixieAnalyticSignal : Services::Analytics::AnalyticSignal {
  CoinPixieAnalyticSignal(const std::string& gameName, const std::string& gameType, std::int64_t coinsBalance,
                          std::int64_t coinsGained, Services::Analytics::DataPoints data = {},
                          Code eventSubcode = {})
      : AnalyticSignal("CPX", Services::Analytics::AnalyticEventCode::Played, std::move(eventSubcode),
                       std::move(data)) {
    // These keys are written after the caller's data has been handed to the base, so they win: a
    // caller's own "trigger" ends up as "auto-pop-up". The game's name goes in twice, under
    // from_where and game_name.
    Data["from_where"] = gameName;
    Data["trigger"] = "auto-pop-up";
    Data["game_name"] = gameName;
    Data["game_type"] = gameType;
    Data["coins_balance"] = coinsBalance;
    Data["coins_gained"] = coinsGained;
  }
};

}  // namespace Features
}  // namespace Qor::Modules::Games

namespace Qor::SlotGame::SlotGameSignals {

struct SGSpinRequestedSignal {};

}  // namespace Qor::SlotGame::SlotGameSignals

namespace Qor::Modules::SlotCollections {

struct CollectionsButtonClickedSignal {};
struct FiveOfKindCollectionsButtonClickedSignal {};
struct MysteryBarCollectionsButtonClickedSignal {};
struct DeepLinkSlotCollectionsSignal {};

// Carries the count itself, not a change to it, as the name of the signal says.
struct CollectionsUpdateNotificationCountSignal {
  std::int32_t _notificationCount = 0;
};

struct CollectionsSetAnimatorTriggerSignal {
  std::string _animatorTrigger;
};

struct CollectionsSetNextCardSpriteSignal {
  Core::Own<Engine::Sprite> _sprite;
};

}  // namespace Qor::Modules::SlotCollections
