// The wild ball as the player sees it: announced once no celebration plays, a panel whose confirm button
// waits for a picked number, and the caller let go a moment after the pick is applied.
#pragma once

#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class AnimationManager;

class WildBallView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<WildBallView>& type);
  bool InitView() override;
  void Show();
  void Hide();
  void ActivateConfirmButton(std::int32_t selectedNumber);
  void OnConfirmButton();
  void Cleanup() override;

  Core::Own<injection::Signal<>> onConfirmButtonSignal;
  Core::Ref<Engine::Button> confirmButton;
  Core::Ref<Engine::Node> wildBallPanel;
};

class WildBallMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_GROUP[] = "com.qorgames.videobingo.WildBallMediator";
  // The celebrations that hold the wild ball back; the announcement also waits for the jackpot's.
  static constexpr const char* BINGO_ANIMATIONS[] = {"SingleBingo", "DoubleBingo", "TripleBingo", "MegaBingo",
                                                     "BonusBingo"};

  static void Describe(Core::TypeTable<WildBallMediator>& type);
  void Init(WildBallView& view, WildBallStartSignal& wildBallStartSignal,
            WildBallSelectionSignal& wildBallSelectionSignal, WildBallConfirmSignal& wildBallConfirmSignal,
            WildBallConfirmedSignal& wildBallConfirmedSignal, WildBallCompleteSignal& wildBallCompleteSignal,
            GameModel& gameModel, UpdateBallsList& updateBallsList,
            CallerPauseStateUpdate& callerPauseStateUpdate, IVBNetworkService& networkService,
            VBAudioController* audioController, AnimationManager* animationManager);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnWildBallAnimation();
  Core::Routine DelayWildBallAnimation();
  void OnConfirmButton();
  void OnResultReceived(VBSpinResultPtr result);
  void OnWildBallConfirmed();
  Core::Routine CompleteAfterDelay();
  bool IsCelebrating(bool withJackpot) const;

  WildBallView* wildBall = nullptr;
  Core::Ref<WildBallStartSignal> wildBallStartSignal;
  Core::Ref<WildBallSelectionSignal> wildBallSelectionSignal;
  Core::Ref<WildBallConfirmSignal> wildBallConfirmSignal;
  Core::Ref<WildBallConfirmedSignal> wildBallConfirmedSignal;
  Core::Ref<WildBallCompleteSignal> wildBallCompleteSignal;
  GameModel* gameModel = nullptr;
  Core::Ref<UpdateBallsList> updateBallsList;
  Core::Ref<CallerPauseStateUpdate> callerPauseStateUpdate;
  IVBNetworkService* networkService = nullptr;
  VBAudioController* audioController = nullptr;
  AnimationManager* animationManager = nullptr;
  Core::Handle completion;
};

}  // namespace com::qorgames::videobingo
