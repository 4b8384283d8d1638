/*
 * Runs the client's side of a timed tournament: it polls the ranking, counts down to the end,
 * fetches and claims rewards, turns bets and wins into points and reports to analytics. A poll
 * goes from Update through OnRanks to SetupLastFetchedData, which publishes a model with
 * OnDataUpdate; polls are numbered so that an overtaken reply cannot replace a newer model.
 * Rewards take their own path through GetResults and OnResults into currentResults, which the
 * claim, celebration and analytics methods read. The signals carry commonData, most of which is
 * filled while a model is built.
 */
#include "app/prize_sprint/prize_sprint_service.h"

#include <algorithm>

#include "core/build.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "plinth/networking/replies.h"

namespace Qor::Modules::PrizeSprint {
namespace {

using Plinth::QorLog;
using Plinth::Networking::Judged;
using Plinth::Networking::ReportFailure;
namespace sprintprize = Weft::SDK::sprintprize;
namespace rewards = Weft::SDK::rewards;

// Sent as "origin" both when rewards are listed and when one is claimed.
constexpr char kOrigin[] = "weft-prizesprint";
// Keys into a machine's LeaderboardContribution table: the first gives the share of a bet that
// becomes points, the second the share of a win.
constexpr char kBetKey[] = "betMultiplier";
constexpr char kWinKey[] = "pointMultiplier";

// The data model's reading of a tier text: "gold+" is Gold with the plus mark; an unlisted name is Unknown.
std::pair<TrophyTier, bool> ParseTierText(const std::string& text) {
  if (Core::IsBlank(text)) return {TrophyTier::Unknown, false};
  // The plus is looked for anywhere in the text, but only trailing ones are cut from the name.
  // "silver+" leaves "silver"; a plus in the middle stays in the name, which then matches no tier.
  const bool plus = text.find('+') != std::string::npos;
  std::string name = text;
  while (!name.empty() && name.back() == '+') name.pop_back();
  // A text made only of plus signs has no name left, and the next step needs a first character to
  // change.
  if (name.empty()) return {TrophyTier::Unknown, plus};
  // Turns "gold" into "Gold", the spelling of the enum; the other letters stay as they are. The
  // cast matters because std::toupper is undefined for negative char values.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return {Core::ParseEnum<TrophyTier>(name).value_or(TrophyTier::Unknown), plus};
}

Core::DateTime Or(const std::optional<Core::DateTime>& date, Core::DateTime fallback) {
  return date.value_or(fallback);
}

}  // namespace

// The base class is initialised before the members, so it can still read featureConfigKey from the
// texts parameter before that is moved into the field. The services taken by reference are not
// owned and must outlive this object. lastCelebratedRewardDate starts at the time of construction,
// which UpdateWinnersPopupState has to allow for.
PrizeSprintService::PrizeSprintService(
    PrizeSprintTexts texts, PrizeSprintInstallerConfig installerConfig,
    Plinth::AssetLoading::IAssetLoadingService& assets,
    Plinth::ScreenManagement::IScreenManager& screenManager,
    Plinth::Progressions::IProgressionsModel& progressions,
    const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
    Plinth::AssetLoading::IImageLoadingService& images,
    Plinth::Authentication::IAuthenticationService& authentication,
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    Games::GameConfigurationHelper& gameConfigurations, BrightwellUsers::IBrightwellUser& user,
    Plinth::Authentication::IUserService& users,
    Messaging::LocalNotifications::ILocalNotificationService& notifications, Core::SignalBus& bus,
    Plinth::ScreenManagement::IPopupService& popups, Engine::Preferences& preferences)
    : Feature(texts.featureConfigKey),
      texts(std::move(texts)),
      installerConfig(std::move(installerConfig)),
      assets(assets),
      screenManager(screenManager),
      progressions(progressions),
      defaultProgressionId(progressionsConfig.DefaultId),
      images(images),
      authentication(authentication),
      gameConfigurations(gameConfigurations),
      user(user),
      notifications(notifications),
      bus(bus),
      popups(popups),
      preferences(preferences),
      sprintClient(sprintprize::WeftSprintprizeClient::Builder().Build(environment, options)),
      rewardsClient(rewards::WeftRewardsClient::Builder().Build(environment, options)),
      lastCelebratedRewardDate(Core::UtcNow()) {
  // The simulation client is made in development builds only; StartSimulation and StopSimulation
  // return at once without it.
  if constexpr (Core::kDevelopmentBuild) {
    simulationClient = sprintprize::WeftSprintprizeClient::Builder().Build(environment, options,
                                                                           Weft::SDK::MasterSecret::With);
  }
  // Logging out ends the polls and the wait for the unlock level, so neither runs on into the next
  // session.
  users.LogoutFinished.Add(this, &Self::DisposeInterval);
}

// Clock and notification

Core::DateTime PrizeSprintService::CurrentTime() const {
  // Before the first server time arrives, the device's clock is used. After that, the time passed
  // on the device is added to the last server time: if the server said 12:00 when the device
  // showed 12:07, then at 12:09 on the device this returns 12:02. A device clock that is wrong by
  // a constant amount therefore does no harm.
  const Core::DateTime now = Core::UtcNow();
  if (serverTime == Core::DateTime::Min()) return now;
  return serverTime + (now - localUpdateTime);
}

// The two fields are a pair and must change together, since CurrentTime measures from the device
// time at which the server time was stored.
void PrizeSprintService::SetCurrentTime(Core::DateTime time) {
  serverTime = time;
  localUpdateTime = Core::UtcNow();
}

void PrizeSprintService::SetEndTime(Core::DateTime time) {
  // Polls repeat the same end time, so the reminder is submitted only when the end differs from
  // the stored one; the comparison has to come before the assignment below. The reminder is set an
  // hour ahead: an end at 18:00 gives 17:00.
  if (time.Ticks() != endTime.Ticks()) {
    notifications.SubmitNotification({texts.notificationTitle, texts.notificationMessage,
                                      time - Core::TimeSpan::FromMinutes(60),
                                      notifications.PrizeSprintChannel()});
  }
  endTime = time;
}

std::string PrizeSprintService::FirstPrizeSprintId() const {
  return preferences.GetString(installerConfig.FirstPrizeSprintIdKey);
}

void PrizeSprintService::SetFirstPrizeSprintId(const std::string& id) {
  preferences.SetString(installerConfig.FirstPrizeSprintIdKey, id);
  preferences.Save();
}

// Polling

// Without a session there is nothing to ask for: polling starts with the next view after a login.
void PrizeSprintService::StartFetchInterval() {
  // Calling this while the polls are running does nothing, so several views can call it without
  // starting a second interval.
  if (!IsActive() || polling.IsActive() || !authentication.CurrentSession().IsValid) return;
  GetConfiguration();
  // The first poll is sent right away instead of being left to the timer.
  Update();
  // The configured rate is in milliseconds and the timer takes seconds: 1500 becomes 1.5, which an
  // integer division would cut to 1. The lower bound of 1 keeps a zero or negative rate from
  // giving an interval of zero or less.
  polling = Core::Every(std::max(installerConfig.UpdateRateInMs, 1) / 1000.0, {this, &Self::Update},
                        Core::Clock::Real);
}

// Asked for once each time polling starts, not with every poll. If the request fails, the
// configuration stays as it was.
void PrizeSprintService::GetConfiguration() {
  const auto onConfiguration = [this](const sprintprize::Model::SprintPrizeV1ClientConfModel& reply) {
    QorLog::LogDebug("PrizeSprintService::GetConfiguration - Fetch config succeed");
    configuration.emplace(reply.tierUpPositionLimit, reply.tierDownPositionLimit, reply.rewardDefinitions);
  };
  const auto onFailure = Plinth::Networking::FailureAction(this, [](const Weft::SDK::WeftBaseResult& result) {
    ReportFailure<PrizeSprintContributionException>(
        "PrizeSprintService::GetConfiguration - Request failed. Check response - {0}", result);
  });
  sprintClient->getSprintPrizeClientConf(authentication.CurrentSession().SessionToken,
                                         {this, Judged(onConfiguration, onFailure)});
}

void PrizeSprintService::Update() {
  // Checked again for each poll, because the session may have ended since the interval was
  // started.
  if (!authentication.CurrentSession().IsValid) return;
  // The number records the order of sending. Replies can arrive in another order, and this is how
  // a late one is recognised.
  const std::uint64_t poll = ++pollsSent;
  const auto onRanks = [this, poll](const sprintprize::Model::SprintPrizeV1RanksModel& reply) {
    OnRanks(poll, reply);
  };
  // The same for every poll.
  if (!onUpdateFailure) {
    onUpdateFailure = Plinth::Networking::FailureAction(this, [](const Weft::SDK::WeftBaseResult& result) {
      ReportFailure<PrizeSprintUpdateException>(
          "PrizeSprintService::Update - Update request failed. Check response - {0}", result);
    });
  }
  // Lives until the end of the method, so it is in force while getRanks is called.
  const Weft::SDK::BackgroundReading reading(*sprintClient);
  sprintClient->getRanks(authentication.CurrentSession().SessionToken,
                         {this, Judged(onRanks, onUpdateFailure)});
}

void PrizeSprintService::OnRanks(std::uint64_t poll,
                                 const sprintprize::Model::SprintPrizeV1RanksModel& reply) {
  QorLog::LogDebug("PrizeSprintService::Update - Successfully updated ranked users");
  // A poll brings much the same rivals as the last, so the lists of a model that nothing holds any more are
  // filled again, and their texts keep their room.
  std::vector<RankedUserDataModel> users;
  std::vector<RewardInfoDataModel> rewardRows;
  if (spareData && spareData.use_count() == 1) {
    users = spareData->TakeRankedUsers();
    rewardRows = spareData->TakeRewards();
  }
  users.reserve(reply.data.size());
  // Counts the rows written so far. Rows left from the old model are overwritten in place and new
  // ones are added when those run out: 48 old rows and 50 entries make 48 overwrites and 2
  // additions.
  std::size_t filled = 0;
  for (const auto& entry : reply.data) {
    if (filled == users.size()) {
      users.emplace_back(entry.position, entry.score, entry.userId, entry.nickName, entry.imageUrl);
    } else {
      RankedUserDataModel& ranked = users[filled];
      ranked.Position = entry.position;
      ranked.Score = entry.score;
      ranked.UserId = entry.userId;
      ranked.Nickname = entry.nickName;
      ranked.ImageUrl = entry.imageUrl;
      // The picture left in a reused row may be another rival's. SetupLastFetchedData fills it in
      // again by URL.
      ranked.ProfileImage = {};
    }
    ++filled;
  }
  // Cuts off old rows that the reply did not fill: with 50 old rows and 48 entries, the last two
  // go. Without this, rivals from an earlier poll would stay in the ranking.
  users.erase(users.begin() + static_cast<std::ptrdiff_t>(filled), users.end());
  rewardRows.clear();
  rewardRows.reserve(reply.rewardDefinitions.size());
  for (const auto& row : reply.rewardDefinitions) {
    rewardRows.push_back({.RankFrom = row.startPosition,
                          .RankTo = row.endPosition,
                          .ChipReward = row.amount,
                          .MedallionReward = row.amountMedallions});
  }
  // A reply without a tier falls back on the tier stored with the user.
  const std::string tierText = reply.tier.value_or(user.SprintPrizeTier());
  // A reply that was overtaken by a newer one only moves the clock on if it is newer.
  if (poll > newestPollShown) {
    // The clock and the end must both be set before StartTimer, which measures the time between
    // them.
    SetCurrentTime(reply.currentDate);
    SetEndTime(reply.endDate);
    StartTimer();
  }
  // The backend sends them in order.
  if (!std::ranges::is_sorted(users, {}, &RankedUserDataModel::Position)) {
    // Stable, so rivals who share a position keep the order in which the reply listed them.
    std::ranges::stable_sort(users, {}, &RankedUserDataModel::Position);
  }
  SetupLastFetchedData(poll, std::to_string(reply.bucket), tierText, std::move(users), std::move(rewardRows),
                       reply.status);
}

// Builds and publishes the model for one poll. The work sits in build, which runs at once when no
// rival has a picture and otherwise after the download. It therefore captures its data by value,
// and being mutable it can move the lists on into the model, so it must run only once.
void PrizeSprintService::SetupLastFetchedData(std::uint64_t poll, const std::string& bucket,
                                              const std::string& tierText,
                                              std::vector<RankedUserDataModel> users,
                                              std::vector<RewardInfoDataModel> rewardRows,
                                              const std::string& status) {
  // Most rivals have no picture, and a poll without any asks for none.
  const bool anyPicture = std::ranges::any_of(
      users, [](const RankedUserDataModel& ranked) { return !Core::IsBlank(ranked.ImageUrl); });
  std::vector<std::string> urls;
  if (anyPicture) {
    urls.reserve(users.size());
    for (const RankedUserDataModel& ranked : users) urls.push_back(ranked.ImageUrl);
  }
  auto build = [this, poll, bucket, tierText, users = std::move(users), rewardRows = std::move(rewardRows),
                status](Plinth::AssetLoading::ImageMap pictures) mutable {
    // A newer poll may have been shown while this one waited for its pictures. If poll 7 has
    // pictures to load and poll 8 has none, 8 is shown first and 7 is dropped here when its
    // download ends.
    if (poll < newestPollShown) return;
    newestPollShown = poll;
    for (RankedUserDataModel& ranked : users) {
      if (Core::IsBlank(ranked.ImageUrl)) continue;
      // A picture that the download did not bring is no error; the row simply stays without one.
      if (const auto found = pictures.find(ranked.ImageUrl); found != pictures.end())
        ranked.ProfileImage = found->second;
    }
    const auto [tier, plus] = ParseTierText(tierText);
    const std::int64_t total = TotalRewardsOf(rewardRows);

    commonData->Tier = tierText;
    // If the player is not in the list, Rank and Points keep the values of an earlier poll.
    const auto own = std::ranges::find(users, user.Id(), &RankedUserDataModel::UserId);
    if (own != users.end()) {
      commonData->Rank = own->Position;
      commonData->Points = own->Score;
    }
    std::int64_t points = 0;
    // Saturating, so that very large scores stop at the limit of the type instead of overflowing.
    for (const RankedUserDataModel& ranked : users) points = Core::SaturatingAdd(points, ranked.Score);
    commonData->TotalPoints = points;
    // The top prize is taken from the first reward row that starts at rank 1; without such a row
    // the earlier value stays.
    const auto first = std::ranges::find(rewardRows, 1, &RewardInfoDataModel::RankFrom);
    if (first != rewardRows.end()) commonData->MaxPrize = first->ChipReward;

    // The lists are moved away here, so whatever is computed from them has to be done above. The
    // id joins the tier text and the bucket: "gold+" and "12" give "gold+12".
    PrizeSprintDataModel built(tierText + bucket, tier, plus, std::move(users), std::move(rewardRows), total,
                               resultsPending, status);
    // The models rotate: the spare one is refilled if nothing else holds it, or else left to its
    // holders and replaced by a new one.
    std::shared_ptr<PrizeSprintDataModel> next = std::move(spareData);
    if (next && next.use_count() == 1) {
      *next = std::move(built);
    } else {
      next = std::make_shared<PrizeSprintDataModel>(std::move(built));
    }
    // The model shown until now becomes the spare. lastFetchedData may still hold it at this point
    // and lets go on the next line, which is what allows its count to fall to one before the next
    // poll.
    spareData = std::exchange(shownData, next);
    lastFetchedData = std::move(next);
    // Only the first id ever seen is kept; later polls write the same one back.
    const std::string firstId = FirstPrizeSprintId();
    SetFirstPrizeSprintId(firstId.empty() ? lastFetchedData->Id() : firstId);
    // Raised last, so that listeners find lastFetchedData, commonData and the stored first id
    // already up to date.
    OnDataUpdate.Raise(lastFetchedData);
  };
  if (!anyPicture) return build({});
  images.DownloadImages(urls, installerConfig.ImageFolderName,
                        Core::Action<Plinth::AssetLoading::ImageMap>(this, std::move(build)));
}

void PrizeSprintService::StartTimer() {
  // Each poll comes through here, so the previous timer has to go first or the end would be
  // announced more than once.
  endTimer.Cancel();
  const Core::TimeSpan remaining = EndTime() - CurrentTime();
  // The end has already passed: results are marked as pending, but the finished signal is not
  // fired, as that belongs to OnReady.
  if (remaining.Ticks() <= 0) {
    resultsPending = true;
    return;
  }
  const Core::TimeSpan longest = Core::TimeSpan::FromDays(RefreshTimeInDays);
  // Every poll sets the timer again, with the same two callbacks.
  if (!onTimerRefresh) {
    onTimerRefresh = {this, &Self::StartTimer};
    onTimerEnd = {this, &Self::OnReady};
  }
  // A long wait is split up. The timer runs for RefreshTimeInDays, then StartTimer measures again,
  // and only the last stretch leads to OnReady. If the limit were 1 day and 2.5 days were left,
  // the stretches would be 1, 1 and 0.5 days.
  if (remaining > longest) {
    endTimer = Core::After(longest.TotalSeconds(), onTimerRefresh, Core::Clock::Real);
    return;
  }
  endTimer = Core::After(remaining.TotalSeconds(), onTimerEnd, Core::Clock::Real);
}

// Runs when the countdown reaches the end. resultsPending then goes into the next model built and
// stays set until GetResults has had its answer, good or bad.
void PrizeSprintService::OnReady() {
  endTimer.Cancel();
  FireWithCommonData(PrizeSprintFinishedSignal{});
  resultsPending = true;
}

void PrizeSprintService::DisposeInterval() {
  polling.Cancel();
  // Without this, reaching the unlock level after a logout would still create the widget.
  progressions.ProgressionUpdated.Remove(this, &Self::OnProgressionUpdated);
}

// Widget and celebration

bool PrizeSprintService::IsUnlocked() const {
  // A player with no progression under the default id counts as locked.
  const std::optional<Plinth::Progressions::Progression> level =
      progressions.GetProgression(defaultProgressionId);
  return level && level->Level >= installerConfig.UnlockLevel;
}

// The callback says that the attempt is over, not that there is a widget: it is also called when
// the feature is inactive, still locked or has no widget id. A locked player gets the widget
// later, through OnProgressionUpdated.
void PrizeSprintService::CreateNewWidget(Core::Action<> callback) {
  if (!IsActive()) return callback();
  if (!IsUnlocked()) {
    // Removing before adding keeps a single subscription however often this is called while the
    // feature is locked.
    progressions.ProgressionUpdated.Remove(this, &Self::OnProgressionUpdated);
    progressions.ProgressionUpdated.Add(this, &Self::OnProgressionUpdated);
    return callback();
  }
  if (Core::IsBlank(installerConfig.LeftWidgetId)) {
    Core::LogWarning("Widget id empty");
    return callback();
  }
  assets.InstantiatePrefab(
      installerConfig.LeftWidgetId,
      Plinth::AssetLoading::InstanceCallback(this, [callback](Engine::Node*) { callback(); }),
      {this, [this](Engine::Node* widget) {
         if (widget != nullptr) screenManager.AssignWorldCamera(*widget, false);
       }});
}

// Waits for the default progression to reach the unlock level. It unsubscribes before it creates
// the widget, so that further levels do not create another.
void PrizeSprintService::OnProgressionUpdated(std::string progressionId) {
  if (progressionId != defaultProgressionId || !IsUnlocked()) return;
  progressions.ProgressionUpdated.Remove(this, &Self::OnProgressionUpdated);
  isFTUE = true;
  CreateNewWidget({});
}

// Offers the celebration popup for one result at most. When nothing is due, onComplete runs at
// once; otherwise it is passed on to the popup with the other parameters.
void PrizeSprintService::UpdateWinnersPopupState(Core::Action<> onComplete) {
  // The latest to expire, the first of equals.
  ResultPtr candidate;
  for (const ResultPtr& result : currentResults) {
    if (!candidate || result->ExpirationDate() > candidate->ExpirationDate()) candidate = result;
  }
  // A model is needed for the fallback tier below. The date check stops a result from being
  // celebrated twice, but it starts from the time this service was made, so winnerShownOnce lets
  // through a first result that was won before then.
  const bool due = lastFetchedData && candidate && !candidate->HasExpired() &&
                   (candidate->Date() > lastCelebratedRewardDate || !winnerShownOnce);
  if (!due) {
    if (onComplete) onComplete();
    return;
  }
  TrophyTier tier = lastFetchedData->GetTrophyTier();
  bool plus = lastFetchedData->TrophyPlus();
  // The result's own tier goes before the current one, since the player may have changed tier
  // after winning it. "silver+" gives Silver with the plus mark.
  if (!candidate->TrophyTier().empty()) {
    tier = GetTrophyTier(candidate->TrophyTier());
    plus = candidate->TrophyTier().find('+') != std::string::npos;
  }
  const Core::DateTime date = candidate->Date();
  PrizeSprintWinnerPopupParams params{.Result = candidate,
                                      .OnCollect = {this,
                                                    [this, date] {
                                                      // The date moves on only when the popup reports a
                                                      // collect; until then the same result can come due
                                                      // again.
                                                      lastCelebratedRewardDate = date;
                                                      winnerShownOnce = true;
                                                    }},
                                      .OnComplete = onComplete,
                                      .Tier = tier,
                                      .TrophyPlus = plus};
  FireWithCommonData(PrizeSprintCelebrationShowSignal{});
  popups.ShowModalScreen(installerConfig.WinnerPopupId, {.enqueue = true,
                                                         .paramsObject = params,
                                                         .hasOwnDarkOverlay = false,
                                                         .showSpinner = true,
                                                         .showOverlayOnload = true});
}

// Results and their claims

void PrizeSprintService::TriggerPopupClosedEvent() {
  if (IsActive()) OnPopupClosed.Raise();
}

void PrizeSprintService::ResultsShown() {
  if (!IsActive()) return;
  // Stored before the event is raised, so a listener that asks AreTheLastResultsNew gets the
  // answer for the list just shown.
  lastResultsCount = Core::Count(currentResults);
  OnResultsShown.Raise();
}

bool PrizeSprintService::AreTheLastResultsNew() const {
  // Compares counts, not contents: with 2 shown and 3 listed now the answer is true, with 3 and 3
  // it is false. CollectResult lowers the shown count for each claim, so a new result that takes
  // the place of a claimed one is still noticed. An empty list does not count as new, whatever the
  // stored count is.
  return lastResultsCount < Core::Count(currentResults) && !currentResults.empty();
}

// Fetches the assigned rewards and answers through one of the two callbacks. rewardWon is reset
// first, so after a failure it does not keep the answer of an earlier fetch.
void PrizeSprintService::GetResults(Core::Action<const ResultList&> callback, Core::Action<> errorCallback) {
  rewardWon = false;
  if (!IsActive()) {
    currentResults.clear();
    return callback(currentResults);
  }
  // Taken when the request is sent, because OnResults clears the list before it can be compared.
  const std::size_t listedBefore = currentResults.size();
  rewardsClient->getUserRewards(
      {.status = "ASSIGNED", .skip = "0", .limit = "1000"}, authentication.CurrentSession().SessionToken,
      {{"origin", kOrigin}},
      {this,
       [this, listedBefore, callback, errorCallback](const rewards::Result::GetUserRewardsResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, errorCallback] {
           QorLog::LogError(
               "PrizeSprintService::GetResults - Get results request failed. Check response - {0}",
               result.getResponseJson());
           // Cleared on failure as well, or the models would go on announcing results after the
           // attempt had ended.
           resultsPending = false;
           if (errorCallback) errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, listedBefore, callback, failed] {
           // A reply that succeeds but brings no reward model is handled as a failure.
           if (!result.RewardsV1UserRewardsModel) return failed();
           OnResults(result, listedBefore, callback);
         });
         Plinth::Networking::WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Rebuilds currentResults from the reply and sets the claim count back to zero, so that claims are
// counted against this fetch alone. The callback comes last, when the flags and counts agree with
// the new list.
void PrizeSprintService::OnResults(const rewards::Result::GetUserRewardsResult& result,
                                   std::size_t listedBefore, Core::Action<const ResultList&> callback) {
  currentResults.clear();
  claimedRewardsCount = 0;
  // A reply without its time is judged by the device's clock.
  const Core::DateTime serverDate = Or(result.getServerTimeUtc(), CurrentTime());
  for (const auto& reward : *result.RewardsV1UserRewardsModel) {
    // Rewards without a product, a balance type or an amount cannot be shown as a prize and are
    // passed over.
    if (!reward.product || Core::IsBlank(reward.product->balanceType) || !reward.product->balanceAmount)
      continue;
    // A result whose place is missing or not a number is not the tournament's.
    const std::optional<std::int32_t> rank = PlaceOf(reward.metadata["position"]);
    if (!rank) continue;
    const std::string& type = reward.product->balanceType;
    const double amount = *reward.product->balanceAmount;
    // An amount goes to chips or to medallions according to its type: 500 of "token" gives 500
    // chips and 0 medallions. A reward of another type is still listed, with zero for both.
    const std::int64_t chips = type == "token" ? Core::RoundToInt64(amount) : 0;
    const std::int32_t medallions = type == "medallion" ? Core::RoundToInt32(amount) : 0;
    const Core::Value& tier = reward.metadata["tier"];
    currentResults.push_back(std::make_shared<ResultDataModel>(
        reward.rewardId, reward.assignedId, serverDate, reward.assignationDate, reward.expireDate,
        reward.updated, *rank, chips, medallions, tier.TryText().value_or("")));
  }
  // Kept apart from the list's size, which shrinks as claimed results are taken out.
  fetchedResultsCount = currentResults.size();
  resultsPending = false;
  // True when the list has grown since the request was sent: 2 before and 3 now is a win, 2 and 2
  // is not.
  rewardWon = listedBefore < currentResults.size();
  callback(currentResults);
}

// Claims one reward by its assigned id. When the feature is inactive nothing is sent, yet the
// normal callback runs, so a caller cannot take that callback as proof of a claim.
void PrizeSprintService::CollectResult(const std::string& assignedId, const std::string& location,
                                       Core::Action<> callback, Core::Action<> error) {
  if (!IsActive()) return callback();
  rewardsClient->claimRewards(
      {assignedId}, authentication.CurrentSession().SessionToken, {{"origin", kOrigin}},
      {this,
       [this, assignedId, location, callback, error](const rewards::Result::ClaimRewardsResult& result) {
         const auto failed = Core::Action<>::Unowned([result, error] {
           QorLog::LogError("PrizeSprintService::CollectResult - Collect result failed. Check response - {0}",
                            result.getResponseJson());
           if (error) error();
         });
         const auto succeeded = Core::Action<>::Unowned([this, assignedId, location, callback] {
           // Looked up when the reply arrives instead of keeping an iterator from the call, since
           // a refetch may have rebuilt the list in between.
           const auto found = std::ranges::find(currentResults, assignedId, &IResultDataModel::AssignedId);
           // A result that a refetch has dropped meanwhile still counts as claimed, without its signal.
           if (found != currentResults.end()) {
             const IResultDataModel& claimed = **found;
             PrizeSprintRewardedSignal signal;
             signal.TokensGained = claimed.ChipReward();
             signal.MedallionsGained = claimed.MedallionReward();
             signal.RewardDate = claimed.Date();
             signal.Location = location;
             // An expired reward is reported with a signal of its own, which wraps the same
             // details.
             if (claimed.HasExpired()) {
               FireWithCommonData(SprintPrizeExpiredClickedSignal{signal});
             } else {
               FireWithCommonData(signal);
             }
           }
           // Keeps the count of shown results in step with the claim, for AreTheLastResultsNew.
           --lastResultsCount;
           ++claimedRewardsCount;
           // Against the results as fetched, since callers take each claimed one out of the list.
           if (fetchedResultsCount > 0 && std::cmp_greater_equal(claimedRewardsCount, fetchedResultsCount)) {
             OnAllRewardsCollected.Raise();
           }
           if (callback) callback();
         });
         Plinth::Networking::WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Points

void PrizeSprintService::ContributeGameBet(std::int64_t betAmount) {
  // The points depend on the machine being played, so its configuration is asked for first and the
  // contribution follows in the callback. ContributeGameWinnings differs only in the key.
  if (!IsActive()) return;
  gameConfigurations.GetCurrentMachineConfig({this, [this, betAmount](Rewards::MachinePtr machine) {
                                                ContributePoints(machine, betAmount, kBetKey);
                                              }});
}

void PrizeSprintService::ContributeGameWinnings(std::int64_t winnings) {
  if (!IsActive()) return;
  gameConfigurations.GetCurrentMachineConfig({this, [this, winnings](Rewards::MachinePtr machine) {
                                                ContributePoints(machine, winnings, kWinKey);
                                              }});
}

void PrizeSprintService::ContributePoints(const Rewards::MachinePtr& machine, std::int64_t amount,
                                          const std::string& key) {
  // The level is checked here, when the configuration has arrived, so bets and wins of a locked
  // player earn nothing.
  if (!machine || !IsUnlocked()) return;
  const auto factor = machine->LeaderboardContribution.find(key);
  const Core::Decimal share =
      factor != machine->LeaderboardContribution.end() ? factor->second : Core::Decimal();
  // Fractions are dropped, not rounded: a bet of 250 with a factor of 0.01 gives 2.5 and so 2
  // points. Decimal avoids the small errors of binary floating point, which could turn an exact
  // whole number into the one below. A machine without the key has a factor of zero.
  const std::int64_t points = (Core::Decimal(amount) * share).Truncate().ToInt64();
  // Zero is still sent; only negative points are held back.
  if (points >= 0) Contribute(points, {});
}

// Adds points to the score of the session's user. The callback runs after a failure as well as
// after a success, so it tells the caller only that the request has ended.
void PrizeSprintService::Contribute(std::int64_t value, Core::Action<> callback) {
  sprintprize::Model::SprintPrizeV1UserScoreModel body;
  body.userId = authentication.CurrentSession().CurrentUser.Id;
  body.score = value;
  sprintClient->addUserScore(
      body, authentication.CurrentSession().SessionToken,
      {this, [callback](const sprintprize::Result::AddUserScoreResult& result) {
         const auto failed = Core::Action<>::Unowned([result, callback] {
           ReportFailure<PrizeSprintContributionException>(
               "PrizeSprintService::Contribute - Request failed. Check response - {0}", result);
           if (callback) callback();
         });
         const auto succeeded = Core::Action<>::Unowned([callback] {
           QorLog::LogDebug("PrizeSprintService::Contribute - Successfully score updated");
           if (callback) callback();
         });
         Plinth::Networking::WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Debug

void PrizeSprintService::StartSimulation() {
  if (!simulationClient) return;
  sprintprize::Model::SprintPrizeV1UserScoreModel body;
  body.userId = authentication.CurrentSession().CurrentUser.Id;
  body.score = 0;
  // The mode is switched on for this request and off again as the first step of the reply, before
  // the result is judged, so that a failure resets it too. It is set on the simulation client
  // alone; the polling client is not touched.
  simulationClient->SetOperateAsMaster(true);
  simulationClient->startSimulation(
      body, {this, [this](const sprintprize::Result::StartSimulationResult& result) {
               simulationClient->SetOperateAsMaster(false);
               Plinth::Networking::WEFTTools::ProcessResult(
                   result, Core::Action<>::Unowned([] {
                     QorLog::LogDebug(
                         "PrizeSprintService::StartSimulation - Successfully "
                         "simulation started");
                   }),
                   Core::Action<>::Unowned([result] {
                     QorLog::LogError(
                         "PrizeSprintService::StartSimulation - Request failed. Check "
                         "response - {0}",
                         result.getResponseJson());
                   }));
             }});
}

void PrizeSprintService::StopSimulation() {
  if (!simulationClient) return;
  // The same switching as in StartSimulation, around the request that ends the simulation.
  simulationClient->SetOperateAsMaster(true);
  simulationClient->testExecutionHandler(
      {}, {this, [this](const sprintprize::Result::TestExecutionHandlerResult& result) {
             simulationClient->SetOperateAsMaster(false);
             Plinth::Networking::WEFTTools::ProcessResult(
                 result, Core::Action<>::Unowned([] {
                   QorLog::LogDebug("PrizeSprintService::StopSimulation - Successfully simulation stopped");
                 }),
                 Core::Action<>::Unowned([result] {
                   QorLog::LogError(
                       "PrizeSprintService::StopSimulation - Request failed. Check response - {0}",
                       result.getResponseJson());
                 }));
           }});
}

// Tiers

std::int32_t PrizeSprintService::GetTierChange() {
  // Reports how the tier has moved since the last call and stores the present one, so a second
  // call with the same model returns 0. Without a model nothing is stored, and the change is still
  // there to be reported later.
  if (!lastFetchedData) return 0;
  const std::int32_t tier = static_cast<std::int32_t>(lastFetchedData->GetTrophyTier());
  const std::int32_t plus = lastFetchedData->TrophyPlus() ? 1 : 0;
  const bool stored =
      preferences.HasKey(installerConfig.TierKey) && preferences.HasKey(installerConfig.TierPlusKey);
  // The old values must be read before the new ones are written over them.
  const std::int32_t storedTier = preferences.GetInt(installerConfig.TierKey);
  const std::int32_t storedPlus = preferences.GetInt(installerConfig.TierPlusKey);
  preferences.SetInt(installerConfig.TierKey, tier);
  preferences.SetInt(installerConfig.TierPlusKey, plus);
  preferences.Save();
  // With nothing stored there is no earlier tier to compare with, so the first call reports no
  // change.
  if (!stored) return 0;
  // A change of tier outweighs the plus mark. Within one tier, gaining the plus gives 1 and losing
  // it gives -1.
  return tier != storedTier ? tier - storedTier : plus - storedPlus;
}

bool PrizeSprintService::AllowsTierPromotion() const {
  // Platinum is the top, with or without the plus mark. Before the first model the answer is no.
  return lastFetchedData && lastFetchedData->GetTrophyTier() != TrophyTier::Platinum;
}

bool PrizeSprintService::AllowsTierDemotion() const {
  // Only Bronze without the plus mark has nothing below it; Bronze with the plus can still lose
  // the plus.
  return lastFetchedData &&
         (lastFetchedData->GetTrophyTier() != TrophyTier::Bronze || lastFetchedData->TrophyPlus());
}

// Analytics

template <class Signal>
void PrizeSprintService::FireWithCommonData(Signal signal) {
  // Set here for each signal, so callers fill in only what is particular to theirs; a value they
  // put in CommonData would be overwritten.
  signal.CommonData = commonData;
  bus.Fire(signal);
}

void PrizeSprintService::SendDisplayedAnalyticSignal(const std::string& tab, std::int64_t timeLeft) {
  // The time left is stored in commonData and stays there, so signals sent without a time of their
  // own, such as the celebration ones, carry the last value written.
  commonData->TimeLeft = timeLeft;
  PrizeSprintDisplayedSignal signal;
  signal.Tab = tab;
  FireWithCommonData(signal);
}

void PrizeSprintService::SendScreenChangedSignal(std::int64_t timeLeft) {
  commonData->TimeLeft = timeLeft;
  PrizeSprintScreenChangedSignal signal;
  // Counts the results still in the list; claimed ones that callers have taken out are no longer
  // included.
  signal.OutstandingPrizes = Core::Count(currentResults);
  FireWithCommonData(signal);
}

void PrizeSprintService::SendScreenShownSignal(const std::string& tab, std::int64_t timeLeft) {
  commonData->TimeLeft = timeLeft;
  PrizeSprintScreenShownSignal signal;
  signal.Tab = tab;
  FireWithCommonData(signal);
}

void PrizeSprintService::SendClosedSignal(std::int64_t timeLeft) {
  commonData->TimeLeft = timeLeft;
  FireWithCommonData(PrizeSprintClosedSignal{});
}

void PrizeSprintService::SendCelebrationShownSignal() {
  FireWithCommonData(PrizeSprintCelebrationShowSignal{});
}

void PrizeSprintService::SendCelebrationCollectSignal() {
  FireWithCommonData(PrizeSprintCelebrationCollectSignal{});
}

void PrizeSprintService::SendCelebrationClosedSignal() {
  FireWithCommonData(PrizeSprintCelebrationCloseSignal{});
}

}  // namespace Qor::Modules::PrizeSprint
