/*
 * Shows the tournament popup and keeps it up to date. The service raises OnDataUpdate with a
 * snapshot; the presenter turns it into a view state, ranks, rewards, tier and countdown, asking
 * for results first when they are pending; the view hands the rows to recycling lists, which call
 * back to have a row filled. Collecting runs the other way: row click, service call, effects, then
 * removal from the service's own list, with the popup's controls locked in between. Init has to
 * run before OnStart, which registers the view and so starts the flow.
 */
#include "app/prize_sprint/prize_sprint_popup.h"

#include <limits>

#include "core/format.h"
#include "core/text.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Modules::PrizeSprint {
namespace {

using Plinth::QorLog;

}  // namespace

// Negative once the end has passed: 5 seconds late gives -5000. A NaN, or a value at or below the
// smallest 64-bit integer, becomes that smallest integer and so reads as long over.
std::int64_t MillisecondsLeft(const IPrizeSprintService& service) {
  const double ms = (service.EndTime() - service.CurrentTime()).TotalMilliseconds();
  if (ms != ms || ms <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return Core::Saturate<std::int64_t>(ms);
}

// Presenter

void PrizeSprintPresenter::RegisterView(IPrizeSprintView& registered) {
  // Comes first because view is used from the next line on.
  Presenter::RegisterView(registered);
  view->SetState(ViewState::Loading);
  // A snapshot from an earlier poll replaces the loading state without waiting for the next one.
  if (const DataModelPtr data = service.LastFetchedData()) UpdateView(data);
  // Subscribed before StartFetchInterval, which may raise the event inside the call, as the mock
  // does; that first snapshot would otherwise be missed.
  service.OnDataUpdate.Add(this, &PrizeSprintPresenter::UpdateView);
  service.OnResultsShown.Add(this, [this] {
    if (view) view->HideNotificationIcons();
  });
  service.StartFetchInterval();
}

void PrizeSprintPresenter::UpdateView(DataModelPtr data) {
  if (!view || !data) return;
  // After a failed fetch each further snapshot tries again, even one without pending results,
  // until OnResults clears the flag.
  if (data->ResultsPending() || retrieveResultsFailed) {
    // The answer may come within this call, so the state tested further down can already be the
    // one set by OnResults or OnResultsFailed. The callback holds the snapshot because OnResults
    // still needs its status.
    service.GetResults({this, [this, data](const ResultList& results) { OnResults(data, results); }},
                       {this, &PrizeSprintPresenter::OnResultsFailed});
  } else {
    if (data->Status() == PrizeSprintStatus::Started) {
      view->SetState(ViewState::Ranking);
      view->ShowIndividualRewardInfo(false);
    }
    view->UpdateResultsInfo(&service.CurrentResults(), service.AreTheLastResultsNew());
  }
  // While results are shown, the ranks, tier, pool and countdown stay as they were.
  if (view->State() == ViewState::ShowingResults) return;

  // Filled in place, so that the rows of the last poll lend their room to this one's.
  std::size_t count = 0;
  const std::string& ownId = user.Id();
  for (const RankedUserDataModel& ranked : data->RankedUsers()) {
    // Players without points are left out, except the user: scores of 50, 0 and the user's own 0
    // leave two rows.
    if (ranked.Score <= 0 && ranked.UserId != ownId) continue;
    if (count == shown.size()) {
      shown.push_back(ranked);
    } else {
      shown[count] = ranked;
    }
    ++count;
  }
  // Drops what the last poll had beyond this one: with 40 rows before and 30 now, the last 10 go.
  shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(count), shown.end());
  view->UpdateUsersInfo(shown);
  view->UpdateRewardsInfo(data->Rewards());
  // Comes before SetRewardPool, whose text takes its title from the tier held in trophyView.
  view->SetTier(data->GetTrophyTier(), data->TrophyPlus());
  view->SetRewardPool(data->TotalRewards());
  view->SetCountdown(MillisecondsLeft(service));
}

