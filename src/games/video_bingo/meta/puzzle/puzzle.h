// The picture-puzzle collection: eleven map locations, one current at a time, first waiting for tickets won
// in the rounds, then in progress. Each holds a picture cut into six pieces, two rows of three, dealt so that
// no piece lies in its home slot; the player swaps pieces until the picture is whole, and the backend pays
// the location's award and makes the next one current. The last two locations are stretch goals on a page of
// their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/render/sprite.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/records.h"

namespace Engine {
class Material;
}

namespace com::qorgames::videobingo::meta::collection1 {

// Durations are float seconds, the padding is an unsigned count, and the texts hold numbered
// placeholders. A text and its formatting call must agree on the arguments: TEXT_LOCKED takes one,
// TEXT_UNLOCKED and TEXT_COMPLETED take two, and TEXT_INPROGRESS takes none.
struct MetagameCollection1Constants {
  static constexpr char METAGAME_ID[] = "TilePuzzleMiniGameEngine";
  // Rows times columns must stay equal to CollectionStaticData::PiecesPerPuzzle(): 2 * 3 = 6.
  // SizeRow() and SizeCol() repeat these two numbers as separate literals, so a new layout has to
  // be entered in both places.
  static constexpr std::int32_t PUZZLE_ROW_COUNT = 2;
  static constexpr std::int32_t PUZZLE_COL_COUNT = 3;
  static constexpr float SHOW_SCALE_TWEEN_DURATION = 0.3f;
  static constexpr float SHOW_SNAP_TWEEN_DURATION = 0.2f;
  static constexpr float SHOW_ALPHA_TWEEN_DURATION = 2.0f;
  static constexpr float SHOW_TOOLTIP_ALPHA_TWEEN_DURATION = 0.3f;
  static constexpr float PUZZLE_PIECE_SWAP_TWEEN_DURATION = 0.5f;
  static constexpr std::uint32_t PADDING_BETWEEN_PUZZLE_PIECES = 8;
  static constexpr char MATERIAL_DEFAULT[] = "DefaultMaterial";
  static constexpr char MATERIAL_TINT[] = "TintMaterial";
  static constexpr char MATERIAL_GRAY[] = "GrayMaterial";
  static constexpr char TEXT_LOCKED[] = " {0} \n Locked ";
  static constexpr char TEXT_UNLOCKED[] = " {0} \n {1} Tickets left ";
  static constexpr char TEXT_INPROGRESS[] = "In progress";
  static constexpr char TEXT_COMPLETED[] = " {0} \n {1} Tokens \n Reward Collected! ";
  static constexpr char TEXT_WON_COINS[] = "{0} Coins";
  static constexpr float MAP_MARKER_MOVE_DURATION = 1.0f;
  // Location ids count from 0, so with eleven pictures the ids 0 to 8 are the ordinary locations
  // and 9 and 10 are the stretch goals.
  static constexpr std::int32_t STRETCH_GOALS_BEGIN_ID = 9;
};

// The numbers are ordered by progress, from 0 to 3. MaxEntries is a bound and not a state that a
// location can be in.
CORE_ENUM(ENTRY_STATUS, None = 0, Unlocked = 1, InProgress = 2, Completed = 3, MaxEntries = 4);
// Locked has the value of None.
inline constexpr ENTRY_STATUS ENTRY_STATUS_Locked = ENTRY_STATUS::None;

struct CollectionNode {
  static void Describe(Core::TypeTable<CollectionNode>& type);
  std::string ToString() const;
  // -1 lies outside the picture table, so a node whose id was not set cannot pass for the first
  // picture, whose id is 0.
  std::int32_t id = -1;
  std::int32_t collectiblesRequired = 0;
  std::int32_t tokenAward = 0;
  std::string name = "noname";
  // This flag travels with the node, while STRETCH_GOALS_BEGIN_ID is fixed at compile time. A
  // change to which locations are stretch goals concerns both.
  bool stretchPuzzle = false;
};

struct PuzzleStaticData {
  std::vector<std::string> images;
  std::string bgImage;
  CollectionNode config;
};

// The fixed table of the eleven pictures, built on first use; the engine configuration writes each node into
// its picture's entry.
struct CollectionStaticData {
  // The table is handed out by mutable reference, so a write is seen by every later reader. Adding
  // or removing entries could move the elements and leave references from GetPuzzleStaticData
  // dangling; change entries in place instead.
  static std::vector<PuzzleStaticData>& Puzzles();
  // The cast gives a signed count, so it can be compared with the signed ids without a negative id
  // such as -1 turning into a huge unsigned number.
  static std::int32_t GetMaxPuzzleCount() { return static_cast<std::int32_t>(Puzzles().size()); }
  // Throws std::out_of_range for an id outside the table.
  static PuzzleStaticData& GetPuzzleStaticData(std::int32_t id);
  static constexpr std::int32_t PiecesPerPuzzle() { return 6; }
  // There is one map location for each picture, so this count follows the table and needs no
  // number of its own.
  static std::int32_t MaxMaplocations() { return GetMaxPuzzleCount(); }
  static constexpr std::int32_t SizeRow() { return 2; }
  static constexpr std::int32_t SizeCol() { return 3; }
};

struct VBCollectionMiniGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<VBCollectionMiniGameEngine>& type);
  std::string ToString() const;
  std::vector<CollectionNode> tileNodes;
};

