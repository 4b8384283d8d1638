/*
 * Runs the super free spins feature: its spin counter, the popups around it, and the tasks and
 * conditions through which a sequence drives both. The intro task starts the counter, which then
 * advances with the reels until the outro task reports the total and resets it. Popup tasks hand
 * the presenter a completion action and stay open until it is called, which comes after a delay or
 * a button press. The win tasks keep no totals of their own but work from the current and previous
 * spin results. RegisterSuperFreeSpins makes everything here available by name.
 */
#include "games/larkmere/super_free_spins.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "games/larkmere/data.h"
#include "games/larkmere/jackpot.h"
#include "host/network_services.h"
#include "slots/balance/balance_box.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;
using Qor::Services::NetworkServices::BalanceType;

namespace {

// Empty references in the list are skipped, so a scene may leave slots unassigned.
void SetActive(const std::vector<Core::Ref<Engine::Node>>& nodes, bool value) {
  for (const Core::Ref<Engine::Node>& node : nodes) {
    if (node) node->SetActive(value);
  }
}

void SetActive(const Core::Ref<Engine::Node>& node, bool value) {
  if (node) node->SetActive(value);
}

// A null result counts as a total of 0, so callers need no check of their own.
std::int64_t RunningTotalOf(const SpinResultPtr& result) {
  return result ? ReadInt(result->GameSpecificValues[RUNNING_TOTAL_WIN_KEY]) : 0;
}

}  // namespace

// The counter.

void LMSFSFeatureHandler::Describe(Core::TypeTable<LMSFSFeatureHandler>& type) {
  using Self = LMSFSFeatureHandler;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("freeSpinsCounterGroups", &Self::freeSpinsCounterGroups)
      .Field("superFreeSpinsCounterGroups", &Self::superFreeSpinsCounterGroups)
      .Field("totalSpinsTexts", &Self::totalSpinsTexts)
      .Field("remainingSpinsTexts", &Self::remainingSpinsTexts)
      .Field("avgBetGrp", &Self::avgBetGrp)
      .Field("avgBetText", &Self::avgBetText);
}

// The ended signal is optional: TryResolve leaves publishEnded null when the container does not
// offer it, and OnFeatureEnd tests for that.
void LMSFSFeatureHandler::Init(ISpinDataProvider& provider, Reels::IReelsContainerPM& container,
                               ILMMetaGameNotifications& meta, IBetModel& betModel, Core::Container& game) {
  spinData = provider;
  reels = container;
  notifications = meta;
  bets = betModel;
  publishEnded = game.TryResolve<Modules::Games::PublishMinigameEndedEvent>();
}

// Swaps the ordinary counter for the super one, subscribes to the reels and takes the number of
// spins from the current result. Without a value under FREE_SPINS_KEY, totalSpins keeps what it
// held, which is 0 after an earlier OnFeatureEnd.
void LMSFSFeatureHandler::OnFeatureStart() {
  SetActive(superFreeSpinsCounterGroups, true);
  SetActive(freeSpinsCounterGroups, false);
  ToggleAverageBetGroup(true);
  // Cleared before the new subscription so that starting twice without an end in between does not
  // count each spin twice.
  started.Clear();
  reels->Started.Add(&started, [this] { OnSpinStarted(); });
  const SpinResultPtr result = spinData->CurrentSpinResult();
  if (result && result->GameSpecificValues[FREE_SPINS_KEY].HasValue())
    totalSpins = Core::Saturate<std::int32_t>(ReadInt(result->GameSpecificValues[FREE_SPINS_KEY]));
  // Despite its name this field counts upwards: it holds the number of the spin being played, so
  // the display opens at 1 and not at the total.
  remainingSpins = 1;
  ShowRemainingFS();
}

// The text is refreshed on hiding as well as on showing, so notifications must already be injected
// in both cases.
void LMSFSFeatureHandler::ToggleAverageBetGroup(bool value) {
  SetActive(avgBetGrp, value);
  if (avgBetText) avgBetText->text = LMFormatter::FormatBMKC(notifications->AverageBet());
}

