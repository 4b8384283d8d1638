#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/type_table.h"

namespace Qor::Slots::Services {

struct GameSpecificValuesConfigVO {
  static void Describe(Core::TypeTable<GameSpecificValuesConfigVO>& type);

  // Every result in the kit's dialect has these keys, null where the reply lacks them.
  std::vector<std::string> GameSpecificValuesKeys = {"freespins", "freespinsRemaining", "runningTotalWin",
                                                     "multiplier", "hotMode"};
};

// A game's spin configuration. The container holds one copy, which the init reply and the debug tools
// change, so take it by reference.
struct RemoteConfigVO {
  static void Describe(Core::TypeTable<RemoteConfigVO>& type);

  // Setting one of the two debugging switches clears the other.
  void ForceReel(std::string value, std::string extraArgs);
  // `spinData` is the JSON text that stands in for every reply's data.
  void ForceLocalSpin(std::string spinData);
  void StopForceReel();
  bool IsForcedReels() const { return forceReels; }

  std::string debugPanelForcedOutcomeParams = "&forceOutcome={\"reels\":[[$REELSTOPS]]}";
  // The backend's id of the game; authored as "weftGameId".
  std::string GameId = "apex5.copper_tide";
  std::int32_t NumberOfWays = 0;
  GameSpecificValuesConfigVO GameSpecificValuesConfigVo;
  // A game's own game states that count as free games, and as respins.
  std::vector<std::string> GameSpecificFreeGames;
  std::vector<std::string> GameSpecificRespins;
  // The game-specific value that holds the win of those respins.
  std::string GameSpecificRespinsWinKey;

  bool forceReels = false;
  bool IsLocalSpinForced = false;
  std::string LocalSpinData;
  std::string forcedReelStops;
  std::string forcedExtraArgs;
  std::string debugPanelForcedOutcome;

  // The math model that the backend chose for this player, and the test that chose it.
  std::string UpdatedMathModel;
  std::optional<std::string> LegName;
  std::optional<std::string> SegmentName;
};

namespace Data {

// A button of the debug panel that forces reel stops.
struct DebugSpinRequestVO {
  static void Describe(Core::TypeTable<DebugSpinRequestVO>& type);

  std::string label;
  std::string reelValue;
  std::string extraArgs;
};

// A button of the debug panel that plays a stored reply.
struct DebugLocalSpinVO {
  static void Describe(Core::TypeTable<DebugLocalSpinVO>& type);

  std::string label;
  std::string spinData;
};

}  // namespace Data
}  // namespace Qor::Slots::Services

namespace Qor::Slots {
using Services::RemoteConfigVO;
using Services::Data::DebugLocalSpinVO;
using Services::Data::DebugSpinRequestVO;
}  // namespace Qor::Slots
