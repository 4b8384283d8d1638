// The race's screens: the conductor that replays each reply, the lanes with their cells and coin, the
// racers that drink and run cell by cell, the map that scrolls with the slowest racer, and the panels around
// them: the bet meter, the character selection, the drink counters, the level panel and the reward dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/scroll_view.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/race/race.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
// Declared only by name, as this header uses nothing but pointers to it.
class VBAudioController;
}

namespace com::qorgames::videobingo::meta::race {

// Named ahead because RaceGameView refers to it, while the class itself stands near the end.
class RaceLevelRewardView;

// One cell of a lane.
struct RaceTrackCell {
  // The racers run to this node's position. When it is not set, they count the tile as done
  // without moving.
  Core::Ref<Engine::Node> transform;
  bool canShowCoinAward = false;
};

// The conductor's scene objects, together with the count of racers it is waiting for.
class RaceGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceGameView>& type);

  // Handed to showDialog when a reply completes a level.
  Core::Ref<RaceLevelRewardView> rewardDialog;
  // Up from the arrival of a reply until its level is set up, and again from the closing of the
  // reward dialog.
  Core::Ref<Engine::Node> levelLoadScreenObject;
  // The layouts below this node are arranged anew at the end of the frame in which a level loads.
  // It may be unset, and then nothing is arranged.
  Core::Ref<Engine::Node> content;
  // Racers that have started and not yet reported. At 0 no run is being counted, and further
  // reports are ignored.
  std::int32_t npcCount = 0;
};

// Decides what happens and when; the other mediators do the showing. It holds no pointers to them
// and reaches them through signals alone.
class RaceGameMediator final : public VBSceneMediator {
 public:
  // The key under which its routines are started, and by which Cleanup removes them together.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.race.RaceGameMediator";

  static void Describe(Core::TypeTable<RaceGameMediator>& type);
  void Init(RaceGameView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            MetaRaceObjRefs& objRefs, MetaGameObjectRefs& metaGameObjectRefs, PlayerModel& playerModel,
            ProcessResultSignal& processResult, OnLoadNewLevelSignal& onLoadNewLevel,
            ShowCharacterSelectionSignal& showCharacterSelection, ShowBetMeterSignal& showBetMeter,
            OnUpdateBetMeterSignal& onUpdateBetMeter, UpdateCollectiblesCountersSignal& updateCounters,
            StartCharDrinkAnimSignal& startDrinks, StartNPCMovementSignal& startMovement,
            NPCMovementCompleteSignal& movementComplete, MapMovementSignal& mapMovement,
            RaceCoinSpawnSignal& coinSpawn, RaceRewardPanelClosedSignal& rewardPanelClosed,
            RaceLevelCompletionSignal& levelCompletion, OnTLCCompleteSignal& onTLCComplete,
            ShowDialogSignal& showDialog, SetTokenBalanceSignal& setTokenBalance,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnProcessResult();
  void OnStartRun();
  void OnNPCMovementComplete();
  // Gives -1 until a first reply has brought a level to load. It changes before the level is
  // shown, so it may name one that is still locked.
  std::int32_t CurrentLevelID() const { return currentLevelID; }

 private:
  void LoadLevel();
  void PlaceCoin();
  void CheckCollectibles();
  void RunEnded();
  void ShowLevelReward();
  void OnRewardPanelClosed();
  void SetButtons(bool interactable);
  void SetLoading(bool shown);
  Core::Routine RebuildLayout();
  Core::Routine StartCounters();
  Core::Routine RewardAfter();

  RaceGameView* game = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  MetaRaceObjRefs* objRefs = nullptr;
  MetaGameObjectRefs* metaRefs = nullptr;
  PlayerModel* playerModel = nullptr;
  // The signals are held as Core::Ref and are empty until Init; Cleanup tests those it listens to
  // for that reason.
  Core::Ref<ProcessResultSignal> processResult;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<ShowCharacterSelectionSignal> showCharacterSelection;
  Core::Ref<ShowBetMeterSignal> showBetMeter;
  Core::Ref<OnUpdateBetMeterSignal> onUpdateBetMeter;
  Core::Ref<UpdateCollectiblesCountersSignal> updateCounters;
  Core::Ref<StartCharDrinkAnimSignal> startDrinks;
  Core::Ref<StartNPCMovementSignal> startMovement;
  Core::Ref<NPCMovementCompleteSignal> movementComplete;
  Core::Ref<MapMovementSignal> mapMovement;
  Core::Ref<RaceCoinSpawnSignal> coinSpawn;
  Core::Ref<RaceRewardPanelClosedSignal> rewardPanelClosed;
  Core::Ref<RaceLevelCompletionSignal> levelCompletion;
  Core::Ref<OnTLCCompleteSignal> onTLCComplete;
  Core::Ref<ShowDialogSignal> showDialog;
  Core::Ref<SetTokenBalanceSignal> setTokenBalance;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // Must start at a value that is neither 0 nor a level's number, or the first reply would skip
  // LoadLevel.
  std::int32_t currentLevelID = -1;
};

// A lane: the cells in running order, which the racer on it reads directly.
class RaceTrackView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceTrackView>& type);
  // The index counts from 0, so position 1 is index 0. at() throws std::out_of_range past the end,
  // and also for a negative index, which turns into a huge unsigned number in the cast.
  RaceTrackCell& operator[](std::int32_t index) { return cells.at(static_cast<std::size_t>(index)); }
  void Clear();
  void Cleanup() override;

  std::vector<Core::Own<Engine::Template>> trackCellPrefabs;
  std::int32_t rowId = 0;
  // Where the cells go, the lane's own node when not set.
  Core::Ref<Engine::Node> cellsParent;
  // The number of cells is the length of the lane: a racer finishes when its tile count equals it.
  // One cell too many would leave the racer idling short of the finish.
  std::vector<RaceTrackCell> cells;
  Core::Ref<Engine::Node> raceTrackCell;
  Core::Ref<Engine::Node> coinObj;
};

