/*
 * Drives the room's hint button and the first level's tutorial, each through a view that shows and
 * hides scene nodes and a mediator that reacts to signals and runs the timed routines. When a room
 * opens, the hint side either takes up a saved cooldown or offers the button, and the tutorial
 * side decides whether to play. A press starts two routines under separate keys: the countdown,
 * which writes its time and availability to the shared model, and the display, which lends one
 * active object to an overlay until EndHint returns it. Injection must have filled the mediators
 * before OnInit adds their listeners.
 */
#include "games/video_bingo/meta/hidden_object/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/hidden_object/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace parts;

// Hints

void HiddenObjectHintView::Describe(Core::TypeTable<HiddenObjectHintView>& type) {
  using Self = HiddenObjectHintView;
  type.Base<VBSceneView>()
      .Field("hintButton", &Self::hintButton)
      .Field("hintCooldown", &Self::hintCooldown)
      .Field("hintCooldownValueText", &Self::hintCooldownValueText)
      .Field("missedClickHint1", &Self::missedClickHint1)
      .Field("missedClickHint2", &Self::missedClickHint2)
      .Field("hintOverlay", &Self::hintOverlay)
      .Field("hintHighlight", &Self::hintHighlight);
}

// Leaves the button itself as the scene has it: ShowHintButton chooses between button and
// countdown once a room opens.
bool HiddenObjectHintView::InitView() {
  VBSceneView::InitView();
  ShowNode(hintCooldown, false);
  ShowNode(missedClickHint1, false);
  ShowNode(missedClickHint2, false);
  ShowNode(hintOverlay, false);
  ShowNode(hintHighlight, false);
  return true;
}

// Button and countdown exclude each other, so one call switches both.
void HiddenObjectHintView::ShowHintButton(bool on) {
  if (hintButton) hintButton->GetNode().SetActive(on);
  ShowNode(hintCooldown, !on);
}

void HiddenObjectHintView::ToggleHintButtonInteractable(bool on) {
  Interactable(hintButton, on);
}

// The button is disabled while the overlay is up, because without a cooldown it stays visible and
// could be pressed again during the hint.
void HiddenObjectHintView::ToggleHint(bool on) {
  ToggleHintButtonInteractable(!on);
  ShowNode(hintOverlay, on);
  ShowNode(hintHighlight, on);
}

void HiddenObjectHintView::SetHintCooldownLabel(float seconds) {
  // Fractions are cut off and negative times count as zero: 75.9 gives 75 and reads "in 1:15",
  // while -1 reads "in 0:00".
  const std::int32_t whole = static_cast<std::int32_t>(std::max(seconds, 0.0f));
  if (hintCooldownValueText) hintCooldownValueText->text = fmt::format("in {}:{:02}", whole / 60, whole % 60);
}

// Switching off hides both panels whatever `hintAvailable` says, since the availability may have
// changed since one was shown.
void HiddenObjectHintView::ToggleMissedClickHint(bool on, bool hintAvailable) {
  if (!on) {
    ShowNode(missedClickHint1, false);
    ShowNode(missedClickHint2, false);
    _isShowingHint = false;
    return;
  }
  // The first panel stays until it is switched off; without this test a change of availability in
  // between could bring up the second beside it.
  if (_isShowingHint) return;
  _isShowingHint = true;
  ShowNode(hintAvailable ? missedClickHint1 : missedClickHint2, true);
}

