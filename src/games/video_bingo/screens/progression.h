// The main game screen's root views, and the buttons that open the meta game with the player's progress
// toward its next step. While the meta game is off the progression panels stay hidden and hear nothing.
#pragma once

#include <string>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// The group that holds the main game screen.
class MainGameGroupView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MainGameGroupView>& type) { type.Base<VBSceneView>(); }
};

class MainGameGroupMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MainGameGroupMediator>& type);
  void Init(MainGameGroupView& view) { group = &view; }
  void OnInit() override;

 private:
  MainGameGroupView* group = nullptr;
};

// The main game screen: it starts its child views in their authored order.
class MainGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MainGameView>& type) { type.Base<VBSceneView>(); }
  bool InitView() override;

  Core::Ref<OrderedExecution> _exec;
};

// Marks the game as set up, reports each round's start to the host and the collectibles it brought.
class MainGameMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MainGameMediator>& type);
  void Init(MainGameView& view, OnCardsReady& onCardsReady, GameOverSignal& onGameOver,
            OnDaubCollectible& onDaubCollectible, GameModel& gameModel, VbSendAnalytics& vbSendAnalytics,
            IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;

  void OnGameStarts();
  // One for each signal, whatever count it carries.
  void OnDaubCollectible(const CollectibleDaubVO& vo) { ++_collectiblesEarned; }
  void OnGameEnds();

  std::int32_t _collectiblesEarned = 0;

 private:
  MainGameView* mainGame = nullptr;
  Core::Ref<OnCardsReady> onCardsReady;
  Core::Ref<GameOverSignal> onGameOver;
  Core::Ref<videobingo::OnDaubCollectible> onDaubCollectible;
  GameModel* gameModel = nullptr;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  IContainerManager* containerManager = nullptr;
};

// A button with the meta game's progress as a bar. No screen pairs it with its mediator yet.
class MetagameBtnView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetagameBtnView>& type) { type.Base<VBSceneView>(); }
  bool InitView() override;
  // Kept within 0 to 1.
  void SetProgress(float value);
  void Cleanup() override;

  Core::Ref<Engine::Image> _metagameProgressBar;
};

class MetagameBtnMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetagameBtnMediator>& type);
  void Init(MetagameBtnView& view, meta::OnMetaGameProgressUpdate& onMetaGameProgressUpdate);
  void OnInit() override;
  void Cleanup() override;
  // Nothing is required: the bar stays empty.
  void onEnterMaingame(float collected, float required);

 private:
  MetagameBtnView* button = nullptr;
  Core::Ref<meta::OnMetaGameProgressUpdate> onMetaGameProgressUpdate;
};

// The button that opens the meta game, with a count, a count of the required, or an information text.
class ProgressionPanelView final : public VBSceneView {
 public:
  static constexpr std::int32_t MAX_SHOWN_COUNT = 999;

  static void Describe(Core::TypeTable<ProgressionPanelView>& type);
  bool InitView() override;
  void ToggleView(bool status);
  void UpdateCount(std::int32_t count, std::int32_t required, bool showActualCount, const std::string& info);
  // Kept within 0 to 1.
  void updateProgress(float percentage);
  void HideCounterPanel();
  void OnToggle(bool val) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void Cleanup() override;

  bool isWagerPanel = false;
  Core::Ref<Engine::Label> _progressTxt;
  Core::Ref<Engine::Button> progressionBtn;
  Core::Ref<Engine::Node> counterPanel;
  Core::Ref<Engine::Node> resetTransform;
  Core::Ref<Engine::Image> progressBar;
  Core::Own<injection::Signal<>> ShowMetaGameSignal;
  E_Metagame_Button_Options btnOption = E_Metagame_Button_Options::Default;

 private:
  Core::Handle slide;
};

class ProgressionPanelMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<ProgressionPanelMediator>& type);
  void Init(ProgressionPanelView& view, GameModel& gameModel, PlayerModel& playerModel,
            ProgressionModel& progressionModel, CollectionsModel& collectionModel,
            meta::INodeProgressionModel* nodeProgressionModel, meta::IMetaGameModel* metaGameModel);
  void InjectSignals(meta::OnMetaGameProgressUpdate& onMetaGameProgressUpdate,
                     UpdateCollectibleCount& updateCollectibleCount, StartBallCallerSignal& startBallCaller,
                     OnShowWagerScreen& onShowWagerScreen, OnShowMainGame& onShowMainGame,
                     UpdateMetagameButtonOption& metaGameBtnOption, OnRollOutAllBalls& onRollOutAllBalls,
                     OutOfBallsSignal& outOfBallsSignal,
                     meta::OnUpdateProgressionData& onUpdateProgressionData, VbSendAnalytics& vbSendAnalytics,
                     FreeRoundOptionSelectedSignal& freeRoundOptionSelected,
                     CommonGameObjectRefs* commonGameObjectRefs, IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;

  void OnMetagameBtnOptionReceived(E_Metagame_Button_Options option);
  void UpdateMetagameBtnFromOption(E_Metagame_Button_Options option);
  void OnUpdateProgressionCollectibleCount(std::int32_t count, std::int32_t required);
  void onMetaProgression(float collected, float required);
  void OnUpdateProgression();
  void OnShowWagerScreen();
  void OnFreeRoundSelected();
  void OnStartBallCall();
  void OnAllBallsRollOut();
  void OnOutOfBalls();
  void OnShowMetaGame();

 private:
  bool ShowActualProgress() const;
  void RemoveListeners();

  ProgressionPanelView* panel = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  CollectionsModel* collectionModel = nullptr;
  meta::INodeProgressionModel* nodeProgressionModel = nullptr;
  meta::IMetaGameModel* metaGameModel = nullptr;
  Core::Ref<meta::OnMetaGameProgressUpdate> onMetaGameProgressUpdate;
  Core::Ref<UpdateCollectibleCount> updateCollectibleCount;
  Core::Ref<StartBallCallerSignal> startBallCaller;
  Core::Ref<videobingo::OnShowWagerScreen> onShowWagerScreen;
  Core::Ref<OnShowMainGame> onShowMainGame;
  Core::Ref<UpdateMetagameButtonOption> metaGameBtnOption;
  Core::Ref<OnRollOutAllBalls> onRollOutAllBalls;
  Core::Ref<OutOfBallsSignal> outOfBallsSignal;
  Core::Ref<meta::OnUpdateProgressionData> onUpdateProgressionData;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  Core::Ref<FreeRoundOptionSelectedSignal> freeRoundOptionSelected;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  IContainerManager* containerManager = nullptr;
  std::string _infoMessage;
  bool listening = false;
};

}  // namespace com::qorgames::videobingo
