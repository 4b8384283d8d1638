// The theme board's views: the board with its card, award coins, fanfare and end popup; the card and its 25
// cells; the meter that a skeletal clip drives, with a flag on a pole and its milestone markers; and the
// sprite cache that turns a symbol id into its picture, "icon " and the id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/callback.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/meta/theme_board/theme_board.h"

namespace com::qorgames::videobingo {
// A forward declaration is enough here, because this header holds and passes the controller only
// by pointer.
class VBAudioController;
}

namespace com::qorgames::videobingo::meta::metaBingo {

using OnMetaBingoDaubAnimCallback = Core::Action<>;

// Lookup goes through _spriteMap. GetSpriteByName is const and the map is not mutable, so a lookup
// cannot fill it: Init has to run first, or each name counts as not there.
class MetaBingoReferenceCache final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaBingoReferenceCache>& type);
  // Keys each sprite by its name; a second sprite of one name is an error.
  void Init();
  // Logs and throws for a name that is not there.
  Engine::Sprite& GetSpriteByName(const std::string& name) const;

  // A container apart from _spriteMap: a sprite added here once Init has run does not reach the
  // map by itself.
  std::vector<Core::Own<Engine::Sprite>> MetaBingoSymbols;

 protected:
  void OnDestroy() override;

 private:
  // A map keeps one entry for a key, so two sprites of one name could not both be found here.
  std::map<std::string, Core::Own<Engine::Sprite>> _spriteMap;
};

// One cell with three faces, the count label and two pictures, of which UpdateState chooses one by
// its code. The two highlights are nodes of their own beside the faces.
class MetaBingoCellView final : public VBSceneView, public ICustomGridElement {
 public:
  static void Describe(Core::TypeTable<MetaBingoCellView>& type);
  bool InitView() override;
  // Declaring this overload hides the base's ResetView by name, so the using line below brings the
  // base's version back into reach. The sprite comes by reference, so a caller must have found a
  // picture before it calls.
  void ResetView(Engine::Sprite& sprite);
  using VBSceneView::ResetView;
  // -1 shows the count, 0 the symbol not yet daubed, 1 the daubed one; others change nothing.
  void UpdateState(std::int32_t state);
  // The callback carries no arguments, so a caller that needs to know which cell has finished must
  // capture the id itself.
  void PlayDaub(OnMetaBingoDaubAnimCallback callback);
  void PlayMetaDaub(OnMetaBingoDaubAnimCallback callback);
  void EnableBingoHiglight();
  void DisableBingoHiglight();
  void EnableAnticipation();
  void DisableAnticipation();
  void UpdateCount(std::int32_t value);
  void ShowCount(bool show);
  void Cleanup() override;
  std::int32_t CellId() const { return _cellId; }

  VBAudioController* vbAudioController = nullptr;
  // Cells whose id is not set all keep 0, and a search by id could not tell them apart.
  std::int32_t _cellId = 0;
  Core::Ref<Engine::Image> stateDaubed;
  Core::Ref<Engine::Image> stateNotDaubed;
  // Separate from bingoHighlight, with its own pair of calls to turn it on and off.
  Core::Ref<Engine::Node> anticipationHighlight;
  Core::Ref<Engine::Node> bingoHighlight;
  Core::Ref<Engine::Label> count;
};

class MetaBingoCardView final : public VBSceneView {
 public:
  // Registers the base alone. The card's own fields get no entry in the type table here, so a
  // field that needs one must be added to this chain.
  static void Describe(Core::TypeTable<MetaBingoCardView>& type) { type.Base<VBSceneView>(); }
  bool InitView() override;
  // The result is a pointer, so callers have to allow for null when they pass an id that no cell
  // carries.
  MetaBingoCellView* GetCellById(std::int32_t id) const;
  // A symbol without its picture is reported, and its cell keeps the pictures it had.
  void UpdateSymbols(const std::vector<std::int32_t>& symbolIds);
  void UpdateDaubState(const std::vector<std::int32_t>& states);
  void PlayAutoDaub(std::int32_t id, OnMetaBingoDaubAnimCallback callback);
  void UpdateBingoHiglightForCellId(std::int32_t id);
  void UpdateHighlightsForCellId(std::int32_t id);
  void SelectMetaDaub(std::int32_t id);
  // Takes no cell id, so the cell must have been chosen beforehand: SelectMetaDaub takes the id,
  // and _metaDaub can hold a cell between the two calls.
  void PlayMetaDaub(OnMetaBingoDaubAnimCallback callback);