void PrizeSprintPresenter::OnResults(const DataModelPtr& data, const ResultList& results) {
  if (!view) return;
  retrieveResultsFailed = false;
  view->UpdateResultsInfo(&results, service.AreTheLastResultsNew());
  // ShowLastResult fills in the rank and reward before the state changes. When there is no result
  // it answers false, and the tournament's status decides the state instead.
  if (service.RewardWon() && ShowLastResult()) return view->SetState(ViewState::ShowingResults);
  view->SetState(data->Status() == PrizeSprintStatus::Started ? ViewState::Ranking : ViewState::StartingSoon);
}

void PrizeSprintPresenter::OnResultsFailed() {
  if (!view) return;
  // This state makes UpdateView leave the lists alone, but does not block the retry, because the
  // flag below is tested before the state.
  view->SetState(ViewState::ShowingResults);
  retrieveResultsFailed = true;
  // Null stands for a failed fetch and brings up the error dialog; an empty list would mean that
  // there are no results.
  view->UpdateResultsInfo(nullptr, false);
}

bool PrizeSprintPresenter::ShowLastResult() {
  ResultPtr latest;
  for (const ResultPtr& result : service.CurrentResults()) {
    // Strictly later, so of results with the same expiry the first in the list wins.
    if (!latest || result->ExpirationDate() > latest->ExpirationDate()) latest = result;
  }
  if (!latest) return false;
  view->ShowIndividualRewardInfo(true);
  view->SetLastRewardInfo(latest->Rank(), latest->ChipReward());
  return true;
}

void PrizeSprintPresenter::Dispose() {
  service.OnDataUpdate.Remove(this, &PrizeSprintPresenter::UpdateView);
  // The handler is a lambda and cannot be named for removal, so it goes by its owner. Only the
  // subscriptions end here; the polling is not stopped.
  service.OnResultsShown.RemoveAll(this);
}

// Popup

void PrizeSprintPopupView::Describe(Core::TypeTable<PrizeSprintPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("timer", &Self::timer)
      .Field("rewardTotal", &Self::rewardTotal)
      .Field("currentRanking", &Self::currentRanking)
      .Field("rankWinnerPanel", &Self::rankWinnerPanel)
      .Field("loading", &Self::loading)
      .Field("startingSoon", &Self::startingSoon)
      .Field("pendingResults", &Self::pendingResults)
      .Field("resultsNotificationIcon", &Self::resultsNotificationIcon)
      .Field("rankWinnerRank", &Self::rankWinnerRank)
      .Field("rankWinnerReward", &Self::rankWinnerReward)
      .Field("ranksList", &Self::ranksList)
      .Field("rewardsList", &Self::rewardsList)
      .Field("resultsList", &Self::resultsList)
      .Field("trophyView", &Self::trophyView)
      .Field("rewardsContainer", &Self::rewardsContainer)
      .Field("resultsContainer", &Self::resultsContainer)
      .Field("rewardsTextFormat", &Self::rewardsTextFormat)
      .Field("stateTriggerName", &Self::stateTriggerName)
      .Field("resultsHudSetupScreenId", &Self::resultsHudSetupScreenId)
      .Field("updateResultsErrorTitle", &Self::updateResultsErrorTitle)
      .Field("updateResultsErrorMessage", &Self::updateResultsErrorMessage)
      .Field("collectResultErrorTitle", &Self::collectResultErrorTitle)
      .Field("collectResultErrorMessage", &Self::collectResultErrorMessage)
      .Field("removeExpiredResultErrorTitle", &Self::removeExpiredResultErrorTitle)
      .Field("removeExpiredResultErrorMessage", &Self::removeExpiredResultErrorMessage)
      .Field("tabButtons", &Self::tabButtons)
      .Field("platinumStartReward", &Self::platinumStartReward)
      .Field("goldPlusStartReward", &Self::goldPlusStartReward)
      .Field("goldStartReward", &Self::goldStartReward)
      .Field("silverPlusStartReward", &Self::silverPlusStartReward)
      .Field("silverStartReward", &Self::silverStartReward)
      .Field("bronzePlusStartReward", &Self::bronzePlusStartReward)
      .Field("bronzeStartReward", &Self::bronzeStartReward)
      .Method("OnTabClick", &Self::OnTabClick)
      .Method("OnCloseClick", &Self::OnCloseClick);
}