void HiddenObjectHintView::Cleanup() {
  try {
    // The list holds the addresses of the members, so that the references themselves are emptied
    // and not copies of them.
    for (Core::Ref<Engine::Node>* node :
         {&hintCooldown, &missedClickHint1, &missedClickHint2, &hintOverlay, &hintHighlight}) {
      if (*node) (*node)->Destroy();
      *node = nullptr;
    }
    if (hintCooldownValueText) hintCooldownValueText->GetNode().Destroy();
    hintCooldownValueText = nullptr;
    if (hintButton) hintButton->GetNode().Destroy();
    hintButton = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectHintView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void HiddenObjectHintMediator::Describe(Core::TypeTable<HiddenObjectHintMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectHintMediator::Init);
}

// Keeps plain pointers to what is injected; the signals have to live until Cleanup has taken the
// listeners off.
void HiddenObjectHintMediator::Init(HiddenObjectHintView& view, MetaHiddenObjectModel& newModel,
                                    ShowMissedClickHintSignal& newMissedClick,
                                    OnHiddenObjectClick& newObjectClick, OpenProgressionMiniGame& newOpen,
                                    LevelCompleteSignal& newLevelComplete, ResetHiddenObjectLevel& newReset) {
  hint = &view;
  model = &newModel;
  missedClick = &newMissedClick;
  objectClick = &newObjectClick;
  open = &newOpen;
  levelComplete = &newLevelComplete;
  reset = &newReset;
}

void HiddenObjectHintMediator::OnInit() {
  VBSceneMediator::OnInit();
  hint->InitView();
  using Self = HiddenObjectHintMediator;
  open->AddListener(this, &Self::OnOpenMinigame);
  missedClick->AddListener(this, &Self::OnShowMissedClickHintSignal);
  objectClick->AddListener(this, &Self::OnHiddenObjectClickSignal);
  levelComplete->AddListener(this, &Self::OnLevelComplete);
  reset->AddListener(this, &Self::ResetLevel);
  if (hint->hintButton) hint->hintButton->onClick.Add(this, &Self::OnHintButtonPressed);
}

void HiddenObjectHintMediator::Cleanup() {
  try {
    // The routines go first, as they use the view and the model. The pointer tests below let
    // Cleanup run on a mediator that was never injected, and the catch lets the base class clean
    // up after a failed step.
    CoroutineManager::RemoveManager(HINT_COROUTINE_NAME);
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    using Self = HiddenObjectHintMediator;
    if (open) open->RemoveListener(this, &Self::OnOpenMinigame);
    if (missedClick) missedClick->RemoveListener(this, &Self::OnShowMissedClickHintSignal);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnHiddenObjectClickSignal);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelComplete);
    if (reset) reset->RemoveListener(this, &Self::ResetLevel);
    if (hint != nullptr && hint->hintButton) hint->hintButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectHintMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Sets availability and remaining time afresh for the opened room, so nothing left in the model by
// an earlier room carries over.
void HiddenObjectHintMediator::OnOpenMinigame() {
  model->isHintAvailable = true;
  // The conditional yields a temporary optional, not the model's own; binding it to a const
  // reference keeps it alive to the end of the method.
  const std::optional<MetaHiddenObjectSaveData>& saved =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.saveData : std::nullopt;
  // A saved cooldown counts only for the level it was saved in; one from another level, or one
  // already run down, leaves the hint available at once.
  if (saved && saved->levelId == model->CurrentLevel() && saved->currentCoolDownTime > 0) {
    model->currentHintCooldownTime = saved->currentCoolDownTime;
    hint->ShowHintButton(false);
    CoroutineManager::StopAllCoroutines(HINT_COROUTINE_NAME);
    CoroutineManager::StartCoroutine(HINT_COROUTINE_NAME, ResumeHintCooldown(saved->currentCoolDownTime));
    return;
  }
  model->currentHintCooldownTime = 0;
  hint->ShowHintButton(true);
}

// The room opens behind its loading screen: the saved cooldown shows its value and waits there until the
// room's screen (and the hint's place on it) is shown, so that the player sees it go on from where it
// stopped.
Core::Routine HiddenObjectHintMediator::ResumeHintCooldown(float seconds) {
  const Core::Ref<HiddenObjectHintMediator> alive(this);
  model->isHintAvailable = false;
  hint->SetHintCooldownLabel(seconds);
  // The wait also ends when the mediator is gone, and tests that first, so that `hint` is not
  // touched afterwards.
  co_await Core::Until([this, alive] { return !alive || hint->GetNode().ActiveInHierarchy(); });
  if (!alive) co_return;
  co_await BeginHintCooldown(seconds);
}

// Counts down in whole seconds and writes the remaining time to the model at each step. A fraction
// costs a full second: 2.5 shows 0:02, 0:01 and 0:00, and the button returns after three seconds.
Core::Routine HiddenObjectHintMediator::BeginHintCooldown(float seconds) {
  const Core::Ref<HiddenObjectHintMediator> alive(this);
  model->isHintAvailable = false;
  for (float left = seconds; left > 0; left -= 1) {
    model->currentHintCooldownTime = left;
    hint->SetHintCooldownLabel(left);
    co_await Core::Seconds(1);
    if (!alive) co_return;
  }
  model->currentHintCooldownTime = 0;
  model->isHintAvailable = true;
  hint->ShowHintButton(true);
}

void HiddenObjectHintMediator::OnHintButtonPressed() {
  // An interrupt left over from before would end the new hint at its first loop test.
  interruptHint = false;
  // Cancels through the handle and not by COROUTINE_KEY, which the missed-click text shares:
  // stopping that routine midway would leave isShowingMissedClickHint set and block later texts.
  display.Cancel();
  EndHint();
  display = CoroutineManager::StartCoroutine(COROUTINE_KEY, ShowHint());
}

Core::Routine HiddenObjectHintMediator::ShowHint() {
  const Core::Ref<HiddenObjectHintMediator> alive(this);
  if (model->hintCooldownDuration > 0) {
    // Only one countdown may write the label and the model. It starts with the press, so the
    // display time is part of it: with a 30-second cooldown, about 24 seconds remain when a full
    // 6-second hint ends.
    CoroutineManager::StopAllCoroutines(HINT_COROUTINE_NAME);
    CoroutineManager::StartCoroutine(HINT_COROUTINE_NAME, BeginHintCooldown(model->hintCooldownDuration));
    hint->ShowHintButton(false);
  }
  std::vector<Core::Ref<HiddenObjectItemView>> candidates;
  // Entries whose item no longer exists are passed over, so the random choice is made among live
  // objects only.
  for (const Core::Ref<HiddenObjectItemView>& item : model->activeObjectsInLevel) {
    if (item) candidates.push_back(item);
  }
  if (candidates.empty() || !hint->hintOverlay) co_return;
  Engine::Node& object = candidates[static_cast<std::size_t>(Core::SharedRandom().Range(
                                        0, static_cast<std::int32_t>(candidates.size())))]
                             ->GetNode();
  // Both references must be set before the move, as EndHint needs them to find the way back from
  // the overlay.
  hinted = &object;
  hintedParent = object.Parent();
  object.SetParent(hint->hintOverlay.Get(), Engine::Keep::World);
  if (hint->hintHighlight) {
    // As a child placed at the object's origin, behind its siblings, the highlight marks the
    // object wherever it lies in the room.
    hint->hintHighlight->SetParent(&object);
    hint->hintHighlight->MoveToBack();
    hint->hintHighlight->SetLocalPosition(Engine::Vec2(0));
    hint->hintHighlight->SetLocalScale(1);
  }
  // Counted only here, so a press that finds no object to show does not add to the level's hints.
  ++model->hintsUsedInCurrentLevel;
  hint->ToggleHint(true);
  // Waiting in steps of 1/30 second, about 180 for the full time, lets an interrupt end the hint
  // within one step.
  for (double left = MetagameHiddenObjectConstants::HINT_DISPLAY_DURATION; left > 0 && !interruptHint;
       left -= 1.0 / 30) {
    co_await Core::Seconds(1.0 / 30);
    if (!alive) co_return;
  }
  interruptHint = false;
  EndHint();
}

// Puts the hinted object back under its own parent and the highlight back beside the overlay; a room being
// reset ends a running hint this way before the room goes.
void HiddenObjectHintMediator::EndHint() {
  // Keeping the world placement returns the object to the same spot. It has to leave the overlay,
  // which ToggleHint hides together with its children. With no hint running both references are
  // empty and this does nothing.
  if (hinted && hintedParent) hinted->SetParent(hintedParent.Get(), Engine::Keep::World);
  hinted = nullptr;
  hintedParent = nullptr;
  // Left under the object, the highlight would be destroyed along with it.
  if (hint->hintHighlight && hint->hintOverlay && hint->hintOverlay->Parent() != nullptr)
    hint->hintHighlight->SetParent(hint->hintOverlay->Parent());
  hint->ToggleHint(false);
}

void HiddenObjectHintMediator::OnShowMissedClickHintSignal() {
  // Further misses while the text is up are dropped and do not prolong it.
  if (isShowingMissedClickHint) return;
  CoroutineManager::StartCoroutine(COROUTINE_KEY, ShowMissedClickHint());
}

Core::Routine HiddenObjectHintMediator::ShowMissedClickHint() {
  const Core::Ref<HiddenObjectHintMediator> alive(this);
  isShowingMissedClickHint = true;
  // The panel is chosen once, by the availability at this moment; a cooldown that ends during the
  // three seconds does not swap it.
  hint->ToggleMissedClickHint(true, model->isHintAvailable);
  for (double left = MetagameHiddenObjectConstants::HINT_TEXTDISPLAY_DURATION; left > 0 && !interruptHint;
       left -= 1.0 / 30) {
    co_await Core::Seconds(1.0 / 30);
    if (!alive) co_return;
  }
  hint->ToggleMissedClickHint(false, false);
  interruptHint = false;
  isShowingMissedClickHint = false;
}

void HiddenObjectHintMediator::OnLevelComplete() {
  hint->ToggleHintButtonInteractable(false);
}

// Stopping the countdown leaves its last time and availability in the model; OnOpenMinigame sets
// both when the next room opens. Enabling the button undoes OnLevelComplete.
void HiddenObjectHintMediator::ResetLevel() {
  display.Cancel();
  EndHint();
  CoroutineManager::StopAllCoroutines(HINT_COROUTINE_NAME);
  hint->ToggleHintButtonInteractable(true);
}

// Tutorial

void HiddenObjectFTUEView::Describe(Core::TypeTable<HiddenObjectFTUEView>& type) {
  using Self = HiddenObjectFTUEView;
  type.Base<VBSceneView>()
      .Field("ftuePanels", &Self::ftuePanels)
      .Field("inputBlocker", &Self::inputBlocker)
      .Field("backgroundOverlay", &Self::backgroundOverlay)
      .Field("sidebarOverlay", &Self::sidebarOverlay)
      .Field("sidebarButtonOverlay", &Self::sidebarButtonOverlay)
      .Field("ftueSidebarItem", &Self::ftueSidebarItem)
      .Field("ftueGameItem", &Self::ftueGameItem)
      .Field("ftueHintItem", &Self::ftueHintItem);
}

bool HiddenObjectFTUEView::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<Engine::Node>& node :
       {inputBlocker, backgroundOverlay, sidebarOverlay, sidebarButtonOverlay, ftueSidebarItem, ftueGameItem,
        ftueHintItem})
    ShowNode(node, false);
  for (std::size_t i = 0; i < ftuePanels.size(); ++i) ShowPanel(i, false);
  return true;
}

