// The cards on the main game: a card holds its cells, each cell its number and the marks of its state. A tap
// on a cell reaches the card, which asks for a daub; the round's commands decide and the cards show it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/utils/trees.h"
#include "games/video_bingo/views/bingo_number.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class AnimationManager;
class CollectibleCellView;
class VBAudioController;

// One cell of a card. It passes its taps on to the card, which knows the daub to ask for.
class CellView final : public ButtonMonoBehaviour, public ICustomGridElement {
 public:
  static constexpr std::int32_t FREE_CELL = 12;

  static void Describe(Core::TypeTable<CellView>& type);
  bool InitView() override;
  void ResetView(const ResetViewVO& vo) override;
  void Cleanup() override;

  void UpdateData(std::int32_t number);
  void UpdateCollectibleData(std::int32_t collectibleId, const ProgressionModel* progressionModel,
                             bool showCollectibleAnim);
  void UpdateView();
  // The daub with its effect: the animation on the cell, and for a prize ball the award.
  void OnDaub(const std::optional<CallerBall>& callerBall, ENUM_DAUB_SPRITE_TYPE daubType);
  // Kinds 1 to 6 show the daub; any other hides it.
  void UpdateDaubbedView(ENUM_DAUB_SPRITE_TYPE daubType);
  void SetDaubImage(ENUM_DAUB_SPRITE_TYPE daubType);
  // A short shake; a second one while it runs is ignored.
  void OnInvalidDaub();
  void RemoveTween();
  void OnHighlight();
  void RemoveHighlight();
  void ResetHighlight();
  void ToggleNumberUnavailableHighlight(bool toggle);
  void ToggleWildBallSelectionHighlight(bool toggle);
  void OnDaubCollectible();
  bool CompareTo(const CellView& another) const { return _cellId < another._cellId; }

  std::int32_t CellId() const { return _cellId; }
  const BingoNumber& Number() const { return bingoNumber; }
  ENUM_DAUB_SPRITE_TYPE DaubType() const { return daubType; }
  bool IsShaking() const { return tween; }
  bool HasGlow() const { return static_cast<bool>(anticipationAnimObj); }

  std::int32_t _cellId = 0;
  Core::Ref<Engine::Image> daubImage;
  Core::Ref<Engine::Image> collectibleImage;
  bool isCollectible = false;
  VBAudioController* vbAudioController = nullptr;
  AnimationManager* animationManager = nullptr;
  GameModel* gameModel = nullptr;

 private:
  void ResetCell();
  const AssetReference* Assets() const;

  BingoNumber bingoNumber;
  bool tween = false;
  Core::Ref<Engine::Label> _textRenderer;
  Core::Ref<Engine::Node> anticipationAnimObj;
  ENUM_DAUB_SPRITE_TYPE daubType = ENUM_DAUB_SPRITE_TYPE::NONE;
};

class CellMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CellMediator>& type);
  void Init(CellView& view, GameModel& gameModel, PlayGameCardSetupSignal& setup, VBAudioController* audio,
            AnimationManager* animations);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnPlayGameAnim(GameStartDataVO vo);

  CellView* cell = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<PlayGameCardSetupSignal> playGameCardSetupSignal;
  VBAudioController* vbAudioController = nullptr;
  AnimationManager* animationManager = nullptr;
};

// The 25 cells of a card, in the order of their ids, so that a cell's place in the list is its id.
class CellsView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CellsView>& type);
  bool InitView() override;
  void ResetView(const ResetViewVO& vo) override;
  void Cleanup() override;

  const std::vector<CellView*>& Cells() const { return _cells; }
  // Null outside the list.
  CellView* Cell(std::int32_t id) const;
  // The path-finder game's five collectible nodes, one per row, each given an icon of its own.
  void AddPathFinderComponents();
  const std::vector<CollectibleCellView*>& CollectibleCells() const { return _collectibleNodes; }
  CollectibleCellView* CollectibleCell(std::int32_t row) const;

 private:
  std::vector<CellView*> _cells;
  std::vector<CollectibleCellView*> _collectibleNodes;
};

class CellsMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CellsMediator>& type);
  void Init(CellsView& view, GameModel& game) {
    cells = &view;
    gameModel = &game;
  }
  void OnInit() override;

 private:
  CellsView* cells = nullptr;
  GameModel* gameModel = nullptr;
};

// A walk of the path-finder game: where a won row's icon goes on the card.
using PathFinderGrid = std::vector<std::vector<std::int32_t>>;

// Its grid element's id is its card id, by which a stack of cards is ordered.
class CardView final : public ButtonMonoBehaviour, public ICustomGridElement {
 public:
  using OnAnimationComplete = Core::Action<>;