void PrizeSprintPopupView::Init(Core::Own<UI::Presenter<IPrizeSprintView>> made,
                                Hud::IHudController& hudController,
                                BrightwellUsers::IBrightwellUser& userModel,
                                IPrizeSprintService& prizeSprintService,
                                Plinth::ScreenManagement::IPopupService& popupService) {
  presenter = std::move(made);
  hud = hudController;
  user = userModel;
  service = prizeSprintService;
  popups = popupService;
  for (const Core::Ref<InfiniteListView>& list : {ranksList, rewardsList, resultsList}) {
    if (list) list->GetNode().SetActive(true);
  }
  if (ranksList) {
    // The element is a copy made by UpdateItems, and the cast must name exactly the type given
    // there, or it throws std::bad_any_cast. The same holds for the two fillers below.
    ranksList->OnSetItem = [this](Engine::Node& row, const std::any& element) {
      SetRankItem(row, std::any_cast<const RankedUserDataModel&>(element));
    };
  }
  if (rewardsList) {
    rewardsList->OnSetItem = [this](Engine::Node& row, const std::any& element) {
      SetRewardItem(row, std::any_cast<const RewardInfoDataModel&>(element));
    };
  }
  if (resultsList) {
    resultsList->OnSetItem = [this](Engine::Node& row, const std::any& element) {
      SetResultItem(row, std::any_cast<const ResultPtr&>(element));
    };
  }
}

// The back key does not close this popup: only its close control does, and that one is locked while a prize
// is being collected.
void PrizeSprintPopupView::OnStart() {
  // These starting values come before RegisterView, which can fill the view at once from a stored
  // snapshot; set afterwards, they would bring back the pending text over results already there.
  SetShown(resultsNotificationIcon, false);
  SetShown(rewardsContainer, false);
  SetShown(resultsContainer, false);
  SetShown(pendingResults, true);
  trophyView.Hide();
  const auto& configuration = service->GetPrizeSprintConfiguration();
  if (configuration) SetStartRewards(configuration->StartRewards);
  presenter->RegisterView(*this);
  OpenPopup();
  // Sent after the registration, when a snapshot can already have set the time left.
  service->SendDisplayedAnalyticSignal("ranks", timer.MsLeft);
}

void PrizeSprintPopupView::OnDestroy() {
  PopupScreenView::OnDestroy();
  if (service) service->SendClosedSignal(timer.MsLeft);
  QorLog::EndUserFlow(PrizeSprintCrashAnalytics::PRIZE_SPRINT);
  if (presenter) presenter->Dispose();
  for (const Core::Ref<InfiniteListView>& list : {ranksList, rewardsList, resultsList}) {
    // The fillers capture this popup, so they are dropped in case a list still refills a row
    // afterwards.
    if (list) list->OnSetItem = nullptr;
  }
}

void PrizeSprintPopupView::OnRetire() {
  timer.Dispose();
  PopupScreenView::OnRetire();
}