// The inherited "status" is the level statuses, keyed by the 1-based level.
struct VBCollectionMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<VBCollectionMiniGameSpinParams>& type);
  // This raises the flag and nothing else. The level statuses and tilePositions keep their values,
  // so the level that GetCurrentMetagameLevel finds from the statuses does not move on by this
  // call.
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  // The first level, in ascending order, that is in progress or unlocked; -1 when there is none.
  std::int32_t GetCurrentMetagameLevel() const override;

  bool currentNodeComplete = false;
  std::vector<std::int32_t> tilePositions;
};

// This adds no fields. It fixes the parameter type of the typed base and gives that combination a
// type of its own for the type table and for serialisation.
struct VBCollectionSessionState : TypedLumoSessionState<VBCollectionMiniGameSpinParams> {
  static void Describe(Core::TypeTable<VBCollectionSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<VBCollectionMiniGameSpinParams>>();
  }
  // The override sits in this class so that the helper is given the concrete session state rather
  // than its base.
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

class VBCollectionMiniGameRoot final : public IMiniGameRoot {
 public:
  // The pointer leads into rootObject, so changes made through it are part of what this root
  // holds. The root keeps ownership, and the pointer is dead once the root is destroyed.
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject.miniGameSpinParams; }
  Core::Value ToValue() const override;
  VBCollectionSessionState* GetLumoSessionState() { return &rootObject; }