void LMSFSFeatureHandler::ShowRemainingFS() {
  for (const Core::Ref<Engine::Label>& text : totalSpinsTexts) {
    if (text) text->text = std::to_string(totalSpins);
  }
  for (const Core::Ref<Engine::Label>& text : remainingSpinsTexts) {
    if (text) text->text = std::to_string(remainingSpins);
  }
}

void LMSFSFeatureHandler::OnSpinStarted() {
  // The reels also start for spins in other states, and those must not move the counter.
  if (spinData->GameState() != SUPER_FREE_SPINS_GAME_STATE) return;
  // With 8 spins the counter goes 1, 2 and so on up to 8, then stays there. The inner max keeps
  // the upper bound at 1 or more, because std::clamp is undefined when the upper bound lies below
  // the lower one, as it would with a total of 0.
  remainingSpins = std::clamp(remainingSpins + 1, 1, std::max(totalSpins, 1));
  ShowRemainingFS();
}

// Restores the ordinary counter and reports the feature's total win with the current bet. The
// reset at the end makes IsLastFreeSpin false, since 0 - 0 is not 1, so that condition has to be
// tested before this runs. The labels are not rewritten here; their groups are simply hidden.
void LMSFSFeatureHandler::OnFeatureEnd() {
  ToggleAverageBetGroup(false);
  SetActive(superFreeSpinsCounterGroups, false);
  SetActive(freeSpinsCounterGroups, true);
  // Two tests are needed: the pointer is null when the signal was not resolved, and the signal
  // itself may be empty.
  if (publishEnded && *publishEnded)
    (*publishEnded)("super_free_spins", RunningTotalOf(spinData->CurrentSpinResult()),
                    bets->CurrentTotalBet());
  started.Clear();
  totalSpins = 0;
  remainingSpins = 0;
}

// The popups.

void LMSFSPopupView::Describe(Core::TypeTable<LMSFSPopupView>& type) {
  using Self = LMSFSPopupView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("popupGroups", &Self::popupGroups)
      .Field("characterNameText", &Self::characterNameText)
      .Field("spinsCountText", &Self::spinsCountText);
}

// Keeps the authored text as a template. UpdatePopupData overwrites the label, so reading the text
// back later would find the placeholder already gone.
void LMSFSPopupView::Init() {
  if (characterNameText) defaultInfoText = characterNameText->text;
}

void LMSFSPopupView::UpdatePopupData(PopUpType popUpType, const std::string& characterName,
                                     std::int64_t freeSpins) {
  // The placeholder includes its quotation marks and this exact spelling; an authored text that
  // differs in either is shown without the name.
  if (characterNameText)
    characterNameText->text = ReplaceText(defaultInfoText, "\"CHARECTER_NAME\"", characterName);
  if (spinsCountText) spinsCountText->text = std::to_string(freeSpins);
  SetActive(popupGroups, false);
  // A negative enum value turns into a very large index here, so the single upper check covers
  // both ends. An index beyond the list leaves every group hidden.
  const auto index = static_cast<std::size_t>(popUpType);
  if (index < popupGroups.size()) SetActive(popupGroups[index], true);
}

void LMCheckpointPopupView::Describe(Core::TypeTable<LMCheckpointPopupView>& type) {
  type.Base<Component>()
      .Inject(&LMCheckpointPopupView::Init)
      .Field("descText", &LMCheckpointPopupView::descText);
}

void LMCheckpointPopupView::Init() {
  if (descText) defaultDescription = descText->text;
}

// Fills both placeholders starting from the kept template, so the popup can be reused for each
// checkpoint. A template of "X" then "Y", quotation marks included, becomes the current name
// followed by the next one.
void LMCheckpointPopupView::UpdateDescription(const std::string& current, const std::string& next) {
  if (descText)
    descText->text = ReplaceText(ReplaceText(defaultDescription, "\"X\"", current), "\"Y\"", next);
}

