// A tournament made up on the device, for working on its screens without a backend. Nothing binds it; bind it
// in place of PrizeSprintService to use it.
#pragma once

#include <optional>
#include <string>

#include "app/prize_sprint/prize_sprint_service.h"

namespace Qor::Modules::PrizeSprint::Mocks {

// Implements the service on local data: the getters hand out the last made-up values, and the
// betting, simulation and signal calls have empty bodies. Most services given to the constructor
// are kept as references, so they must outlive this object.
class PrizeSprintServiceMock final : public Plinth::FeatureConfig::Feature, public IPrizeSprintService {
  using Self = PrizeSprintServiceMock;

 public:
  // Upper limit of the end timer's delay; the 30 seconds set by StartFetchInterval stay far below
  // it.
  static constexpr std::int32_t RefreshTimeInDays = 30;
  // The name of every made-up competitor, followed by its number.
  static constexpr char TestNickname[] = "Sprinter";

  PrizeSprintServiceMock(std::string featureConfigKey, PrizeSprintInstallerConfig installerConfig,
                         Plinth::AssetLoading::IAssetLoadingService& assets,
                         Plinth::ScreenManagement::IScreenManager& screenManager,
                         Plinth::Progressions::IProgressionsModel& progressions,
                         const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                         BrightwellUsers::IBrightwellUser& user, Engine::Preferences& preferences);

  Core::DateTime CurrentTime() const override;
  Core::DateTime EndTime() const override { return endTime; }
  DataModelPtr LastFetchedData() const override { return lastFetchedData; }
  // Stays empty, as nothing assigns configuration, so the popup shows no tier icons and keeps its
  // authored start rewards.
  const std::optional<PrizeSprintConfiguration>& GetPrizeSprintConfiguration() const override {
    return configuration;
  }
  // Handed out for changing: the popup erases collected results from this list directly.
  ResultList& CurrentResults() override { return currentResults; }
  std::string FirstPrizeSprintId() const override;
  void CreateNewWidget(Core::Action<> callback) override;
  void UpdateWinnersPopupState(Core::Action<> onComplete) override;
  void StartFetchInterval() override;
  bool IsFTUE() const override { return isFTUE; }
  void TriggerPopupClosedEvent() override { OnPopupClosed.Raise(); }
  void ResultsShown() override;
  void GetResults(Core::Action<const ResultList&> callback, Core::Action<> errorCallback) override;
  bool AreTheLastResultsNew() const override;
  // Keeps the presenter away from the last-result panel: when results arrive it goes on to the
  // ranking or the starting-soon state.
  bool RewardWon() const override { return false; }
  void CollectResult(const std::string& assignedId, const std::string& location, Core::Action<> callback,
                     Core::Action<> error) override;
  void ContributeGameBet(std::int64_t) override {}
  void ContributeGameWinnings(std::int64_t) override {}
  void Contribute(std::int64_t, Core::Action<>) override {}
  void StartSimulation() override {}
  void StopSimulation() override {}
  std::int32_t GetTierChange() override { return 0; }
  void SendDisplayedAnalyticSignal(const std::string&, std::int64_t) override {}
  void SendScreenChangedSignal(std::int64_t) override {}
  void SendScreenShownSignal(const std::string&, std::int64_t) override {}
  void SendClosedSignal(std::int64_t) override {}
  void SendCelebrationShownSignal() override {}
  void SendCelebrationCollectSignal() override {}
  void SendCelebrationClosedSignal() override {}
  bool AllowsTierPromotion() const override { return true; }
  bool AllowsTierDemotion() const override { return true; }

  // Never raised.
  Core::Event<> OnFirstTimeWidget;

 private:
  void StartTimer();
  void OnReady();
  void Update();
  void OnProgressionUpdated(std::string progressionId);
  bool IsUnlocked() const;
  // Read from the preferences on each call, so the count outlasts this object while currentResults
  // does not.
  std::int32_t SeenResults() const;
  void SetSeenResults(std::int32_t count);

  PrizeSprintInstallerConfig installerConfig;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  Plinth::Progressions::IProgressionsModel& progressions;
  // A copy, so the config object need not outlive the constructor.
  std::string defaultProgressionId;
  BrightwellUsers::IBrightwellUser& user;
  Engine::Preferences& preferences;

  // Its active state is what keeps StartFetchInterval from starting twice.
  Core::Handle polling;
  Core::Handle endTimer;
  // Set together with localUpdateTime, as CurrentTime needs the pair; DateTime::Min() here means
  // that no server time is known yet.
  Core::DateTime serverTime;
  Core::DateTime localUpdateTime;
  Core::DateTime endTime;
  bool resultsPending = false;
  std::int32_t mockId = 1234;
  // Goes up by 1,000 with each poll, the first included, and is not reset.
  std::int32_t rewardIncrement = 0;
  DataModelPtr lastFetchedData;
  std::optional<PrizeSprintConfiguration> configuration;
  ResultList currentResults;
  bool hasResults = false;
  // Turns true when the unlock level is reached while CreateNewWidget is waiting for it; a player
  // already unlocked by then leaves it false.
  bool isFTUE = false;
};

}  // namespace Qor::Modules::PrizeSprint::Mocks
