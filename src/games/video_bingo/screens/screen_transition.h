// Switches the game between the wager screen, the main game and a meta game. The transition turns requests
// into the game's signals; their commands decide the state and call back to swap the panels, which are placed
// at once: the visible timing belongs to the loading view and the start animation.
#pragma once

#include <memory>
#include <vector>

#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// The view half of the pair. It owns its signals and knows nothing of the injected ones, which
// only the mediator touches. Callers holding an IScreenTransition reach just the overriding
// methods.
class ScreenTransition final : public VBSceneView, public IScreenTransition {
 public:
  // Carries the game-over data with the request, whereas the view's other signals have no payload.
  class AutoOpenMetagameSignal final : public injection::Signal<GameOverData> {};

  static void Describe(Core::TypeTable<ScreenTransition>& type);

  bool InitView() override;
  void Cleanup() override;

  // Requests: each leaves a breadcrumb and sends its view signal.
  void ShowWagerScreen() override;
  void ShowMainGame() override;
  void ShowMetaGame();
  void ShowPuzzleProgression();
  void BackToBingo();
  void DoAutoOpenMetagame(GameOverData vo);
  // True from the moment the mediator stores the data until the main game has loaded again and the
  // next screen is chosen.
  bool IsAutoOpenMetaGameActive() const override { return gameOverDataVO != nullptr; }

  // Panel switching, called by the commands.
  void SetWagerScreenActive() override;
  void SetMainGameActive() override;
  void SetMetaGameActive() override;
  void SetPuzzleProgressionActive() override;
  void DisableWagerScreen();
  void DisableMainGame();
  void MoveAwayDisabledPanelGo(Engine::Node& panel) const;
  static void SetActivePanel(Engine::Node& panel);

  // Entries may be empty or inactive; InitView skips both.
  std::vector<Core::Ref<Engine::Node>> layers;
  // Gap added to a panel's width when it is parked. At 0 a hidden panel would sit exactly one
  // width from the origin, edge to edge with a shown panel of the same size.
  float space = 20;
  // Null unless the meta game was opened automatically. The mediator both writes and clears it.
  GameOverData gameOverDataVO;

  // The Show signals are requests and go out before a panel has moved. They are created with the
  // view, so the request methods dispatch without a null check.
  Core::Own<injection::Signal<>> ShowWagerScreenSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> ShowMainGameSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> ShowMetaGameSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> ShowPuzzleProgressionSignal = Core::Make<injection::Signal<>>();
  // The OnShow signals are reports, sent at the end of the matching Set...Active method.
  Core::Own<injection::Signal<>> OnShowWagerScreenSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> OnShowMainGameSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> OnShowMetaGameSignal = Core::Make<injection::Signal<>>();
  // This signal and autoOpenMetagame are released by the mediator's Cleanup, not by the view's.
  Core::Own<injection::Signal<>> backToBingoSignal = Core::Make<injection::Signal<>>();
  Core::Own<AutoOpenMetagameSignal> autoOpenMetagame = Core::Make<AutoOpenMetagameSignal>();
};

// Joins the view's signals to the injected ones in both directions: requests go out to the game,
// and reports come back as game signals, analytics and loading screen changes.
class ScreenTransitionMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<ScreenTransitionMediator>& type);
  void Init(ScreenTransition& view, GameModel& gameModel, CollectionsModel& collectionModel,
            videobingo::OnShowWagerScreen& onShowWagerScreen, videobingo::OnShowMainGame& onShowMainGame,
            videobingo::OnShowMetaGame& onShowMetaGame, videobingo::ShowWagerScreen& showWagerScreen,
            videobingo::ShowMainGame& showMainGame, videobingo::LeaveMetagame& leaveMetaGame,
            videobingo::ShowPuzzleProgression& showPuzzleProgression, VbSendAnalytics& vbSendAnalytics,
            HideLoadingScreenSignal& hideLoadingScreen, OnClickPlayBingo& onClickPlayBingo,
            videobingo::OnBackToBingo& onBackToBingo, UpdateCollectibleCount& updateCollectibleCount,
            LoadScreenSignal& loadScreenSignal, MainGamePrefabLoadedSignal& mainGamePrefabLoadedSignal,
            MetaGamePrefabLoadedSignal& metaGamePrefabLoadedSignal,
            ToggleLoadingScreenSignal& toggleLoadingScreen,
            videobingo::OnMainGameActiveSignal& onMainGameActiveSignal);

  void OnInit() override;
  void Cleanup() override;

 private:
  void OnHideLoadScreen();
  // Shares its name with the view's method but does the next step: it answers the view's signal by
  // dispatching the injected one.
  void ShowWagerScreen() { showWagerScreen->Dispatch(); }
  void ShowMainGame();
  // Only asks for the load. It serves both a plain request and AutoOpenMetagame, which stores its
  // data first.
  void ShowMetaGame() { loadScreenSignal->Dispatch(ENUM_SCREEN_TYPE::META_GAME); }
  void ShowPuzzleProgression() { showPuzzleProgression->Dispatch(); }
  void AutoOpenMetagame(GameOverData vo);
  void OnShowWagerScreen();
  void OnShowMainGame();
  void OnShowMetaGame();
  void OnBackToBingo();
  // The node is not used; the signal matters only as the moment the main game is loaded.
  void OnMainGameLoadFromBackToBingo(Engine::Node* mainGameGo);
  void OnMainGameActive();

  // Plain pointers that own nothing and stay null until Init.
  ScreenTransition* transition = nullptr;
  GameModel* gameModel = nullptr;
  CollectionsModel* collectionModel = nullptr;
  // The namespace qualifier is needed where a handler above has the same name as the signal type,
  // as with OnShowWagerScreen: inside the class the method hides the type.
  Core::Ref<videobingo::OnShowWagerScreen> onShowWagerScreen;
  Core::Ref<videobingo::OnShowMainGame> onShowMainGame;
  Core::Ref<videobingo::OnShowMetaGame> onShowMetaGame;
  Core::Ref<videobingo::ShowWagerScreen> showWagerScreen;
  Core::Ref<videobingo::ShowMainGame> showMainGame;
  Core::Ref<videobingo::LeaveMetagame> leaveMetaGame;
  Core::Ref<videobingo::ShowPuzzleProgression> showPuzzleProgression;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  Core::Ref<HideLoadingScreenSignal> hideLoadingScreen;
  Core::Ref<OnClickPlayBingo> onClickPlayBingo;
  Core::Ref<videobingo::OnBackToBingo> onBackToBingo;
  Core::Ref<UpdateCollectibleCount> updateCollectibleCount;
  Core::Ref<LoadScreenSignal> loadScreenSignal;
  Core::Ref<MainGamePrefabLoadedSignal> mainGamePrefabLoadedSignal;
  Core::Ref<MetaGamePrefabLoadedSignal> metaGamePrefabLoadedSignal;
  Core::Ref<ToggleLoadingScreenSignal> toggleLoadingScreen;
  Core::Ref<videobingo::OnMainGameActiveSignal> onMainGameActiveSignal;
};

}  // namespace com::qorgames::videobingo