void LMSuperFreeSpinsPopupPresenter::Describe(Core::TypeTable<LMSuperFreeSpinsPopupPresenter>& type) {
  using Self = LMSuperFreeSpinsPopupPresenter;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnStartButtonClicked", &Self::OnStartButtonClicked)
      .Method("CloseLevelPopUpButton", &Self::CloseLevelPopUpButton)
      .Method("EnableAllCloseButtons", &Self::EnableAllCloseButtons)
      .Method("CancelTween", &Self::CancelTween)
      .Field("popUpView", &Self::popUpView)
      .Field("checkPointPopUpView", &Self::checkPointPopUpView)
      .Field("mainPopupsGroup", &Self::mainPopupsGroup)
      .Field("introPopupGroup", &Self::introPopupGroup)
      .Field("nextCheckpointPopUp", &Self::nextCheckpointPopUp)
      .Field("levelCompletedPopUp", &Self::levelCompletedPopUp)
      .Field("levelCompletedTextDesc", &Self::levelCompletedTextDesc)
      .Field("LevelCompletedText", &Self::LevelCompletedText)
      .Field("AllLevelsCompletedText", &Self::AllLevelsCompletedText)
      .Field("winPopUpAnimator", &Self::winPopUpAnimator)
      .Field("closeButtons", &Self::closeButtons)
      .Field("CharacterNames", &Self::CharacterNames);
}

// Collects the services and starts listening for pick responses. The result of the latest pick is
// what the intro popup later reads, so a pick has to arrive before that popup can show anything.
void LMSuperFreeSpinsPopupPresenter::Init(ILMPickerModel& pickerModel,
                                          CommonModules::IWinPopupModel& winPopups,
                                          ILMDynamicDataModel& dataModel, ILMProgressBar& progressBar,
                                          Core::Container& game) {
  picker = pickerModel;
  popups = winPopups;
  data = dataModel;
  bar = progressBar;
  container = &game;
  publishClosed = game.TryResolve<Modules::Games::PublishScreenClosedSignal>();
  publishClick = game.TryResolve<Modules::Games::PublishSlotButtonClickedSignal>();
  pickerModel.OnPickResponseReceived.Add(this, [this](const SpinResultPtr& result) { spinResult = result; });
}

// An index outside the list gives the suffix alone instead of failing. The checkpoint popup relies
// on this when it asks for the name before the first step, index -1.
std::string LMSuperFreeSpinsPopupPresenter::NameOf(std::int64_t index) const {
  return (Core::HasIndex(CharacterNames, index) ? CharacterNames[static_cast<std::size_t>(index)]
                                                : std::string()) +
         CHARACTER_NAME_SUFFIX;
}

// Shows the intro for the last pick's result and calls onComplete one delay after the popup model
// reports back. With no stored result, or one that leads back to the base game, it shows nothing
// and completes at once, so a waiting sequence still goes on.
void LMSuperFreeSpinsPopupPresenter::ShowFreeSpinsIntroPopup(PopUpType popupType, Core::Action<> onComplete) {
  if (!spinResult || spinResult->NextGameState == BASE_GAME_STATE) {
    if (onComplete) onComplete();
    return;
  }
  SetActive(introPopupGroup, true);
  SetActive(mainPopupsGroup, false);
  // Read up front, because HidePopup drops spinResult.
  const std::int64_t freeSpins = ReadInt(spinResult->GameSpecificValues[FREE_SPINS_KEY]);
  // The lambda is mutable since it moves onComplete on into the delayed call; the action is
  // therefore good for one callback only. The delay sits in the untied scope, so neither
  // CancelTween nor closing the level popup can cancel it and leave the sequence waiting.
  popups->ShowFeaturePopup(0, 0, {this, [this, onComplete = std::move(onComplete)]() mutable {
                                    Core::After(1, {&untied, [this, onComplete = std::move(onComplete)] {
                                                      HidePopup();
                                                      if (onComplete) onComplete();
                                                    }});
                                  }});
  if (popUpView)
    popUpView->UpdatePopupData(popupType, NameOf(static_cast<std::int64_t>(popupType)), freeSpins);
}

