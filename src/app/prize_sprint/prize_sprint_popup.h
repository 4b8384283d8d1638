// The tournament's popup, with its four tabs, and the presenter that fills it and the side widget alike from
// the tournament service.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/hud/hud_controller.h"
#include "app/prize_sprint/prize_sprint_lists.h"
#include "app/prize_sprint/prize_sprint_service.h"
#include "plinth/screens/popup_view.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::PrizeSprint {

// The states a tournament view can be in; PrizeSprintPopupView starts in Init. The view keeps the
// state itself and offers it through State and SetState, so the presenter holds no copy that could
// drift from it.
CORE_ENUM(ViewState, Init, Loading, StartingSoon, Ranking, ShowingResults);

// What the presenter pushes into a tournament view.
class IPrizeSprintView {
 public:
  virtual ~IPrizeSprintView() = default;

  virtual void UpdateUsersInfo(const std::vector<RankedUserDataModel>& users) = 0;
  virtual void UpdateRewardsInfo(const std::vector<RewardInfoDataModel>& rewards) = 0;
  // No list means that the fetch failed.
  virtual void UpdateResultsInfo(const ResultList* results, bool showIcon) = 0;
  // The tier and its plus mark travel apart: the service reads a tier text of "gold+" as Gold with
  // plus true, and "gold" as Gold with plus false.
  virtual void SetTier(TrophyTier tier, bool plus) = 0;
  virtual void SetRewardPool(std::int64_t newValue) = 0;
  virtual void SetCountdown(std::int64_t msLeft) = 0;
  virtual void HideNotificationIcons() = 0;
  virtual void ShowIndividualRewardInfo(bool show) = 0;
  virtual void SetLastRewardInfo(std::int32_t position, std::int64_t reward) = 0;
  virtual ViewState State() const = 0;
  virtual void SetState(ViewState value) = 0;
};

// Holds the service and the user by reference without owning them, so both must outlive the
// presenter. It knows its view only as IPrizeSprintView, so a pure virtual method added there has
// to be implemented by each view.
class PrizeSprintPresenter final : public UI::Presenter<IPrizeSprintView> {
 public:
  PrizeSprintPresenter(IPrizeSprintService& service, BrightwellUsers::IBrightwellUser& user)
      : service(service), user(user) {}

  void RegisterView(IPrizeSprintView& registered) override;
  // The service refills the lists of an old model once nothing else holds it. Keeping the pointer
  // protects the model from that; keeping only a reference into its lists does not.
  void UpdateView(DataModelPtr data);
  bool ShowLastResult();
  void Dispose() override;

 private:
  // These two fit the two outcomes of the service's GetResults: a list, which is empty and arrives
  // at once when the feature is inactive, or an error.
  void OnResults(const DataModelPtr& data, const ResultList& results);
  void OnResultsFailed();

  IPrizeSprintService& service;
  BrightwellUsers::IBrightwellUser& user;
  bool retrieveResultsFailed = false;
  // The rows shown: those with points, and the player's own.
  std::vector<RankedUserDataModel> shown;
};

// Whole milliseconds from the service's clock to the end of the tournament.
std::int64_t MillisecondsLeft(const IPrizeSprintService& service);

// One object is both the screen and the view: the protected overrides belong to its life as a
// screen, the public ones are what a presenter calls through IPrizeSprintView.
class PrizeSprintPopupView final : public Plinth::ScreenManagement::PopupScreenView, public IPrizeSprintView {
  using Self = PrizeSprintPopupView;

 public:
  static void Describe(Core::TypeTable<PrizeSprintPopupView>& type);
  CORE_ENUM(Tab, Ranks, Rewards, Results, Help);
  static constexpr char CollectLocation[] = "prize_sprint_collect";
  static constexpr char CollectExpired[] = "prize_sprint_expired";

  void UpdateUsersInfo(const std::vector<RankedUserDataModel>& users) override;
  void UpdateRewardsInfo(const std::vector<RewardInfoDataModel>& rewards) override;
  // A null pointer and an empty list must be kept apart here: null stands for a failed fetch,
  // while an empty list is a successful fetch that found nothing.
  void UpdateResultsInfo(const ResultList* results, bool showIcon) override;
  void SetTier(TrophyTier tier, bool plus) override;
  void SetRewardPool(std::int64_t newValue) override;
  void SetCountdown(std::int64_t msLeft) override;
  void HideNotificationIcons() override;
  // Only records the flag and redraws nothing, so it has to be called before the update that is
  // meant to honour it.
  void ShowIndividualRewardInfo(bool show) override { showIndividualRankResults = show; }
  void SetLastRewardInfo(std::int32_t position, std::int64_t reward) override;
  ViewState State() const override { return state; }
  void SetState(ViewState value) override;