void PrizeSprintPopupView::SetState(ViewState value) {
  state = value;
  // Apart from Init, each case sets the same seven nodes, so the outcome does not depend on the
  // state before. A node added to one case belongs in the other three as well.
  const bool individual = showIndividualRankResults;
  switch (value) {
    case ViewState::Init:
      return;
    case ViewState::Loading:
      SetShown(loading, true), SetShown(currentRanking, true), SetShown(rankWinnerPanel, false);
      SetShown(startingSoon, false), SetShown(rewardTotal, false);
      SetShown(ranksList, false), SetShown(rewardsList, false);
      return;
    case ViewState::StartingSoon:
      SetShown(loading, false), SetShown(currentRanking, true), SetShown(rankWinnerPanel, false);
      SetShown(startingSoon, true), SetShown(rewardTotal, false);
      SetShown(ranksList, false), SetShown(rewardsList, false);
      return;
    case ViewState::Ranking:
      SetShown(loading, false), SetShown(currentRanking, true), SetShown(rankWinnerPanel, false);
      SetShown(startingSoon, false), SetShown(rewardTotal, true);
      SetShown(ranksList, true), SetShown(rewardsList, true);
      return;
    case ViewState::ShowingResults:
      // Either the user's own result or the ranking with its list is shown, not both.
      SetShown(loading, false), SetShown(currentRanking, !individual), SetShown(rankWinnerPanel, individual);
      SetShown(startingSoon, false), SetShown(rewardTotal, false);
      SetShown(ranksList, !individual), SetShown(rewardsList, false);
      return;
  }
}

// Ranks

void PrizeSprintPopupView::UpdateUsersInfo(const std::vector<RankedUserDataModel>& users) {
  // Marks the user before the first break in the list: if place 61 follows place 30, the one at 30
  // is marked, and a next user with a score of 0 counts as a break too. An unbroken list marks
  // nobody. This is settled before UpdateItems because SetRankItem reads it when a row is filled.
  dividerUser.reset();
  // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty list from wrapping
  // around.
  for (std::size_t i = 0; i + 1 < users.size(); ++i) {
    if (users[i + 1].Position == users[i].Position + 1 && users[i + 1].Score != 0) continue;
    dividerUser = users[i];
    break;
  }
  if (ranksList) ranksList->UpdateItems(users);
}

void PrizeSprintPopupView::SetRankItem(Engine::Node& item, const RankedUserDataModel& ranked) {
  auto* row = item.Get<RankItemView>();
  if (row == nullptr) return;
  const bool divider = dividerUser && ranked.UserId == dividerUser->UserId;
  const bool own = ranked.UserId == user->Id();
  const std::string displayName = user->DisplayName();
  // The user's own row prefers the name from the user model and falls back to the snapshot's
  // nickname when that is blank.
  const std::string name = own && !Core::IsBlank(displayName) ? displayName : ranked.Nickname;
  RankIcon icon = RankIcon::None;
  if (const auto& configuration = service->GetPrizeSprintConfiguration()) {
    // With limits of 10 and 50, place 5 with points gets Up, place 5 without points gets no icon,
    // and place 51 gets Down. Without a configuration no row gets one.
    if (ranked.Position <= configuration->TierUpPositionLimit && ranked.Score >= 1 &&
        service->AllowsTierPromotion()) {
      icon = RankIcon::Up;
    } else if (ranked.Position > configuration->TierDownPositionLimit && service->AllowsTierDemotion()) {
      icon = RankIcon::Down;
    }
  }
  row->SetInfo(divider, own, ranked.Position, ranked.ProfileImage, name, ranked.Score, icon);
}

// Rewards

void PrizeSprintPopupView::UpdateRewardsInfo(const std::vector<RewardInfoDataModel>& rewards) {
  if (rewardsList) rewardsList->UpdateItems(rewards);
}

void PrizeSprintPopupView::SetRewardItem(Engine::Node& item, const RewardInfoDataModel& reward) {
  if (auto* row = item.Get<RewardItemView>()) {
    row->SetInfo(reward.RankFrom, reward.RankTo, reward.ChipReward, reward.MedallionReward);
  }
}

// Results

void PrizeSprintPopupView::ShowError(const std::string& title, const std::string& message,
                                     Core::Action<> then) {
  // Without a popup service the message is dropped, and the follow-up action is not run.
  if (!popups) return;
  popups->ShowMessageDialog(title, message, {.buttonText = "OK", .onClose = std::move(then)});
}

