/*
 * Works out, when the reels complete, whether the spin ended a run of respins and what that run
 * won. The current and next game states decide this, and the win is read from the latest reply.
 */
#include "slots/lock_n_spin/respins_completed.h"

#include <algorithm>
#include "core/text.h"
#include "slots/common_features/game_state.h"

namespace Qor::Slots::CommonModules::LockSpin {

PublishReSpinCompletedSignal::PublishReSpinCompletedSignal(ISpinDataProvider& spinData,
                                                           IReelsContainerPM& reels,
                                                           const RemoteConfigVO* remoteConfig)
    : spinData(spinData), remoteConfig(remoteConfig ? *remoteConfig : RemoteConfigVO{}) {
  reels.Completed.Add(this, &PublishReSpinCompletedSignal::OnSpinCompleted);
}

std::optional<std::int64_t> PublishReSpinCompletedSignal::RespinsWin() const {
  const std::string current = spinData.GameState();
  const std::string next = spinData.NextGameState();
  const bool isStandard = current == CommonConstants::RESPINS_GAME_STATE && next != current;
  const auto listed = [this](const std::string& state) {
    return std::ranges::count(remoteConfig.GameSpecificRespins, state) > 0;
  };
  // Passing from one listed state to another doesn't end the respins; only leaving the list does.
  const bool isGameSpecific = listed(current) && !listed(next);
  if (!isStandard && !isGameSpecific) return std::nullopt;
  // The game-specific key is used when both cases hold.
  const std::string key = isGameSpecific ? remoteConfig.GameSpecificRespinsWinKey : "respinsTotalWin";
  const Core::Value won = spinData.CurrentSpinResult()->GameSpecificValues[key];
  const std::optional<std::string> text = won.TryText();
  // The win may come as text or as a number: "1500" gives 1500, and a missing or unreadable value
  // gives 0.
  return text ? Core::TryParseInt64(*text).value_or(0) : won.TryInt64().value_or(0);
}

void PublishReSpinCompletedSignal::OnSpinCompleted() {
  RespinsWin();
}

}  // namespace Qor::Slots::CommonModules::LockSpin
