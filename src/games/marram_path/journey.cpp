/*
 * Runs the player's journey: a bar that fills in the base game, a map of nodes that the heroine
 * moves along, the boosters won on each stretch and a panel that lists them by level. The init
 * parser pushes the stored state into these parts, and later each spin's data refreshes the
 * journey's values before the completed reels move the bar. The models raise events and the views
 * answer them, so a view has to be subscribed before the data it shows is pushed. Counts cross
 * these parts both zero-based and one-based, which makes the small additions and subtractions
 * matter.
 */
#include "games/marram_path/journey.h"
#include "host/play_signals.h"

#include <map>

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/marram_path/features.h"
#include "games/marram_path/picker.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MarramPath {
// A node that is not set, or that carries no label, is skipped, so views can pass optional fields
// without a check of their own.
void SetText(const Core::Ref<Engine::Node>& node, std::string text) {
  if (!node) return;
  if (auto* label = node->Get<Engine::Label>()) label->text = std::move(text);
}

// Adds the null check and hands over to the overload below, which in turn ignores a node without
// an animator.
void Trigger(const Core::Ref<Engine::Node>& node, const char* trigger) {
  if (node) Trigger(*node, trigger);
}

void SetText(Engine::Node& node, std::string text) {
  if (auto* label = node.Get<Engine::Label>()) label->text = std::move(text);
}

