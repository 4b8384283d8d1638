// The dice board's screens: the conductor that loads a level's board and runs the confirmation of each roll,
// the first-time popups and the level reward dialog; the board whose character walks the loop of tiles; the
// tiles that show their coins or candies and pay a landing; the die; and the level panel with its buckets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/meta/dice_board/dice_board.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo::meta::diceBoard {

// Named ahead because views further down hold references to these classes before they are defined.
class DiceBoardLevelRewardView;
class DiceBoardTileView;
class DiceBoardBucketItemView;

// The root view of the scene. It sets up the views below it and tears down the board, while its
// mediator decides when anything happens.
class DiceBoardGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardGameView>& type);
  // Sets up every scene view below it but itself.
  bool InitView() override;
  void Cleanup() override;
  // Null when the scene assigns no asset list, so LoadDiceBoard tests the result before asking for
  // the prefab.
  MetaDiceBoardAssetReferences* AssetList() const { return _assets.Get(); }

  // The parent of the instantiated board. Without it no board is built, though the flow after the
  // load still goes on.
  Core::Ref<Engine::Node> BoardObjectMarker;
  Core::Ref<Engine::Node> LevelLoadScreenObject;
  // Passed along with the level and its award when HandleLevelRewardPanel asks for the dialog.
  Core::Ref<DiceBoardLevelRewardView> RewardDialog;
  // Shared with the other mediators through the References of MetaDiceBoardAssets.
  Core::Ref<MetaDiceBoardAssetReferences> _assets;
  // The board now in play, created at run time and therefore absent from Describe. It is null
  // before the first load and once the meta game is complete; code that replaces it destroys the
  // old node first.
  Core::Ref<Engine::Node> boardObject;
};

// Decides the order of loading, popups, confirmation, roll and reward. Other mediators never call
// it directly; they meet it through the injected signals.
class DiceBoardGameMediator final : public VBSceneMediator {
 public:
  // The key under which this mediator starts its routines and by which Cleanup drops them. A
  // routine started under another key would not be covered by that cleanup.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.diceBoard.DiceBoardGameMediator";

