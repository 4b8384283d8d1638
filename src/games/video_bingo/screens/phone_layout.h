// The phone's main game: the cards switch between a grid, while the caller board shows, and a stack of two
// pairs that a swipe or the layout button swaps; two buttons at the edge swap the cards and open the board.
#pragma once

#include <functional>
#include <optional>

#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/views/view_bases.h"

namespace Engine {
// A forward declaration is enough here, because the header only holds a pointer to the renderer.
class Renderer;
}

namespace com::qorgames::videobingo {

// One object holds both layouts and one flag for which of them is active, so a caller asks
// IsActiveViewGrid instead of comparing positions. Two further flags concern swiping,
// isSwipeEnabled and _canSwipe. Both start false, and changing one does not change the other.
class ViewSwitcher final : public VBSceneView {
 public:
  static constexpr float SWAP_SECONDS = 0.35f;

  static void Describe(Core::TypeTable<ViewSwitcher>& type);
  bool InitView() override;
  void OnUpdate() override;

  void switchToGridView();
  void switchToStackView();
  // The active layout's entry of that name, or null.
  const TransformCache* getVOByName(const std::string& gameObjectName) const;
  // Static, so it reads nothing from the switcher: the caller picks the entry. The entry comes in
  // by reference while getVOByName returns a pointer that can be null, so a result from there has
  // to be checked before it is passed on.
  static void updateTransformFromVO(Engine::Node& rectTransform, const TransformCache& vo);
  // One frame's look for a finished swipe over the cards.
  void CheckSwipe();
  void swipe();
  void swapCards(Engine::Vec2 direction);
  void swap();
  Core::Routine ToggleCardsView(bool showGrid);
  void OnCallerBoardToggle(bool state);
  void UpdateViewSwitcherButtonState();
  void Cleanup() override;

  // True before the first switch as well, since the flag starts on the grid.
  bool IsActiveViewGrid() const { return _isActiveViewGrid; }
  bool CanSwipe() const { return _canSwipe; }
  // Writes only _canSwipe. The public isSwipeEnabled, which the mediator clears when a round ends,
  // keeps its value.
  void SetCanSwipe(bool value) { _canSwipe = value; }
  // The card id of a child, or -1 for a child that is no card.
  static std::int32_t CardId(const Engine::Node& child);

  // Null until it is set, and a plain pointer, so it does not keep the renderer alive.
  Engine::Renderer* VBCamera = nullptr;
  Core::Ref<CustomGrid> gridView;
  Core::Ref<StackView> stackView;
  bool isSwipeEnabled = false;
  // Plain pointers neither keep these nodes alive nor turn null when one is destroyed, so a change
  // to the cards' children has to be matched here.
  std::vector<Engine::Node*> childrenRectTransforms;
  Engine::Vec2 _touchStartPosition{0};
  Engine::Vec2 _touchEndPosition{0};
  float swipeLength = 80;
  // The switcher owns this signal and the next one, so code that listens must not count on them
  // outliving it.
  Core::Own<injection::Signal<>> onSwipeComplete;
  Core::Own<injection::Signal<>> onSwapButtonClicked;
  Core::Action<> OnSwipeStart;
  Core::Action<> OnSwipeEnd;
  videobingo::ToggleInteraction* toggleInteraction = nullptr;
  GameModel* gameModel = nullptr;

 private:
  void ApplyLayout(const CustomGrid& layout);
  std::pair<Engine::Node*, Engine::Node*> PairAt(std::int32_t first, std::int32_t second) const;
  // The cached stack position of the card of that id.
  Engine::Vec3 StackPosition(std::int32_t cardId) const;
  void onMoveOut();
  void OnSwapCardsComplete();

