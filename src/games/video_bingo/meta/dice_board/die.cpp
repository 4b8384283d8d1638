/*
 * Runs the die of the dice board screen: offers a roll, spins the die after a tap and lands it on
 * the face the reply names. The view only wraps the widgets, while the mediator listens to the
 * board's signals and reads the shared model. A tap goes out through OnTapDiceSignal, and the
 * applied reply comes back as OnUpdateBoard. The face animation then plays, and its end dispatches
 * StartNPCMovement. The offer is renewed on OnRollComplete, or on OnReplyFailed if the reply could
 * not be applied.
 */
#include "games/video_bingo/meta/dice_board/views.h"

#include <algorithm>

#include "core/type_registry.h"
#include "engine/render/graphic.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/dice_board/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::diceBoard {
using namespace screen;

// The die

void DiceBoardRollDiceView::Describe(Core::TypeTable<DiceBoardRollDiceView>& type) {
  using Self = DiceBoardRollDiceView;
  type.Base<VBSceneView>()
      .Field("CollectibleForRollText", &Self::CollectibleForRollText)
      .Field("DiceAnim", &Self::DiceAnim)
      .Field("TapButton", &Self::TapButton)
      .Field("tapToRoll", &Self::tapToRoll)
      .Field("getMore", &Self::getMore);
}

// TapButton and the two labels are left set here; the mediator's Cleanup still reads TapButton to
// take its click listener off.
void DiceBoardRollDiceView::Cleanup() {
  try {
    CollectibleForRollText = nullptr;
    DiceAnim = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardRollDiceView]: Cleanup: Error: ", error);
  }
  // Outside the try, so the base is cleaned up even after a logged error.
  VBSceneView::Cleanup();
}

// Switches the whole view, texts included; UpdateDiceState hides only the skeleton's node.
void DiceBoardRollDiceView::ShowDice(bool show) {
  GetNode().SetActive(show);
}

void DiceBoardRollDiceView::ToggleTapButton(bool on) {
  if (TapButton) TapButton->SetInteractable(on);
}

void DiceBoardRollDiceView::ShowTapToRoll(bool show) {
  Show(tapToRoll, show);
}

void DiceBoardRollDiceView::ShowGetMoreText(bool show) {
  Show(getMore, show);
}

void DiceBoardRollDiceView::SetCollectibleInfo(std::int32_t count, std::int32_t required) {
  parts::SetText(CollectibleForRollText, parts::Ratio(count, required));
}

void DiceBoardRollDiceMediator::Describe(Core::TypeTable<DiceBoardRollDiceMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardRollDiceMediator::Init);
}

void DiceBoardRollDiceMediator::Init(DiceBoardRollDiceView& view, MetaDiceBoardModel& model,
                                     CollectionsModel& collections, OnLoadNewBoardSignal& load,
                                     OnUpdateBoardSignal& update, OnTapDiceSignal& tap,
                                     StartNPCMovement& start, OnRollCompleteSignal& complete,
                                     OnTLCCompleteSignal& tlc, ProcessDiceBoardSpinResult& process,
                                     PlayerModel& player, MetaGameObjectRefs& refs,
                                     DiceBoardReplyFailedSignal& failed, CommonGameObjectRefs* commonRefs) {
  dice = &view;
  diceBoardModel = &model;
  collectionsModel = &collections;
  onLoadNewBoardSignal = &load;
  onUpdateBoardSignal = &update;
  onTapDiceSignal = &tap;
  startNPCMovement = &start;
  onRollCompleteSignal = &complete;
  onTLCCompleteSignal = &tlc;
  processResult = &process;
  playerModel = &player;
  metaGameObjectRefs = &refs;
  replyFailed = &failed;
  // The one dependency handed over as a pointer, so it may be null; it is used only as an argument
  // to PlaySound and StopSound.
  commonGameObjectRefs = commonRefs;
}

void DiceBoardRollDiceMediator::OnInit() {
  VBSceneMediator::OnInit();
  dice->InitView();
  if (dice->TapButton) dice->TapButton->onClick.Add(this, &DiceBoardRollDiceMediator::OnDiceTap);
  // Hidden until OnLoadNewBoard finds a metagame that is not yet complete.
  dice->ShowDice(false);
  using Self = DiceBoardRollDiceMediator;
  onLoadNewBoardSignal->AddListener(this, &Self::OnLoadNewBoard);
  onUpdateBoardSignal->AddListener(this, &Self::OnUpdateBoard);
  onRollCompleteSignal->AddListener(this, &Self::OnRollComplete);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
  processResult->AddListener(this, &Self::OnProcessResult);
  replyFailed->AddListener(this, &Self::OnReplyFailed);
}