  static void Describe(Core::TypeTable<CardView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void ResetView(const ResetViewVO& vo) override;
  void OnTap(const Engine::Pointer& pointer) override;
  void Cleanup() override;

  // The card's numbers in cell order.
  void UpdateData(const std::vector<std::int32_t>& cellsData);
  void UpdateCollectibleData(const std::vector<std::int32_t>& collectibleData,
                             const ProgressionModel* progressionModel, bool showCollectibleAnim);
  void onDaub(std::int32_t cellIndex, const std::optional<CallerBall>& callerBall, ENUM_DAUB_TYPE daubType);
  void OnInvalidDaub(std::int32_t cellIndex);
  void OnBingoAnticipation(std::int32_t cellIndex);
  void OnRemoveBingoAnticipation(std::int32_t cellIndex);
  void ResetAnticipatoryGlow(std::int32_t cellIndex);
  // Never on the free centre.
  void OnNumberUnavailable(std::int32_t cellIndex);
  void OnRemoveNumberUnavailable(std::int32_t cellIndex);
  void OnWildBallSelection(std::int32_t cellIndex);
  void OnRemoveWildBallSelection(std::int32_t cellIndex);
  void OnCollectibleDaub(std::int32_t cellId, std::int32_t collectibleId);
  void RestoreDaubbedCell(std::int32_t cellIndex, ENUM_DAUB_TYPE daubType);
  void RestoreDaubbedCollectibleCell(std::int32_t cellIndex);
  // Every outline whose name is the pattern's type followed by its id, as "standard3".
  void EnableHighlightByName(const std::string& name);
  void EnableAllHighlights();
  void DisableAllHighlights();
  void ToggleMissedDaubPanel(bool val);
  void UpdateMissedDaubCount(std::int32_t count);
  // The bingo celebration's badge.
  void ShowBingo(const std::string& text);
  void ResetPosition(Engine::Vec3 position) { GetNode().SetLocalPosition(position); }
  // Asks for a daub of the cell that the tap began on.
  void OnPointerClick(const Engine::Pointer& event);
  // After the delay the card moves to the position, then flips; the callback comes once, when all is done.
  void Play(float delay, Engine::Vec3 toPosition, float duration, const std::string& animName,
            OnAnimationComplete callBack, bool isActive);
  // An active card turns its back away and its front in; an inactive one calls back at once on its back.
  void PlayFlipAnim(bool isActive, float duration);
  Engine::Vec3 CardPosition() const { return _cardPosition; }

  // The path-finder game: the walkable cells are the daubed ones and the free centre.
  void AddPathFinderComponents() { RefreshPathFinderComponents(); }
  void RefreshPathFinderComponents();
  void RestoreDaubbedPathFinderCollectibleCell(std::int32_t cellIndex);
  void SetWalkable(std::int32_t cellId);

  bool IsActive() const;
  bool IsDaubed(std::int32_t cell) const;
  std::int32_t CellValue(std::int32_t cell) const;
  CellsView* Cells() const { return _cellsView; }
  CellView* Cell(std::int32_t id) const { return _cellsView != nullptr ? _cellsView->Cell(id) : nullptr; }

  std::int32_t _cardId = 0;
  Core::Ref<Engine::Node> back;
  Core::Ref<Engine::Node> front;
  Core::Ref<Engine::Label> missedDaubCount;
  Core::Ref<Engine::Node> missedDaubPanel;
  Core::Ref<Engine::Node> bingoBadge;
  Core::Ref<Engine::Label> bingoLabel;
  float Collectible_speed = 1;
  std::vector<Core::Ref<Engine::Node>> refPositions;
  GameModel* gameModel = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  bool purchaseInProgress = false;
  Core::Ref<OnDaub> onDaubSignal;
  PathFinderGrid map;
  std::unique_ptr<GraphPathFinder> graphPathFinder;
  VBAudioController* vbAudioController = nullptr;

 private:
  OnAnimationComplete _animCompleteCallback;
  CellsView* _cellsView = nullptr;
  Engine::Vec3 _cardPosition{0};
  std::vector<Engine::Node*> _highlights;
  bool interactable = false;
};

class CardMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CardMediator>& type);
  void Init(CardView& view, BingoResultsModel& resultsModel, CardsModel& cardsModel, CallerModel& callerModel,
            GameModel& gameModel, class OnBingo& onBingo, OnPlayBingoAnimation& playBingoAnimation,
            RemoveBingoAnticipationHighlight& removeHighlight, VbSendAnalytics* analytics,
            PauseGameSignal& pause, ResumeGameSignal& resume, OnShowMainGame& showMainGame, OnDaub& onDaub,
            VBAudioController* audio, AnimationManager* animations);
  // What the path-finder game needs beside the rest.
  void InjectPathFinder(PlayerModel& playerModel, videobingo::OnCardsReady& cardsReady,
                        videobingo::OnValidDaub& validDaub, ToggleInteraction& toggle,
                        OnDaubCollectible* daubCollectible, CallerPauseStateUpdate* callerPause,
                        meta::IMetaGameModel* metaGameModel, UpdateCollectibleCount* collectibleCount,
                        CollectionsModel* collectionsModel);
  void OnInit() override;
  void OnResetView(const ResetViewVO& vo) override;
  void Cleanup() override;

  // The card's five counts: bonus bingos first, then a single 1 at the card's level.
  static void UpdateBingoCountForCard(std::vector<std::int32_t>& bingoCounts, std::int32_t bingos);
  // Collectibles travelling on every card.
  static std::int32_t TravellingCount() { return _count; }

  static constexpr char PATH_FINDER_ROUTINES[] = "com.qorgames.videobingo.pathFinder";

 private:
  void OnBingo(std::int32_t cardId);
  void PlayBingoAnimation(std::int32_t cardId, std::int32_t bingoCount);
  void OnGamePause(ENUM_PAUSE_TYPE type);
  void OnGameResume(ENUM_PAUSE_TYPE type);
  void DestroySpawnedObjects();
  bool IsPathFinder() const;
  void OnCardsReady();
  void OnValidDaub(DaubVO vo);
  void CheckPath(const DaubVO& daubVO);
  Core::Routine StartMovement(std::int32_t index, std::vector<std::int32_t> path);
  Core::Routine OnPathAnimComplete(std::int32_t index, float delay, Core::Ref<Engine::Node> pNode);
  void OnCallerPauseStateUpdate(bool state, ENUM_CALLER_PAUSE_TYPE type);
  void ToggleMetaGameButton(bool value);

  static inline std::int32_t _count = 0;
  bool isWildBallDaubComplete = false;
  bool listensToValidDaub = false;
  PlayerModel* playerModel = nullptr;
  Core::Ref<videobingo::OnCardsReady> onCardsReady;
  Core::Ref<videobingo::OnValidDaub> onValidDaub;
  Core::Ref<ToggleInteraction> toggleInteraction;
  Core::Ref<OnDaubCollectible> onDaubCollectible;
  Core::Ref<CallerPauseStateUpdate> callerPauseStateUpdate;
  meta::IMetaGameModel* metaGameModel = nullptr;
  Core::Ref<UpdateCollectibleCount> updateCollectibleCount;
  CollectionsModel* collectionsModel = nullptr;

  CardView* card = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<::com::qorgames::videobingo::OnBingo> onBingo;
  Core::Ref<OnPlayBingoAnimation> onPlayBingoAnimation;
  Core::Ref<RemoveBingoAnticipationHighlight> removeBingoAnticipationHighlight;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  Core::Ref<PauseGameSignal> pauseGameSignal;
  Core::Ref<ResumeGameSignal> resumeGameSignal;
  Core::Ref<OnShowMainGame> onShowMainGame;
  Core::Ref<OnDaub> onDaubSignal;
  VBAudioController* vbAudioController = nullptr;
  AnimationManager* animationManager = nullptr;
  std::vector<Core::Ref<Engine::Node>> spawnedObjects;
};

