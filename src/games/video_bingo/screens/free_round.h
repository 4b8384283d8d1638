// The free round of a player new to the meta game: the offer, with a Yes and a No, queued when the meta
// game's introduction closes, and the small pop-up in the end-of-round dialog that says the free round is
// over.
#pragma once

#include "engine/ui/widgets.h"
#include "games/video_bingo/screens/dialogs.h"

namespace com::qorgames::videobingo {

// Holds the offer and queues it on request.
class FreeRoundFTUEView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<FreeRoundFTUEView>& type);
  bool InitView() override;
  // Sets up the scene views below, the offer among them; a failure skips the rest and is logged.
  void InitChildViews(Engine::Node& node);

  Core::Ref<DialogSceneView> StartFreeRoundPopup;
};

class FreeRoundFTUEMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<FreeRoundFTUEMediator>& type);
  void Init(FreeRoundFTUEView& view, ShowDialogSignal& showDialogSignal,
            ShowFreeRoundFTUE& showFreeRoundFTUE);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShowFreeRound();

  FreeRoundFTUEView* holder = nullptr;
  Core::Ref<ShowDialogSignal> showDialogSignal;
  Core::Ref<ShowFreeRoundFTUE> showFreeRoundFTUE;
};

class FreeRoundStartFTUEView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<FreeRoundStartFTUEView>& type);

  Core::Ref<Engine::Button> YesBtn;
  Core::Ref<Engine::Button> NoBtn;
};

class FreeRoundStartFTUEMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<FreeRoundStartFTUEMediator>& type);
  void Init(FreeRoundStartFTUEView& view, PlayerModel& playerModel,
            FreeRoundOptionSelectedSignal& freeRoundOptionSelectedSignal, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnFreeRoundSelected() { Answer(true); }
  void OnFreeRoundUnselected() { Answer(false); }
  void Answer(bool selected);
  void RemovePopup();
  void OnUnload() override;

  FreeRoundStartFTUEView* offer = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<FreeRoundOptionSelectedSignal> freeRoundOptionSelectedSignal;
  DialogManager* dialogManager = nullptr;
};

// "Free round complete!", shown by an end-of-round dialog after a free round and closed with OK.
class FreeRoundEndFTUEView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<FreeRoundEndFTUEView>& type);
  void ShowFreeRoundPopup() { AnimatePopup(0, 1, 0.2f); }
  void ShowWithAnim(float duration) { AnimatePopup(0, 1, duration); }
  void HideWithAnim(float duration) { AnimatePopup(1, 0, duration); }
  // The panel scales linearly; the overlay takes the end scale once the panel has reached it.
  void AnimatePopup(float scaleFrom, float scaleTo, float durationInSec);
  void Cleanup() override;

  Core::Ref<Engine::Button> OKBtn;
  Core::Ref<Engine::Node> popupPanel;
  Core::Ref<Engine::Node> overlay;

 private:
  Core::Routine Scale(float scaleFrom, float scaleTo, float durationInSec);

  Core::Handle _tween;
};

class FreeRoundEndFTUEMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<FreeRoundEndFTUEMediator>& type);
  void Init(FreeRoundEndFTUEView& view, PlayerModel& playerModel);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnFreeRoundClosed();

  FreeRoundEndFTUEView* popup = nullptr;
  PlayerModel* playerModel = nullptr;
};

}  // namespace com::qorgames::videobingo