// An index past the end is ignored, so a scene with fewer panels than the tutorial has steps plays
// on without them.
void HiddenObjectFTUEView::ShowPanel(std::size_t index, bool shown) {
  if (index < ftuePanels.size()) ShowNode(ftuePanels[index], shown);
}

// Plays four panels over 24 seconds, starting at 0, 6, 12 and 18, with input blocked throughout.
// After each wait the view may be gone, hence the test before any member is used. Each new panel
// is shown before the old one is hidden, within the same step.
Core::Routine HiddenObjectFTUEView::BeginFTUE() {
  const Core::Ref<HiddenObjectFTUEView> alive(this);
  ShowNode(inputBlocker, true);
  ShowPanel(0, true);
  ShowNode(ftueSidebarItem, true);
  ShowNode(backgroundOverlay, true);
  ShowNode(sidebarButtonOverlay, true);
  co_await Core::Seconds(6);
  if (!alive) co_return;
  ShowPanel(1, true);
  ShowNode(sidebarOverlay, true);
  ShowNode(ftueGameItem, true);
  ShowPanel(0, false);
  ShowNode(backgroundOverlay, false);
  co_await Core::Seconds(6);
  if (!alive) co_return;
  ShowPanel(2, true);
  ShowPanel(1, false);
  ShowNode(sidebarOverlay, false);
  ShowNode(ftueGameItem, false);
  co_await Core::Seconds(4);
  if (!alive) co_return;
  // At 16 seconds the sample sidebar entry is crossed out, with two seconds to be seen before the
  // hint panel. The search includes inactive children, and without a skeleton the step is just a
  // pause.
  if (ftueSidebarItem) {
    if (auto* cross = ftueSidebarItem->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include))
      cross->SetAnimation(HiddenObjectSidebarItemView::CROSS_OUT_STATE, false);
  }
  co_await Core::Seconds(2);
  if (!alive) co_return;
  ShowPanel(3, true);
  ShowNode(backgroundOverlay, true);
  ShowNode(ftueHintItem, true);
  ShowPanel(2, false);
  ShowNode(sidebarButtonOverlay, false);
  co_await Core::Seconds(6);
  if (!alive) co_return;
  ShowPanel(3, false);
  for (const Core::Ref<Engine::Node>& node : {inputBlocker, backgroundOverlay, ftueHintItem, ftueSidebarItem})
    ShowNode(node, false);
}