  static void Describe(Core::TypeTable<DiceBoardGameMediator>& type);
  // Only stores what it is given; subscribing waits for OnInit. The last two arguments are
  // pointers, and objectRefs is tested for null before use.
  void Init(DiceBoardGameView& view, MetaDiceBoardAssets& assetManager, MetaDiceBoardModel& diceBoardModel,
            PlayerModel& playerModel, MetaGameObjectRefs& metaGameObjectRefs,
            EnableUIInteraction& enableUIInteraction, ProcessDiceBoardSpinResult& processResult,
            OnLoadNewBoardSignal& onLoadNewBoardSignal, OnUpdateBoardSignal& onUpdateBoardSignal,
            ResetDiceBoardSignal& resetDiceBoardSignal, OnTLCCompleteSignal& onTLCCompleteSignal,
            ShowDialogSignal& showDialogSignal, DiceBoardLevelRewardClosed& rewardPanelClosed,
            ShowDiceBoardFtue& showDiceBoardFtue, HideDiceBoardFtue& hideDiceBoardFtue,
            OnRollCompleteSignal& onRollCompleteSignal,
            DiceBoardLevelCompletionSignal& diceBoardLevelCompletionSignal,
            SetTokenBalanceSignal& setTokenBalanceSignal, OnTapDiceACKSignal& onTapDiceACKSignal,
            DiceBoardReplyFailedSignal& replyFailed, DiceBoardObjectRefs* objectRefs,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  // Takes each processed reply down one of three ways: the game is complete, the level has
  // changed, or the same board goes on.
  void ProcessSpinResult();
  // Expected once for a roll, since each call either releases the buttons or starts the wait for
  // the reward dialog.
  void OnRollDiceComplete();
  // Acts only on true, and then locks the shared buttons; false is ignored.
  void OnEnableUIInteraction(bool enable);
  // Reads -1 until the first reply that loads a board.
  std::int32_t CurrentLevelID() const { return currentLevelID; }

 private:
  // The delay is taken by value, so the routine keeps its own copy across the suspension. It is
  // waited after the board is built, not before.
  Core::Routine LoadDiceBoard(float delay);
  // Reads loadNewBoard on both sides of its half-second wait, so the flag has to keep its value
  // for the whole run.
  Core::Routine ProcessDiceMetagame();
  void ShowDiceBoardFTUEPopup();
  void OnDiceBoardFTUEPopupClosed();
  // Takes one of two ways: a confirmation is sent after a short wait, or play continues at once.
  void CheckForAcknowlegement();
  // The confirmation check; the delay is not waited.
  void ProcessDiceResult(float delay);
  // Waits half a second before the confirmation goes out; ContinueGamePlay is not called from
  // here.
  Core::Routine SendAckCall();
  void ContinueGamePlay();
  Core::Routine RewardAfter();
  void HandleLevelRewardPanel();
  void OnLevelRewardPanelClosed();
  Core::Routine LoadingAfter();
  void OnReplyFailed();
  // Reaches the buttons through MetaGameObjectRefs, so the lock covers shared controls outside the
  // board's own views.
  void SetButtons(bool interactable);
  void SetLoading(bool shown);

  DiceBoardGameView* game = nullptr;
  MetaDiceBoardAssets* assetManager = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  PlayerModel* playerModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  // The signals from here to replyFailed are references that are empty until Init, which is why
  // Cleanup tests each one before detaching from it.
  Core::Ref<EnableUIInteraction> enableUIInteraction;
  Core::Ref<ProcessDiceBoardSpinResult> processResult;
  Core::Ref<OnLoadNewBoardSignal> onLoadNewBoardSignal;
  Core::Ref<OnUpdateBoardSignal> onUpdateBoardSignal;
  Core::Ref<ResetDiceBoardSignal> resetDiceBoardSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  Core::Ref<ShowDialogSignal> showDialogSignal;
  Core::Ref<DiceBoardLevelRewardClosed> rewardPanelClosed;
  Core::Ref<ShowDiceBoardFtue> showDiceBoardFtue;
  Core::Ref<HideDiceBoardFtue> hideDiceBoardFtue;
  Core::Ref<OnRollCompleteSignal> onRollCompleteSignal;
  Core::Ref<DiceBoardLevelCompletionSignal> diceBoardLevelCompletionSignal;
  Core::Ref<SetTokenBalanceSignal> setTokenBalanceSignal;
  Core::Ref<OnTapDiceACKSignal> onTapDiceACKSignal;
  Core::Ref<DiceBoardReplyFailedSignal> replyFailed;
  DiceBoardObjectRefs* objectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // The level whose board was last requested. Starting at -1 makes the first reply count as a
  // change of level.
  std::int32_t currentLevelID = -1;
  // True while the current reply brought a new level. It decides whether the reset and load
  // signals are sent, whether popups may appear, and whether ContinueGamePlay releases the
  // buttons.
  bool loadNewBoard = false;
};

// One popup of the first-time sequence. Several can sit in the scene, told apart by ftueId.
class DiceBoardFtuePopUpView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardFtuePopUpView>& type);
  void Cleanup() override;

  // May be unassigned; the mediator then attaches no click handler, and nothing in it would close
  // the popup.
  Core::Ref<Engine::Button> okButton;
  // Compared with the id the conductor sends. The conductor goes on to the next id only after a
  // close, so an id without a popup would halt the sequence.
  std::int32_t ftueId = 0;
};

// Shows its popup when its id is called and reports the closing. It does not know the order of the
// popups, which the conductor keeps.
class DiceBoardFtuePopUpMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<DiceBoardFtuePopUpMediator>& type);
  void Init(DiceBoardFtuePopUpView& view, ShowDiceBoardFtue& showDiceBoardFtue,
            HideDiceBoardFtue& hideDiceBoardFtue);
  void OnInit() override;
  void Cleanup() override;

 private:
  // Never hides the popup for a foreign id; only OnOk hides it after it was shown.
  void OnShow(std::int32_t id);
  void OnOk();

  DiceBoardFtuePopUpView* popup = nullptr;
  Core::Ref<ShowDiceBoardFtue> showDiceBoardFtue;
  Core::Ref<HideDiceBoardFtue> hideDiceBoardFtue;
};

// Adds no fields to the shared reward dialog, only the destruction of the reward label on cleanup.
class DiceBoardLevelRewardView final : public LevelRewardDialogView {
 public:
  static void Describe(Core::TypeTable<DiceBoardLevelRewardView>& type) {
    type.Base<LevelRewardDialogView>();
  }
  void Cleanup() override;
};

class DiceBoardLevelRewardMediator final : public LevelRewardDialogMediator {
 public:
  static void Describe(Core::TypeTable<DiceBoardLevelRewardMediator>& type);
  // Hands everything to the inherited Keep, including the text under which a cleanup failure is
  // reported. The closed signal passed here is the one the conductor waits for after opening the
  // dialog.
  void Init(DiceBoardLevelRewardView& view, DiceBoardLevelRewardClosed& rewardPanelClosed,
            DialogManager* dialogManager) {
    Keep(view, rewardPanelClosed, dialogManager, "[DiceBoardLevelRewardMediator]: Cleanup: Error : ");
  }
};