void PrizeSprintPopupView::UpdateResultsInfo(const ResultList* results, bool showIcon) {
  // The list and the pending text keep what they showed before.
  if (results == nullptr) return ShowError(updateResultsErrorTitle, updateResultsErrorMessage);
  SetShown(pendingResults, results->empty());
  if (resultsList) resultsList->UpdateItems(*results);
  // With the results tab open, the player is already looking at them, so they are reported as
  // shown instead of raising the icon.
  if (CurrentTab() == static_cast<std::int32_t>(Tab::Results)) return service->ResultsShown();
  // False does not hide an icon that is already showing; that is left to HideNotificationIcons.
  if (showIcon) SetShown(resultsNotificationIcon, true);
}

void PrizeSprintPopupView::SetResultItem(Engine::Node& item, const ResultPtr& result) {
  auto* row = item.Get<ResultItemView>();
  if (row == nullptr) return;
  // Rows are reused for other results as the list scrolls, so the click callback carries the
  // result this filling was for. It tests its reference to the row before using it.
  row->SetInfo(result,
               {this,
                [this, result, row = Core::Ref<ResultItemView>(*row)] {
                  if (row) Collect(result, *row);
                }},
               {this, &Self::RemoveExpired}, {this, &Self::OnCollectEnds});
}

void PrizeSprintPopupView::Collect(const ResultPtr& result, ResultItemView& row) {
  QorLog::LeaveBreadcrumbTrail("AssignedId: {0}", result->AssignedId());
  // Locked before the request, so that no second collection, tab change or close can start
  // meanwhile. A failure lifts the lock below; after a success OnCollectEnds lifts it, once the
  // row reports that its effects are over.
  CollectionStateView(true);
  service->CollectResult(result->AssignedId(), CollectLocation,
                         {this,
                          [this, row = Core::Ref<ResultItemView>(row)] {
                            // The HUD changes screen before the effects start; OnCollectEnds goes
                            // back to the previous one.
                            hud->SetScreen(resultsHudSetupScreenId, {});
                            hud->Show();
                            if (row) row->TriggerTokensFx();
                          }},
                         {this, [this] {
                            ShowError(collectResultErrorTitle, collectResultErrorMessage);
                            CollectionStateView(false);
                          }});
}

void PrizeSprintPopupView::RemoveResult(const ResultPtr& result) {
  ResultList& results = service->CurrentResults();
  // Works on the service's own list, not a copy, so the result is also gone for later updates that
  // read CurrentResults.
  std::erase(results, result);
  // No icon is asked for, as a removal brings nothing new.
  UpdateResultsInfo(&results, false);
}

void PrizeSprintPopupView::OnCollectEnds(const ResultPtr& result) {
  hud->SetPreviousScreen();
  RemoveResult(result);
  // Comes last, so the lock holds while the list is updated and the unlocking then reaches the
  // rows as they stand.
  CollectionStateView(false);
}

void PrizeSprintPopupView::RemoveExpired(const ResultPtr& result) {
  QorLog::LeaveBreadcrumbTrail("Remove expired reward. AssignedId: {0}", result->AssignedId());
  CollectionStateView(true);
  // The same request as a collection, told apart by its location argument. No effects follow, so
  // the result is removed and the lock lifted as soon as the answer comes.
  service->CollectResult(result->AssignedId(), CollectExpired,
                         {this,
                          [this, result] {
                            RemoveResult(result);
                            CollectionStateView(false);
                          }},
                         {this, [this] {
                            ShowError(removeExpiredResultErrorTitle, removeExpiredResultErrorMessage);
                            CollectionStateView(false);
                          }});
}

void PrizeSprintPopupView::SetTabButtonsInteractive(bool interactive) {
  for (const Core::Ref<Engine::Button>& button : tabButtons) {
    if (button) button->SetInteractable(interactive);
  }
}

void PrizeSprintPopupView::SetCollectButtonsInteractive(bool interactive) {
  if (!resultsList) return;
  // These are the pooled rows, not the results, so a few calls cover a list of any length.
  for (const Core::Ref<Engine::Node>& item : resultsList->Items()) {
    if (!item) continue;
    if (auto* row = item->Get<ResultItemView>()) row->SetCollectButtonInteraction(interactive);
  }
}

