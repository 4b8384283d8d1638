/*
 * Follows each spin result of the running game to the achievements it may advance. The task
 * subscribes to the game's result signal, packs each result with the session and current bet, and
 * hands it to the tracking service. The service offers it to the registered achievements, which
 * check it and raise their own progress event. The service listens to those events and raises them
 * again as its own, so outside listeners need only one subscription. Achievements must be
 * registered before a spin to count it.
 */
#include "app/events/achievement_tracking.h"

#include <algorithm>

#include "app/events/events_service.h"
#include "core/enum.h"
#include "core/runtime.h"
#include "engine/scene/context.h"
#include "host/game_activation.h"
#include "plinth/logger/qor_log.h"
#include "slots/bets/bet_model.h"
#include "slots/game_states/names.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Plinth::QorLog;
using Plinth::Logger::QorLogChannel;

QorLogChannel Channel() {
  return QorLogChannel("Achievements");
}

}  // namespace

// The checks stop at the first failure, and their order matters: SpinResult is tested for null
// before it is dereferenced for the spin type.
bool BaseAchievement::ValidateCommonParams(const SpinData& spinData) {
  return ValidateTargetGames(spinData.GameId) && spinData.SpinResult &&
         ValidateSpinType(*spinData.SpinResult) && ValidateMinBet(spinData.CurrentTotalBet) &&
         ValidateCurrentProgress();
}

bool BaseAchievement::ValidateTargetGames(const std::string& gameId) {
  // An empty list means that the achievement accepts any game.
  return GameIds.empty() || std::ranges::count(GameIds, gameId) > 0;
}

bool BaseAchievement::ValidateSpinType(const Slots::Services::Data::SpinResultVO& spinResult) {
  const std::vector<std::string> types = GetValidSpinTypes();
  return std::ranges::count(types, spinResult.GameState) > 0;
}

// An achievement without custom data asks for no least bet.
bool BaseAchievement::ValidateMinBet(std::int64_t currentTotalBet) {
  // The least bet itself qualifies: with a MinBet of 100, a total bet of 100 counts and 99 does
  // not.
  return !CustomData || currentTotalBet >= CustomData->MinBet;
}

void BaseAchievement::TrackProgress(const SpinData& spinData) {
  if (!ValidateCommonParams(spinData)) return;
  const std::int64_t delta = GetProgressDelta(spinData);
  // With no listener the progress is not raised or kept, so spins played before registration are
  // not made up later.
  if (ValidateProgressDelta(delta) && ProgressTracked.Count() > 0) ProgressTracked.Raise(*this, delta);
}

std::vector<std::string> SpinAchievement::GetValidSpinTypes() const {
  // The result's GameState is compared with this text, so spins in other game states don't count
  // for this kind of achievement.
  return {std::string(Core::EnumName(Slots::GameStates::GameModeEnum::BASEGAME))};
}

void AchievementTrackingService::RegisterAchievement(BaseAchievement& achievement) {
  // The check comes before the subscription. A second registration under the same id therefore
  // neither replaces the first achievement nor adds a handler that would report its progress
  // twice.
  if (achievements.contains(achievement.Id)) {
    QorLog::LogError(Channel(),
                     {"AchievementTrackingService", "RegisterAchievement",
                      "The achievement was already registered. achievement.Id={0}"},
                     achievement.Id);
    return;
  }
  achievement.ProgressTracked.Add(this, &AchievementTrackingService::OnAchievementProgressTracked);
  // The id is the key for removal too, so it must not change while the achievement is registered.
  achievements.insert_or_assign(achievement.Id, Core::Ref<BaseAchievement>(achievement));
  QorLog::LogDebug(Channel(), "The achievement was registered. achievement.Id={0}", achievement.Id);
}

void AchievementTrackingService::UnregisterAchievement(BaseAchievement& achievement) {
  if (!achievements.contains(achievement.Id)) {
    QorLog::LogError(Channel(),
                     {"AchievementTrackingService", "UnregisterAchievement",
                      "The achievement cannot be unregister. achievement.Id={0}"},
                     achievement.Id);
  }
  achievement.ProgressTracked.Remove(this, &AchievementTrackingService::OnAchievementProgressTracked);
  achievements.erase(achievement.Id);
}

