/*
 * Maps the spin configuration and the debug panel's entries to their authored keys, and switches
 * the configuration between normal play, forced reel stops and a stored local reply. The two
 * debugging modes exclude each other, so each setter clears the other's switch.
 */
#include "slots/spin/remote_config.h"

namespace Qor::Slots::Services {

void GameSpecificValuesConfigVO::Describe(Core::TypeTable<GameSpecificValuesConfigVO>& type) {
  type.Field("GameSpecificValuesKeys", &GameSpecificValuesConfigVO::GameSpecificValuesKeys);
}

void RemoteConfigVO::Describe(Core::TypeTable<RemoteConfigVO>& type) {
  // Some keys differ from their members, as "gameSpecificFeatureWinKey" does from
  // GameSpecificRespinsWinKey. Members that change at run time, such as forceReels and
  // UpdatedMathModel, have no entry.
  type.Field("debugPanelForcedOutcomeParams", &RemoteConfigVO::debugPanelForcedOutcomeParams)
      .Field("weftGameId", &RemoteConfigVO::GameId)
      .Field("numberOfWays", &RemoteConfigVO::NumberOfWays)
      .Field("gameSpecificValuesConfigVo", &RemoteConfigVO::GameSpecificValuesConfigVo)
      .Field("gameSpecificFreeGames", &RemoteConfigVO::GameSpecificFreeGames)
      .Field("gameSpecificRespins", &RemoteConfigVO::GameSpecificRespins)
      .Field("gameSpecificFeatureWinKey", &RemoteConfigVO::GameSpecificRespinsWinKey);
}

void RemoteConfigVO::ForceReel(std::string value, std::string extraArgs) {
  forcedReelStops = std::move(value);
  forcedExtraArgs = std::move(extraArgs);
  forceReels = true;
  IsLocalSpinForced = false;
}

void RemoteConfigVO::ForceLocalSpin(std::string spinData) {
  LocalSpinData = std::move(spinData);
  forceReels = false;
  IsLocalSpinForced = true;
}

void RemoteConfigVO::StopForceReel() {
  // Only the switches are cleared. The stored stops and spin data remain, so check the switch
  // before using them.
  forceReels = false;
  IsLocalSpinForced = false;
}

void Data::DebugSpinRequestVO::Describe(Core::TypeTable<DebugSpinRequestVO>& type) {
  type.Field("label", &DebugSpinRequestVO::label)
      .Field("reelValue", &DebugSpinRequestVO::reelValue)
      .Field("extraArgs", &DebugSpinRequestVO::extraArgs);
}

void Data::DebugLocalSpinVO::Describe(Core::TypeTable<DebugLocalSpinVO>& type) {
  type.Field("label", &DebugLocalSpinVO::label).Field("spinData", &DebugLocalSpinVO::spinData);
}

}  // namespace Qor::Slots::Services