  VBCollectionSessionState rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// An absent tilePositions differs from an empty one: the first says nothing about the order of the
// pieces, the second is an order without pieces. Code that reads it has to test for presence
// before taking the list.
struct MetaTilePuzzleSpinResult {
  static void Describe(Core::TypeTable<MetaTilePuzzleSpinResult>& type);
  std::int64_t tokensEarned = 0;
  // None when the reply has none.
  std::optional<std::vector<std::int32_t>> tilePositions;
  // Starting as an empty map rather than a null value lets a reply without statuses be read as one
  // that has no levels to update.
  Core::Value levelStatus = Core::Value::Map();
};

// The type passes itself to its base as the first argument, so the base can work with the finished
// reply type. The other two arguments are the spin's payload and the same session state type that
// VBCollectionMiniGameRoot holds.
struct MetagameCollection1SpinResultVO
    : MetaMoveReplyVO<MetagameCollection1SpinResultVO, MetaTilePuzzleSpinResult, VBCollectionSessionState> {
  static void Describe(Core::TypeTable<MetagameCollection1SpinResultVO>& type);
  std::vector<std::int32_t> badgesWon;
};

// An order of {1, 0, 2, 3, 4, 5} has piece 1 in slot 0 and piece 0 in slot 1, so the picture is
// not whole. Exchanging those two entries gives {0, 1, 2, 3, 4, 5}, where slot and piece agree
// everywhere. Any order must hold each piece exactly once, and swapping two entries keeps it so.
struct PuzzleData {
  std::int32_t id = 0;
  // Slot s holds the piece order[s]; the picture is whole when each slot holds its own piece.
  std::vector<std::int32_t> order;
  // This is a plain pointer without ownership, null until it is set. Pointing it at an entry of
  // the static table ties it to that table keeping its size.
  PuzzleStaticData* staticData = nullptr;
  ENTRY_STATUS status = ENTRY_STATUS::None;
  bool isNew = false;
};

struct PuzzleCollectionData {
  std::vector<PuzzleData> puzzlesData;
  // -1 means that no piece is picked. It cannot be mistaken for a piece, because pieces count from
  // 0.
  std::int32_t clickedPcId = -1;
};

// The status is held here for the map and again in PuzzleData for the board. A change of status
// has to reach both, or the map and the board will disagree about the same id.
struct MapLocationData {
  std::int32_t id = 0;
  ENTRY_STATUS status = ENTRY_STATUS::None;
};

struct MapData {
  std::vector<MapLocationData> locationsData;
};

// The sequence is a vector of its own, not a reference to PuzzleData::order. A listener can
// therefore keep or change what it receives without touching the model, and later swaps in the
// model do not show up in it.
struct PuzzleStateVO {
  std::int32_t id = 0;
  std::vector<std::int32_t> sequence;
  bool showAnim = false;
  bool completed = false;
};

struct PuzzleCompletePanelVO : DialogVO {
  std::int32_t id = 0;
  std::string message;
  std::int64_t coins = 0;
  // Empty when the finished picture brings no badge, so the panel must test it before reading.
  std::optional<ClientConfigDataVO> badgeData;
};

// The commands below share their state through this model: the statuses and orders, the open
// puzzle and the picked piece live here, because a command object handles one step and the next
// step is run by another.
class MetagameCollection1Model final : public MetagameModel {
 public:
  void ResetOnNodeComplete() override;
  // A save clears nothing, so the piece orders, statuses and open puzzle are the same after it as
  // before.
  void ResetOnSave() override {}
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  const CollectionNode* GetNodeDataForLevel(std::int32_t level) const;
  // The result is a pointer to mutable model data, not a copy, so an order or status written
  // through it changes the model. Do not hold it across anything that resizes puzzlesData.
  PuzzleData* Puzzle(std::int32_t id);
  MapLocationData* Location(std::int32_t id);
  Core::Value ToValue() const;

  std::int32_t currentPuzzleId = 0;
  // Kept apart from currentPuzzleId, which names the location in play and starts at the first one.
  // Here -1 says that no board is open, and 0 would already be a real picture.
  std::int32_t openPuzzleId = -1;
  PuzzleCollectionData puzzleSetData;
  MapData mapData;
  std::shared_ptr<MetagameCollection1SpinResultVO> resultVO;
  std::shared_ptr<VBCollectionMiniGameEngine> configData;
  NodeProgressionScreenInfo screenInfo{0, 0};
  bool initDone = false;
  bool metagameComplete = false;
  bool currentPuzzleSolved = false;
  // The exchange of two pieces runs for PUZZLE_PIECE_SWAP_TWEEN_DURATION, half a second, so the
  // fact that one is under way has to outlast the command that started it.
  bool swapInProgress = false;
  bool isInitDataReceived = false;
  // -1 means the marker has no location yet; 0 would place it at the first one.
  std::int32_t markerPosId = -1;
};

// The pictures and materials of the collection by name.
class MetagameCollectionAssets final : public Core::Object {
 public:
  // Fill the collection before the first GetSpriteByName, since a lookup of a name that is not
  // there throws.
  void Init(const std::vector<Core::Own<Engine::Sprite>>& sprites, const std::vector<std::string>& names);
  // Reported and thrown for a name that is not there.
  const Engine::Sprite& GetSpriteByName(const std::string& spr) const;
  // A material is a look that a piece or location takes: normal, tinted or gray.
  bool HasMaterial(const std::string& mat) const { return materials.contains(mat); }
  // Names are kept in a set, so adding the same material twice has no further effect.
  void AddMaterial(const std::string& mat) { materials.insert(mat); }
  void CheckMaterial(const std::string& mat) const;