void DiceBoardRollDiceMediator::Cleanup() {
  try {
    using Self = DiceBoardRollDiceMediator;
    if (dice != nullptr && dice->TapButton) dice->TapButton->onClick.RemoveAll(this);
    if (onLoadNewBoardSignal) onLoadNewBoardSignal->RemoveListener(this, &Self::OnLoadNewBoard);
    if (onUpdateBoardSignal) onUpdateBoardSignal->RemoveListener(this, &Self::OnUpdateBoard);
    if (onRollCompleteSignal) onRollCompleteSignal->RemoveListener(this, &Self::OnRollComplete);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (replyFailed) replyFailed->RemoveListener(this, &Self::OnReplyFailed);
    // The callback behind faceDone captures this, so it must not outlive the mediator.
    faceDone.Cancel();
    StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
    StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
    // StopBounceAfter runs under this key and reads a member after its wait.
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardRollDiceMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardRollDiceMediator::UpdateLevelInfo() {
  dice->SetCollectibleInfo(collectionsModel->GetCollectiblesCount(),
                           diceBoardModel->currentDiceState.collectiblesRequired);
}

// Derives the offer from rollCount alone: at 0 the skeleton's node is hidden, at 1 or more it is
// shown. The view's own node is not touched, so its texts can stay up without a die.
void DiceBoardRollDiceMediator::UpdateDiceState() {
  const bool canRoll = diceBoardModel->currentDiceState.rollCount >= 1;
  parts::ShowOffer(dice->tapToRoll, dice->getMore, dice->TapButton, canRoll);
  if (dice->DiceAnim) {
    Engine::Node& die = dice->DiceAnim->GetNode();
    if (!canRoll) {
      die.SetActive(false);
    } else if (!die.ActiveSelf()) {
      die.SetActive(true);
    }
  }
}

void DiceBoardRollDiceMediator::ResetDiceState() {
  parts::WithdrawOffer(dice->tapToRoll, dice->getMore, dice->TapButton);
}

void DiceBoardRollDiceMediator::OnLoadNewBoard() {
  const bool complete = diceBoardModel->isMetaGameComplete();
  if (!complete) dice->ShowDice(true);
  if (complete) return;
  UpdateLevelInfo();
  // For a player new to the metagame the offer waits for OnUpdateBoard, which makes the opposite
  // check.
  if (!playerModel->IsUserNewToMetagame()) UpdateDiceState();
}

void DiceBoardRollDiceMediator::OnProcessResult() {
  if (playerModel->IsUserNewToMetagame()) ResetDiceState();
}

void DiceBoardRollDiceMediator::OnDiceTap() {
  // Switched off before the request goes out, so a second tap cannot start another roll meanwhile.
  dice->ToggleTapButton(false);
  PlaySound(commonGameObjectRefs, "SFX_Dice_Roll", true);
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  // Marks the coming request as a new roll, not a confirmation, and gives it a full count of
  // confirmations, whatever the previous roll used up.
  diceBoardModel->isAckCall = false;
  diceBoardModel->ackCalls = 0;
  // Set before the dispatch, because OnUpdateBoard and OnReplyFailed read it to tell whether a tap
  // is still waiting for its reply.
  rolling = true;
  onTapDiceSignal->Dispatch(true);
  dice->ShowTapToRoll(false);
  if (dice->DiceAnim) dice->DiceAnim->SetAnimation("Roll State", true);
}

void DiceBoardRollDiceMediator::OnUpdateBoard() {
  UpdateLevelInfo();
  if (playerModel->IsUserNewToMetagame()) UpdateDiceState();
  if (diceBoardModel->currentDiceResult) {
    PlayDiceRollAnim(diceBoardModel->currentDiceResult->diceNumber);
    return;
  }
  // A tap whose reply brought no roll ends here: the die stops and the roll is over.
  if (rolling) {
    StopRolling();
    // OnRollComplete listens to this signal too, so the offer comes back by the same path as after
    // a shown roll.
    onRollCompleteSignal->Dispatch();
  }
}

void DiceBoardRollDiceMediator::StopRolling() {
  rolling = false;
  faceDone.Cancel();
  StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
  StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
  if (dice->DiceAnim) dice->DiceAnim->ClearAnimation();
}

void DiceBoardRollDiceMediator::PlayDiceRollAnim(std::int32_t face) {
  // The tap has its reply now; a later update without a roll, or a failed reply, no longer cuts
  // the face animation short.
  rolling = false;
  StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
  PlaySound(commonGameObjectRefs, "SFX_Dice_Bounce", true);
  Engine::Skeleton* die = dice->DiceAnim.Get();
  const std::string name = "Dice" + std::to_string(face);
  // Without a skeleton or an animation for the face, Completed would never report that name, so
  // the walk starts at once. Face 4, for example, needs an animation called "Dice4".
  if (die == nullptr || !die->HasAnimation(name)) {
    StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
    startNPCMovement->Dispatch();
    UpdateLevelInfo();
    return;
  }
  die->ClearAnimation();
  // Drops the subscription of an earlier face, which could otherwise start a second walk.
  faceDone.Cancel();
  faceDone = die->Completed.Add(this, [this, name](const std::string& done) {
    // Completed reports other animations as well; only the end of this face counts.
    if (done != name) return;
    faceDone.Cancel();
    startNPCMovement->Dispatch();
    UpdateLevelInfo();
  });
  die->SetAnimation(name, false);
  // The bounce sound ends half a second before the animation: a 2.0 s face stops it after 1.5 s,
  // and one shorter than 0.5 s gives a wait of 0, not a negative one.
  CoroutineManager::StartCoroutine(ROUTINES, StopBounceAfter(std::max(die->Length(name) - 0.5f, 0.0f)));
}

Core::Routine DiceBoardRollDiceMediator::StopBounceAfter(float seconds) {
  co_await Core::Seconds(seconds);
  StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
}

void DiceBoardRollDiceMediator::OnRollComplete() {
  // A finished level withdraws the offer even if rolls remain; loading the next board can renew
  // it.
  if (diceBoardModel->isLevelComplete) {
    ResetDiceState();
    return;
  }
  UpdateDiceState();
}

void DiceBoardRollDiceMediator::OnTLCComplete() {
  dice->ShowDice(false);
}

// Renews the offer directly, without dispatching onRollCompleteSignal, since no roll was shown.
// The counts come from the model as it stands.
void DiceBoardRollDiceMediator::OnReplyFailed() {
  if (rolling) StopRolling();
  UpdateLevelInfo();
  UpdateDiceState();
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
