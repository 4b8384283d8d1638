/*
 * Drives three parts of the wager and game screens: the boosts panel, the pay table and the help
 * button. Each is a view that holds the widgets and changes how they look, paired with a mediator
 * that takes its models and signals in Init, wires them up in OnInit and unwires them in Cleanup.
 * For the boosts, a tap changes flags in the shared GameModel first and the view's tags after, so
 * the panel can be redrawn from the model whenever the wager screen is shown. The pay table goes
 * the other way: a bet change arrives by signal and the rows are recomputed from the configured
 * multipliers. The help button slides between two positions and opens or closes the help dialog.
 */
#include "games/video_bingo/screens/wager_panels.h"

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// A button that is not set, or one that has no child of that name, is passed over, so callers need
// no checks of their own.
void SetChildActive(const Core::Ref<Engine::Button>& button, const char* child, bool active) {
  if (!button) return;
  if (Engine::Node* node = button->GetNode().Find(child)) node->SetActive(active);
}

// The amount is raised to at least 0 before the cast, because a negative value such as -5 would
// turn into a huge unsigned number.
std::string PanelAmount(std::int64_t amount) {
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(0, amount)));
}

}  // namespace

// The boosts panel.

void BoostsPanelView::Describe(Core::TypeTable<BoostsPanelView>& type) {
  using Self = BoostsPanelView;
  type.Base<VBSceneView>()
      .Field("wildBallBtn", &Self::wildBallBtn)
      .Field("extraPatternBtn", &Self::extraPatternBtn)
      .Field("bonusPatternBtn", &Self::bonusPatternBtn)
      .Field("comboBtn", &Self::comboBtn);
}

bool BoostsPanelView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN_BOOSTS_SELECTION_PANEL);
  SetSelectedAll(false);
  return true;
}

// With true, the three single boosts show their combo tag and the combo button its selected tag;
// with false, all of these are hidden. The singles' own selected tag goes off either way, so a
// boost never shows both tags after this call.
void BoostsPanelView::SetSelectedAll(bool state) {
  for (const auto* button : {&wildBallBtn, &extraPatternBtn, &bonusPatternBtn}) {
    SetChildActive(*button, COMBO_TAG, state);
    SetChildActive(*button, SELECTED_TAG, false);
  }
  SetChildActive(comboBtn, SELECTED_TAG, state);
}

void BoostsPanelView::SetSelected(Engine::Button* btn, bool state) {
  // The null test keeps a null argument from matching a combo button that is itself unset, which
  // would switch the tags of the whole panel.
  if (btn != nullptr && btn == comboBtn.Get()) {
    SetSelectedAll(state);
    return;
  }
  // The single boosts exclude one another on screen: all three selected tags go off before the
  // given button's tag is set. A null button therefore just clears them. Combo tags are untouched
  // here, so leaving the combo needs a call with the combo button and false first.
  for (const auto* button : {&wildBallBtn, &extraPatternBtn, &bonusPatternBtn})
    SetChildActive(*button, SELECTED_TAG, false);
  if (btn != nullptr) {
    if (Engine::Node* tag = btn->GetNode().Find(SELECTED_TAG)) tag->SetActive(state);
  }
}

void BoostsPanelView::UpdateStateFromModel() {
  SetSelectedAll(false);
  if (gameModel == nullptr) return;
  // The combo is tested first because choosing it sets the three single flags as well; without the
  // early return its tags would be joined by a single boost's selected tag.
  if (gameModel->isComboSelected) {
    SetSelected(comboBtn.Get(), true);
    return;
  }
  // Each of these calls clears the tags set by the one before, so if several flags were true, only
  // the last would show. SelectSingle leaves at most one of them true.
  if (gameModel->isWildBallSelected) SetSelected(wildBallBtn.Get(), true);
  if (gameModel->isBonusPatternSelected) SetSelected(bonusPatternBtn.Get(), true);
  if (gameModel->isExtraPatternSelected) SetSelected(extraPatternBtn.Get(), true);
}

void BoostsPanelView::OnToggle(bool val) {
  for (const auto* button : {&wildBallBtn, &extraPatternBtn, &bonusPatternBtn, &comboBtn}) {
    if (*button) (*button)->SetInteractable(val);
  }
}

// The references are set to null once their nodes are destroyed, so later checks of these fields
// find no button.
void BoostsPanelView::Cleanup() {
  for (auto* button : {&wildBallBtn, &extraPatternBtn, &bonusPatternBtn, &comboBtn}) {
    if (*button) (*button)->GetNode().Destroy();
    *button = nullptr;
  }
  DestroyOwnImage();
  VBSceneView::Cleanup();
}

void BoostsPanelMediator::Describe(Core::TypeTable<BoostsPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&BoostsPanelMediator::Init);
}