  // The initial value has to agree with the layout the cards are in before the first switch,
  // because IsActiveViewGrid reports it as it is.
  bool _isActiveViewGrid = true;
  bool _canSwipe = false;
  bool _isInitialized = false;
  bool _isSwappingCards = false;
  Engine::Node* card1 = nullptr;
  Engine::Node* card2 = nullptr;
  Engine::Node* card3 = nullptr;
  Engine::Node* card4 = nullptr;
  Engine::Vec3 moveToPos1{0};
  Engine::Vec3 moveToPos2{0};
  Engine::Vec3 moveToPos3{0};
  Engine::Vec3 moveToPos4{0};
  Core::Handle toggleRoutine;
};

// Stands between the round's signals and the switcher. The short handlers write the switcher's
// public flag directly, so nothing in the view runs at that moment and the change counts from the
// next time the flag is read.
class ViewSwitcherMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<ViewSwitcherMediator>& type);
  void Init(ViewSwitcher& view, OnCallerBoardToggle& callerBoardToggle, OnCardsReady& cardsReady,
            GameOverSignal& gameOver, PauseGameSignal& pauseGame, ResumeGameSignal& resumeGame,
            OnRollOutAllBalls& rollOutAllBalls, OnValidDaub& validDaub, videobingo::ToggleSwipe& toggleSwipe,
            FTUESwipeCardsCompleteSignal& swipeComplete, FTUESwapCardsCompleteSignal& swapComplete,
            VbSendAnalytics& sendAnalytics, GameModel& gameModel, PlayerModel& playerModel,
            IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnToggleCallerBoard(bool state);
  void CardsReady();
  // Clears the enabling flag alone and leaves _canSwipe and the current layout as they are.
  void OnGameOver() { switcher->isSwipeEnabled = false; }
  // Clears the same flag as the end of the game does, so either signal is enough by itself and the
  // second to arrive changes nothing.
  void OnRollOutAllBalls() { switcher->isSwipeEnabled = false; }
  void OnToggleSwipe(bool value);
  void OnPauseGame(ENUM_PAUSE_TYPE type);
  void OnResumeGame(ENUM_PAUSE_TYPE type);
  void OnValidDaub(DaubVO vo);
  void OnSwipeCards();
  void OnSwapCards();
  void OnSwipeStart();
  void OnSwipeEnd();
  void RemoveFirstTimeListeners();

  // Null until it is set, and the inline handlers use it without a check, so no signal may reach
  // them earlier.
  ViewSwitcher* switcher = nullptr;
  Core::Ref<OnCallerBoardToggle> callerBoardToggle;
  Core::Ref<OnCardsReady> cardsReady;
  Core::Ref<GameOverSignal> gameOver;
  Core::Ref<PauseGameSignal> pauseGame;
  Core::Ref<ResumeGameSignal> resumeGame;
  // The namespace is needed: inside this class the bare name means the OnRollOutAllBalls method,
  // not the signal type. The same goes for OnValidDaub below.
  Core::Ref<videobingo::OnRollOutAllBalls> rollOutAllBalls;
  Core::Ref<videobingo::OnValidDaub> validDaub;
  Core::Ref<videobingo::ToggleSwipe> toggleSwipe;
  Core::Ref<FTUESwipeCardsCompleteSignal> swipeComplete;
  Core::Ref<FTUESwapCardsCompleteSignal> swapComplete;
  Core::Ref<VbSendAnalytics> sendAnalytics;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  IContainerManager* containerManager = nullptr;
  bool isFirstTimeUser = false;
};

// A button at the phone's edge that slides in with the round and out at its end.
class VBPhoneButtonView : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<VBPhoneButtonView>& type);
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;

  Core::Ref<Engine::Node> resetTransform;

 protected:
  // Called when the start slide ends.
  virtual void OnStartSlideDone(const GameStartDataVO&) {}
  // The button comes in as an argument because this base has none of its own; the layout and board
  // buttons keep theirs in separate members.
  void SetUsable(Engine::Button* button, bool usable);
};

class VBLayoutChangeBtnView final : public VBPhoneButtonView {
 public:
  static void Describe(Core::TypeTable<VBLayoutChangeBtnView>& type);
  bool InitView() override;
  void OnToggle(bool val) override;
  void Cleanup() override;
  // A view whose button was never assigned answers false instead of following an empty reference,
  // so callers need no check of their own.
  bool IsUsable() const { return layoutChangeBtn && layoutChangeBtn->interactable; }