// The board: one level object per board id, each with its tiles, and the character that walks them.
class DiceBoardLayoutView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardLayoutView>& type);
  bool InitView() override;
  void Cleanup() override;
  // The tile of a position from 1; none outside the board.
  DiceBoardTileView* operator[](std::int32_t position) const;
  void HideLevelObjects();

  Core::Ref<Engine::Skeleton> NPCAnim;
  std::vector<Core::Ref<Engine::Node>> BoardLevelObjects;
  std::int32_t BoardId = 0;
  // Positions given to operator[] count from 1 while this list counts from 0, so the two numbers
  // are not interchangeable.
  std::vector<Core::Ref<DiceBoardTileView>> TileViews;
  // Both animation fields hold None until a first animation type is recorded.
  AnimType curAnimtype = AnimType::None;
  AnimType prevAnimtype = AnimType::None;
};

// Keeps the progress of the walk, such as the current tile and the steps left, in its own fields
// and not in the view.
class DiceBoardLayoutMediator final : public VBSceneMediator {
 public:
  // A key of its own, so dropping the conductor's routines leaves those of the layout alone, and
  // the reverse.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.diceBoard.DiceBoardLayoutMediator";

  static void Describe(Core::TypeTable<DiceBoardLayoutMediator>& type);
  void Init(DiceBoardLayoutView& view, MetaDiceBoardAssets& assetManager, MetaDiceBoardModel& diceBoardModel,
            OnLoadNewBoardSignal& onLoadNewBoardSignal, ResetDiceBoardSignal& resetDiceBoardSignal,
            StartNPCMovement& startNPCMovement, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnLoadNewBoard();
  void OnResetBoard();
  void InitializeNPCPosition();
  void PlayNpcCharacterAnimation(AnimType type);
  void ShowCelebrationEffect();
  std::int32_t CurrentTile() const { return currentTile; }
  // Exposes the private movement counter for reading; it is 0 on a new mediator.
  std::int32_t StepsLeft() const { return diceTileMovementCount; }

 private:
  void SetCharacterStartPosition();
  void SetIdle(AnimType walk);
  void OnCharacterMovement();
  void StartCharacterMovement();
  void OnMovementComplete();
  void RemoveTween();
  const DiceBoardTileData& LayoutTile(std::int32_t index) const;
  // The position is taken by value, so it is still valid when the routine resumes after a wait.
  Core::Routine ShowItemAfter(std::int32_t position);

  DiceBoardLayoutView* layout = nullptr;
  MetaDiceBoardAssets* assetManager = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  Core::Ref<OnLoadNewBoardSignal> onLoadNewBoardSignal;
  Core::Ref<ResetDiceBoardSignal> resetDiceBoardSignal;
  Core::Ref<StartNPCMovement> startNPCMovement;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  std::int32_t currentTile = 0;
  std::int32_t destinationTile = 0;
  std::int32_t diceTileMovementCount = 0;
  Core::Ref<Engine::Tween> tween;
  // Holds the tile records by value, so the list has storage of its own.
  std::vector<DiceBoardTileData> metaGameDiceBoardTileData;
  Core::Handle celebrationDone;
};

// A tile carries its item data and two signals of its own, which separate it from the board-wide
// signals injected into the mediators.
class DiceBoardTileView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardTileView>& type);
  bool InitView() override;
  void Cleanup() override;
  void InitItem(const BoardTileInfo& info);
  void ShowItem(bool show);
  void ShowItemImage(bool show);
  void ResetItem();
  void ShowAwardAnim();
  void SetItemSprite(const Engine::Sprite& sprite);

  std::int32_t TileID = 0;
  Core::Ref<Engine::Image> ItemImage;
  BoardTileInfo ItemInfo;
  // Created with the tile, so it exists before any mediator is attached. Since each tile owns its
  // signal, a dispatch reaches the listeners of that tile alone.
  Core::Own<injection::Signal<>> InitItemSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> ShowTileAwardSignal = Core::Make<injection::Signal<>>();
  // Starts as a zero vector.
  Engine::Vec2 itemRect{0};
};