  void OnTabClick(std::int32_t tab);
  void OnCloseClick();
  void CollectionStateView(bool collecting);
  void SetStartRewards(const Core::Value& values);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override;

 private:
  // Supplies what the popup works with, so none of it may be used before this has run. The
  // presenter is handed over as an Own and belongs to the popup from then on; the others are
  // passed by reference.
  void Init(Core::Own<UI::Presenter<IPrizeSprintView>> made, Hud::IHudController& hudController,
            BrightwellUsers::IBrightwellUser& userModel, IPrizeSprintService& prizeSprintService,
            Plinth::ScreenManagement::IPopupService& popupService);
  void SetRankItem(Engine::Node& item, const RankedUserDataModel& user);
  void SetRewardItem(Engine::Node& item, const RewardInfoDataModel& reward);
  void SetResultItem(Engine::Node& item, const ResultPtr& result);
  void SetTabButtonsInteractive(bool interactive);
  void SetCollectButtonsInteractive(bool interactive);
  void Collect(const ResultPtr& result, ResultItemView& row);
  void OnCollectEnds(const ResultPtr& result);
  void RemoveExpired(const ResultPtr& result);
  void RemoveResult(const ResultPtr& result);
  std::int32_t CurrentTab() const;
  void ShowError(const std::string& title, const std::string& message, Core::Action<> then = {});

  UI::TimerView timer;
  Core::Ref<Engine::Label> rewardTotal;
  Core::Ref<Engine::Node> currentRanking;
  Core::Ref<Engine::Node> rankWinnerPanel;
  Core::Ref<Engine::Node> loading;
  Core::Ref<Engine::Node> startingSoon;
  Core::Ref<Engine::Node> pendingResults;
  Core::Ref<Engine::Node> resultsNotificationIcon;
  Core::Ref<Engine::Label> rankWinnerRank;
  Core::Ref<Engine::Label> rankWinnerReward;
  Core::Ref<InfiniteListView> ranksList;
  Core::Ref<InfiniteListView> rewardsList;
  Core::Ref<InfiniteListView> resultsList;
  TrophyView trophyView;
  Core::Ref<Engine::Node> rewardsContainer;
  Core::Ref<Engine::Node> resultsContainer;
  // {0} the tier, {1} the pool.
  std::string rewardsTextFormat = "{0} POOL: {1}";
  std::string stateTriggerName = "Tab";
  std::string resultsHudSetupScreenId = "PRIZE_SPRINT";
  std::string updateResultsErrorTitle = "Oops!";
  std::string updateResultsErrorMessage = "Your results could not be loaded.";
  std::string collectResultErrorTitle = "Oops!";
  std::string collectResultErrorMessage = "Your reward could not be collected. Please try again.";
  std::string removeExpiredResultErrorTitle = "Oops!";
  std::string removeExpiredResultErrorMessage = "The expired reward could not be removed.";
  std::vector<Core::Ref<Engine::Button>> tabButtons;
  // One label for each step of the ladder, from platinum down to bronze. Platinum has no plus
  // label, in line with AllowsTierPromotion in the service, which stops at Platinum whatever the
  // plus mark says.
  Core::Ref<Engine::Label> platinumStartReward;
  Core::Ref<Engine::Label> goldPlusStartReward;
  Core::Ref<Engine::Label> goldStartReward;
  Core::Ref<Engine::Label> silverPlusStartReward;
  Core::Ref<Engine::Label> silverStartReward;
  Core::Ref<Engine::Label> bronzePlusStartReward;
  Core::Ref<Engine::Label> bronzeStartReward;

  Core::Own<UI::Presenter<IPrizeSprintView>> presenter;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<IPrizeSprintService> service;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  // Held by value, so it stays valid after the list given to UpdateUsersInfo has been refilled or
  // freed. It is empty until a user has been stored.
  std::optional<RankedUserDataModel> dividerUser;
  bool showIndividualRankResults = false;
  ViewState state = ViewState::Init;
};

}  // namespace Qor::Modules::PrizeSprint