void Trigger(Engine::Node& node, const char* trigger) {
  if (auto* animator = node.Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

namespace {

// Accepts a number sent either as an integer or as text: 12 and "12" both give 12. Anything else,
// a missing key included, gives 0, so callers cannot tell an absent count from a zero.
std::int64_t ReadCount(const Core::Value& value) {
  if (const auto number = value.TryInt64()) return *number;
  if (const auto text = value.TryText()) return Core::TryParseInt64(*text).value_or(0);
  return 0;
}

}  // namespace

// Defined by exclusion: a state that is neither the base game nor the respins counts as a feature,
// so a newly added state does too.
bool IsFeatureState(const std::string& state) {
  return state != kBaseGame && state != kRespins;
}

// The lenient reader for spin data: an entry without a text type or an integer value is dropped
// and the rest are kept, and something that is no list gives no prizes. The key of the type is a
// parameter because the init reply and the spin data name it separately.
std::vector<PickObjectInfoVO> ReadPrizes(const Core::Value& list, std::string_view typeKey) {
  std::vector<PickObjectInfoVO> prizes;
  if (!list.IsArray()) return prizes;
  for (const Core::Value& entry : list.Items()) {
    const auto type = entry[typeKey].TryText();
    const auto value = entry[MRPConstants::VALUE_KEY].TryInt64();
    if (type && value) prizes.push_back({*type, *value});
  }
  return prizes;
}

// The bar.

void MRPProgressBar::Describe(Core::TypeTable<MRPProgressBar>& type) {
  using Self = MRPProgressBar;
  type.Base<Component>()
      .Field("progressBar", &Self::progressBar)
      .Field("progressBarAnimator", &Self::progressBarAnimator)
      .Field("houseAnimator", &Self::houseAnimator)
      .Field("collectibleTargetTransform", &Self::collectibleTargetTransform)
      .Field("countText", &Self::countText)
      .Field("levelText", &Self::levelText)
      .Field("maxWidth", &Self::maxWidth)
      .Field("fillDuration", &Self::fillDuration);
}

void MRPProgressBar::OnStart() {
  if (auto* animator = progressBarAnimator ? progressBarAnimator->Get<Engine::Animator>() : nullptr)
    animator->keepState = true;
}

// The bar's other triggers are cleared first, so that only the newest one is left for the animator
// to act on.
void MRPProgressBar::SetBarTrigger(const char* trigger) {
  ResetAnimationTriggers();
  Trigger(progressBarAnimator, trigger);
}

// Falls back to the bar's own position, so collectibles have somewhere to fly to when no target is
// set.
Engine::Vec3 MRPProgressBar::CollectibleTargetPosition() const {
  return collectibleTargetTransform ? collectibleTargetTransform->Position() : GetNode().Position();
}

// Has to run before the first SetBar, which takes its full size from this list. The level is
// zero-based and shown one higher, so level 0 reads as 1.
void MRPProgressBar::InitializeProgressBar(std::int32_t level, std::vector<std::int64_t> sizes) {
  currentLevel = level;
  progressBarSizes = std::move(sizes);
  SetText(levelText, MRPConstants::LEVEL_PREFIX + std::to_string(currentLevel + 1));
}

// The level is clamped into the list, so levels past its end reuse the last size. With sizes 50,
// 80 and 120, level 5 gives 120 and level -1 gives 50. An empty list gives 0, which SetBar treats
// as a bar that cannot fill.
std::int64_t MRPProgressBar::CurrentProgressBarSize() const {
  if (progressBarSizes.empty()) return 0;
  const auto index = std::clamp<std::int64_t>(currentLevel, 0, Core::Count(progressBarSizes) - 1);
  return progressBarSizes[static_cast<std::size_t>(index)];
}

void MRPProgressBar::SetCurrentLevel(std::int32_t level) {
  // An empty list would give the clamp below an upper bound of -1, under its lower bound, so it is
  // left early and the level stays as it was.
  if (progressBarSizes.empty()) return;
  currentLevel = std::clamp<std::int32_t>(level, 0, Core::Count(progressBarSizes) - 1);
  SetText(levelText, MRPConstants::LEVEL_PREFIX + std::to_string(currentLevel + 1));
}

// A bar without a positive size for its level stays empty.
void MRPProgressBar::SetBar(std::int64_t value, bool isInit) {
  // At init this loop trigger stands. Otherwise the collection trigger further down replaces it,
  // since SetBarTrigger clears the earlier ones.
  if (value > 0) SetBarTrigger(MRPConstants::TRIGGER_LOOP);
  const std::int64_t size = CurrentProgressBarSize();
  // The value is held between 0 and the size. With a size of 50 and a maxWidth of 200, a value of
  // 20 gives a height of 80, and a value of 60 is shown as 50 / 50 at the full 200.
  shownValue = std::clamp<std::int64_t>(value, 0, std::max<std::int64_t>(size, 0));
  const float wanted = size > 0 ? maxWidth * static_cast<float>(shownValue) / static_cast<float>(size) : 0;
  SetText(countText, Core::Format("{0} / {1}", shownValue, std::max<std::int64_t>(size, 0)));
  if (isInit) {
    // A negative elapsed means that no fill is running. It is set before the direct Show, so an
    // earlier fill cannot overwrite the restored height on the next frame.
    elapsed = -1;
    return Show(wanted);
  }
  SetBarTrigger(MRPConstants::TRIGGER_COLLECTION_KEY);
  // The new fill starts from the height on screen, not from the old target, so one that interrupts
  // another does not jump.
  from = shownHeight;
  target = wanted;
  elapsed = 0;
}

void MRPProgressBar::ResetAnimationTriggers() {
  auto* animator = progressBarAnimator ? progressBarAnimator->Get<Engine::Animator>() : nullptr;
  if (animator == nullptr) return;
  for (const char* trigger : {MRPConstants::TRIGGER_COLLECTION_KEY, MRPConstants::TRIGGER_LOOP,
                              MRPConstants::TRIGGER_COLLECTION_COMPLETED_KEY})
    animator->ResetTrigger(trigger);
}

// Unlike SetBarTrigger, this leaves the bar's other triggers as they are.
void MRPProgressBar::SetAnimationTrigger(const std::string& trigger) {
  if (auto* animator = progressBarAnimator ? progressBarAnimator->Get<Engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

// The completed trigger has to follow SetBar, because SetBar sets the collection trigger and
// clears the others while doing so.
void MRPProgressBar::SetMax() {
  SetBar(CurrentProgressBarSize(), false);
  SetBarTrigger(MRPConstants::TRIGGER_COLLECTION_COMPLETED_KEY);
  Trigger(houseAnimator, "TriggerWin");
}

// Cubic ease-in over the fill's duration.
void MRPProgressBar::OnUpdate() {
  if (elapsed < 0) return;
  elapsed += Core::Time().delta;
  // A duration of zero or less finishes the fill in a single frame and avoids the division.
  // Halfway through, t is 0.5 and its cube 0.125, so a fill from 0 to 80 stands at 10.
  const float t = fillDuration > 0 ? std::min(elapsed / fillDuration, 1.0f) : 1.0f;
  Show(from + (target - from) * t * t * t);
  // Ends the fill once the target has been drawn, so later frames return at the top.
  if (t >= 1) elapsed = -1;
}

// The fill is an image that grows upward with its fill amount.
void MRPProgressBar::Show(float height) {
  // The clamped height is remembered as the start of the next fill. The image itself takes a
  // fraction from 0 to 1, so 80 of 200 becomes 0.4.
  shownHeight = std::clamp(height, 0.0f, maxWidth);
  auto* image = progressBar ? progressBar->Get<Engine::Image>() : nullptr;
  if (image) image->fillAmount = maxWidth > 0 ? shownHeight / maxWidth : 0;
}

// The journey's values.

void MRPCollectionsPresenter::Describe(Core::TypeTable<MRPCollectionsPresenter>& type) {
  type.Inject(&MRPCollectionsPresenter::Init);
}

// Keeps the services and hooks into two moments of a spin: the data's arrival, which refreshes the
// values, and the reels' completion, which shows them. The split keeps the bar from moving while
// the reels still turn.
void MRPCollectionsPresenter::Init(ISpinDataProvider& provider, Reels::IReelsContainerPM& reels,
                                   IMRPProgressBar& progressBar, ISpinService& spins,
                                   Core::Container& gameContainer) {
  spinData = provider;
  bar = progressBar;
  spinService = spins;
  container = gameContainer;
  provider.SpinDataUpdated.Add(this, &MRPCollectionsPresenter::OnSpinDataUpdated);
  reels.Completed.Add(this, [this] {
    // Completions without a result, or in a round other than the base game's, leave the bar and
    // the analytics record alone.
    if (!spinData->CurrentSpinResult() || spinData->GameState() != kBaseGame) return;
    LoadMilestoneData();
    // With WaitForFlights set, the bar is not moved here, and UpdateProgression has to be called
    // from elsewhere once it may move. A spin without collectibles does not move the bar from here
    // either.
    if (!WaitForFlights && hasCollectibles) UpdateProgression();
  });
}

// True only on the base-game round that leads into a feature. Rounds inside the feature have
// another current state and do not count.
bool MRPCollectionsPresenter::IsMiniGameTriggered() const {
  return spinData->GameState() == kBaseGame && IsFeatureState(spinData->NextGameState());
}

void MRPCollectionsPresenter::OnSpinDataUpdated() {
  // Rounds of a feature leave the journey's values as the last base-game round set them.
  if (spinData->GameState() != kBaseGame) return;
  const SpinResultPtr result = spinData->CurrentSpinResult();
  const Core::Value& values = result->GameSpecificValues;
  if (const auto counter = values[MRPConstants::SPIN_COUNTER].TryInt64(); counter && *counter > spinCounter)
    spinCounter = *counter + 1;
  if (values.Contains(MRPConstants::WIN_MULTIPLIER) && values[MRPConstants::WIN_MULTIPLIER].HasValue())
    progressBarWinMultiplier = values[MRPConstants::WIN_MULTIPLIER].ToText();
  UpdateSorrelData(values);
  // Cleared and recounted for each base-game result, so a collectible of an earlier spin cannot
  // move the bar again. One "F" anywhere in the grid is enough.
  hasCollectibles = false;
  for (const auto& column : result->ReelGridSymbols)
    hasCollectibles = hasCollectibles || std::ranges::count(column, "F") > 0;
}

// Takes over the journey's numbers and works out whether the picker is due. A result without the
// journey changes none of these values.
void MRPCollectionsPresenter::UpdateSorrelData(const Core::Value& values) {
  const Core::Value& journey = values[MRPConstants::SORREL_JOURNEY_KEY];
  if (!journey.IsMap()) return;
  // The old node has to be kept before it is overwritten, since a changed node is one of the two
  // signs that the picker is due.
  const std::int64_t before = node;
  progressBar = ReadCount(journey[MRPConstants::PROGRESS_BAR_KEY]);
  level = ReadCount(journey[MRPConstants::JOURNEY_COMPLETED_TIMES_KEY]);
  node = ReadCount(journey[MRPConstants::NODE_KEY]);
  completionPrize = ReadCount(journey[MRPConstants::PROGRESS_BAR_COMPLETION_PRIZE_KEY]);
  LoadAverageBet(values);
  // Runs after LoadAverageBet because both write averageBet, and on the triggering spin the
  // feature's value has to win.
  if (IsMiniGameTriggered()) LoadFeatureAverageBet(values);
  // Either a moved node or a non-empty list of picked prizes makes the picker due.
  pickerTriggered =
      node != before || ReadPrizes(values[MRPConstants::PICKED_PRIZES], MRPConstants::PRIZE_TYPE).size() > 0;
}

void MRPCollectionsPresenter::LoadAverageBet(const Core::Value& values) {
  const Core::Value& bets = values[MRPConstants::AVERAGE_BET_VALUES];
  if (!bets.IsMap()) return;
  const std::int64_t forBar = ReadCount(bets[MRPConstants::AVERAGE_BET_FOR_PROGRESS_BAR]);
  const Core::Value& forWin = bets[MRPConstants::AVERAGE_BET_FOR_PROGRESS_BAR_WIN];
  // The value may come as text or as an integer, and both are accepted here.
  const auto win = forWin.IsText() ? Core::TryParseInt64(forWin.Text()) : forWin.TryInt64();
  if (win) {
    // A bet of at least 1 for the bar's win takes precedence: 500 sets both averageBet and
    // completionAverageBet to 500. With 0, averageBet falls back to the bar's own bet and
    // completionAverageBet becomes 0, which UpdateProgression reads as a bar that is not
    // completed.
    averageBet = *win >= 1 ? *win : forBar;
    completionAverageBet = *win;
  } else {
    averageBet = forBar;
  }
  levelAverageBet = ReadCount(bets[MRPConstants::AVERAGE_BET_FOR_LEVEL]);
}

void MRPCollectionsPresenter::LoadFeatureAverageBet(const Core::Value& values) {
  const Core::Value& journey = values[MRPConstants::SORREL_JOURNEY_KEY];
  if (journey.IsMap()) averageBet = ReadCount(journey[MRPConstants::AVERAGE_BET_FOR_FEATURE]) * 70;
}

// Built once the spin's data has reached the map, the picker and the free spins' handler too.
void MRPCollectionsPresenter::LoadMilestoneData() {
  // The record is filled as a local and moved into place at the end, so the stored one is replaced
  // as a whole.
  MilestoneAnalyticsVO record;
  // The bar's completion prize goes first, and the free spins' total is used only when there is no
  // positive prize.
  record.TokensWon = completionPrize > 0 ? completionPrize : GetTotalTokensWonFromFreeSpins();
  record.CurrentLevel = bar->CurrentLevel() + 1;
  // The map's index runs two behind the reply's node: the parser takes one off and InitMapNode
  // another. A new player's node 1 is index -1 there, and adding 2 gives 1 again. Without a map in
  // the container the field keeps its default.
  if (const auto* map = container->TryResolve<IMRPProgressionMapModel>())
    record.CurrentMileStone = map->CurrentNodeIndex() + 2;
  record.TotalCollectionsForMilestone = bar->CurrentProgressBarSize();
  record.AverageBetForMilestone = std::to_string(averageBet);
  record.AverageBetForCurrentLevel = std::to_string(levelAverageBet);
  record.WinMultiplier = progressBarWinMultiplier;
  record.FreeSpinsWon = IsFeatureState(spinData->NextGameState()) ? GetFreeSpinsWon() : 0;
  record.TotalSpinsMadeToReachTheMileStone = spinCounter;
  if (const auto* picker = container->TryResolve<IMRPPickerModel>())
    record.PickReward = picker->GetPickerRewardAsString();
  milestoneAnalyticsVo = std::move(record);
}

std::int64_t MRPCollectionsPresenter::GetFreeSpinsWon() const {
  const auto* handler = container->TryResolve<IMRPFreeSpinsFeatureHandler>();
  // Without a free spins' handler in the container the answer is 0.
  return handler != nullptr ? handler->FreeSpinsWon() : 0;
}

// The running total of the session's last result, or the bar's prize when the session has none.
std::int64_t MRPCollectionsPresenter::GetTotalTokensWonFromFreeSpins() const {
  const GameSessionPtr session = spinService->GetCurrentGameSession();
  // The checks run in this order because back() may not be called on an empty list, and the last
  // entry may itself be null.
  if (!session || session->SpinResults.empty() || !session->SpinResults.back()) return completionPrize;
  const Core::Value& total = session->SpinResults.back()->GameSpecificValues["runningTotalWin"];
  // A total that is present counts even when it is 0; only an absent one falls back to the bar's
  // prize.
  return total.HasValue() ? ReadCount(total) : completionPrize;
}

// Once the reels stand: the bar shows the new progress, or fills when the spin reached a node.
void MRPCollectionsPresenter::UpdateProgression() {
  // Once a node has been completed, further calls do nothing, so the full bar and its win
  // animation are not started a second time.
  if (nodeCompleted) return;
  // The bar only takes the plain progress when none of the three signs of a reached node is there:
  // a due picker, a triggered feature, or a completion bet of at least 1.
  if (!pickerTriggered && !IsMiniGameTriggered() && completionAverageBet < 1) {
    bar->SetBar(progressBar, false);
    return;
  }
  bar->SetMax();
  nodeCompleted = true;
}

// The boosters of the stretch.

std::int32_t PopupIndexOf(std::int64_t node) {
  // Maps a node to one of seven popups, one for each stretch of the map. Each bound is the last
  // node of its stretch: node 3 gives 0, nodes 4 to 7 give 1, node 8 gives 2, and from node 34 on
  // the answer stays 6. The order matches the seven spin-count keys in the init parser, so the two
  // have to change together.
  if (node < 4) return 0;
  if (node <= 7) return 1;
  if (node <= 12) return 2;
  if (node <= 18) return 3;
  if (node <= 25) return 4;
  if (node <= 33) return 5;
  return 6;
}

MRPProgressionData::MRPProgressionData(ISpinDataProvider& spinData, IMRPCollectionsModel& collections)
    : spinData(spinData), collections(collections) {
  spinData.SpinDataUpdated.Add(this, &MRPProgressionData::OnSpinDataUpdated);
}

// Only collects the prizes; the views hear of them when SyncPickedPrizesInfo runs. A kind that is
// already known is skipped, so the value that came first stays.
void MRPProgressionData::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  for (const PickObjectInfoVO& prize :
       ReadPrizes(result->GameSpecificValues[MRPConstants::NON_TOKEN_PRIZES_FROM_LAST_MAJOR_NODE],
                  MRPConstants::PRIZE_TYPE)) {
    const bool known = std::ranges::any_of(
        allPickedInfo, [&](const PickObjectInfoVO& entry) { return entry.PrizeType == prize.PrizeType; });
    if (!known) allPickedInfo.push_back(prize);
  }
}

// Publishes what has been collected since the last call. With A and B collected and A already
// published, boostersWonSet holds just B when the event is raised. A call with nothing new leaves
// the set empty.
void MRPProgressionData::SyncPickedPrizesInfo() {
  boostersWonSet.clear();
  // With nothing collected the event is still raised with an empty set, so the popup of the
  // current stretch can refresh its count.
  if (allPickedInfo.empty()) OnDataUpdated.Raise(GetCurrentPopupIndex(), boostersWonSet);
  // The published list grows only from the collected one, so equal lengths mean that there is
  // nothing left to announce.
  if (allPickedInfo.size() == alreadyPickedInfo.size()) return;
  for (const PickObjectInfoVO& prize : allPickedInfo) {
    if (std::ranges::find(alreadyPickedInfo, prize) != alreadyPickedInfo.end()) continue;
    alreadyPickedInfo.push_back(prize);
    boostersWonSet.insert(prize.PrizeType);
  }
  OnDataUpdated.Raise(GetCurrentPopupIndex(), boostersWonSet);
}

// Restores the boosters of the stretch the player is on. Going through the sync marks them as
// published, so a later spin announces only newer ones. An empty list raises no event.
void MRPProgressionData::InitAlreadyPickedPrizes(const std::vector<PickObjectInfoVO>& prizes) {
  if (prizes.empty()) return;
  allPickedInfo.insert(allPickedInfo.end(), prizes.begin(), prizes.end());
  SyncPickedPrizesInfo();
}

// Serves stretches that are already finished: it tells the views and leaves the two lists of the
// current stretch untouched. Kinds are counted once each, so prizes A, A and B give a count of 2.
void MRPProgressionData::InitPreviousNodeProgressionData(std::int32_t index,
                                                         const std::vector<PickObjectInfoVO>& prizes) {
  std::set<std::string> kinds;
  for (const PickObjectInfoVO& prize : prizes) kinds.insert(prize.PrizeType);
  OnDataUpdated.Raise(index, kinds);
  OnPreviousNodesDataUpdated.Raise(index, static_cast<std::int32_t>(kinds.size()));
}

// The lists are cleared together because the sync compares their lengths; clearing just one would
// make old prizes look new or hide new ones.
void MRPProgressionData::ResetData() {
  allPickedInfo.clear();
  alreadyPickedInfo.clear();
}

// The map.

void MRPProgressionMapPresenter::ShowMap() {
  // The view registers itself while it is injected. Until then the calls that need it do nothing.
  if (!view) return;
  view->ShowMap(false);
  // When the flow opens the map, the player may not close it or open popups; HideMap gives the
  // buttons back.
  view->ToggleButtonsInteractivity(false);
}

void MRPProgressionMapPresenter::HideMap() {
  if (!view) return;
  view->HideMap();
  view->ToggleButtonsInteractivity(true);
}

// The index moves even without a view. The callback is either handed to the view or called here,
// so the flow that waits for it can go on in both cases.
void MRPProgressionMapPresenter::AdvanceToNextNode(Core::Action<> onComplete) {
  ++nodeIndex;
  if (view) return view->OnMapStateUpdated(nodeIndex, std::move(onComplete));
  onComplete();
}

void MRPProgressionMapPresenter::OpenMilestoneInfoPopup() {
  if (view) view->OpenRespectiveInfoPopup();
}

// Takes a zero-based node and stores the one before it, the last node reached. Index 0 becomes -1,
// which the view reads as standing before the first node.
void MRPProgressionMapPresenter::InitMapNode(std::int32_t index) {
  nodeIndex = index - 1;
  OnMapInitialised.Raise(nodeIndex);
}

void MRPProgressionMapPresenter::OnLevelComplete() {
  if (view) view->OnLevelComplete();
}

void MilestoneNodeView::Describe(Core::TypeTable<MilestoneNodeView>& type) {
  type.Base<Component>().Field("animator", &MilestoneNodeView::animator);
}

void MilestoneNodeView::OnStart() {
  if (auto* found = animator ? animator->Get<Engine::Animator>() : nullptr) found->keepState = true;
}

// Clears the node's three triggers before setting one, so that a lock left pending cannot follow
// an unlock, or the other way round.
void MilestoneNodeView::Set(const char* trigger) {
  auto* found = animator ? animator->Get<Engine::Animator>() : nullptr;
  if (found == nullptr) return;
  for (const char* each :
       {MRPConstants::TRIGGER_LOCK, MRPConstants::TRIGGER_UNLOCK, MRPConstants::TRIGGER_UNLOCK_IDLE})
    found->ResetTrigger(each);
  found->SetTrigger(trigger);
}

void MilestoneNodeView::Lock() {
  Set(MRPConstants::TRIGGER_LOCK);
}

// A restored node goes straight to its idle trigger, while one reached during play gets the unlock
// trigger.
void MilestoneNodeView::Unlock(bool isInit) {
  Set(isInit ? MRPConstants::TRIGGER_UNLOCK_IDLE : MRPConstants::TRIGGER_UNLOCK);
}

void MRPInfoPopupView::Describe(Core::TypeTable<MRPInfoPopupView>& type) {
  type.Base<Component>()
      .Inject(&MRPInfoPopupView::Init)
      .Field("popupIndex", &MRPInfoPopupView::popupIndex)
      .Field("counterText", &MRPInfoPopupView::counterText);
}

// When an earlier milestone is restored its data comes first and its own count second, so the count wins.
void MRPInfoPopupView::Init(IMRPProgressionData& progression) {
  data = progression;
  progression.OnDataUpdated.Add(this, [this](std::int32_t index, const std::set<std::string>&) {
    // Each popup hears the events of all stretches and answers only to its own index.
    if (index == popupIndex) SetText(counterText, std::to_string(data->GetTotalBoostersUnlockedCount()));
  });
  progression.OnPreviousNodesDataUpdated.Add(this, [this](std::int32_t index, std::int32_t count) {
    if (index == popupIndex) SetText(counterText, std::to_string(count));
  });
}

// The node events do not lower a count to zero at a level's end, so it is written here directly.
void MRPInfoPopupView::OnLevelCompleted() {
  SetText(counterText, "0");
}

void MRPInfoPopupTextView::Describe(Core::TypeTable<MRPInfoPopupTextView>& type) {
  type.Base<Component>()
      .Inject(&MRPInfoPopupTextView::Init)
      .Field("popupIndex", &MRPInfoPopupTextView::popupIndex)
      .Field("featureKey", &MRPInfoPopupTextView::featureKey)
      .Field("CheckMarkUnicode", &MRPInfoPopupTextView::CheckMarkUnicode)
      .Field("txt", &MRPInfoPopupTextView::txt);
}

void MRPInfoPopupTextView::Init(IMRPProgressionData& progression) {
  // One line stands for one booster of one stretch, so both the popup's index and the line's own
  // kind have to match before it is marked.
  progression.OnDataUpdated.Add(this, [this](std::int32_t index, const std::set<std::string>& kinds) {
    if (index != popupIndex || !kinds.contains(featureKey)) return;
    auto* label = txt ? txt->Get<Engine::Label>() : nullptr;
    if (label == nullptr) return;
    label->color = Engine::Color{0, 1, 0, 1};
    // The mark is appended to the text already in the label, so the line's caption has to be in
    // place before the event arrives.
    Core::AppendUtf8(label->text, static_cast<char32_t>(CheckMarkUnicode));
  });
}

void MRPInfoPopupTextView::OnLevelCompleted() {
  SetText(txt, "");
}

void MRPProgressionMapView::Describe(Core::TypeTable<MRPProgressionMapView>& type) {
  using Self = MRPProgressionMapView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnClickMap", &Self::OnClickMap)
      .Method("HideMap", &Self::HideMap)
      .Method("OnClickMilestoneInfo", &Self::OnClickMilestoneInfo)
      .Method("OnCloseMilestoneInfo", &Self::OnCloseMilestoneInfo)
      .Method("HideAllPopups", &Self::HideAllPopups)
      .Field("mapNodes", &Self::mapNodes)
      .Field("pannableObjectsParent", &Self::pannableObjectsParent)
      .Field("mapGroup", &Self::mapGroup)
      .Field("brackenAnimator", &Self::brackenAnimator)
      .Field("waitTimeForPickerToShow", &Self::waitTimeForPickerToShow)
      .Field("listOfMileStoneAnimator", &Self::listOfMileStoneAnimator)
      .Field("nodePlaceholders", &Self::nodePlaceholders)
      .Field("closeButton", &Self::closeButton)
      .Field("levelInfoButton", &Self::levelInfoButton)
      .Field("milestoneInfoButtons", &Self::milestoneInfoButtons)
      .Field("milestonePopupCloseButtons", &Self::milestonePopupCloseButtons)
      .Field("levelText", &Self::levelText)
      .Field("textViews", &Self::textViews)
      .Field("popupViews", &Self::popupViews);
}

// Registration and subscription both happen here and have to precede the parser's InitMapNode; a
// view that subscribes later misses that event and keeps its nodes as the scene has them.
void MRPProgressionMapView::Init(IMRPProgressionMapModel& mapModel,
                                 CommonModules::SlotGameStateManager& state,
                                 GameFeatures::Autoplay::IAutoSpinModel& autoSpinModel,
                                 IMRPProgressionData& progression, IMRPProgressBar& progressBar,
                                 Core::SignalBus& bus) {
  signals = bus;
  map = mapModel;
  gameState = state;
  autoSpins = autoSpinModel;
  data = progression;
  bar = progressBar;
  mapModel.RegisterView(*this);
  mapModel.OnMapInitialised.Add(this, &MRPProgressionMapView::OnMapInitialised);
}

void MRPProgressionMapView::OnStart() {
  ComputeBounds();
}

bool MRPProgressionMapView::IsIdle() const {
  return gameState->SlotGameState == CommonModules::SlotGameState::Idle;
}

// The range of the content's anchored x that keeps the view covered.
void MRPProgressionMapView::ComputeBounds() {
  // With a view 1000 wide and content 3000 wide whose rect starts at -1500, the range is -1000 to
  // 1000. Content narrower than the view puts maxX below minX, which is why the users of the range
  // take the larger of the two as its upper end.
  if (!pannableObjectsParent) return;
  const float viewport = GetNode().LocalRect().width;
  const Engine::Rect content = pannableObjectsParent->LocalRect();
  minX = viewport * 0.5f + content.x;
  maxX = content.width + content.x - viewport * 0.5f;
}

float MRPProgressionMapView::HeroineViewportX() const {
  const Engine::Rect view = GetNode().WorldRect();
  // Positions are fractions of the view's width, 0 at its left edge and 1 at its right. The
  // fallback of 0.45 lies inside the band that OnUpdate aims for, so without a heroine the pan
  // ends at once.
  if (!brackenAnimator || view.width <= 0) return 0.45f;
  return (brackenAnimator->Position().x - view.x) / view.width;
}

void MRPProgressionMapView::ApplyContentX(float x) {
  if (!pannableObjectsParent) return;
  // Only x changes; the content keeps its own height on the screen.
  pannableObjectsParent->SetAnchoredPosition({x, pannableObjectsParent->AnchoredPosition().y});
}

void MRPProgressionMapView::StartPan() {
  panning = true;
  panStarted = false;
}

// Frame by frame, the content slides so that the heroine stands between 40% and 50% of the view, until she
// does or the content can go no further.
void MRPProgressionMapView::OnUpdate() {
  if (!panning) return;
  // The first frame after StartPan only measures the bounds, and the slide begins on the next one.
  if (!panStarted) {
    ComputeBounds();
    panStarted = true;
    return;
  }
  const float v = HeroineViewportX();
  if (v >= 0.4f && v <= 0.5f) {
    panning = false;
    return;
  }
  // The share of the step grows with the frame's length and is capped at 1: a frame of 0.005
  // seconds gives 0.5, and from 0.01 seconds on it is the whole step.
  const float t = std::clamp(Core::Time().delta * 100, 0.0f, 1.0f);
  const Engine::Rect view = GetNode().WorldRect();
  const float cameraX = view.x + view.width / 2;
  const float heroineX = brackenAnimator ? brackenAnimator->Position().x : cameraX;
  // A heroine to the right of the view's middle moves the content left, and the other way round.
  // The larger of the two bounds is the upper end so that the clamp stays valid for narrow
  // content.
  currentPos.x = std::clamp(currentPos.x + 2 * (cameraX - heroineX) * t, minX, std::max(minX, maxX));
  currentPos.y += (0 - currentPos.y) * t;
  ApplyContentX(currentPos.x);
  const float after = HeroineViewportX();
  // Comparing floats for equality works here because the clamp returns the bound itself. Without
  // this check a heroine near an end of the map would keep the pan running for ever.
  if ((after > 0.5f && currentPos.x == minX) || (after < 0.4f && currentPos.x == std::max(minX, maxX)))
    panning = false;
}

void MRPProgressionMapView::OnPress(const Engine::Pointer& pointer) {
  ComputeBounds();
  // The pointer is read in the parent's space, the one the content moves in, so the drag does not
  // feed back into its own measurement.
  if (pannableObjectsParent && pannableObjectsParent->Parent() != nullptr)
    dragFrom = pointer.In(*pannableObjectsParent->Parent());
}

void MRPProgressionMapView::OnRelease(const Engine::Pointer&) {
  ComputeBounds();
}

// Only while the game is idle. The dragged position runs on past the ends; the content stops at them.
void MRPProgressionMapView::OnDrag(const Engine::Pointer& pointer) {
  if (!IsIdle() || !pannableObjectsParent || pannableObjectsParent->Parent() == nullptr) return;
  const Engine::Vec2 at = pointer.In(*pannableObjectsParent->Parent());
  currentPos += at - dragFrom;
  // Each event adds only the way since the one before it, so the start point has to move along;
  // otherwise the earlier part of the drag would be counted again.
  dragFrom = at;
  // The player's drag takes over from an automatic pan, which would otherwise pull the content
  // back on the next frame.
  panning = false;
  ApplyContentX(std::clamp(currentPos.x, minX, std::max(minX, maxX)));
}

// Gives null for an index out of range, an unset entry or a node without the component, so callers
// can pass any index and check the answer.
IMRPNodeView* MRPProgressionMapView::NodeView(std::int32_t index) const {
  if (!Core::HasIndex(mapNodes, index) || !mapNodes[static_cast<std::size_t>(index)]) return nullptr;
  return mapNodes[static_cast<std::size_t>(index)]->Get<MilestoneNodeView>();
}

void MRPProgressionMapView::PlaceHeroine(std::int32_t index) {
  // An unknown or unset place leaves the heroine where she is.
  if (!brackenAnimator || !Core::HasIndex(nodePlaceholders, index) ||
      !nodePlaceholders[static_cast<std::size_t>(index)])
    return;
  brackenAnimator->SetPosition(nodePlaceholders[static_cast<std::size_t>(index)]->Position());
}

// Opens the map in one of two ways. With force it opens only while the game is idle and no
// autoplay runs, and the heroine is placed even before the first node. Without force, as the
// presenter calls it for the flow, those conditions are not asked.
void MRPProgressionMapView::ShowMap(bool force) {
  SetText(levelText, MRPConstants::LEVEL_PREFIX + std::to_string(bar->CurrentLevel() + 1));
  const auto index = static_cast<std::int32_t>(map->CurrentNodeIndex());
  if (force) {
    if (!IsIdle() || autoSpins->IsAutoSpins()) return;
    if (mapGroup) mapGroup->SetActive(true);
    // Before the first node the index is -1, so the first place stands in for it.
    PlaceHeroine(index < 1 ? 0 : index);
  } else {
    if (mapGroup) mapGroup->SetActive(true);
    if (index > 0) {
      if (brackenAnimator) brackenAnimator->SetActive(true);
      PlaceHeroine(index);
    }
  }
  StartPan();
  // Fired once the map is open, together with the handler for the back key. HideMap fires the
  // matching closed signal.
  signals->TryFire(Modules::Games::GameOverlayOpenedSignal{{this, &MRPProgressionMapView::OnBackKey}});
}

// The back key does what the close button does, while that may be pressed.
void MRPProgressionMapView::OnBackKey() {
  const auto* button = closeButton ? closeButton->Get<Engine::Button>() : nullptr;
  // While the flow has the buttons switched off, the back key is held back with them.
  if (button != nullptr && closeButton->ActiveInHierarchy() && button->IsInteractable()) HideMap();
}

void MRPProgressionMapView::HideMap() {
  // Drops the pending step of OnMapStateUpdated so that it does not run on a closed map. The
  // completion callback that the step carries goes with it.
  move.Cancel();
  // The state is read before the map is switched off, so the closed signal is fired only for a map
  // that was open.
  const bool wasShown = mapGroup && mapGroup->ActiveSelf();
  if (mapGroup) mapGroup->SetActive(false);
  if (wasShown) signals->TryFire<Modules::Games::GameOverlayClosedSignal>();
  // Puts each popup's buttons into their closed state, so the next opening starts with the info
  // buttons enabled.
  for (std::int32_t popup = 0; popup < Core::Count(listOfMileStoneAnimator); ++popup)
    SwitchButtonsInteractivity(popup, false);
  panning = false;
}

void MRPProgressionMapView::ToggleButtonsInteractivity(bool active) {
  auto set = [active](const Core::Ref<Engine::Node>& node) {
    if (auto* button = node ? node->Get<Engine::Button>() : nullptr) button->SetInteractable(active);
  };
  for (const auto& button : milestoneInfoButtons) set(button);
  set(closeButton);
  set(levelInfoButton);
}

// Keeps a popup's two buttons opposite: with the popup open its close button works and its info
// button does not, and with it closed the reverse. The two lists may differ in length, as each is
// checked by itself.
void MRPProgressionMapView::SwitchButtonsInteractivity(std::int32_t index, bool value) {
  auto set = [](const std::vector<Core::Ref<Engine::Node>>& buttons, std::int32_t at, bool on) {
    if (!Core::HasIndex(buttons, at) || !buttons[static_cast<std::size_t>(at)]) return;
    if (auto* button = buttons[static_cast<std::size_t>(at)]->Get<Engine::Button>())
      button->SetInteractable(on);
  };
  set(milestonePopupCloseButtons, index, value);
  set(milestoneInfoButtons, index, !value);
}

// The heroine fades out, reappears on the node, the node unlocks, and the picker follows. A negative index
// hides her and completes at once, so that the flow goes on.
void MRPProgressionMapView::OnMapStateUpdated(std::int32_t index, Core::Action<> onComplete) {
  if (index < 0) {
    if (brackenAnimator) brackenAnimator->SetActive(false);
    return onComplete();
  }
  if (brackenAnimator) {
    brackenAnimator->SetActive(true);
    Trigger(brackenAnimator, MRPConstants::TRIGGER_DISAPPEAR);
  }
  // The steps follow each other: after 0.5 seconds the heroine is moved, 0.3 seconds later the
  // node unlocks, and after waitTimeForPickerToShow the callback runs. With a wait of 1 second
  // that makes 1.8 in all. Each step stores the next in the same handle, so HideMap can cancel
  // whichever is pending, and the callback is moved along from step to step.
  move = Core::After(0.5, {this, [this, index, onComplete = std::move(onComplete)]() mutable {
                             PlaceHeroine(index);
                             Trigger(brackenAnimator, MRPConstants::TRIGGER_APPEAR);
                             StartPan();
                             move = Core::After(
                                 0.3, {this, [this, index, onComplete = std::move(onComplete)]() mutable {
                                         if (IMRPNodeView* node = NodeView(index)) node->Unlock(false);
                                         move = Core::After(waitTimeForPickerToShow,
                                                            {this, std::move(onComplete)});
                                       }});
                           }});
}

void MRPProgressionMapView::OnMapInitialised(std::int32_t index) {
  if (index < 0) {
    // Before the first node all nodes are locked, and the heroine is hidden but already stands at
    // the first place.
    for (std::int32_t node = 0; node < Core::Count(mapNodes); ++node)
      if (IMRPNodeView* view = NodeView(node)) view->Lock();
    PlaceHeroine(0);
    if (brackenAnimator) brackenAnimator->SetActive(false);
    return;
  }
  if (brackenAnimator) brackenAnimator->SetActive(true);
  PlaceHeroine(index);
  // The map is active while its nodes get their triggers, and is hidden again only if it was
  // hidden before, so a restore does not close a map that is open.
  const bool shown = mapGroup && mapGroup->ActiveSelf();
  if (mapGroup) mapGroup->SetActive(true);
  // The reached node itself is included: index 2 unlocks nodes 0, 1 and 2.
  for (std::int32_t node = 0; node <= index; ++node)
    if (IMRPNodeView* view = NodeView(node)) view->Unlock(true);
  if (mapGroup && !shown) mapGroup->SetActive(false);
}

// Clears intro and outro on all popups, so that a trigger left over from an earlier click does not
// follow the next one.
void MRPProgressionMapView::ResetPopupTriggers() {
  for (const auto& popup : listOfMileStoneAnimator) {
    if (auto* animator = popup ? popup->Get<Engine::Animator>() : nullptr) {
      animator->ResetTrigger("TriggerIntro");
      animator->ResetTrigger("TriggerOutro");
    }
  }
}

// Opens one popup and leaves the others as they are; HideAllPopups is the way to switch between
// them.
void MRPProgressionMapView::OnClickMilestoneInfo(std::int32_t index) {
  if (!Core::HasIndex(listOfMileStoneAnimator, index)) return;
  Trigger(listOfMileStoneAnimator[static_cast<std::size_t>(index)], "TriggerIntro");
  SwitchButtonsInteractivity(index, true);
}

// Opens the popup of the stretch the player is on, after clearing leftover triggers.
void MRPProgressionMapView::OpenRespectiveInfoPopup() {
  ResetPopupTriggers();
  OnClickMilestoneInfo(data->GetCurrentPopupIndex());
}

void MRPProgressionMapView::OnCloseMilestoneInfo(std::int32_t index) {
  // Outside the idle state the popup stays open, so a click cannot close it while the game is
  // busy.
  if (!IsIdle()) return;
  ResetPopupTriggers();
  if (!Core::HasIndex(listOfMileStoneAnimator, index)) return;
  Trigger(listOfMileStoneAnimator[static_cast<std::size_t>(index)], "TriggerOutro");
  SwitchButtonsInteractivity(index, false);
}

// The chosen popup opens and every other one closes.
void MRPProgressionMapView::HideAllPopups(std::int32_t index) {
  for (std::int32_t popup = 0; popup < Core::Count(listOfMileStoneAnimator); ++popup) {
    Trigger(listOfMileStoneAnimator[static_cast<std::size_t>(popup)], "TriggerOutro");
    SwitchButtonsInteractivity(popup, false);
  }
  // An index outside the list leaves all popups closed.
  if (!Core::HasIndex(listOfMileStoneAnimator, index)) return;
  if (auto* animator = listOfMileStoneAnimator[static_cast<std::size_t>(index)]
                           ? listOfMileStoneAnimator[static_cast<std::size_t>(index)]->Get<Engine::Animator>()
                           : nullptr) {
    // The loop above has set the outro on the chosen popup too. It has to be withdrawn before the
    // intro is set, or the popup could close again after opening.
    animator->ResetTrigger("TriggerOutro");
    animator->SetTrigger("TriggerIntro");
  }
  SwitchButtonsInteractivity(index, true);
}

// Passes the end of a level on to the booster lines, which go blank, and to the counters, which go
// back to 0.
void MRPProgressionMapView::OnLevelComplete() {
  for (const auto& line : textViews)
    if (line) line->OnLevelCompleted();
  for (const auto& counter : popupViews)
    if (counter) counter->OnLevelCompleted();
}

// The level panel and the booster lines.

void BoosterInfoVo::Describe(Core::TypeTable<BoosterInfoVo>& type) {
  type.Field("BoostersList", &BoosterInfoVo::BoostersList);
}

void MRPDynamicBoosterUpdaterView::Describe(Core::TypeTable<MRPDynamicBoosterUpdaterView>& type) {
  using Self = MRPDynamicBoosterUpdaterView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnClickInfoButton", &Self::OnClickInfoButton)
      .Field("boosterInfoList", &Self::boosterInfoList)
      .Field("levelNotificationPrefab", &Self::levelNotificationPrefab)
      .Field("spawnParent", &Self::spawnParent);
}

// Sets the two callbacks that the panel's buttons reach through this object, and keeps the
// container with which the panel is made later.
void MRPDynamicBoosterUpdaterView::Init(IMRPCollectionsModel& model, Core::Container& container) {
  collections = model;
  instantiator = container;
  OnClickCloseButton = {this, &MRPDynamicBoosterUpdaterView::OnCloseLevelInfoPopup};
  OnClickNavigationButtons = {this, &MRPDynamicBoosterUpdaterView::OnClickNavigationArrows};
}

void MRPDynamicBoosterUpdaterView::UpdateSpinCounts(std::vector<std::vector<std::string>> counts) {
  spinCounts = std::move(counts);
}

// Each milestone's booster lines take its texts; a line beyond them, or a text without a line, is left out.
void MRPDynamicBoosterUpdaterView::UpdateBoosterInfo(
    std::vector<std::vector<std::string>> captions,
    std::vector<Core::OrderedMap<std::string, std::int64_t>> defaults) {
  for (std::size_t node = 0; node < boosterInfoList.size() && node < captions.size(); ++node) {
    const auto& lines = boosterInfoList[node].BoostersList;
    for (std::size_t line = 0; line < lines.size() && line < captions[node].size(); ++line)
      SetText(lines[line], captions[node][line]);
  }
  // Moved only after the loop, which still reads the captions.
  boosterCaptions = std::move(captions);
  defaultMajorNodeValues = std::move(defaults);
}

// Returns a reference, so the empty answer is a static list that stays valid after the call.
const std::vector<std::string>& MRPDynamicBoosterUpdaterView::CaptionsOf(std::int32_t popup) const {
  static const std::vector<std::string> none;
  return Core::HasIndex(boosterCaptions, popup) ? boosterCaptions[static_cast<std::size_t>(popup)] : none;
}

// The panel is made on the first click and only shown again on later ones. It is created with the
// container so that its own Init gets this updater.
void MRPDynamicBoosterUpdaterView::OnClickInfoButton() {
  if (!levelNotificationInstance) {
    if (!levelNotificationPrefab) return;
    Engine::Node& made =
        levelNotificationPrefab->Instantiate(spawnParent ? spawnParent.Get() : &GetNode(), &*instantiator);
    levelNotificationInstance = made;
    if (auto* view = made.Get<MRPDynamicLevelNotificationView>()) notificationsView = *view;
  } else {
    levelNotificationInstance->SetActive(true);
  }
  if (!notificationsView) return;
  // The panel has nine pages, 0 to 8, and opens on the player's level; a level of 12 opens the
  // last page.
  currentPageIndex = static_cast<std::int32_t>(std::clamp<std::int64_t>(collections->Level(), 0, 8));
  Refresh();
}

void MRPDynamicBoosterUpdaterView::OnClickNavigationArrows(bool isNext) {
  // The pages form a ring: next from 8 leads to 0, and back from 0 leads to 8.
  currentPageIndex += isNext ? 1 : -1;
  if (currentPageIndex > 8) currentPageIndex = 0;
  if (currentPageIndex < 0) currentPageIndex = 8;
  Refresh();
}

void MRPDynamicBoosterUpdaterView::OnCloseLevelInfoPopup() {
  if (levelNotificationInstance) levelNotificationInstance->SetActive(false);
}

// A level that a list does not reach shows a dash.
void MRPDynamicBoosterUpdaterView::Refresh() {
  if (!notificationsView) return;
  std::vector<std::string> counts;
  // The counts are stored by milestone and then by level, and the panel needs one level across all
  // milestones. With lists {10, 12} and {8}, page 1 gives "12" and "-".
  for (const auto& node : spinCounts)
    counts.push_back(Core::HasIndex(node, currentPageIndex) ? node[static_cast<std::size_t>(currentPageIndex)]
                                                            : "-");
  notificationsView->UpdateTextWithCurrentLevelData(counts);
  notificationsView->UpdatePaginationAndLevelData(currentPageIndex);
}

void MRPDynamicLevelNotificationView::Describe(Core::TypeTable<MRPDynamicLevelNotificationView>& type) {
  using Self = MRPDynamicLevelNotificationView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnClickCloseButton", &Self::OnClickCloseButton)
      .Method("OnClickPaginationButton", &Self::OnClickPaginationButton)
      .Field("infoTexts", &Self::infoTexts)
      .Field("paginationFills", &Self::paginationFills)
      .Field("levelText", &Self::levelText);
}

// The original texts are kept as templates, because the placeholder is gone from a label once it
// has been filled. A missing label adds an empty text, so that both lists keep the same indexes.
void MRPDynamicLevelNotificationView::Init(MRPDynamicBoosterUpdaterView& updater) {
  boosterUpdater = updater;
  for (const auto& text : infoTexts) {
    const auto* label = text ? text->Get<Engine::Label>() : nullptr;
    defaultTexts.push_back(label ? label->text : "");
  }
}

void MRPDynamicLevelNotificationView::UpdateTextWithCurrentLevelData(
    const std::vector<std::string>& spinCounts) {
  // Each page is filled from the template, not from the shown text. A template "'X' SPINS" with
  // the count 12 reads "12 SPINS", and a text beyond the counts gets a dash.
  for (std::size_t node = 0; node < infoTexts.size() && node < defaultTexts.size(); ++node)
    SetText(infoTexts[node],
            Core::Replace(defaultTexts[node], "'X'", node < spinCounts.size() ? spinCounts[node] : "-"));
}

// Only the mark of the current page is active. The index is zero-based, so page 0 reads "LEVEL 1".
void MRPDynamicLevelNotificationView::UpdatePaginationAndLevelData(std::int32_t currentIndex) {
  for (std::size_t page = 0; page < paginationFills.size(); ++page) {
    if (paginationFills[page])
      paginationFills[page]->SetActive(static_cast<std::int32_t>(page) == currentIndex);
  }
  SetText(levelText, Core::Format("LEVEL {0}", currentIndex + 1));
}

void MRPDynamicLevelNotificationView::OnClickCloseButton() {
  // Both the updater and its callback are checked, so a click before they are set does nothing.
  if (boosterUpdater && boosterUpdater->OnClickCloseButton) boosterUpdater->OnClickCloseButton();
}

void MRPDynamicLevelNotificationView::OnClickPaginationButton(bool isNext) {
  if (boosterUpdater && boosterUpdater->OnClickNavigationButtons)
    boosterUpdater->OnClickNavigationButtons(isNext);
}

// The init reply.

namespace {

// A key of the journey that the reply must hold; without it, or of another kind, the parse stops there.
const Core::Value& Required(const Core::Value& object, std::string_view key,
                            bool (Core::Value::*isKind)() const, std::string_view kind) {
  const Core::Value& value = object[key];
  // The kind is tested through the passed member function, which lets one check serve lists,
  // objects and plain values. The message names the key and the expected kind.
  if (!object.Contains(key) || !(value.*isKind)())
    throw std::invalid_argument(Core::Format("the game's init reply needs {0} under \"{1}\"", kind, key));
  return value;
}

const Core::Value& RequiredList(const Core::Value& object, std::string_view key) {
  return Required(object, key, &Core::Value::IsArray, "a list");
}

const Core::Value& RequiredObject(const Core::Value& object, std::string_view key) {
  return Required(object, key, &Core::Value::IsMap, "an object");
}

const Core::Value& RequiredValue(const Core::Value& object, std::string_view key) {
  return Required(object, key, &Core::Value::HasValue, "a value");
}

// Each prize with its kind as text and its value as an integer.
std::vector<PickObjectInfoVO> RequiredPrizes(const Core::Value& list) {
  // Stricter than ReadPrizes, which returns nothing for something that is no list, where this
  // stops the parse.
  if (!list.IsArray()) throw std::invalid_argument("the game's init reply lists prizes in a list");
  std::vector<PickObjectInfoVO> prizes;
  for (const Core::Value& entry : list.Items())
    prizes.push_back({entry[MRPConstants::TYPE].ToText(), entry[MRPConstants::VALUE_KEY].ToInt64()});
  return prizes;
}

}  // namespace

// A reply without the player's journey is a new player's: no sticky wilds, an empty bar, before the first
// node. With the journey, a key that is missing or not of its kind stops the parse where it is read, the
// steps before it keeping their effect.
void MRPInitParser::Parse(const Core::Value& reply) {
  // The values for a new player go through the same steps as stored ones. Node 1 gives node 0 in
  // the collections and index -1 on the map, so all nodes are locked.
  static const Core::Value kNewPlayer =
      Core::Value::Map({{MRPConstants::STICKY_WILDS_BY_BET_KEY, Core::Value::Map()},
                        {MRPConstants::PROGRESS_BAR_KEY, 0},
                        {MRPConstants::JOURNEY_COMPLETED_TIMES, 0},
                        {MRPConstants::NODE_INDEX, 1}});
  const Core::Value& user = reply.Contains("user") ? reply["user"] : kNewPlayer;
  if (!user.IsMap()) throw std::invalid_argument("the game's init reply needs an object under \"user\"");

  std::map<std::string, Core::Value> byBet;
  for (const auto& [coinValue, wilds] : RequiredObject(user, MRPConstants::STICKY_WILDS_BY_BET_KEY).Members())
    byBet.emplace(coinValue, wilds);
  stickyWilds.InitialiseStickyWilds(byBet);

  std::vector<std::int64_t> sizes;
  for (const Core::Value& size : RequiredList(reply, MRPConstants::PROGRESS_BAR_SIZE).Items())
    sizes.push_back(size.ToInt64());
  const std::int32_t level = RequiredValue(user, MRPConstants::JOURNEY_COMPLETED_TIMES_KEY).ToInt32();
  collections.SetLevel(level);
  // The sizes have to be set before SetBar, which would otherwise have no size for the level and
  // show an empty bar. The last argument of SetBar draws the stored progress at once, without a
  // running fill.
  bar.InitializeProgressBar(level, std::move(sizes));
  bar.SetBar(RequiredValue(user, MRPConstants::PROGRESS_BAR_KEY).ToInt64(), true);
  const std::int64_t node = RequiredValue(user, MRPConstants::NODE_INDEX).ToInt64();
  // The reply counts nodes from 1 and the collections from 0. The map gets the same zero-based
  // number and takes off one more by itself.
  collections.SetNode(node - 1);
  map.InitMapNode(static_cast<std::int32_t>(node - 1));

  // The captions are written before any prizes are restored, because setting a caption replaces a
  // label's whole text, while restoring a prize appends a mark to it.
  UpdateInfoPopupTexts(RequiredObject(reply, MRPConstants::BOOSTERS_INFO));

  if (user.Contains(MRPConstants::PERSISTED_PAST_NON_TOKEN_PRIZES)) {
    // A finished stretch is numbered by its place in the reply, not by its key, so the first entry
    // goes to popup 0.
    std::int32_t index = 0;
    for (const auto& [key, list] :
         RequiredObject(user, MRPConstants::PERSISTED_PAST_NON_TOKEN_PRIZES).Members())
      data.InitPreviousNodeProgressionData(index++, RequiredPrizes(list));
  }
  if (user.Contains(MRPConstants::PERSISTED_TOKEN_PRIZES_FROM_LAST_MAJOR_NODE))
    data.InitAlreadyPickedPrizes(
        RequiredPrizes(user[MRPConstants::PERSISTED_TOKEN_PRIZES_FROM_LAST_MAJOR_NODE]));

  // The order of these keys decides the order of the lists in the booster panel, one for each
  // stretch, so a moved key would show its counts on another line.
  static constexpr const char* kSpinKeys[] = {
      MRPConstants::SPIN_COUNT_FOR_THIRD_NODE,        MRPConstants::SPIN_COUNT_FOR_SEVENTH_NODE,
      MRPConstants::SPIN_COUNT_FOR_TWELFTH_NODE,      MRPConstants::SPIN_COUNT_FOR_EIGHTEENTH_NODE,
      MRPConstants::SPIN_COUNT_FOR_TWENTY_FIFTH_NODE, MRPConstants::SPIN_COUNT_FOR_THIRTY_THIRD_NODE,
      MRPConstants::SPIN_COUNT_FOR_FORTY_SECOND_NODE};
  std::vector<std::vector<std::string>> counts;
  for (const char* key : kSpinKeys) {
    std::vector<std::string> perLevel;
    for (const Core::Value& count : RequiredList(reply, key).Items()) perLevel.push_back(count.ToText());
    counts.push_back(std::move(perLevel));
  }
  // Handed over only when all seven lists have been read; a missing one stops the parse and leaves
  // the panel's earlier counts in place.
  boosters.UpdateSpinCounts(std::move(counts));
}

// Turns the boosters of each major node into numbered captions for the popups and into a record of
// their counts. Both are collected completely before they are handed over, so an entry that fails
// leaves the shown captions unchanged.
void MRPInitParser::UpdateInfoPopupTexts(const Core::Value& majors) {
  std::vector<std::vector<std::string>> captions;
  std::vector<Core::OrderedMap<std::string, std::int64_t>> records;
  for (const auto& [key, entry] : majors.Members()) {
    if (!entry.IsArray()) throw std::invalid_argument("a major node's boosters come in a list");
    // Shared by all booster objects of one major node, so the duplicate check below spans them
    // all, while the captions start anew for each object.
    Core::OrderedMap<std::string, std::int64_t> record;
    for (const Core::Value& boosters : entry.Items()) {
      if (!boosters.IsMap()) throw std::invalid_argument("a major node's booster is an object");
      std::vector<std::string> lines;
      int counter = 0;
      for (const auto& [name, countValue] : boosters.Members()) {
        ++counter;
        const bool known = name == MRPConstants::EXTRA_FREE_SPINS || name == MRPConstants::STICKY_WILDS ||
                           name == MRPConstants::WILD_PAYS_NX_NO_UNDERSCORE ||
                           name == MRPConstants::EXTRA_WILDS;
        // The value of an unknown name is not converted, so it need not be a number.
        const std::int64_t count = known ? countValue.ToInt64() : 0;
        const auto add = [&](const char* recordKey, std::string caption, std::int64_t recorded) {
          // All unknown names share one record key, so a second one for the same major node stops
          // the parse too.
          if (record.contains(recordKey))
            throw std::invalid_argument("a booster is listed twice for a major node");
          record.insert_or_assign(recordKey, recorded);
          lines.push_back(std::move(caption));
        };
        // The number in front is the booster's place in its object. A second entry that pays three
        // times reads "2. WILD PAYS 3X". Extra spins and sticky wilds use the reply's own name in
        // the caption, and an unknown booster shows only its place and name, with 0 recorded.
        if (name == MRPConstants::EXTRA_FREE_SPINS)
          add(MRPConstants::FREE_SPIN_EXTRA_COUNT, Core::Format("{0}. {1} {2}", counter, count, name), count);
        else if (name == MRPConstants::STICKY_WILDS)
          add(MRPConstants::FREE_SPIN_STICKY_WILDS, Core::Format("{0}. {1} {2}", counter, count, name),
              count);
        else if (name == MRPConstants::WILD_PAYS_NX_NO_UNDERSCORE)
          add(MRPConstants::FREE_SPIN_WILD_MULTIPLIER, Core::Format("{0}. WILD PAYS {1}X", counter, count),
              count);
        else if (name == MRPConstants::EXTRA_WILDS)
          add(MRPConstants::FREE_SPIN_EXTRA_WILDS, Core::Format("{0}. EXTRA {1} WILDS", counter, count),
              count);
        else
          add(MRPConstants::FREE_SPIN_ROYALS_REMOVED, Core::Format("{0}. {1}", counter, name), 0);
      }
      // The record is copied, not moved, because the next object of the same node goes on filling
      // it.
      records.push_back(record);
      captions.push_back(std::move(lines));
    }
  }
  boosters.UpdateBoosterInfo(std::move(captions), std::move(records));
}

}  // namespace Qor::Slots::MarramPath