// Follows the same path as the intro popup but does not depend on a stored pick result. The
// screen-closed signal goes out after onComplete, so its listeners hear of the closing once the
// flow has been told to move on.
void LMSuperFreeSpinsPopupPresenter::ShowNextCheckpointUnlockedPopUp(PopUpType popUpType,
                                                                     Core::Action<> onComplete) {
  SetActive(mainPopupsGroup, false);
  SetActive(nextCheckpointPopUp, true);
  popups->ShowFeaturePopup(0, 0, {this, [this, onComplete = std::move(onComplete)]() mutable {
                                    Core::After(1, {&untied, [this, onComplete = std::move(onComplete)] {
                                                      HidePopup();
                                                      if (onComplete) onComplete();
                                                      if (publishClosed && *publishClosed)
                                                        (*publishClosed)("bonus_screen");
                                                    }});
                                  }});
  // The popup type is the step just unlocked and the one before it is the step completed. With the
  // default names, type 2 describes "Brannock" as current and "Orvet" as next.
  const auto step = static_cast<std::int64_t>(popUpType);
  if (checkPointPopUpView) checkPointPopUpView->UpdateDescription(NameOf(step - 1), NameOf(step));
}

// The jackpots rest while the level's popup is on show.
void LMSuperFreeSpinsPopupPresenter::ToggleJackpots(bool value) {
  // Looked up on each call and not kept, so a game without this view, or a presenter not yet
  // initialised, simply skips the toggle.
  if (auto* view = container ? container->TryResolve<LMJackpotFeatureView>() : nullptr)
    view->ToggleJackpotAnimations(value);
}

// Opens the level popup and stores onComplete until it closes, either by the timer below or by
// CloseLevelPopUpButton. Both ways meet in CloseLevelPopup. The level passed in counts from 0,
// while the text shows levels counted from 1.
void LMSuperFreeSpinsPopupPresenter::ShowLevelCompletedPopUp(std::int32_t currentLevel,
                                                             Core::Action<> onComplete) {
  ToggleJackpots(false);
  bar->PlayProgressBarAnimation("TriggerDisable");
  onLevelPopUpClosed = std::move(onComplete);
  // The index of the last level, so that it compares directly with currentLevel: 5 levels give 4.
  maxLevel = Core::Saturate<std::int32_t>(data->TotalLevelsCount() - 1);
  SetActive(mainPopupsGroup, false);
  SetActive(levelCompletedPopUp, true);
  if (winPopUpAnimator) winPopUpAnimator->SetTrigger("TriggerALLDone");
  // Drops the timer of an earlier showing, which would otherwise close this popup too soon.
  levelClose.Clear();
  Core::After(5, {&levelClose, [this] {
                    HidePopup();
                    if (winPopUpAnimator) winPopUpAnimator->SetTrigger("TriggerALLOut");
                    CloseLevelPopup();
                  }});
  // With 5 levels, currentLevel 0 fills "X" with 1 and "Y" with 2. At currentLevel 4 no next level
  // exists, so the other text is used and "X" becomes 5.
  std::string text =
      currentLevel < maxLevel
          ? ReplaceText(ReplaceText(LevelCompletedText, "\"X\"", std::to_string(currentLevel + 1)), "\"Y\"",
                        std::to_string(currentLevel + 2))
          : ReplaceText(AllLevelsCompletedText, "\"X\"", std::to_string(maxLevel + 1));
  // Line breaks are authored as a quoted N and turned into real ones last, after the level numbers
  // are in place.
  if (levelCompletedTextDesc) levelCompletedTextDesc->text = ReplaceText(text, "\"N\"", "\n");
}

// What both ways of closing the level popup share.
void LMSuperFreeSpinsPopupPresenter::CloseLevelPopup() {
  ToggleJackpots(true);
  bar->PlayProgressBarAnimation("TriggerIdle");
  if (publishClosed && *publishClosed) (*publishClosed)("level_screen");
  // The action is taken out of the field before it is called, so a second close cannot complete
  // the task again, and the callback is free to open another popup that stores its own action.
  if (onLevelPopUpClosed) onLevelPopUpClosed.Take()();
}