// There is one mediator for a tile view, and all of them share the injected model and signals.
class DiceBoardTileMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.diceBoard.DiceBoardTileMediator";

  static void Describe(Core::TypeTable<DiceBoardTileMediator>& type);
  void Init(DiceBoardTileView& view, MetaDiceBoardAssets& assetManager,
            ResetDiceBoardSignal& resetDiceBoardSignal, UpdateDiceLevelInfoSignal& updateDiceLevelInfoSignal,
            MetaDiceBoardModel& diceBoardModel, OnRollCompleteSignal& onRollCompleteSignal,
            DiceBoardObjectRefs* objectRefs, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void InitItem();
  void OnReset();
  void ShowTileAward();
  Core::Routine ShowAwardOnTile();
  void ShowTokenAward(std::int32_t count);
  void ShowItemAward();
  void ShowExtraItemReward(bool endsRoll);
  void ShowAwardText(const std::string& prefab, const std::string& text, bool endsRoll);
  void RollComplete();

  DiceBoardTileView* tile = nullptr;
  MetaDiceBoardAssets* assetManager = nullptr;
  Core::Ref<ResetDiceBoardSignal> resetDiceBoardSignal;
  // The level panel listens to this signal, and its handler goes on to complete the roll. A
  // dispatch therefore must not be paired with a separate roll-complete signal.
  Core::Ref<UpdateDiceLevelInfoSignal> updateDiceLevelInfoSignal;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  // The conductor listens to this one. Sending it twice for a roll would start the reward wait
  // twice on a completed level.
  Core::Ref<OnRollCompleteSignal> onRollCompleteSignal;
  DiceBoardObjectRefs* objectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

class DiceBoardRollDiceView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardRollDiceView>& type);
  void Cleanup() override;
  void ShowDice(bool show);
  void ToggleTapButton(bool on);
  void ShowTapToRoll(bool show);
  void ShowGetMoreText(bool show);
  void SetCollectibleInfo(std::int32_t count, std::int32_t required);

  Core::Ref<Engine::Label> CollectibleForRollText;
  Core::Ref<Engine::Skeleton> DiceAnim;
  Core::Ref<Engine::Button> TapButton;
  Core::Ref<Engine::Node> tapToRoll;
  Core::Ref<Engine::Node> getMore;
};

// Shares the update, roll-complete and failed-reply signals with the conductor, so the order of
// events around a roll depends on both.
class DiceBoardRollDiceMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.diceBoard.DiceBoardRollDiceMediator";

  static void Describe(Core::TypeTable<DiceBoardRollDiceMediator>& type);
  void Init(DiceBoardRollDiceView& view, MetaDiceBoardModel& diceBoardModel,
            CollectionsModel& collectionsModel, OnLoadNewBoardSignal& onLoadNewBoardSignal,
            OnUpdateBoardSignal& onUpdateBoardSignal, OnTapDiceSignal& onTapDiceSignal,
            StartNPCMovement& startNPCMovement, OnRollCompleteSignal& onRollCompleteSignal,
            OnTLCCompleteSignal& onTLCCompleteSignal, ProcessDiceBoardSpinResult& processResult,
            PlayerModel& playerModel, MetaGameObjectRefs& metaGameObjectRefs,
            DiceBoardReplyFailedSignal& replyFailed, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnDiceTap();
  // The conductor sends the update signal even when a reply brought no roll, so the model's
  // currentDiceResult can be empty at that time.
  void OnUpdateBoard();
  void OnReplyFailed();

 private:
  void UpdateLevelInfo();
  void UpdateDiceState();
  void ResetDiceState();
  void OnLoadNewBoard();
  void OnProcessResult();
  void PlayDiceRollAnim(std::int32_t face);
  // The seconds are copied into the routine, so the caller's value need not outlast the call.
  Core::Routine StopBounceAfter(float seconds);
  void OnRollComplete();
  void OnTLCComplete();
  void StopRolling();

  DiceBoardRollDiceView* dice = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  Core::Ref<OnLoadNewBoardSignal> onLoadNewBoardSignal;
  Core::Ref<OnUpdateBoardSignal> onUpdateBoardSignal;
  Core::Ref<OnTapDiceSignal> onTapDiceSignal;
  Core::Ref<StartNPCMovement> startNPCMovement;
  Core::Ref<OnRollCompleteSignal> onRollCompleteSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  Core::Ref<ProcessDiceBoardSpinResult> processResult;
  PlayerModel* playerModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  Core::Ref<DiceBoardReplyFailedSignal> replyFailed;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // A tap waits for its roll, and the die spins until the roll shows or the reply fails.
  bool rolling = false;
  Core::Handle faceDone;
};

