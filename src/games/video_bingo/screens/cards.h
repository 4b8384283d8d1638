// The cards on the main game: five by five cells, dealt at the start of a round, daubed by a tap.
#pragma once

#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// One cell: its number, and the mark of a daub. Its nodes are the cell's children "Number" and "Daub".
struct CardCell {
  Engine::Node* node = nullptr;
  Engine::Label* number = nullptr;
  Engine::Node* daub = nullptr;
  Engine::Button* button = nullptr;
  std::int32_t value = 0;
};

// Its grid element's id is its card id, by which a stack of cards is ordered.
class CardView final : public VBSceneView, public ICustomGridElement {
 public:
  static constexpr std::int32_t CELL_COUNT = 25;
  static constexpr std::int32_t FREE_CELL = 12;

  static void Describe(Core::TypeTable<CardView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void ResetView(const ResetViewVO& vo) override;

  // The card's numbers in cell order; the free centre shows daubed.
  void UpdateData(const std::vector<std::int32_t>& cellsData);
  void onDaub(std::int32_t cell, ENUM_DAUB_TYPE daubType);
  void RestoreDaubbedCell(std::int32_t cell) { onDaub(cell, ENUM_DAUB_TYPE::NORMAL); }
  void ShowBingo(std::int32_t count);
  void ShowAnticipation(std::int32_t cell, bool on);
  // The mark of the number picked for a wild ball.
  void ShowWildPick(std::int32_t cell, bool on);
  bool IsDaubed(std::int32_t cell) const;
  std::int32_t CellValue(std::int32_t cell) const;

  std::int32_t id = 0;
  Core::Ref<Engine::Node> cellsRoot;
  Core::Ref<Engine::Node> bingoBadge;
  Core::Ref<Engine::Label> bingoLabel;
  // A tap on a cell: the card and the cell.
  Core::Own<injection::Signal<std::int32_t, std::int32_t>> onCellTapped =
      Core::Make<injection::Signal<std::int32_t, std::int32_t>>();

 private:
  std::vector<CardCell> cells;
  bool interactable = false;
};

class CardMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CardMediator>& type);
  void Init(CardView& view) { card = &view; }
  void OnInit() override;

 private:
  CardView* card = nullptr;
};

class CardsView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CardsView>& type);
  bool InitView() override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;

  // The card of that id among those found, or null.
  CardView* Card(std::int32_t id) const;
  const std::vector<CardView*>& Cards() const { return cards; }
  // Shows the first `count` cards and hides the rest.
  void ShowCards(std::int32_t count);

 private:
  std::vector<CardView*> cards;
};

class CardsMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CardsMediator>& type);
  void Init(CardsView& view, CardsModel& cardsModel, CallerModel& callerModel,
            BingoResultsModel& resultsModel, GameModel& gameModel, PlayGameCardSetupSignal& cardSetup,
            OnValidDaub& onValidDaub, OnDaub& onDaubSignal, OnBingo& onBingo,
            HighlightBingoAnticipation& highlight, RemoveBingoAnticipationHighlight& removeHighlight,
            OnCardsReady& cardsReady, HighlightWildBallSelection& highlightWild,
            RemoveHighlightWildBallSelection& removeWild);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnStartPlayAnim(GameStartDataVO vo);
  void OnValidDaubReceived(DaubVO vo);
  void OnCellTapped(std::int32_t card, std::int32_t cell);
  void OnBingoReceived(std::int32_t card);
  void OnHighlight(BingoAnticipationVO vo);
  void OnRemoveHighlight(BingoAnticipationVO vo);
  void OnHighlightWild(WildBallSelectionVO vo);
  void OnRemoveWild(WildBallSelectionVO vo);
  Core::Routine DealCards(std::int32_t found, float wait);

  CardsView* cardsView = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<PlayGameCardSetupSignal> cardSetup;
  Core::Ref<OnValidDaub> onValidDaub;
  Core::Ref<OnDaub> onDaubSignal;
  Core::Ref<OnBingo> onBingo;
  Core::Ref<HighlightBingoAnticipation> highlight;
  Core::Ref<RemoveBingoAnticipationHighlight> removeHighlight;
  Core::Ref<OnCardsReady> cardsReady;
  Core::Ref<HighlightWildBallSelection> highlightWild;
  Core::Ref<RemoveHighlightWildBallSelection> removeWild;
};

}  // namespace com::qorgames::videobingo