  MetaBingoAssets* assetManager = nullptr;
  // References, not owners: the cells belong elsewhere, and an entry can be empty.
  std::vector<Core::Ref<MetaBingoCellView>> _cells;
  Core::Ref<MetaBingoCellView> _metaDaub;
};

class MetaBingoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetaBingoView>& type);
  bool InitView() override;
  // The coins have one target node for phones and one for tablets, and isPhone is the only input
  // to choose by. _coinAnimTargetPos starts empty.
  void InitDeviceSpecificCmpts(bool isPhone);
  void MoveCardOut();
  void MoveCardIn();
  void PlayCoinAnimation(std::int32_t amount);
  // A coroutine, unlike the plain call PlayFanFare: its steps are spread over time, and stopping
  // it midway leaves the steps after its current wait undone.
  Core::Routine PlayCompletionFanFare();
  void PlayFanFare();
  Core::Routine PlayCardMoveOutAnim();
  void EnableBackToBingoBtn(bool on);
  void ShowMetaGameEndPopup(bool on);
  void OnCloseMetaGameEndPopup();
  void OnMetaGameFTUEComplete();
  // A plain pointer from a reference: the view does not own the cache, so a caller should not keep
  // the pointer longer than the cache lives.
  MetaBingoReferenceCache* AssetList() const { return _assets.Get(); }

  Core::Ref<MetaBingoCardView> card;
  Core::Ref<Engine::Node> metaGameEndPopup;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  Core::Ref<Engine::Node> coinAnimStartPos;
  Core::Ref<Engine::Node> coinAnimTargetPosPhone;
  Core::Ref<Engine::Node> coinAnimTargetPosTablet;
  Core::Ref<Engine::Node> cardTargetPos;
  Core::Ref<Engine::Node> cardStartPos;
  Engine::Vec3 cardInitPos{0};
  Core::Ref<Engine::Label> coinUpdateCounter;
  // The template that coins are built from, not a coin standing in the scene. The view owns it,
  // while the start and target positions are only referenced.
  Core::Own<Engine::Template> coin;
  // The view owns this signal and the two after it, so they end with the view; a listener has to
  // be removed before that.
  Core::Own<injection::Signal<>> onCardMoveOut;
  Core::Own<injection::Signal<>> onCardMoveIn;
  Core::Own<injection::Signal<>> processMetaBingoOnFTUEComplete;
  std::vector<Core::Ref<Engine::Node>> fanfare;
  Core::Ref<MetaBingoReferenceCache> _assets;
  Core::Ref<Engine::Node> _coinAnimTargetPos;
  Core::Ref<Engine::Button> _backToMainGame;
};

class MetaBingoProgressbarView final : public VBSceneView {
 public:
  static constexpr char PROGRESSION_CLIP[] = "Meter Progression";
  static constexpr char TOKENS_CLIP[] = "Tokens";

  static void Describe(Core::TypeTable<MetaBingoProgressbarView>& type);
  bool InitView() override;
  void InitAnim();
  void UpdateMetaBingoCount(std::int32_t value);
  // Takes one fraction, while the mediator's OnProgress receives two amounts: 30 collected of 120
  // required is a fraction of 0.25.
  void UpdateProgress(float fraction);
  void PlayTokensAnim();

  Core::Ref<Engine::Skeleton> _progressionSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _tokensSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _sfxSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _10kSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _20kSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _30kSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _40kSkeletonAnimation;
  Core::Ref<Engine::Skeleton> _50kSkeletonAnimation;
  Core::Ref<Engine::Node> pole;
  Core::Ref<Engine::Node> flag;
  Core::Ref<Engine::Label> bingosText;

  float _currTime = 0;
  float _lastTime = 0;
  float _progressPercentage = 0;
  float _poleRefInitPos = 0;
  float _flagInitPos = 0;
  Engine::Vec3 _flagStartPos{0};
  Engine::Vec3 _flagEndPos{0};
  bool _isAnimInitialized = false;

 private:
  Core::Routine MeterRoutine();
  Core::Routine TokensRoutine();
  // Takes the reference field itself and not only the skeleton behind it, so the call is able to
  // change or empty the field it is given.
  void StartMarker(Core::Ref<Engine::Skeleton>& marker);

  // Starts at 0, where every fraction of the clip lies at time 0. With a length of 4, a fraction
  // of 0.25 lies at 1.
  float progressionLength = 0;
  float tokensLength = 0;
  // Only the tokens routine has a handle kept for it; MeterRoutine has none among these fields.
  Core::Handle tokensRoutine;
};

class MetaBingoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetaBingoMediator>& type);
  // The last argument is a pointer where the others are references, so it alone can be passed as
  // null.
  void Init(MetaBingoView& view, ConfigModel& configModel, MetaBingoTheme1Model& model,
            OnUpdateDaubbedData& onUpdateDaubbedData, MetaBingoResetCard& resetCard,
            ProcessMetaSpinResult& processMetaSpinResult, PlayMetaBingoAnimation& playMetaBingoAnimation,
            ShowAnticipationHighlightSignal& showAnticipation, OnMetaGameProgressUpdate& progressUpdate,
            MetaBingoAssets& assetManager, MetaGameObjectRefs& metaGameObjectRefs,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnCardMoveIn();
  void OnCardMoveOut();
  void ProcessMetaSpinResultHandler(bool isReset);
  void OnPlayMetaBingoAnimation(std::vector<std::int32_t> patternIds);
  void OnShowAnticipation(std::int32_t cellId);
  // This routine and the next go on after the call that starts them, while board and the models
  // are plain pointers that do not turn empty when their target goes. Neither routine may resume
  // after the view is gone.
  Core::Routine CardResetRoutine();
  Core::Routine EndScenarioRoutine();

  MetaBingoView* board = nullptr;
  ConfigModel* configModel = nullptr;
  MetaBingoTheme1Model* model = nullptr;
  // The signals are references that stay empty until Init, so they can be tested before use; the
  // plain pointers beside them start as null.
  Core::Ref<OnUpdateDaubbedData> onUpdateDaubbedData;
  Core::Ref<MetaBingoResetCard> resetCard;
  Core::Ref<ProcessMetaSpinResult> processMetaSpinResult;
  Core::Ref<PlayMetaBingoAnimation> playMetaBingoAnimation;
  Core::Ref<ShowAnticipationHighlightSignal> showAnticipation;
  Core::Ref<OnMetaGameProgressUpdate> progressUpdate;
  MetaBingoAssets* assetManager = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  bool _isMetaGameAnimCompleted = false;
};

class MetaBingoCardMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetaBingoCardMediator>& type);
  void Init(MetaBingoCardView& view, MetaBingoAssets& assets, PlayMetaBingoAutoDaub& autoDaub,
            OnPlayAutoDaubCellComplete& complete);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnAutoDaub(VBMetaBingoDaub daub);

  MetaBingoCardView* cardView = nullptr;
  MetaBingoAssets* assets = nullptr;
  Core::Ref<PlayMetaBingoAutoDaub> autoDaub;
  Core::Ref<OnPlayAutoDaubCellComplete> complete;
};

// Points at a single cell, so a signal that the cell mediators listen to arrives once for each of
// them: with 25 cells, one new count means 25 calls. A handler should therefore stay cheap and
// touch only its own cell.
class MetaBingoCellMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetaBingoCellMediator>& type);
  void Init(MetaBingoCellView& view, UpdateMetaDaubCount& daubCount, PlayMetaBingoAnimation& animation,
            MetaBingoResetCard& resetCard, VBAudioController* audio);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnDaubCount(std::int32_t value);
  void OnBingo(std::vector<std::int32_t> patternIds);
  void OnReset();

  MetaBingoCellView* cell = nullptr;
  Core::Ref<UpdateMetaDaubCount> daubCount;
  Core::Ref<PlayMetaBingoAnimation> animation;
  Core::Ref<MetaBingoResetCard> resetCard;
  // Comes by pointer where the view and the signals come by reference, so it may be null.
  VBAudioController* vbAudioController = nullptr;
  // Starts false, so a mediator whose OnInit has not run counts as not listening.
  bool listening = false;
};

class MetaBingoProgressbarMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetaBingoProgressbarMediator>& type);
  void Init(MetaBingoProgressbarView& view, MetaBingoTheme1Model& model, OnMetaGameProgressUpdate& progress,
            UpdateMetaBingoCount& bingoCount, OnShowMetaGame& onShowMetaGame);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnProgress(float collected, float required);
  void OnBingoCount(std::int32_t value);
  void OnShown();

  MetaBingoProgressbarView* meter = nullptr;
  MetaBingoTheme1Model* model = nullptr;
  Core::Ref<OnMetaGameProgressUpdate> progress;
  Core::Ref<UpdateMetaBingoCount> bingoCount;
  Core::Ref<OnShowMetaGame> onShowMetaGame;
};

}  // namespace com::qorgames::videobingo::meta::metaBingo