 private:
  // The pointers are borrowed: the caller of Init keeps the owning handles, and the sprites must
  // live as long as lookups are made here.
  std::map<std::string, const Engine::Sprite*> sprites;
  std::set<std::string> materials;
};

struct MetaUtility {
  // Exact upper-case texts; anything else is Locked.
  static ENTRY_STATUS StatusToEnum(const std::string& st);
  // Takes the plain number, so an ENTRY_STATUS has to be cast first. The number 0 cannot tell None
  // from Locked, because both have that value.
  static std::string StatusToString(std::int32_t en);
  // A scramble of `count` pieces (at least 3) in which no piece lies in its home slot.
  static std::vector<std::int32_t> GetRandomOrder(std::int32_t count);
  static std::vector<std::int32_t> GetOredredList(std::int32_t count);
  // The callback is taken by value because it belongs to an animation that goes on after the
  // caller returns. Whatever it captures by reference or pointer must still exist durationInSec
  // later.
  static void AnimateAlpha(Engine::Node& obj, float alphaFrom, float alphaTo, float durationInSec,
                           std::function<void()> callback, Engine::Ease ease);
  static void AnimateScale(Engine::Node& obj, float scaleFrom, float scaleTo, float durationInSec,
                           std::function<void()> callback, Engine::Ease ease);
  static std::string PrintCollection(const std::vector<std::int32_t>& col);
};

// Each signal is a class of its own, even where the arguments are the same, so that injection can
// tell them apart by type. SwapAnimComplete and PuzzleComplete, for example, both carry nothing
// and would otherwise be interchangeable.
class ShowMetagameCollection1 final : public injection::Signal<> {};
class MetagameInitialized final : public injection::Signal<> {};
class MapUpdate final : public injection::Signal<> {};
class ShowProgressionPanel final : public injection::Signal<bool, bool> {};
class ProgressionPanelResponsiveness final : public injection::Signal<bool> {};
class MapLocationClicked final : public injection::Signal<std::int32_t> {};
class ShowPuzzlePanel final : public injection::Signal<bool, bool> {};
class RestorePuzzleState final : public injection::Signal<PuzzleStateVO> {};
class PuzzleInit final : public injection::Signal<PuzzleStateVO> {};
class PuzzlePanelResponsiveness final : public injection::Signal<bool> {};
class PuzzlePieceClicked final : public injection::Signal<std::int32_t> {};
// This signal and the next two carry a piece id and an on or off value, so a single piece can be
// changed without redrawing the board's other pieces.
class PuzzlePieceHighlight final : public injection::Signal<std::int32_t, bool> {};
class PuzzlePieceGrayed final : public injection::Signal<std::int32_t, bool> {};
class PuzzlePieceResponsive final : public injection::Signal<std::int32_t, bool> {};
class SwapPieces final : public injection::Signal<std::int32_t, std::int32_t> {};
// The counterpart of SwapPieces: that one asks for the movement, this one reports its end. It
// names no pieces, so whoever waits for it must remember which two were moving.
class SwapAnimComplete final : public injection::Signal<> {};
class PuzzleComplete final : public injection::Signal<> {};
class PuzzlePanelClosed final : public injection::Signal<> {};
class ShowTooltip final : public injection::Signal<std::string, glm::vec3> {};
class ShowPuzzleRewardPanel final : public injection::Signal<std::shared_ptr<PuzzleCompletePanelVO>> {};
class PuzzleRewardPanelClosed final : public injection::Signal<> {};

class MetagameCollection_1 final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameCollection_1>& type);
  // Only the address is kept, so the service must outlive this binder. Until this has run the
  // pointer is null.
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  bool EnableCollections() const override { return true; }
  std::int32_t GetFTUEInfoCount() const override { return 4; }
  // The two numbers add up to the eleven locations, 9 + 2, and the first equals
  // STRETCH_GOALS_BEGIN_ID. They have to change together with the picture table.
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {9, 2}; }
  void InitSpinService() override;
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