void BoostsPanelMediator::Init(BoostsPanelView& view, GameModel& game, ShowWagerScreen& show,
                               VBAudioController* audio) {
  panel = &view;
  gameModel = &game;
  showWagerScreen = &show;
  audioController = audio;
}

void BoostsPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  panel->InitView();
  // The view needs the model before its first update; without it, UpdateStateFromModel clears the
  // tags and stops.
  panel->gameModel = gameModel;
  using Self = BoostsPanelMediator;
  if (panel->wildBallBtn) panel->wildBallBtn->onClick.Add(this, &Self::OnSelectWildBall);
  if (panel->extraPatternBtn) panel->extraPatternBtn->onClick.Add(this, &Self::OnSelectExtraPattern);
  if (panel->bonusPatternBtn) panel->bonusPatternBtn->onClick.Add(this, &Self::OnSelectBonusPattern);
  if (panel->comboBtn) panel->comboBtn->onClick.Add(this, &Self::OnSelectCombo);
  // The listener is registered for the view, not for this mediator, so the removal in Cleanup has
  // to name the same pair.
  showWagerScreen->AddListener(panel, &BoostsPanelView::UpdateStateFromModel);
  panel->UpdateStateFromModel();
}

void BoostsPanelMediator::Cleanup() {
  // An exception while unwiring is logged and goes no further, so that the base class's cleanup
  // still runs.
  try {
    for (const auto* button :
         {&panel->wildBallBtn, &panel->extraPatternBtn, &panel->bonusPatternBtn, &panel->comboBtn}) {
      if (*button) (*button)->onClick.RemoveAll(this);
    }
    if (showWagerScreen) showWagerScreen->RemoveListener(panel, &BoostsPanelView::UpdateStateFromModel);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BoostsPanelMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void BoostsPanelMediator::Click() {
  if (audioController != nullptr) audioController->PlaySound("Click");
}

void BoostsPanelMediator::DeselectCombo() {
  Click();
  // With no combo chosen, the single flags stay as they are, which lets SelectSingle see whether
  // the tapped boost was already on.
  if (!gameModel->isComboSelected) return;
  gameModel->isWildBallSelected = false;
  gameModel->isExtraPatternSelected = false;
  gameModel->isBonusPatternSelected = false;
  gameModel->isComboSelected = false;
  panel->SetSelected(panel->comboBtn.Get(), false);
}

// Toggles one boost and turns the other two off. With the wild ball on, a tap on the extra pattern
// leaves only the extra pattern, while a second tap on the wild ball leaves none.
void BoostsPanelMediator::SelectSingle(bool GameModel::* flag, Engine::Button* button) {
  Click();
  // This has to come before the toggle. Under a combo all flags are true, so the tapped boost
  // would flip to false; cleared first, it flips from false to true and becomes the single choice.
  DeselectCombo();
  for (bool GameModel::* other : {&GameModel::isWildBallSelected, &GameModel::isExtraPatternSelected,
                                  &GameModel::isBonusPatternSelected}) {
    if (other != flag) gameModel->*other = false;
  }
  gameModel->isComboSelected = false;
  gameModel->*flag = !(gameModel->*flag);
  panel->SetSelected(button, gameModel->*flag);
}

void BoostsPanelMediator::OnSelectWildBall() {
  SelectSingle(&GameModel::isWildBallSelected, panel->wildBallBtn.Get());
}

void BoostsPanelMediator::OnSelectExtraPattern() {
  SelectSingle(&GameModel::isExtraPatternSelected, panel->extraPatternBtn.Get());
}

void BoostsPanelMediator::OnSelectBonusPattern() {
  SelectSingle(&GameModel::isBonusPatternSelected, panel->bonusPatternBtn.Get());
}

void BoostsPanelMediator::OnSelectCombo() {
  Click();
  // All four flags take the same new value, so turning the combo on replaces a single choice and
  // turning it off leaves no boost selected.
  const bool selected = !gameModel->isComboSelected;
  gameModel->isWildBallSelected = selected;
  gameModel->isExtraPatternSelected = selected;
  gameModel->isBonusPatternSelected = selected;
  gameModel->isComboSelected = selected;
  panel->SetSelected(panel->comboBtn.Get(), selected);
}

// The pay table.

void PaytableView::Describe(Core::TypeTable<PaytableView>& type) {
  type.Base<VBSceneView>()
      .Field("normalPatterns", &PaytableView::normalPatterns)
      .Field("bonusPatterns", &PaytableView::bonusPatterns);
}

bool PaytableView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::WAGER_SCREEN_PAYTABLE_PANEL);
  return true;
}