// Shares the coin signals with the conductor and the racers: the conductor places the first coin,
// and a racer that reaches it asks for the award and then for the next coin.
class RaceTrackMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<RaceTrackMediator>& type);
  void Init(RaceTrackView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            OnLoadNewLevelSignal& onLoadNewLevel, ShowCoinAwardSignal& showCoinAward,
            RaceCoinSpawnSignal& coinSpawn, RaceLevelCompletionSignal& levelCompletion,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnLoadNewLevel();
  // The column counts from 1, as a racer's position does, so column 4 belongs to cells[3].
  void OnCoinSpawn(std::int32_t row, std::int32_t column);
  // Sent by the racer on the coin's row just before it sends the next coin's place, so the award
  // is asked for while the old coin is still the current one.
  void OnShowCoinAward(std::int32_t row, std::int32_t column);
  void OnLevelCompletion(bool complete, std::int32_t charId);

 private:
  RaceTrackView* track = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<ShowCoinAwardSignal> showCoinAward;
  Core::Ref<RaceCoinSpawnSignal> coinSpawn;
  Core::Ref<RaceLevelCompletionSignal> levelCompletion;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// What one racer needs from the scene. The nodes and skeletons may be left unset, and its mediator
// then skips or shortens the step that uses them.
class RaceNPCView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceNPCView>& type);

  // When set, its node is the one that moves along the lane; otherwise the view's own node moves.
  Core::Ref<Engine::Skeleton> NPCAnim;
  // The drink. When it is missing or lacks the animation in juiceAnimName, the run starts without
  // a drink.
  Core::Ref<Engine::Skeleton> collectibleAnim;
  Core::Ref<Engine::Skeleton> crowdAnim;
  Core::Ref<RaceTrackView> raceTrackView;
  // Where the racer stands at position 0.
  Core::Ref<Engine::Node> startPoint;
  // The end of the stretch beyond the last cell.
  Core::Ref<Engine::Node> finishPoint;
  // Put in front of "_Idle", "_Run" and "_Finish" to name the racer's animations, so it must match
  // the skeleton's own names.
  std::string npcName;
  std::string juiceAnimName;
  // Empty means a silent finish.
  std::string npcFinishSound;
  // Compared with the id in the start signal. The conductor counts from 1, so a racer left at 0
  // would not be started.
  std::int32_t id = 0;
  // Compared with the coin's row. It is separate from id, and both have to be set.
  std::int32_t rowId = 0;
  // Cells passed so far, 0 at the start line. Unlike the mediator's currentTile it keeps its value
  // after a run, so others can read where the racer stands.
  std::int32_t currentPosition = 0;
};

