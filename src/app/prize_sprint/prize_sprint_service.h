// The timed tournament "Prize Sprint": the ranking of the player's bucket, polled from the backend; the
// countdown to its end; points for bets and wins; the results it assigns and their claims; the lobby widget
// and the winner celebration.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/games/game_configuration.h"
#include "app/local_notifications/local_notifications.h"
#include "app/prize_sprint/prize_sprint_data.h"
#include "app/prize_sprint/prize_sprint_signals.h"
#include "app/users/brightwell_user.h"
#include "core/callback.h"
#include "core/event.h"
#include "core/signal_bus.h"
#include "engine/device/preferences.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "weft/environment.h"
#include "weft/families/rewards.h"
#include "weft/families/sprintprize.h"

namespace Qor::Modules::PrizeSprint {

class IPrizeSprintService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  // After each processed ranks reply.
  Core::Event<DataModelPtr> OnDataUpdate;
  Core::Event<> OnResultsShown;
  Core::Event<> OnPopupClosed;
  // The claims since the last fetch cover the results as fetched.
  Core::Event<> OnAllRewardsCollected;

  // The server time of the last ranks reply, moved on by the device's clock since it came. UTC.
  virtual Core::DateTime CurrentTime() const = 0;
  virtual Core::DateTime EndTime() const = 0;
  virtual DataModelPtr LastFetchedData() const = 0;
  virtual const std::optional<PrizeSprintConfiguration>& GetPrizeSprintConfiguration() const = 0;
  // The list itself: callers remove what they claimed, and never replace it.
  virtual ResultList& CurrentResults() = 0;
  virtual std::string FirstPrizeSprintId() const = 0;
  // Calls back whether or not there is a widget to show.
  virtual void CreateNewWidget(Core::Action<> callback) = 0;
  // Shows the winner celebration when one is due, or else calls `onComplete`.
  virtual void UpdateWinnersPopupState(Core::Action<> onComplete) = 0;
  // Starts polling; while it polls, nothing.
  virtual void StartFetchInterval() = 0;
  // The widget was made because the player's level just reached the tournament's.
  virtual bool IsFTUE() const = 0;
  virtual void TriggerPopupClosedEvent() = 0;
  virtual void ResultsShown() = 0;
  virtual void GetResults(Core::Action<const ResultList&> callback, Core::Action<> errorCallback) = 0;
  virtual bool AreTheLastResultsNew() const = 0;
  // The last fetch brought more results than were listed before it.
  virtual bool RewardWon() const = 0;
  virtual void CollectResult(const std::string& assignedId, const std::string& location,
                             Core::Action<> callback, Core::Action<> error) = 0;
  virtual void ContributeGameBet(std::int64_t betAmount) = 0;
  virtual void ContributeGameWinnings(std::int64_t winnings) = 0;
  virtual void Contribute(std::int64_t value, Core::Action<> callback) = 0;
  virtual void StartSimulation() = 0;
  virtual void StopSimulation() = 0;
  // Positive when the tier rose since the last call, negative when it fell.
  virtual std::int32_t GetTierChange() = 0;
  virtual void SendDisplayedAnalyticSignal(const std::string& tab, std::int64_t timeLeft) = 0;
  virtual void SendScreenChangedSignal(std::int64_t timeLeft) = 0;
  virtual void SendScreenShownSignal(const std::string& tab, std::int64_t timeLeft) = 0;
  virtual void SendClosedSignal(std::int64_t timeLeft) = 0;
  virtual void SendCelebrationShownSignal() = 0;
  virtual void SendCelebrationCollectSignal() = 0;
  virtual void SendCelebrationClosedSignal() = 0;
  virtual bool AllowsTierPromotion() const = 0;
  virtual bool AllowsTierDemotion() const = 0;
};

struct PrizeSprintTexts {
  std::string featureConfigKey;
  std::string notificationTitle;
  std::string notificationMessage;
};

class PrizeSprintService final : public Plinth::FeatureConfig::Feature, public IPrizeSprintService {
  using Self = PrizeSprintService;

 public:
  static constexpr std::int32_t RefreshTimeInDays = 30;

  PrizeSprintService(PrizeSprintTexts texts, PrizeSprintInstallerConfig installerConfig,
                     Plinth::AssetLoading::IAssetLoadingService& assets,
                     Plinth::ScreenManagement::IScreenManager& screenManager,
                     Plinth::Progressions::IProgressionsModel& progressions,
                     const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                     Plinth::AssetLoading::IImageLoadingService& images,
                     Plinth::Authentication::IAuthenticationService& authentication,
                     const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                     Games::GameConfigurationHelper& gameConfigurations,
                     BrightwellUsers::IBrightwellUser& user, Plinth::Authentication::IUserService& users,
                     Messaging::LocalNotifications::ILocalNotificationService& notifications,
                     Core::SignalBus& bus, Plinth::ScreenManagement::IPopupService& popups,
                     Engine::Preferences& preferences);