// Closes the popup early. Clearing levelClose cancels the pending timer, which would otherwise run
// the closing steps a second time. The groups switch at once here, whereas the timer's way goes
// through HidePopup and its delay.
void LMSuperFreeSpinsPopupPresenter::CloseLevelPopUpButton() {
  if (winPopUpAnimator) winPopUpAnimator->SetTrigger("TriggerALLOut");
  levelClose.Clear();
  CloseLevelPopup();
  SetActive(levelCompletedPopUp, false);
  SetActive(mainPopupsGroup, true);
}

void LMSuperFreeSpinsPopupPresenter::OnStartButtonClicked() {
  if (publishClick && *publishClick) (*publishClick)("super_freespins_start", "super_freespins_start");
}

void LMSuperFreeSpinsPopupPresenter::EnableAllCloseButtons() {
  for (const Core::Ref<Engine::Button>& button : closeButtons) {
    if (button) button->SetInteractable(true);
  }
}

// Forgets the pick result immediately, so the intro popup cannot show again until another pick
// arrives, but switches the groups back only after a further delay. Callers run their completion
// action right after this call, which means the flow moves on while the popup's groups are still
// active.
void LMSuperFreeSpinsPopupPresenter::HidePopup() {
  spinResult = nullptr;
  Core::After(2, {&untied, [this] {
                    SetActive(mainPopupsGroup, true);
                    SetActive(nextCheckpointPopUp, false);
                    SetActive(levelCompletedPopUp, false);
                    SetActive(introPopupGroup, false);
                  }});
}

// The flow's steps.

namespace {

// One task serves both ends of the feature, chosen by the Intro parameter. It completes in the
// same call, without waiting for any animation.
class LMSFSIntroOutroTask final : public Sequences::AbstractTask {
 public:
  LMSFSIntroOutroTask(bool intro, ILMSFSFeatureHandler& handler) : intro(intro), handler(handler) {}
  void Execute() override {
    intro ? handler.OnFeatureStart() : handler.OnFeatureEnd();
    Complete();
  }

 private:
  bool intro;
  ILMSFSFeatureHandler& handler;
};

// Must be asked while the feature is running: the handler's numbers are 0 before the start and
// after the end, and the condition is then false.
class LMISLastSuperFreeSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMISLastSuperFreeSpinCondition(ILMSFSFeatureHandler& handler) : handler(handler) {}
  bool isMet() override { return handler.IsLastFreeSpin(); }

 private:
  ILMSFSFeatureHandler& handler;
};

// The title credits the super free spins' whole win itself, once, with their last spin.
class LMDispatchSFSWinTask final : public Sequences::AbstractTask {
 public:
  LMDispatchSFSWinTask(ISpinDataProvider& spinData, Qor::Services::NetworkServices::IBalanceModel& balance)
      : spinData(spinData), balance(balance) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // A missing total skips the credit altogether, and the task completes either way so that the
    // sequence does not stall.
    if (result && result->GameSpecificValues[RUNNING_TOTAL_WIN_KEY].HasValue())
      balance.AddToBalance(RunningTotalOf(result), BalanceType::token);
    Complete();
  }

 private:
  ISpinDataProvider& spinData;
  Qor::Services::NetworkServices::IBalanceModel& balance;
};