// Takes one racer through placing, drinking, running and reporting. Each start it accepts should
// lead to one movementComplete, as the conductor counts them.
class RaceNPCMediator final : public VBSceneMediator {
 public:
  // One key for the whole class, so the routines of different racers are filed under the same
  // name.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.race.RaceNPCMediator";

  static void Describe(Core::TypeTable<RaceNPCMediator>& type);
  void Init(RaceNPCView& view, MetaRaceModel& model, StartNPCMovementSignal& startMovement,
            NPCMovementCompleteSignal& movementComplete, MapMovementSignal& mapMovement,
            OnUpdateBetMeterSignal& updateBetMeter, OnLoadNewLevelSignal& onLoadNewLevel,
            RaceCoinSpawnSignal& coinSpawn, ShowCoinAwardSignal& showCoinAward,
            RaceLevelCompletionSignal& levelCompletion, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnLoadNewLevel();
  void OnStartMovement(std::int32_t charId, bool leads);
  void OnLevelCompletion(bool complete, std::int32_t charId);
  // Set when the drink ends, so it is still 0 while the racer drinks, and it is back to 0 before
  // the report goes out.
  std::int32_t TilesLeft() const { return tileMovementCount; }

 private:
  void OnDrinkFinished();
  void Step();
  void StepDone();
  void CheckCoin();
  void FinishRun();
  void CancelMove();
  void Play(Engine::Skeleton* skeleton, const std::string& name, bool loop);
  // Looked up afresh on each call, so a new reply is seen at once. It may give null, which callers
  // have to check.
  const TrackInfo* Run() const { return model->GetTrackDataForCharId(npc->id); }
  VBAudioController* Audio() const;
  Core::Routine Place();
  Core::Routine ReportAfter(float seconds);
  Core::Routine Finished();

  RaceNPCView* npc = nullptr;
  MetaRaceModel* model = nullptr;
  Core::Ref<StartNPCMovementSignal> startMovement;
  Core::Ref<NPCMovementCompleteSignal> movementComplete;
  Core::Ref<MapMovementSignal> mapMovement;
  Core::Ref<OnUpdateBetMeterSignal> updateBetMeter;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<RaceCoinSpawnSignal> coinSpawn;
  Core::Ref<ShowCoinAwardSignal> showCoinAward;
  Core::Ref<RaceLevelCompletionSignal> levelCompletion;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // Tiles still to go in the current run. StepDone takes one off before it decides whether to go
  // on.
  std::int32_t tileMovementCount = 0;
  // During a run this is the index of the next cell, which equals the number of cells passed. It
  // goes back to 0 after a run, so read currentPosition for where the racer stands.
  std::int32_t currentTile = 0;
  // True for the leader alone, from its start signal to its last tile. It keeps the map from being
  // moved, and the running sound from being played, once per racer.
  bool canMoveMap = false;
  // Its callback uses this mediator, so Cleanup cancels it. It is cleared as soon as the move
  // completes, so that CancelMove does not touch a finished tween.
  Core::Ref<Engine::Tween> tween;
  // The wait for the end of the drink. A new start cancels an old one, so one drink cannot start
  // two runs.
  Core::Handle drinkDone;
};

// Holds the racers' views, so the map can be placed by where they stand, without the positions
// being sent along.
class RaceMapView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceMapView>& type);
  void Cleanup() override;
  void UpdateDistanceMeter();

  std::vector<Core::Ref<RaceNPCView>> raceNPCViews;
  Core::Ref<Engine::Node> trackMeter;
  Core::Ref<Engine::Node> startLineRect;
  Core::Ref<Engine::Node> finishLineRect;
  Core::Ref<Engine::ScrollView> mapScrollRect;
  Engine::Ease mapScrollEase = Engine::Ease::InOutSine;
  Core::Ref<Engine::Label> distanceMeter;
  std::int32_t cellOffset = 1;
  float cellWidth = 120;
  float finishLineExtraSpace = 0;
  // The float suffixes matter: this is about 1.78, while 16 / 9 in whole numbers would be 1.
  float refrenceAspectRatio = 16.f / 9.f;
  float cellThreshold = 0.5f;

  float totalCell = 0;
  float totalCellInScreen = 0;
  float mapScrollRatioPerCell = 0;
  // A different field from cellOffset above, though both start at 1: this one is a float, the
  // other a whole number.
  float offSet = 1;
  float totalCellWithStartPosition = 0;
  float totalCellWithOutStartPosition = 0;
  std::int32_t firstPositionNPCCellNumber = 0;
  std::int32_t lastPositionNPCCellNumber = 0;
  std::int32_t mapCurrentCellposition = 0;
  Core::Ref<Engine::Tween> mapTween;
};