// Keeps a copy of the level's bucket state beside the bucket views that display it. The mediator
// fills both.
class DiceBoardLevelInfoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardLevelInfoView>& type);
  void Cleanup() override;
  // The bucket of a candy; none when the level has no bucket of it.
  DiceBoardBucketItemView* operator[](E_META_BOARD_TILE_TYPE type) const;

  Core::Ref<Engine::Label> LevelNameText;
  Core::Ref<Engine::Label> TokenAwardText;
  // Filled from the scene, and the order matters: the view at index i shows the state at index i.
  std::vector<Core::Ref<DiceBoardBucketItemView>> bucketItemViews;
  // A snapshot of the model's state, renewed on each board load and each time candies arrive.
  std::vector<std::pair<E_META_BOARD_TILE_TYPE, ItemBucketState>> BucketState;
  // The same buckets keyed by candy type. Only those paired with a state of the current level are
  // in it.
  std::map<E_META_BOARD_TILE_TYPE, Core::Ref<DiceBoardBucketItemView>> ItemViews;
  MetaDiceBoardAssets* assetManager = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
};

// Turns model changes into bucket displays, and is responsible for completing the roll after
// candies have arrived.
class DiceBoardLevelInfoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<DiceBoardLevelInfoMediator>& type);
  void Init(DiceBoardLevelInfoView& view, MetaDiceBoardModel& diceBoardModel,
            MetaDiceBoardAssets& assetManager, OnLoadNewBoardSignal& onLoadNewBoardSignal,
            UpdateDiceLevelInfoSignal& updateDiceLevelInfoSignal, ResetDiceBoardSignal& resetDiceBoardSignal,
            OnRollCompleteSignal& onRollCompleteSignal, OnTLCCompleteSignal& onTLCCompleteSignal,
            DiceBoardObjectRefs* objectRefs, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnLoadNewBoard();
  // Needs BucketState to be current, as it assigns the candies from it and finishes by writing the
  // counts.
  void LoadLevelBuckets();
  // Touches only the counts, so it can run many times within a level without resetting sprites or
  // types.
  void UpdateBucketState();
  void OnCandiesArrived();
  // Completes the roll itself, so its caller must not send the signal as well.
  void ShowBucketAward();
  void OnReset();
  void OnTLCComplete();

  DiceBoardLevelInfoView* info = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  MetaDiceBoardAssets* assetManager = nullptr;
  Core::Ref<OnLoadNewBoardSignal> onLoadNewBoardSignal;
  Core::Ref<UpdateDiceLevelInfoSignal> updateDiceLevelInfoSignal;
  Core::Ref<ResetDiceBoardSignal> resetDiceBoardSignal;
  // Only sent from here, never listened to, so Cleanup has nothing to detach from it.
  Core::Ref<OnRollCompleteSignal> onRollCompleteSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  // May be null; the bucket award then skips its text and completes the roll directly.
  DiceBoardObjectRefs* objectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Displays one candy's progress. The level panel decides which candy it stands for, and the same
// view is used again for later levels.
class DiceBoardBucketItemView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<DiceBoardBucketItemView>& type);
  bool InitView() override;
  void Cleanup() override;
  void ShowBucket(bool show);
  // Starts the bucket afresh for a candy: it stores the type and clears both the full flag and the
  // checkmark. The counts have to be set afterwards.
  void InitItemData(E_META_BOARD_TILE_TYPE type);
  void SetItemSprite(const Engine::Sprite& sprite);
  void SetItemCollectionInfo(std::int32_t count, std::int32_t required);

  Core::Ref<Engine::Image> ItemImage;
  Core::Ref<Engine::Label> ItemCollectedText;
  Core::Ref<Engine::Node> CheckmarkImage;
  // NORMAL is only the value before the first InitItemData; the level panel then sets the real
  // type.
  E_META_BOARD_TILE_TYPE TileType = E_META_BOARD_TILE_TYPE::NORMAL;
  // Once set it stays set until InitItemData prepares the bucket again.
  bool IsBucketFull = false;
};

// Does no more than trigger the view's setup, which hides the bucket; all later changes come from
// the level panel's mediator.
class DiceBoardBucketItemMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<DiceBoardBucketItemMediator>& type);
  // Must run before OnInit, which uses the pointer without testing it.
  void Init(DiceBoardBucketItemView& view) { bucket = &view; }
  void OnInit() override;

 private:
  DiceBoardBucketItemView* bucket = nullptr;
};

void RegisterViews(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::diceBoard