// A row shows the bet times its multiplier. A null or empty list leaves its rows with the text
// they had, and labels that are not set are skipped.
void PaytableView::UpdatePayTable(std::int64_t betAmount, const std::vector<std::int32_t>* normal,
                                  const std::vector<std::int32_t>* bonus) {
  const auto multiplier = [](const std::vector<std::int32_t>& list, std::size_t row) {
    // Rows beyond the end of the list reuse its last multiplier: a bet of 50 with {2, 5} gives
    // 100, 250 and 250 for three rows. The list must not be empty, since size() - 1 would wrap
    // around. Widening to 64 bits here keeps the product with the bet in 64 bits.
    return std::int64_t{list[std::min(row, list.size() - 1)]};
  };
  if (normal != nullptr && !normal->empty()) {
    for (std::size_t i = 0; i < normalPatterns.size(); ++i) {
      if (!normalPatterns[i]) continue;
      const std::string text = PanelAmount(betAmount * multiplier(*normal, i));
      // Only the last normal row gets a plus sign, by its place among the labels and not among the
      // multipliers; every bonus row gets one.
      normalPatterns[i]->text = i + 1 == normalPatterns.size() ? "+" + text : text;
    }
  }
  if (bonus != nullptr && !bonus->empty()) {
    for (std::size_t i = 0; i < bonusPatterns.size(); ++i) {
      if (bonusPatterns[i]) bonusPatterns[i]->text = "+" + PanelAmount(betAmount * multiplier(*bonus, i));
    }
  }
}

void PaytableMediator::Describe(Core::TypeTable<PaytableMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PaytableMediator::Init);
}

void PaytableMediator::Init(PaytableView& view, ConfigModel& config, GameModel& game,
                            OnBetAmountChanged& betChanged) {
  paytable = &view;
  configModel = &config;
  gameModel = &game;
  onBetAmountChanged = &betChanged;
}

void PaytableMediator::OnInit() {
  VBSceneMediator::OnInit();
  paytable->InitView();
  try {
    updatePayTable(gameModel->betPerCard());
  } catch (const std::out_of_range&) {
    // No bet is chosen yet; the first change fills the rows.
  }
  onBetAmountChanged->AddListener(this, &PaytableMediator::updatePayTable);
}

