// The caller's pace beside the hopper: slower and faster, five lamps and a pause toggle.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// The caller's pace, five lamps and a pause toggle beside the hopper.
class CallerSpeedControlView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CallerSpeedControlView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  // Takes an index into speedLevels, which is expected to be zero-based like CallerModel's
  // speedIndex.
  void OnCallerSpeedChanged(std::int32_t speedIndex);
  // Shows exactly one of the two graphics when both exist, and touches neither the toggle's own
  // value nor the caller.
  void UpdateToggleState(bool pause);
  void OnPauseBallCaller() { UpdateToggleState(true); }
  void OnResumeBallCaller() { UpdateToggleState(false); }
  // A start and its completion each flip it, so the pair leaves it as it was.
  void TogglePauseButtonInteractable();

  Core::Ref<Engine::Button> speedMinus;
  Core::Ref<Engine::Button> speedPlus;
  Core::Ref<Engine::Toggle> stateToggle;
  // Shown while the caller runs, so it stands for the action a press would take; resumeState
  // replaces it while the caller is paused.
  Core::Ref<Engine::Node> pauseState;
  Core::Ref<Engine::Node> resumeState;
  // Ordered from slowest to fastest, because lamp k is lit when the index is at least k. Empty
  // entries are skipped.
  std::vector<Core::Ref<Engine::Node>> speedLevels;
  // Created with the view, so the mediator can subscribe in OnInit without a null test. Cleanup
  // resets it.
  Core::Own<injection::Signal<>> onGamestartAnim = Core::Make<injection::Signal<>>();

  void Cleanup() override;
};

// Sits between the view and the injected signals: clicks go out as speed and pause updates, and
// changes come back through listeners placed directly on the view.
class CallerSpeedControlMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerSpeedControlMediator>& type);
  void Init(CallerSpeedControlView& view, CallerModel& callerModel, CallerSpeedChanged& speedChanged,
            OnResumeBallCaller& onResume, OnPauseBallCaller& onPause, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete, SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete, CallerSpeedUpdate& speedUpdate,
            CallerPauseStateUpdate& pauseStateUpdate, OnCardsReady& cardsReady,
            videobingo::OnRollOutAllBalls& onRollOutAllBalls, IContainerManager& containerManager,
            GameModel& gameModel);
  void OnInit() override;
  void Cleanup() override;
  // Pausing the view uses the DEFAULT type, while the player's toggle uses BUTTON, so receivers
  // can tell the two sources apart.
  void OnPauseView() override { pauseStateUpdate->Dispatch(true, ENUM_CALLER_PAUSE_TYPE::DEFAULT); }
  void OnResumeView() override { pauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::DEFAULT); }
  void OnToggleInteraction(const InteractionVO& vo) override;

 private:
  void UpdateButtonState(std::int32_t currentSpeedIndex);
  void OnSpeedMinus() { Step(-1); }
  void OnSpeedPlus() { Step(1); }
  // Takes -1 or 1 from the two buttons and refuses a result outside speedList.
  void Step(std::int32_t change);
  void SendSpeedAnalyticEvent(std::int32_t speedChange, std::int32_t speedValue);
  void OnPause(bool state);
  void SendPauseAnalyticEvent(const std::string& eventcode);
  void OnCardsReadySignal();
  // Once every ball has rolled out there is no pace left to set, so both pace buttons and the
  // toggle are disabled together.
  void OnAllBallsRollOut() { control->OnToggle(false); }
  // Starts the caller with the BUTTON type, the same one the player's own toggle sends, but
  // without that toggle's analytics event.
  void OnGameStartAnim() { pauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::BUTTON); }

  // Set by Init and used unchecked afterwards, so Init must come before OnInit and every handler.
  CallerSpeedControlView* control = nullptr;
  CallerModel* callerModel = nullptr;
  Core::Ref<CallerSpeedChanged> speedChanged;
  Core::Ref<OnResumeBallCaller> onResume;
  Core::Ref<OnPauseBallCaller> onPause;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<CallerSpeedUpdate> speedUpdate;
  Core::Ref<CallerPauseStateUpdate> pauseStateUpdate;
  Core::Ref<OnCardsReady> cardsReady;
  Core::Ref<videobingo::OnRollOutAllBalls> onRollOutAllBalls;
  IContainerManager* containerManager = nullptr;
  GameModel* gameModel = nullptr;
};

}  // namespace com::qorgames::videobingo