// Turns the racers' progress into scrolling. It is called on by the leader after its tiles and by
// the conductor when a level loads.
class RaceMapMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<RaceMapMediator>& type);
  void Init(RaceMapView& view, MetaRaceModel& model, OnLoadNewLevelSignal& onLoadNewLevel,
            OnTLCCompleteSignal& onTLCComplete, MapMovementSignal& mapMovement);
  void OnInit() override;
  void Cleanup() override;

  // The scroll ratio for a lane of `cells` cells at the screen's `aspect`.
  void SetScrollRatio(float cells, float aspect);
  // The signal carries no data, so the positions must be up to date before it is sent; StepDone
  // writes currentPosition first for this reason.
  void OnMapMovement();

 private:
  void OnLoadNewLevel();
  void OnTLCComplete();

  RaceMapView* map = nullptr;
  MetaRaceModel* model = nullptr;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<OnTLCCompleteSignal> onTLCComplete;
  Core::Ref<MapMovementSignal> mapMovement;
};

// The panel with the chosen racer's portrait, place and amount.
class RaceBetMeterView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceBetMeterView>& type);
  // A portrait of none keeps the one shown.
  void SetMeter(const Engine::Sprite* portrait, std::int32_t place, std::int32_t amount);
  void Reset();
  void Cleanup() override;

  Core::Ref<Engine::Node> betMeterPanel;
  Core::Ref<Engine::Image> characterImage;
  Core::Ref<Engine::Node> coinImage;
  Core::Ref<Engine::Label> characterPosition;
  Core::Ref<Engine::Label> betAmount;
  Core::Ref<Engine::Label> betHeader;
};

// Hears from the conductor when a level is set up, and from a racer once it has finished and left
// the lane.
class RaceBetMeterMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.race.RaceBetMeterMediator";

  static void Describe(Core::TypeTable<RaceBetMeterMediator>& type);
  void Init(RaceBetMeterView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            ShowBetMeterSignal& showBetMeter, OnUpdateBetMeterSignal& onUpdateBetMeter,
            OnLoadNewLevelSignal& onLoadNewLevel, OnTLCCompleteSignal& onTLCComplete,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnShow();
  // withAward is true when a racer has just finished and false when the conductor restores an
  // earlier finish on loading a level.
  void OnUpdate(std::int32_t charId, bool withAward);

 private:
  void OnLoadNewLevel();
  void OnTLCComplete();
  Core::Routine Update(bool withAward);

  RaceBetMeterView* meter = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  Core::Ref<ShowBetMeterSignal> showBetMeter;
  Core::Ref<OnUpdateBetMeterSignal> onUpdateBetMeter;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<OnTLCCompleteSignal> onTLCComplete;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// The player's choice of racer, made while the level is still locked.
class RaceCharacterSelectionView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceCharacterSelectionView>& type);
  bool InitView() override;
  void Cleanup() override;
  void OnCharacterSelected(std::int32_t characterId);
  void OnClickNext();
  void ResetScales();

  Core::Ref<Engine::Node> characterSelectionPanel;
  std::vector<Core::Ref<Engine::Label>> winAmounts;
  std::vector<Core::Ref<Engine::Button>> characterImages;
  Core::Ref<Engine::Button> nextButton;
  MetaRaceAssetReferences* raceAssets = nullptr;
  // Starts at 0, which is no racer's id, as they count from 1.
  std::int32_t selectedCharacterId = 0;
  // The view owns this signal, unlike the injected ones, so it lasts no longer than the view. It
  // carries the id of the racer picked.
  Core::Own<injection::Signal<std::int32_t>> OnCharacterSelectedSignal;
};