// InitModel is static and gets the model as an argument, so the puzzles and locations can be
// filled without a command object or its injected signals. Filling once matters because a second
// fill would replace orders the player has already changed.
class InitMetagameCollection1Command final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetagameCollection1Command>& type);
  // Keeps addresses and takes no ownership. It has to run before Execute, because the members are
  // null until then, and the objects passed in must outlive the command. The Init methods of the
  // commands below work the same way for their references.
  void Init(MetagameCollection1Model& model, MetagameInitialized& initialized, MetaGameObjectRefs& refs);
  // Fills the puzzles and locations once and applies the engine configuration.
  static void InitModel(MetagameCollection1Model& model,
                        const std::shared_ptr<VBCollectionMiniGameEngine>& engine);

 protected:
  void ExtractConfigData() override;

 private:
  MetagameCollection1Model* model = nullptr;
  MetagameInitialized* initialized = nullptr;
  MetaGameObjectRefs* refs = nullptr;
};

class ShowMetagameCollection1Command final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetagameCollection1Command>& type);
  void Init(InitMetaGameSignal& init) { initMetaGameSignal = &init; }
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGameSignal = nullptr;
};

class MetagameCollection1SpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static constexpr char ROUTINES[] =
      "com.qorgames.videobingo.meta.collection1.MetagameCollection1SpinResultCommand";

  static void Describe(Core::TypeTable<MetagameCollection1SpinResultCommand>& type);
  void Init(MetagameCollection1Model& model, ShowMetagameCollection1& showMeta,
            ShowPuzzleRewardPanel& showReward, PuzzleRewardPanelClosed& rewardClosed, NodeStatus& nodeStatus,
            OnMetaFTUEPopupClosed& ftueClosed, CollectionsModel& collections,
            CheckMilestoneCompleteSignal& checkMilestone, IVBNetworkService& network);
  void Execute() override;
  // Statuses, orders and the current puzzle from the reply.
  static void ProcessData(MetagameCollection1Model& model, const MetagameCollection1SpinResultVO& result);

 private:
  void ProcessTilePuzzleResult();
  void HandlePuzzleReward();
  void MilestoneGate(float delay);
  // The routine is a member that finishes after a delay, so the command must stay alive until
  // then; its result and its injected pointers are reached through the object.
  Core::Routine ShowGameAfter(float seconds);

  MetagameCollection1Model* model = nullptr;
  ShowMetagameCollection1* showMeta = nullptr;
  ShowPuzzleRewardPanel* showReward = nullptr;
  PuzzleRewardPanelClosed* rewardClosed = nullptr;
  NodeStatus* nodeStatus = nullptr;
  OnMetaFTUEPopupClosed* ftueClosed = nullptr;
  CollectionsModel* collections = nullptr;
  CheckMilestoneCompleteSignal* checkMilestone = nullptr;
  IVBNetworkService* network = nullptr;
  // Shared ownership keeps the reply alive while the reward panel is open or a delay is running,
  // whatever the model's resultVO is set to in the meantime.
  std::shared_ptr<MetagameCollection1SpinResultVO> result;
};

class DisplayMetaTilePuzzleCommand final : public VBCommand {
 public:
  // Differs from the text of the same name in MetagameCollection1SpinResultCommand, so the delayed
  // routines of the two commands can be told apart.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.collection1.DisplayMetaTilePuzzleCommand";

  static void Describe(Core::TypeTable<DisplayMetaTilePuzzleCommand>& type);
  void Init(ShowProgressionPanel& showProgression, ShowPuzzlePanel& showPuzzle, MapUpdate& mapUpdate,
            MetagameCollection1Model& model, MapLocationClicked& mapLocClicked,
            ProgressionPanelResponsiveness& progResponsive, CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  // Both arguments are taken by value, so the id is still the one meant when the delay ends, even
  // if the model's current puzzle has changed by then.
  Core::Routine OpenAfter(float seconds, std::int32_t id);

  ShowProgressionPanel* showProgression = nullptr;
  ShowPuzzlePanel* showPuzzle = nullptr;
  MapUpdate* mapUpdate = nullptr;
  MetagameCollection1Model* model = nullptr;
  MapLocationClicked* mapLocClicked = nullptr;
  ProgressionPanelResponsiveness* progResponsive = nullptr;
  // Passed as a pointer where the other dependencies are references, so null is a possible
  // argument and has to be considered before use.
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

class OnMetaNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaNodeCompletionCommand>& type);
  void Init(MetagameCollection1Model& newModel) { model = &newModel; }
  void Execute() override;

 private:
  MetagameCollection1Model* model = nullptr;
};

class SaveMetagameDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetagameDataCommand>& type);
  void Init(MetagameCollection1Model& model) { metaModel = &model; }
  void Execute() override;
  // Builds from a const model, so making a save cannot alter the game's state. The held session
  // state is passed by value: the caller's object stays as it was, and without one the root starts
  // from a default state.
  static std::shared_ptr<VBCollectionMiniGameRoot> BuildRoot(const MetagameCollection1Model& model,
                                                             VBCollectionSessionState held = {});

 private:
  MetagameCollection1Model* metaModel = nullptr;
};

class UpdateMetaCollectionSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaCollectionSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  bool RequestTypedState() override;
};

// The board's commands.
class ShowPuzzlePanelCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowPuzzlePanelCommand>& type);
  // Takes the responsiveness signals of both panels, so input on the map and on the board can be
  // switched separately while one lies over the other.
  void Init(std::int32_t locId, MetagameCollection1Model& model,
            ProgressionPanelResponsiveness& progResponsive, ShowPuzzlePanel& showPuzzle,
            RestorePuzzleState& restore, PuzzlePanelResponsiveness& panelResponsive,
            PuzzlePieceGrayed& grayed);
  void Execute() override;

 private:
  std::int32_t locId = 0;
  MetagameCollection1Model* model = nullptr;
  ProgressionPanelResponsiveness* progResponsive = nullptr;
  ShowPuzzlePanel* showPuzzle = nullptr;
  RestorePuzzleState* restore = nullptr;
  PuzzlePanelResponsiveness* panelResponsive = nullptr;
  PuzzlePieceGrayed* grayed = nullptr;
};

class PuzzlePcClickCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<PuzzlePcClickCommand>& type);
  void Init(std::int32_t currId, MetagameCollection1Model& model, PuzzlePieceHighlight& highlight,
            PuzzlePieceResponsive& responsive, PuzzlePieceGrayed& grayed, SwapPieces& swap,
            SwapAnimComplete& swapDone, PuzzleComplete& complete, CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  // The second half of a swap, run at the end of the movement. Execute returns before the pieces
  // have arrived, so work that depends on their new places belongs here.
  void OnSwapDone();

  std::int32_t currId = 0;
  // The other piece of the pair, beside currId. SwapAnimComplete carries no arguments, so the
  // handler has to find both pieces in the command itself; -1 means there is no first piece.
  std::int32_t firstId = -1;
  MetagameCollection1Model* model = nullptr;
  PuzzlePieceHighlight* highlight = nullptr;
  PuzzlePieceResponsive* responsive = nullptr;
  PuzzlePieceGrayed* grayed = nullptr;
  SwapPieces* swap = nullptr;
  SwapAnimComplete* swapDone = nullptr;
  PuzzleComplete* complete = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Holds no signal for saving or for completing the node. Those belong to PuzzlePanelClosedCommand,
// so a solved picture can stay on show until the player closes the board.
class PuzzleCompleteCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<PuzzleCompleteCommand>& type);
  void Init(MetagameCollection1Model& model, PuzzlePieceGrayed& grayed,
            PuzzlePanelResponsiveness& panelResponsive, CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  MetagameCollection1Model* model = nullptr;
  PuzzlePieceGrayed* grayed = nullptr;
  PuzzlePanelResponsiveness* panelResponsive = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// The point where the board hands back to the map: it holds the signals that save, complete the
// node and show the collection again, together with the map's responsiveness.
class PuzzlePanelClosedCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<PuzzlePanelClosedCommand>& type);
  void Init(MetagameCollection1Model& model, ProgressionPanelResponsiveness& progResponsive,
            SaveMetaGameDataSignal& save, MetaNodeCompletionSignal& nodeCompletion,
            ShowMetagameCollection1& showMeta);
  void Execute() override;

 private:
  MetagameCollection1Model* model = nullptr;
  ProgressionPanelResponsiveness* progResponsive = nullptr;
  SaveMetaGameDataSignal* save = nullptr;
  MetaNodeCompletionSignal* nodeCompletion = nullptr;
  ShowMetagameCollection1* showMeta = nullptr;
};

// The Describe functions above state what a type looks like, and this function is given the
// registry for them. It has to run before anything looks these types up there.
void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::collection1