// Presents a win in its tier as a roll from a start amount to an end amount, and optionally rolls
// the balance box along with it. In free and super free spins the roll continues from the previous
// running total, otherwise it begins at 0. The task completes when the presentation calls back.
class LMShowSFSWinTierTask final : public Sequences::AbstractTask {
 public:
  LMShowSFSWinTierTask(WinTiers tier, float outroTimeDelay, bool accumulateTumblingWin,
                       bool shouldNotUpdateBalanceBox, bool removeBaseGameWin,
                       WinTiersSystem::IWinTiersPresentation& presentation, ISpinDataProvider& spinData,
                       WinTiersSystem::WinTiersModel& tiers, IWinDataProvider& wins,
                       IFreeSpinsModel& freeSpins, Balance::IBalanceBoxExecutor& balanceBox,
                       const Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroTimeDelay(outroTimeDelay),
        accumulateTumblingWin(accumulateTumblingWin),
        shouldNotUpdateBalanceBox(shouldNotUpdateBalanceBox),
        removeBaseGameWin(removeBaseGameWin),
        presentation(presentation),
        spinData(spinData),
        tiers(tiers),
        wins(wins),
        freeSpins(freeSpins),
        balanceBox(balanceBox),
        tumbling(tumbling) {}

  void Execute() override {
    const SpinResultPtr current = spinData.CurrentSpinResult();
    // The spin that leads into the super free spins counts as well as those inside them.
    const bool super = current && (current->GameState == SUPER_FREE_SPINS_GAME_STATE ||
                                   current->NextGameState == SUPER_FREE_SPINS_GAME_STATE);
    std::int64_t start = 0;
    std::int64_t win = wins.TotalWin();
    const bool free = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins() || super;
    if (free) {
      // The spin's own win is the growth of the running total: with 300 before and 450 now, start
      // is 300, win is 150 and the display rolls from 300 to 450.
      start = LastRunningTotal();
      win = RunningTotal() - start;
    }
    // Done before the balance rollup, so the lowered start reaches the balance box too. The base
    // game win added further down affects the presentation alone.
    if (removeBaseGameWin) start -= freeSpins.BaseGameTotalWin();
    if (!shouldNotUpdateBalanceBox)
      balanceBox.ShowBalanceRollup(win, start, tiers.GetTotalDurationForTier(tier), {});
    if (free && freeSpins.RunningTotalShouldIncludeBaseGameWin()) start += freeSpins.BaseGameTotalWin();
    const SpinResultPtr previous = spinData.PreviousSpinResult();
    // Shifts the start so that the roll ends at the accumulated tumbling win. With start 0, win 50
    // and 120 accumulated, start becomes 70 and the display rolls from 70 to 120. The tumbling
    // config is tested only for being there; none of its values are read.
    if (tumbling && accumulateTumblingWin && previous &&
        (previous->WinData.TumblingOccurs || previous->GameState == FREE_GAME_STATE))
      start += wins.AcummulatedTumblingWin() - win;
    presentation.ShowWin(tier, start, start + win, outroTimeDelay, {this, [this] { Complete(); }});
  }

 private:
  // Each kind of free spins keeps its total in a different place: the model for ordinary ones, the
  // spin result for super ones. Other states have no running total and give 0.
  std::int64_t RunningTotal() const {
    const std::string state = spinData.GameState();
    if (state == FREE_GAME_STATE) return freeSpins.GetRunningTotalWin();
    if (state == SUPER_FREE_SPINS_GAME_STATE) return RunningTotalOf(spinData.CurrentSpinResult());
    return 0;
  }

  // A feature's first spin follows a base game spin and so starts from 0. The same holds when the
  // previous result is missing or carries no total.
  std::int64_t LastRunningTotal() const {
    const SpinResultPtr previous = spinData.PreviousSpinResult();
    if (!previous || previous->GameState == BASE_GAME_STATE ||
        !previous->GameSpecificValues[RUNNING_TOTAL_WIN_KEY].HasValue())
      return 0;
    if (spinData.GameState() == FREE_GAME_STATE) return freeSpins.LastSpinRunningTotalWin();
    if (spinData.GameState() == SUPER_FREE_SPINS_GAME_STATE) return RunningTotalOf(previous);
    return 0;
  }

  WinTiers tier;
  float outroTimeDelay;
  bool accumulateTumblingWin;
  bool shouldNotUpdateBalanceBox;
  bool removeBaseGameWin;
  WinTiersSystem::IWinTiersPresentation& presentation;
  ISpinDataProvider& spinData;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  Balance::IBalanceBoxExecutor& balanceBox;
  const Reels::Tumbling::ITumblingReelsConfig* tumbling;
};

// A session without results, or a first result without progress, shows nothing and goes on.
class LMShowSFSPopUpTask final : public Sequences::EventTask {
 public:
  LMShowSFSPopUpTask(ILMSuperFreeSpinsPopup& popups, ISpinService& spins) : popups(popups), spins(spins) {}

