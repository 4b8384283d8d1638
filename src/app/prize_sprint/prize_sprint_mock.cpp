/*
 * Plays a whole tournament locally. StartFetchInterval fixes the end time, then starts a one-shot
 * end timer and a repeating poll; each poll builds a fresh snapshot and raises OnDataUpdate with
 * it. Once the end timer has fired, later snapshots report pending results, which GetResults
 * supplies. The number of results already seen is kept in the preferences and compared with the
 * size of the held list to tell whether there is news. Apart from this, CreateNewWidget waits for
 * the unlock level before it loads the left widget.
 */
#include "app/prize_sprint/prize_sprint_mock.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"

namespace Qor::Modules::PrizeSprint::Mocks {
namespace {

// A fraction of the increment, worked out in single precision and cut to a whole number.
std::int64_t Share(std::int32_t increment, float factor) {
  return static_cast<std::int64_t>(static_cast<float>(increment) * factor);
}

// Place and score both follow from i: 0 gives place 1 with 10,000 points, 60 gives place 61 with
// 4,000.
RankedUserDataModel Competitor(std::int32_t i) {
  return {i + 1, 10'000 - 100 * i, "B" + std::to_string(i),
          PrizeSprintServiceMock::TestNickname + std::to_string(i), ""};
}

}  // namespace

PrizeSprintServiceMock::PrizeSprintServiceMock(
    std::string featureConfigKey, PrizeSprintInstallerConfig installerConfig,
    Plinth::AssetLoading::IAssetLoadingService& assets,
    Plinth::ScreenManagement::IScreenManager& screenManager,
    Plinth::Progressions::IProgressionsModel& progressions,
    const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
    BrightwellUsers::IBrightwellUser& user, Engine::Preferences& preferences)
    : Feature(std::move(featureConfigKey)),
      installerConfig(std::move(installerConfig)),
      assets(assets),
      screenManager(screenManager),
      progressions(progressions),
      defaultProgressionId(progressionsConfig.DefaultId),
      user(user),
      preferences(preferences) {}

Core::DateTime PrizeSprintServiceMock::CurrentTime() const {
  const Core::DateTime now = Core::UtcNow();
  if (serverTime == Core::DateTime::Min()) return now;
  // The device clock only measures the time passed since serverTime was set: 10 seconds after the
  // start this gives serverTime plus 10 seconds.
  return serverTime + (now - localUpdateTime);
}

std::string PrizeSprintServiceMock::FirstPrizeSprintId() const {
  return preferences.GetString(installerConfig.FirstPrizeSprintIdKey);
}

// The made-up tournament ends once, half a minute after polling starts.
void PrizeSprintServiceMock::StartFetchInterval() {
  // The popup's presenter calls this for each view it registers; returning here keeps a running
  // tournament from getting a new end time.
  if (polling.IsActive()) return;
  serverTime = localUpdateTime = Core::UtcNow();
  // Set before StartTimer, which works out its delay from it.
  endTime = serverTime + Core::TimeSpan::FromSeconds(30);
  StartTimer();
  // The first snapshot goes out inside this call, so a listener has to subscribe beforehand to get
  // it.
  Update();
  // Milliseconds become seconds, 5000 giving 5.0; a zero or negative rate is raised to 1 ms.
  polling = Core::Every(std::max(installerConfig.UpdateRateInMs, 1) / 1000.0, {this, &Self::Update},
                        Core::Clock::Real);
}

void PrizeSprintServiceMock::StartTimer() {
  endTimer.Cancel();
  const double seconds = std::min((EndTime() - CurrentTime()).TotalSeconds(),
                                  Core::TimeSpan::FromDays(RefreshTimeInDays).TotalSeconds());
  endTimer = Core::After(std::max(seconds, 0.0), {this, &Self::OnReady}, Core::Clock::Real);
}

void PrizeSprintServiceMock::OnReady() {
  endTimer.Cancel();
  // No event is raised here: listeners learn of the end from the next poll, whose snapshot carries
  // this flag and the new id.
  resultsPending = true;
  ++mockId;
}

void PrizeSprintServiceMock::Update() {
  rewardIncrement += 1000;
  const std::int32_t step = rewardIncrement;
  const std::vector<RewardInfoDataModel> rewards{
      {.RankFrom = 1, .RankTo = 1, .ChipReward = step + 30'000},
      {.RankFrom = 2, .RankTo = 2, .ChipReward = Share(step, 0.5f) + 20'000},
      {.RankFrom = 3, .RankTo = 5, .ChipReward = Share(step, 1.0f / 3) + 10'000},
      {.RankFrom = 6, .RankTo = 20, .ChipReward = Share(step, 0.25f) + 5'000},
      {.RankFrom = 21, .RankTo = 50, .ChipReward = Share(step, 1.0f / 5) + 3'000},
      {.RankFrom = 51, .RankTo = 100, .ChipReward = Share(step, 1.0f / 6) + 1'500},
      {.RankFrom = 101, .RankTo = 200, .ChipReward = Share(step, 1.0f / 7) + 1'000},
      {.RankFrom = 201, .RankTo = 500, .ChipReward = Share(step, 0.125f) + 700}};
  // Not the service's pool: each row doubles what came before it.
  std::int64_t total = 0;
  // With a step of 1,000 the first rows are 31,000, 20,500 and 10,333, so the total runs 31,000,
  // 82,500, 175,333 and ends at 5,730,029.
  for (const RewardInfoDataModel& row : rewards)
    total = Core::SaturatingAdd(Core::SaturatingMultiply(total, 2), row.ChipReward);

  std::vector<RankedUserDataModel> users;
  // Places 1 to 30, then 61 to 72; the jump between them gives the popup's list its divider.
  for (std::int32_t i = 0; i < 30; ++i) users.push_back(Competitor(i));
  for (std::int32_t i = 60; i < 66; ++i) users.push_back(Competitor(i));
  // Takes the place and score that i = 66 would have had.
  users.emplace_back(67, 3'400, user.Id(), TestNickname, "");
  for (std::int32_t i = 67; i < 72; ++i) users.push_back(Competitor(i));

  // Stored before the event, so a handler that asks LastFetchedData gets this same snapshot.
  lastFetchedData = std::make_shared<PrizeSprintDataModel>(
      std::to_string(mockId), TrophyTier::Silver, true, std::move(users), rewards, total, resultsPending, "");
  OnDataUpdate.Raise(lastFetchedData);
}

void PrizeSprintServiceMock::GetResults(Core::Action<const ResultList&> callback, Core::Action<>) {
  // Set before the callback, which may ask AreTheLastResultsNew at once, as the presenter does.
  hasResults = true;
  const Core::DateTime today = Core::UtcNow().Date();
  for (std::int32_t n = 1; n <= 22; ++n) {
    const std::int32_t id = std::min(n, 21);
    currentResults.push_back(std::make_shared<ResultDataModel>(std::to_string(id), "1", today, today,
                                                               today + Core::TimeSpan::FromDays(7), today, 1,
                                                               1'297'540 + id, 0, ""));
  }
  callback(currentResults);
}

std::int32_t PrizeSprintServiceMock::SeenResults() const {
  return preferences.GetInt(installerConfig.LastResultsCountKey);
}

void PrizeSprintServiceMock::SetSeenResults(std::int32_t count) {
  preferences.SetInt(installerConfig.LastResultsCountKey, count);
  preferences.Save();
}

void PrizeSprintServiceMock::CollectResult(const std::string&, const std::string&, Core::Action<> callback,
                                           Core::Action<>) {
  // The popup takes the collected result out of CurrentResults itself, so the seen count drops
  // with it: 22 seen of 22 becomes 21 of 21, and nothing looks new.
  SetSeenResults(SeenResults() - 1);
  if (callback) callback();
}

void PrizeSprintServiceMock::ResultsShown() {
  // Saved before the event, so a handler that asks AreTheLastResultsNew is told false.
  SetSeenResults(Core::Count(currentResults));
  OnResultsShown.Raise();
}

bool PrizeSprintServiceMock::AreTheLastResultsNew() const {
  return hasResults && SeenResults() < Core::Count(currentResults);
}

void PrizeSprintServiceMock::UpdateWinnersPopupState(Core::Action<> onComplete) {
  if (onComplete) onComplete();
}

bool PrizeSprintServiceMock::IsUnlocked() const {
  const auto level = progressions.GetProgression(defaultProgressionId);
  return level && level->Level >= installerConfig.UnlockLevel;
}

void PrizeSprintServiceMock::CreateNewWidget(Core::Action<> callback) {
  if (!IsUnlocked()) {
    // Removing first leaves one subscription however often this is called while locked. The caller
    // is answered at once rather than at the unlock.
    progressions.ProgressionUpdated.Remove(this, &Self::OnProgressionUpdated);
    progressions.ProgressionUpdated.Add(this, &Self::OnProgressionUpdated);
    if (callback) callback();
    return;
  }
  if (Core::IsBlank(installerConfig.LeftWidgetId)) {
    if (callback) callback();
    return;
  }
  assets.InstantiatePrefab(installerConfig.LeftWidgetId,
                           Plinth::AssetLoading::InstanceCallback(this,
                                                                  [callback](Engine::Node*) {
                                                                    if (callback) callback();
                                                                  }),
                           {this, [this](Engine::Node* widget) {
                              if (widget != nullptr) screenManager.AssignWorldCamera(*widget, false);
                            }});
}

void PrizeSprintServiceMock::OnProgressionUpdated(std::string progressionId) {
  // Other progressions and levels still too low are ignored, and the subscription stays.
  if (progressionId != defaultProgressionId || !IsUnlocked()) return;
  progressions.ProgressionUpdated.Remove(this, &Self::OnProgressionUpdated);
  isFTUE = true;
  CreateNewWidget({});
}

}  // namespace Qor::Modules::PrizeSprint::Mocks