  Core::DateTime CurrentTime() const override;
  void SetCurrentTime(Core::DateTime time);
  Core::DateTime EndTime() const override { return endTime; }
  void SetEndTime(Core::DateTime time);
  DataModelPtr LastFetchedData() const override { return lastFetchedData; }
  const std::optional<PrizeSprintConfiguration>& GetPrizeSprintConfiguration() const override {
    return configuration;
  }
  ResultList& CurrentResults() override { return currentResults; }
  std::string FirstPrizeSprintId() const override;
  void SetFirstPrizeSprintId(const std::string& id);
  void CreateNewWidget(Core::Action<> callback) override;
  void UpdateWinnersPopupState(Core::Action<> onComplete) override;
  void StartFetchInterval() override;
  bool IsFTUE() const override { return isFTUE; }
  void TriggerPopupClosedEvent() override;
  void ResultsShown() override;
  void GetResults(Core::Action<const ResultList&> callback, Core::Action<> errorCallback) override;
  bool AreTheLastResultsNew() const override;
  bool RewardWon() const override { return rewardWon; }
  void CollectResult(const std::string& assignedId, const std::string& location, Core::Action<> callback,
                     Core::Action<> error) override;
  void ContributeGameBet(std::int64_t betAmount) override;
  void ContributeGameWinnings(std::int64_t winnings) override;
  void Contribute(std::int64_t value, Core::Action<> callback) override;
  void StartSimulation() override;
  void StopSimulation() override;
  std::int32_t GetTierChange() override;
  void SendDisplayedAnalyticSignal(const std::string& tab, std::int64_t timeLeft) override;
  void SendScreenChangedSignal(std::int64_t timeLeft) override;
  void SendScreenShownSignal(const std::string& tab, std::int64_t timeLeft) override;
  void SendClosedSignal(std::int64_t timeLeft) override;
  void SendCelebrationShownSignal() override;
  void SendCelebrationCollectSignal() override;
  void SendCelebrationClosedSignal() override;
  bool AllowsTierPromotion() const override;
  bool AllowsTierDemotion() const override;

  // The player's level on the default progression has reached the tournament's. A progression that is not
  // loaded counts as below it.
  bool IsUnlocked() const;

 private:
  void GetConfiguration();
  void Update();
  void OnRanks(std::uint64_t poll, const Weft::SDK::sprintprize::Model::SprintPrizeV1RanksModel& reply);
  void SetupLastFetchedData(std::uint64_t poll, const std::string& bucket, const std::string& tierText,
                            std::vector<RankedUserDataModel> users, std::vector<RewardInfoDataModel> rewards,
                            const std::string& status);
  void StartTimer();
  void OnReady();
  void ContributePoints(const Rewards::MachinePtr& machine, std::int64_t amount, const std::string& key);
  void OnResults(const Weft::SDK::rewards::Result::GetUserRewardsResult& result, std::size_t listedBefore,
                 Core::Action<const ResultList&> callback);
  void OnProgressionUpdated(std::string progressionId);
  void DisposeInterval();
  template <class Signal>
  void FireWithCommonData(Signal signal);

  PrizeSprintTexts texts;
  PrizeSprintInstallerConfig installerConfig;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  Plinth::Progressions::IProgressionsModel& progressions;
  std::string defaultProgressionId;
  Plinth::AssetLoading::IImageLoadingService& images;
  Plinth::Authentication::IAuthenticationService& authentication;
  Games::GameConfigurationHelper& gameConfigurations;
  BrightwellUsers::IBrightwellUser& user;
  Messaging::LocalNotifications::ILocalNotificationService& notifications;
  Core::SignalBus& bus;
  Plinth::ScreenManagement::IPopupService& popups;
  Engine::Preferences& preferences;

  Core::Own<Weft::SDK::sprintprize::WeftSprintprizeClient> sprintClient;
  Core::Own<Weft::SDK::rewards::WeftRewardsClient> rewardsClient;
  // Only debug builds have it.
  Core::Own<Weft::SDK::sprintprize::WeftSprintprizeClient> simulationClient;

  Core::Handle polling;
  Core::Handle endTimer;
  Core::Action<const Weft::SDK::WeftBaseResult&> onUpdateFailure;
  Core::Action<> onTimerRefresh;
  Core::Action<> onTimerEnd;
  Core::DateTime serverTime;
  Core::DateTime localUpdateTime;
  Core::DateTime endTime;
  bool resultsPending = false;
  std::int32_t lastResultsCount = 0;
  std::int32_t claimedRewardsCount = 0;
  // How many results the last successful fetch brought.
  std::size_t fetchedResultsCount = 0;
  Core::DateTime lastCelebratedRewardDate;
  bool winnerShownOnce = false;
  CommonDataPtr commonData = std::make_shared<PrizeSprintCommonData>();
  DataModelPtr lastFetchedData;
  // What lastFetchedData points at, and the model before it, whose lists the next poll fills again once
  // nothing else holds it.
  std::shared_ptr<PrizeSprintDataModel> shownData;
  std::shared_ptr<PrizeSprintDataModel> spareData;
  std::optional<PrizeSprintConfiguration> configuration;
  ResultList currentResults;
  bool isFTUE = false;
  bool rewardWon = false;
  // Each ranks poll is numbered, so that a slow older reply never replaces a newer one.
  std::uint64_t pollsSent = 0;
  std::uint64_t newestPollShown = 0;
};

}  // namespace Qor::Modules::PrizeSprint