 private:
  void Wait() override {
    const GameSessionPtr session = spins.GetCurrentGameSession();
    if (!session || session->SpinResults.empty()) return Complete();
    const Core::Value& progression = session->SpinResults.front()->GameSpecificValues[PROGRESSION_KEY];
    if (!progression.IsMap()) return Complete();
    // The step sent counts from 1 and PopUpType from 0, so step 3 becomes 2, Orvet. The clamp
    // turns a step of 0 into the first type and holds a step past the end at the last.
    const std::int64_t step = std::clamp<std::int64_t>(ReadInt(progression[STEP_KEY]) - 1, 0, kStepCount - 1);
    popups.ShowFreeSpinsIntroPopup(static_cast<PopUpType>(step), {this, [this] { Complete(); }});
  }
  ILMSuperFreeSpinsPopup& popups;
  ISpinService& spins;
};

// Chooses between the two popups by the progression after the feature: a step other than 0 means
// the walk goes on within the level, while step 0 means the level has been completed.
class LMShowNextCheckpointUnlockedPopupTask final : public Sequences::EventTask {
 public:
  LMShowNextCheckpointUnlockedPopupTask(ILMSuperFreeSpinsPopup& popups, ILMCollectionModel& collection)
      : popups(popups), collection(collection) {}

 private:
  void Wait() override {
    const std::shared_ptr<ProgressionDataVO> progress = collection.CurrentProgressionStatus();
    const Core::Action<> done{this, [this] { Complete(); }};
    if (progress->Step != 0) {
      // Here the step is used without subtracting 1, since it names the checkpoint just unlocked.
      // The lower bound of 1 guarantees a step before it, whose name the popup also shows.
      popups.ShowNextCheckpointUnlockedPopUp(
          static_cast<PopUpType>(std::clamp<std::int64_t>(progress->Step, 1, kStepCount - 1)), done);
    } else {
      popups.ShowLevelCompletedPopUp(Core::Saturate<std::int32_t>(progress->Level), done);
    }
  }
  ILMSuperFreeSpinsPopup& popups;
  ILMCollectionModel& collection;
};

class LMIsCurrentGameStateSuperFreeSpinsCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsCurrentGameStateSuperFreeSpinsCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return IsState(spinData.CurrentSpinResult(), SUPER_FREE_SPINS_GAME_STATE); }

 private:
  ISpinDataProvider& spinData;
};

class LMIsNextGameStateBaseGameCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsNextGameStateBaseGameCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  // No result counts as a return to the base game, so a flow that asks before any spin takes the
  // base game's branch.
  bool isMet() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    return !result || result->NextGameState == BASE_GAME_STATE;
  }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace

void RegisterSuperFreeSpins(Core::TypeRegistry& registry) {
  registry.Add<LMSFSFeatureHandler, LMSFSPopupView, LMCheckpointPopupView, LMSuperFreeSpinsPopupPresenter>();
  RFKTask<LMSFSIntroOutroTask>(registry, "LMSFSIntroOutroTask", {RFKParameter<bool>("Intro")});
  RFKCondition<LMISLastSuperFreeSpinCondition>(registry, "LMISLastSuperFreeSpinCondition");
  RFKTask<LMDispatchSFSWinTask>(registry, "LMDispatchSFSWinTask");
  // The parameters stand in the order of the constructor's leading arguments, with the services
  // after them. Three booleans follow one another, so swapping two would still compile and
  // silently exchange their meaning.
  RFKTask<LMShowSFSWinTierTask>(
      registry, "LMShowSFSWinTierTask",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
       RFKParameter<bool>("Remove basegame win")});
  RFKTask<LMShowSFSPopUpTask>(registry, "LMShowSFSPopUpTask");
  RFKTask<LMShowNextCheckpointUnlockedPopupTask>(registry, "LMShowNextCheckpointUnlockedPopupTask");
  RFKCondition<LMIsCurrentGameStateSuperFreeSpinsCondition>(registry,
                                                            "LMIsCurrentGameStateSuperFreeSpinsCondition");
  RFKCondition<LMIsNextGameStateBaseGameCondition>(registry, "LMIsNextGameStateBaseGameCondition");
}

}  // namespace Qor::Slots::Larkmere