void PrizeSprintPopupView::CollectionStateView(bool collecting) {
  const bool interactive = !collecting;
  SetTabButtonsInteractive(interactive);
  SetCollectButtonsInteractive(interactive);
  // Scrolling stops as well, since a row that wraps would be refilled with another result while
  // its effects are flying.
  if (resultsList) resultsList->SetScroll(interactive);
  if (CloseButton) CloseButton->SetInteractable(interactive);
}

// The rest

void PrizeSprintPopupView::SetTier(TrophyTier tier, bool plus) {
  trophyView.Set(tier, plus);
}

void PrizeSprintPopupView::SetRewardPool(std::int64_t newValue) {
  if (!rewardTotal) return;
  const std::string pool =
      Plinth::Utils::FormattingTools::FormatCoins(newValue, Plinth::Utils::CoinFormat::B_M);
  rewardTotal->text = Core::Format(rewardsTextFormat, TierTitle(trophyView.Tier, trophyView.HasPlus), pool);
  // SetState hides the total while results are shown, and a new amount must not bring it back.
  if (state != ViewState::ShowingResults) SetShown(rewardTotal, true);
}

void PrizeSprintPopupView::SetCountdown(std::int64_t msLeft) {
  timer.UpdateValues(0, msLeft, 0);
}

void PrizeSprintPopupView::SetLastRewardInfo(std::int32_t position, std::int64_t reward) {
  if (rankWinnerRank) rankWinnerRank->text = std::to_string(position);
  if (rankWinnerReward) rankWinnerReward->text = ThousandsText(reward);
}

void PrizeSprintPopupView::HideNotificationIcons() {
  SetShown(resultsNotificationIcon, false);
}

std::int32_t PrizeSprintPopupView::CurrentTab() const {
  // The animator's integer is the popup's record of the open tab; without an animator this reads
  // as tab 0.
  return Animator ? Animator->GetInt(stateTriggerName) : 0;
}

void PrizeSprintPopupView::OnTabClick(std::int32_t tab) {
  const auto chosen = static_cast<Tab>(tab);
  QorLog::LeaveBreadcrumbTrail("Tab: {0}", Core::EnumName(chosen));
  // A click on the tab already open sends no signals and marks nothing as seen.
  if (tab == CurrentTab() || !Animator) return;
  service->SendScreenChangedSignal(timer.MsLeft);
  // Changed before ResultsShown is called below, so that CurrentTab already gives the new tab to a
  // handler that asks.
  Animator->SetInt(stateTriggerName, tab);
  service->SendScreenShownSignal(Core::ToLower(Core::EnumName(chosen)), timer.MsLeft);
  if (chosen == Tab::Results) service->ResultsShown();
}

void PrizeSprintPopupView::OnCloseClick() {
  // Listeners are told before closing starts.
  service->TriggerPopupClosedEvent();
  hud->Show();
  StartClosePopup();
}

// A missing key leaves its text as authored.
void PrizeSprintPopupView::SetStartRewards(const Core::Value& values) {
  if (!values.IsMap()) return;
  // Pairs each label with its key in the map: 5000000 under "gold+" writes "5,000,000" into
  // goldPlusStartReward.
  const std::pair<const Core::Ref<Engine::Label>*, const char*> texts[] = {
      {&platinumStartReward, "platinum"}, {&goldPlusStartReward, "gold+"},
      {&goldStartReward, "gold"},         {&silverPlusStartReward, "silver+"},
      {&silverStartReward, "silver"},     {&bronzePlusStartReward, "bronze+"},
      {&bronzeStartReward, "bronze"}};
  for (const auto& [label, key] : texts) {
    const Core::Value& value = values[key];
    // A value that is not a number is treated like a missing key.
    if (*label && value.IsNumber()) (*label)->text = ThousandsText(value.ToInt64());
  }
}

}  // namespace Qor::Modules::PrizeSprint