void HiddenObjectFTUEMediator::Describe(Core::TypeTable<HiddenObjectFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectFTUEMediator::Init);
}

void HiddenObjectFTUEMediator::Init(HiddenObjectFTUEView& view, MetaHiddenObjectModel& newModel,
                                    INodeProgressionModel& newProgression, OpenProgressionMiniGame& newOpen) {
  ftue = &view;
  model = &newModel;
  progression = &newProgression;
  open = &newOpen;
}

void HiddenObjectFTUEMediator::OnInit() {
  VBSceneMediator::OnInit();
  ftue->InitView();
  open->AddListener(this, &HiddenObjectFTUEMediator::BeginFTUE);
}

void HiddenObjectFTUEMediator::Cleanup() {
  try {
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    if (open) open->RemoveListener(this, &HiddenObjectFTUEMediator::BeginFTUE);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectFTUEMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Plays at each opening of level 1 while its node is unlocked; no record of an earlier showing is
// consulted here.
void HiddenObjectFTUEMediator::BeginFTUE() {
  if (model->CurrentLevel() != 1 ||
      progression->CurrentNodeStatus() != ENUM_NODE_PROGRESSION_STATUS::UNLOCKED)
    return;
  // Two runs at once would switch the same nodes against each other.
  CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, ftue->BeginFTUE());
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