void PaytableMediator::Cleanup() {
  try {
    if (onBetAmountChanged) onBetAmountChanged->RemoveListener(this, &PaytableMediator::updatePayTable);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PaytableMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The multipliers are read from the configuration at each update, so a list that arrives late is
// picked up by the next bet change. An absent list is passed as null.
void PaytableMediator::updatePayTable(std::int64_t betAmount) {
  paytable->UpdatePayTable(
      betAmount, configModel->normalPatternsMultiplier ? &*configModel->normalPatternsMultiplier : nullptr,
      configModel->bonusPatternsMultiplier ? &*configModel->bonusPatternsMultiplier : nullptr);
}

// The help button.

void HelpButtonView::Describe(Core::TypeTable<HelpButtonView>& type) {
  type.Base<VBSceneView>()
      .Field("helpButton", &HelpButtonView::helpButton)
      .Field("isWagerPanel", &HelpButtonView::isWagerPanel)
      .Field("resetTransform", &HelpButtonView::resetTransform);
}

bool HelpButtonView::InitView() {
  VBSceneView::InitView();
  // The id is chosen once, so isWagerPanel must have its value before InitView is called.
  SetUIObjectId(isWagerPanel ? UIConstants::WAGER_SCREEN_HELP_BUTTON : UIConstants::MAIN_GAME_HELP_BUTTON);
  return true;
}

void HelpButtonView::OnToggle(bool val) {
  if (helpButton) helpButton->SetInteractable(val);
}

void HelpButtonView::ResetViewPosition(const ResetViewPositionVO&) {
  if (!resetTransform) return;
  // A slide still running would go on moving the button away from the position set here.
  slide.Cancel();
  Engine::Vec3 position = GetNode().LocalPosition();
  position.x = resetTransform->LocalPosition().x;
  GetNode().SetLocalPosition(position);
}

void HelpButtonView::Slide(float to, float seconds) {
  // Only one slide runs at a time; two would pull the button towards different places.
  slide.Cancel();
  // A button that is not on screen, such as the wager screen's during a round, goes there at once.
  if (!GetNode().ActiveInHierarchy()) {
    Engine::Vec3 position = GetNode().LocalPosition();
    position.x = to;
    GetNode().SetLocalPosition(position);
    return;
  }
  slide = StartRoutine(SlideLocalX(GetNode(), to, seconds));
}

void HelpButtonView::PlayGameOverAnim(const GameOverDataVO& vo) {
  if (resetTransform) Slide(resetTransform->LocalPosition().x, vo.animDuration);
}

void HelpButtonView::PlayGameStartAnim(const GameStartDataVO& vo) {
  // The target is initPosition, not resetTransform, which is tested only so that a button that
  // does not move at game over does not move at the start either.
  if (resetTransform) Slide(initPosition.x, vo.animDuration);
}

void HelpButtonMediator::Describe(Core::TypeTable<HelpButtonMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HelpButtonMediator::Init);
}

void HelpButtonMediator::Init(HelpButtonView& view, SignalCreateDialogHelpScreen& createHelp,
                              ConfigModel& config, StartBallCallerSignal& start, OnRollOutAllBalls& rollOut,
                              OutOfBallsSignal& outOfBalls, GameModel& game, IContainerManager& manager,
                              DialogManager* dialogs, CommonGameObjectRefs* refs) {
  button = &view;
  signalCreateDialogHelpScreen = &createHelp;
  configModel = &config;
  startBallCallerSignal = &start;
  onRollOutAllBalls = &rollOut;
  outOfBallsSignal = &outOfBalls;
  gameModel = &game;
  containerManager = &manager;
  dialogManager = dialogs;
  commonGameObjectRefs = refs;
}

void HelpButtonMediator::OnInit() {
  VBSceneMediator::OnInit();
  button->GetNode().SetActive(configModel->IsNewToolbarActive);
  // With the new toolbar off, the button stays hidden and nothing is wired; Cleanup tests the same
  // flag before it unwires.
  if (!configModel->IsNewToolbarActive) return;
  button->InitView();
  using Self = HelpButtonMediator;
  if (button->helpButton) button->helpButton->onClick.Add(this, &Self::OnHelpButtonClicked);
  startBallCallerSignal->AddListener(this, &Self::OnStartBallCall);
  onRollOutAllBalls->AddListener(this, &Self::OnAllBallsRollOut);
  outOfBallsSignal->AddListener(this, &Self::OnOutOfBalls);
}

void HelpButtonMediator::Cleanup() {
  try {
    delayed.Cancel();
    CoroutineManager::RemoveManager(RunnerName());
    if (configModel != nullptr && configModel->IsNewToolbarActive) {
      using Self = HelpButtonMediator;
      if (button->helpButton) button->helpButton->onClick.RemoveAll(this);
      if (startBallCallerSignal) startBallCallerSignal->RemoveListener(this, &Self::OnStartBallCall);
      if (onRollOutAllBalls) onRollOutAllBalls->RemoveListener(this, &Self::OnAllBallsRollOut);
      if (outOfBallsSignal) outOfBallsSignal->RemoveListener(this, &Self::OnOutOfBalls);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HelpButtonMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The wager screen's button hears this too while it is hidden, so the wait runs on the named runner.
void HelpButtonMediator::OnOutOfBalls() {
  // A repeated signal starts the wait afresh: signals at 0 and 0.6 seconds enable the button once,
  // at 1.6.
  delayed.Cancel();
  // The view is passed as a parameter and not captured, because the coroutine keeps its own copy
  // of a parameter, while captures would vanish with the temporary lambda before the wait is over.
  // The reference is tested after the wait, as the button may be gone by then.
  delayed =
      CoroutineManager::StartCoroutine(RunnerName(), [](Core::Ref<HelpButtonView> view) -> Core::Routine {
        co_await Core::Seconds(1);
        if (view) view->OnToggle(true);
      }(button));
}

// The wager and in-game buttons get separate runners, so that one mediator's Cleanup does not
// remove the runner on which the other's wait depends.
std::string HelpButtonMediator::RunnerName() const {
  return std::string("com.qorgames.videobingo.HelpButtonMediator.") +
         (button->isWagerPanel ? "wager" : "main");
}

void HelpButtonMediator::OnHelpButtonClicked() {
  const IDialog* current = dialogManager != nullptr ? dialogManager->CurrentDialog() : nullptr;
  // The button works as a toggle: if the current dialog is the help screen, the tap closes it and
  // returns before the analytics, so only openings are reported. Another kind of dialog does not
  // count as open help.
  if (current != nullptr && current->vo() && current->vo()->type() == DialogHelpScreenVO::TYPE) {
    VBLog::LeaveBreadcrumb("[HelpButtonMediator]: Helpscreen close");
    dialogManager->RemoveCurrent();
    return;
  }
  containerManager->SendAnalyticSignal(
      ButtonClickAnalyticSignal(containerManager->GetTokenBalance(), containerManager->GetCreditBalance(),
                                gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID, "help",
                                button->isWagerPanel ? "game_lobby" : "ingame"));
  VBLog::LeaveBreadcrumb("[HelpButtonMediator]: Helpscreen open");
  Engine::Node* helpScreen =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetHelpScreen() : nullptr;
  // The dialog manager's help screen is the fallback when the shared references are absent or give
  // none.
  if (helpScreen == nullptr && dialogManager != nullptr) helpScreen = dialogManager->helpScreen.Get();
  signalCreateDialogHelpScreen->Dispatch(std::make_shared<DialogHelpScreenVO>(), DialogOf(helpScreen));
}

}  // namespace com::qorgames::videobingo