void AchievementTrackingService::TrackProgress(const SpinData& spinData) {
  // An achievement of an event that has been replaced has gone with it.
  std::vector<Core::Ref<BaseAchievement>> registered;
  // Progress handlers may register or unregister achievements while the spin is being offered.
  // Walking a copy keeps such changes from disturbing the loop, and an achievement added meanwhile
  // waits for the next spin.
  for (const auto& [id, achievement] : achievements) registered.push_back(achievement);
  for (const Core::Ref<BaseAchievement>& achievement : registered) {
    if (achievement) achievement->TrackProgress(spinData);
  }
}

void AchievementTrackingService::OnAchievementProgressTracked(BaseAchievement& achievement,
                                                              std::int64_t progressDelta) {
  QorLog::LogDebug(Channel(), "Track progress. achievement.Id={0}; type={1}; progressDelta={2}",
                   achievement.Id, Core::ShortName(typeid(achievement)), progressDelta);
  ProgressTracked.Raise(achievement, progressDelta);
}

AchievementTrackingServiceExecuteTask::AchievementTrackingServiceExecuteTask(
    IAchievementTrackingService& tracking, Modules::Games::IGameActivationModel& gameActivation,
    Modules::Events::IEventsService& events)
    : tracking(tracking), gameActivation(gameActivation), events(events) {}

// Looks up the services of the running game in that game's own container. If there is no game, no
// context or a missing service, it returns without subscribing, and isInited stays false.
void AchievementTrackingServiceExecuteTask::Execute() {
  Name = "AchievementTrackingServiceExecuteTask";
  TimedAbstractTask::Execute();
  QorLog::LogDebug(Channel(), {"AchievementTrackingServiceExecuteTask", "Execute", ">"});
  Engine::Node* game = gameActivation.GameInstance();
  const auto* context = game != nullptr ? game->Get<Engine::Context>() : nullptr;
  if (context == nullptr) return;
  Core::Container& container = context->GetContainer();
  // TryResolve is used because a missing service is an expected case here, handled by the null
  // test below.
  auto* signal = container.TryResolve<Slots::Services::Signals::SpinResultReceivedSignal>();
  spinService = container.TryResolve<Slots::Services::ISpinService>();
  betModel = container.TryResolve<Slots::Bets::IBetModel>();
  // A game that is not built on the slot kit is not tracked.
  if (signal == nullptr || spinService == nullptr || betModel == nullptr) return;
  spinResultReceived = *signal;
  subscription = signal->Event.Add(this, &AchievementTrackingServiceExecuteTask::OnSpinResultReceived);
  gameId = gameActivation.GameId();
  // Set last, so a true value means that the subscription and both service pointers are in place.
  isInited = true;
}

void AchievementTrackingServiceExecuteTask::OnSpinResultReceived(const Slots::SpinResultPtr& spinResult) {
  // isInited guards the service pointers used below, and the availability check is repeated for
  // each spin, so tracking can begin in the middle of a game.
  if (!isInited || !events.IsFeatureAvailable()) return;
  tracking.TrackProgress({.GameId = gameId,
                          .SpinResult = spinResult,
                          .GameSession = spinService->GetCurrentGameSession(),
                          .CurrentTotalBet = betModel->CurrentTotalBet()});
}

void AchievementTrackingServiceExecuteTask::Complete() {
  if (!isInited) return;
  // Cleared first, so a repeated call returns at once and the cleanup runs once for each run.
  isInited = false;
  gameId.clear();
  // The subscription ends before the pointers are cleared, so no result can arrive and find them
  // null.
  subscription.Cancel();
  spinResultReceived = nullptr;
  spinService = nullptr;
  betModel = nullptr;
  TimedAbstractTask::Complete();
}

void AchievementTrackingServiceExecuteTask::Stop() {
  QorLog::LogDebug(Channel(), {"AchievementTrackingServiceExecuteTask", "Stop", ">"});
  // If Execute never subscribed, this does nothing beyond the log line, and the base task is not
  // completed.
  Complete();
}

}  // namespace Qor::Brightwell::Achievements