  Core::Ref<Engine::Button> layoutChangeBtn;
  GameModel* gameModel = nullptr;
  bool isPurchaseStarted = false;
};

class VBLayoutChangeBtnMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<VBLayoutChangeBtnMediator>& type);
  void Init(VBLayoutChangeBtnView& view, OnCardsReady& cardsReady, GameModel& gameModel,
            PlayerModel& playerModel, PauseGameSignal& pauseGame, ResumeGameSignal& resumeGame,
            SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete,
            ExtraDaubsBoostPurchasedSignal& extraDaubsPurchased,
            ExtraDaubsBoostCompleteSignal& extraDaubsComplete, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete);
  void OnInit() override;
  void Cleanup() override;

  void CardsReady();
  // Passes on only the wanted state. This mediator keeps no count of the calls, so after two calls
  // here a single EnableSwipeBtn already sends true.
  void DisableSwipeBtn() { button->OnToggle(false); }
  void EnableSwipeBtn() { button->OnToggle(true); }
  void OnPauseGame(ENUM_PAUSE_TYPE type);
  void OnResumeGame(ENUM_PAUSE_TYPE type);

 private:
  // The enabling and disabling handlers use this without a null check, so it has to be set before
  // they are hooked to a signal.
  VBLayoutChangeBtnView* button = nullptr;
  Core::Ref<OnCardsReady> cardsReady;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<PauseGameSignal> pauseGame;
  Core::Ref<ResumeGameSignal> resumeGame;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubsPurchased;
  Core::Ref<ExtraDaubsBoostCompleteSignal> extraDaubsComplete;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
};

// Adds the caller board to the sliding button. The board is a separate view with its own open and
// close calls, so the button's position and the board's state can change independently.
class VBNumberBoardBtnView final : public VBPhoneButtonView {
 public:
  static void Describe(Core::TypeTable<VBNumberBoardBtnView>& type);
  bool InitView() override;
  void OnToggle(bool val) override;
  // This button replaces the shared slide at the end of a round with its own version, while the
  // layout button keeps the inherited one. A change to the base method therefore need not show
  // here.
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void OpenNumberBoard(const GameStartDataVO& vo);
  void CloseNumberBoard(bool isPhone);
  // False both for a missing button and for one that takes no clicks.
  bool IsUsable() const { return numberBoardBtn && numberBoardBtn->interactable; }

  Core::Ref<Engine::Button> numberBoardBtn;
  Core::Ref<CallerBoardView> numberBoardView;

 protected:
  // At the start of a round the board waits for the button's slide to end. The start data is
  // handed through unchanged, so OpenNumberBoard sees the same values the slide was started with.
  void OnStartSlideDone(const GameStartDataVO& vo) override { OpenNumberBoard(vo); }
};

// Takes the same pause, boost and wild ball signals as the layout button's mediator, but neither
// the cards' signal nor a model. A change to how those shared signals are handled probably
// concerns both classes.
class VBNumberBoardBtnMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<VBNumberBoardBtnMediator>& type);
  void Init(VBNumberBoardBtnView& view, PauseGameSignal& pauseGame, ResumeGameSignal& resumeGame,
            SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete,
            ExtraDaubsBoostPurchasedSignal& extraDaubsPurchased,
            ExtraDaubsBoostCompleteSignal& extraDaubsComplete, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete);
  void OnInit() override;
  void Cleanup() override;

  // Like its counterpart for the layout button, this keeps no count, so the last call decides.
  void DisableBoardBtn() { button->OnToggle(false); }
  void EnableBoardBtn() { button->OnToggle(true); }
  void OnPauseGame(ENUM_PAUSE_TYPE type);
  void OnResumeGame(ENUM_PAUSE_TYPE type);

 private:
  VBNumberBoardBtnView* button = nullptr;
  Core::Ref<PauseGameSignal> pauseGame;
  Core::Ref<ResumeGameSignal> resumeGame;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubsPurchased;
  Core::Ref<ExtraDaubsBoostCompleteSignal> extraDaubsComplete;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
};

}  // namespace com::qorgames::videobingo