// The four cards: dealt from the reset point at a round's start, each flipping to its front when it is in
// play, and sent back at its end; the flight of a collected collectible.
class CardsView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CardsView>& type);
  bool InitView() override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void Cleanup() override;

  // The card of that id among those found, or null.
  CardView* Card(std::int32_t id) const;
  const std::vector<CardView*>& Cards() const { return cards; }
  void ResetPosition();
  void OnCardReady();
  void DispatchCardsReady(float waitTime);
  void OnGameOverAnimComplete();
  // The flights' sizes follow the room that the caller board leaves on a phone.
  void OnSwitchView(bool state);
  void PlayCollectibleAnim(std::int32_t cardId, std::int32_t cellId, std::int32_t collectibleId,
                           const std::string& collectibleAssetName);
  void OnCompleteCollectibleAnim(Core::Ref<Engine::Node> collectible);
  // The reset point in the container's own space.
  Engine::Vec3 ResetPoint() const;

  Core::Ref<Engine::Node> _resetPosition;
  Core::Ref<Engine::Node> collectibleDestinationTransform;
  bool showCollectibleAnim = false;
  Core::Own<injection::Signal<>> cardsReady = Core::Make<injection::Signal<>>();
  float cardFlipWaitTime = 0;
  float fromCollectibleScaleValue = 0.45f;
  float toCollectibleScaleValue = 0.7f;
  Core::Own<injection::Signal<>> UpdateCollectible = Core::Make<injection::Signal<>>();
  VBAudioController* vbAudioController = nullptr;

 private:
  Engine::Vec3 ReadyForDeal(CardView& card) const;
  Core::Routine WaitThenDispatchCardsReady(float waitTime);

  std::vector<CardView*> cards;
  std::int32_t _animCounter = 0;
  Core::Handle readyRoutine;
};

class CardsMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CardsMediator>& type);
  void Init(CardsView& view, CardsModel& cardsModel, CallerModel& callerModel,
            BingoResultsModel& resultsModel, GameModel& gameModel, PatternsModel& patternsModel,
            PlayGameCardSetupSignal& cardSetup, OnValidDaub& onValidDaub, OnInvalidDaub& onInvalidDaub,
            HighlightBingoAnticipation& highlight, RemoveBingoAnticipationHighlight& removeHighlight,
            ResetBingoAnticipationHighlight& resetHighlight, videobingo::OnCardsReady& cardsReady,
            HighlightWildBallSelection& highlightWild, RemoveHighlightWildBallSelection& removeWild,
            HighlightNumberUnavailable& unavailable, RemoveHighlightNumberUnavailable& removeUnavailable,
            OnDaubCollectible& daubCollectible, ProgressionModel* progressionModel);
  // The deal's end, the collectibles' flights and the phone's missed-daub panels.
  void InjectDeal(PlayerModel& playerModel, MetaFTUEShowHowToPlaySignal& metaHowToPlay,
                  UpdateCollectibleCount& updateCollectibleCount, OnCallerBoardToggle& callerBoardToggle,
                  OnUpdateMissedDaubCount& onUpdateMissedDaubCount,
                  videobingo::UpdateMissedDaubCount* updateMissedDaubCount,
                  CollectionsModel* collectionsModel, VBAudioController* audio);
  void OnInit() override;
  void OnResetView(const ResetViewVO& vo) override;
  void Cleanup() override;

 private:
  void OnCardsReady();
  void OnUpdateCollectible();
  void OnSwitchView(bool state);
  void UpdateMissedDaubCount(std::int32_t count, std::int32_t cardId);
  void OnStartPlayAnim(GameStartDataVO vo);
  void RestoreCard(std::int32_t id, CardView& card);
  void OnDaub(DaubVO vo);
  void InvalidDaub(DaubVO vo);
  void OnBingoAnticipation(BingoAnticipationVO vo);
  void OnRemoveBingoAnticipation(BingoAnticipationVO vo);
  void ResetAnticipationHighlight(BingoAnticipationVO vo);
  void OnWildBallSelection(WildBallSelectionVO vo);
  void OnRemoveWildBallSelection(WildBallSelectionVO vo);
  void OnNumberUnavailable(CalledCardNumberVO vo);
  void OnRemoveNumberUnavailable(CalledCardNumberVO vo);
  void OnCollectibleDaub(CollectibleDaubVO vo);

  CardsView* cardsView = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  GameModel* gameModel = nullptr;
  PatternsModel* patternsModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  Core::Ref<PlayGameCardSetupSignal> cardSetup;
  Core::Ref<OnValidDaub> onValidDaub;
  Core::Ref<OnInvalidDaub> onInvalidDaub;
  Core::Ref<HighlightBingoAnticipation> highlight;
  Core::Ref<RemoveBingoAnticipationHighlight> removeHighlight;
  Core::Ref<ResetBingoAnticipationHighlight> resetHighlight;
  Core::Ref<videobingo::OnCardsReady> cardsReady;
  Core::Ref<HighlightWildBallSelection> highlightWild;
  Core::Ref<RemoveHighlightWildBallSelection> removeWild;
  Core::Ref<HighlightNumberUnavailable> numberUnavailable;
  Core::Ref<RemoveHighlightNumberUnavailable> removeNumberUnavailable;
  Core::Ref<OnDaubCollectible> onDaubCollectible;
  PlayerModel* playerModel = nullptr;
  Core::Ref<MetaFTUEShowHowToPlaySignal> metaHowToPlay;
  Core::Ref<UpdateCollectibleCount> updateCollectibleCount;
  Core::Ref<OnCallerBoardToggle> callerBoardToggle;
  Core::Ref<OnUpdateMissedDaubCount> onUpdateMissedDaubCount;
  Core::Ref<videobingo::UpdateMissedDaubCount> updateMissedDaubCount;
  CollectionsModel* collectionsModel = nullptr;
  VBAudioController* vbAudioController = nullptr;
  bool isPhone = false;
  bool listensToMissedDaubs = false;
};

}  // namespace com::qorgames::videobingo
