// The caller board: a cell for each of the 75 numbers, marked as its ball is called, which a phone opens and
// closes over the cards.
#pragma once

#include <vector>

#include "engine/render/label.h"
#include "games/shared/bingo/cards.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// One number of the caller board, marked when its ball has been called.
class CallerBoardCellView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CallerBoardCellView>& type);
  bool InitView() override;
  std::int32_t id() const { return _cellId; }
  void Daub();
  void Reset();
  bool IsDaubed() const { return onDaubImage && onDaubImage->ActiveSelf(); }
  // Shows the mark after `delay` tenths of a second, for a tenth of a second.
  Core::Routine Blink(std::int32_t delay);
  void Cleanup() override;

  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  std::int32_t _cellId = 0;
  Core::Ref<Engine::Node> onDaubImage;
  Core::Ref<Engine::Label> text;
};

// It adds nothing to the framework's mediator.
class CallerBoardCellMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerBoardCellMediator>& type) { type.Base<VBSceneMediator>(); }
};

class CallerBoardView final : public VBSceneView {
 public:
  static constexpr std::int32_t NUMBER_COUNT = Games::Shared::Bingo::kHighestNumber;
  static constexpr float HIDE_SECONDS = 0.15f;

  static void Describe(Core::TypeTable<CallerBoardView>& type);
  bool InitView() override;
  void ResetView(const ResetViewVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void Cleanup() override;
  // Marks a called number; one outside the board is logged and ignored.
  void MarkNumber(std::int32_t number);
  void ShowDaub(std::int32_t number, bool show);
  bool IsMarked(std::int32_t number) const;
  std::int32_t GetCellsCount() const { return static_cast<std::int32_t>(_cells.size()); }

  // The player's own show or hide, as the number-board button asks.
  void ToggleBoardView();
  void ShowBoard();
  void HideBoard();
  void ShowBoardAnim(float duration);
  void HideBoardAnim();
  void RemoveTween();

  // The cells by id: the one at position k shows the number k + 1.
  std::vector<Core::Ref<CallerBoardCellView>> _cells;
  bool callerBoardButtonIsClicked = false;
  bool isActive = true;
  Engine::Vec3 _initScale{1};
  Core::Own<injection::Signal<GameStartDataVO>> OnStartAnimCompleteSignal;
  Core::Own<injection::Signal<bool>> showCallerBoardSignal;

 private:
  CallerBoardCellView* Cell(std::int32_t number) const;

  bool scaleTaken = false;
};

class CallerBoardMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerBoardMediator>& type);
  void Init(CallerBoardView& view, OnBingoNumberCallSignal& numberCalled, CallerBoardModel& callerBoardModel,
            CallerModel& callerModel, ToggleCallerBoard& toggleCallerBoard,
            SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete,
            ExtraDaubsBoostPurchasedSignal& extraDaubsPurchased,
            ExtraDaubsBoostCompleteSignal& extraDaubsComplete, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete, OutOfBallsSignal& outOfBalls, OnCardsReady& cardsReady,
            OnCallerBoardToggle& callerBoardToggle, VbSendAnalytics& sendAnalytics,
            OnShowSwipeFTUE& showSwipeFTUE, ExtraBallsPurchasedSignal& extraBallsPurchased,
            GameModel& gameModel, IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;
  void OnResetView(const ResetViewVO& vo) override;

  void OnShow(bool state);
  void OnShowCallerBoard(bool val);
  void ForceShowBoard();
  void ForceHideBoard();
  void OnStartAnimComplete(GameStartDataVO vo);
  void RestoreCallerBoardView();
  void OnCardsReady();
  void OnOutOfBalls();
  void OnBallCall(BingoNumber number) { board->MarkNumber(number.number); }
  void OnFTUEHideCallerBoard();
  bool IsRestoredView() const { return isRestoredView; }

 private:
  Core::Routine OnRestoreCallerBoardView();
  void ForEachPhoneSignal(bool add);

  CallerBoardView* board = nullptr;
  Core::Ref<OnBingoNumberCallSignal> numberCalled;
  CallerBoardModel* callerBoardModel = nullptr;
  CallerModel* callerModel = nullptr;
  Core::Ref<ToggleCallerBoard> toggleCallerBoard;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubsPurchased;
  Core::Ref<ExtraDaubsBoostCompleteSignal> extraDaubsComplete;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
  Core::Ref<OutOfBallsSignal> outOfBalls;
  Core::Ref<videobingo::OnCardsReady> cardsReady;
  Core::Ref<OnCallerBoardToggle> callerBoardToggle;
  Core::Ref<VbSendAnalytics> sendAnalytics;
  Core::Ref<OnShowSwipeFTUE> showSwipeFTUE;
  Core::Ref<ExtraBallsPurchasedSignal> extraBallsPurchased;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  bool isRestoredView = false;
  bool isPhone = false;
};

}  // namespace com::qorgames::videobingo