// Stands between the view's own signal and the shared ones: the conductor's request comes in by
// showSelection, and charSelected is there to pass the choice on.
class RaceCharacterSelectionMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<RaceCharacterSelectionMediator>& type);
  void Init(RaceCharacterSelectionView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            ShowCharacterSelectionSignal& showSelection, RaceCharSelectedSignal& charSelected);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShow();
  void OnSelected(std::int32_t characterId);

  RaceCharacterSelectionView* selection = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  Core::Ref<ShowCharacterSelectionSignal> showSelection;
  Core::Ref<RaceCharSelectedSignal> charSelected;
};

// The drinks to be handed out, their counters and the racers they are for.
class RaceCollectiblesCountersView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceCollectiblesCountersView>& type);
  void Cleanup() override;

  std::vector<Core::Ref<Engine::Node>> collectibles;
  Core::Ref<Engine::Node> bag;
  std::vector<Core::Ref<Engine::Label>> counters;
  std::vector<std::int32_t> inRaceCharIds;
};

// The link between a reply and its run. The conductor sends updateCounters after a short wait and
// starts the racers when startDrinks comes back, with the buttons locked until then.
class RaceCollectiblesCountersMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.race.RaceCollectiblesCountersMediator";

  static void Describe(Core::TypeTable<RaceCollectiblesCountersMediator>& type);
  void Init(RaceCollectiblesCountersView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            MetaRaceObjRefs& objRefs, UpdateCollectiblesCountersSignal& updateCounters,
            StartCharDrinkAnimSignal& startDrinks, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnUpdateCounters();

 private:
  void OnLanded();
  Core::Routine Feed();
  VBAudioController* Audio() const;

  RaceCollectiblesCountersView* counters = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  MetaRaceObjRefs* objRefs = nullptr;
  Core::Ref<UpdateCollectiblesCountersSignal> updateCounters;
  Core::Ref<StartCharDrinkAnimSignal> startDrinks;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // Unsigned, so taking one from 0 would wrap to a huge number instead of going negative.
  std::size_t count = 0;
};

// The level's name and award, and the podium with the racers that have finished.
class RaceLevelInfoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<RaceLevelInfoView>& type);
  void HidePodium();
  void Cleanup() override;

  Core::Ref<Engine::Label> levelNameText;
  Core::Ref<Engine::Label> tokenAwardText;
  std::vector<Core::Ref<Engine::Image>> raceWinners;
  Core::Ref<Engine::Tween> tween;
};

// Is given the same signal as the bet meter, so one finish can update both the podium and the
// meter.
class RaceLevelInfoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<RaceLevelInfoMediator>& type);
  void Init(RaceLevelInfoView& view, MetaRaceModel& model, MetaRaceAssetReferences& assets,
            OnLoadNewLevelSignal& onLoadNewLevel, OnUpdateBetMeterSignal& updateBetMeter,
            OnTLCCompleteSignal& onTLCComplete, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void OnLoadNewLevel();
  // The flag is the one the bet meter calls withAward: true for a fresh finish, false for one
  // restored on loading.
  void OnPodium(std::int32_t charId, bool withSound);

 private:
  void OnTLCComplete();

  RaceLevelInfoView* info = nullptr;
  MetaRaceModel* model = nullptr;
  MetaRaceAssetReferences* assets = nullptr;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevel;
  Core::Ref<OnUpdateBetMeterSignal> updateBetMeter;
  Core::Ref<OnTLCCompleteSignal> onTLCComplete;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Adds nothing to the base dialog. Its own type lets the race's reward dialog be registered and
// referred to by itself.
class RaceLevelRewardView final : public LevelRewardDialogView {
 public:
  static void Describe(Core::TypeTable<RaceLevelRewardView>& type) { type.Base<LevelRewardDialogView>(); }
};

// Leaves the dialog's work to the base class and gives it the race's own closing signal, which the
// conductor listens to while the dialog is open.
class RaceLevelRewardMediator final : public LevelRewardDialogMediator {
 public:
  static void Describe(Core::TypeTable<RaceLevelRewardMediator>& type);
  void Init(RaceLevelRewardView& view, RaceRewardPanelClosedSignal& rewardPanelClosed,
            DialogManager* dialogManager) {
    // The text is the heading under which the base can log an error in Cleanup, so that the log
    // names this class.
    Keep(view, rewardPanelClosed, dialogManager, "[RaceLevelRewardMediator]: Cleanup: Error");
  }
};

// To be called before scenes with these views are built, so that their types are known by then.
void RegisterViews(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::race
