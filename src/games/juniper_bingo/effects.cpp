#include "games/juniper_bingo/effects.h"

#include "engine/animation/tweens.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/score.h"

namespace Games::JuniperBingo {

void BingoPuzzlePieceEffect::Describe(Core::TypeTable<BingoPuzzlePieceEffect>& type) {
  using Self = BingoPuzzlePieceEffect;
  type.Base<Engine::Component>()
      .Field("puzzlePrizeDaub", &Self::puzzlePrizeDaub)
      .Field("puzzlePrizeDaub_AlignRight", &Self::puzzlePrizeDaub_AlignRight)
      .Field("cardNumberScript", &Self::cardNumberScript)
      .Field("flightSeconds", &Self::flightSeconds);
}

Core::Routine BingoPuzzlePieceEffect::AddPuzzlePiece() {
  const BingoCardManager* manager = BingoCardManager::Instance();
  if (cardNumberScript && cardNumberScript->isPrizePuzzlePiece) {
    Queue<BingoPlayAudioEvent>("PuzzlePieceAdded");
    BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
    const float value = scores == nullptr ? 0.0f : static_cast<float>(scores->cardValue);
    const std::int64_t shown = RoundHalfEven(static_cast<double>(value * 0.3f));
    const std::int32_t index = cardNumberScript->cardParentIndex;
    const std::int32_t prize =
        scores == nullptr ? 0 : scores->ProcessPrizeForCard(index, cardNumberScript, 0.3f);
    Trigger(BingoGotPrizeEvent(index, cardNumberScript, prize));
    const Core::Own<Engine::Template>& label =
        index == 2 && puzzlePrizeDaub_AlignRight ? puzzlePrizeDaub_AlignRight : puzzlePrizeDaub;
    if (label && manager != nullptr && manager->puzzlePieceAnimTarget &&
        manager->puzzlePieceAnimTarget->Parent() != nullptr) {
      Engine::Node& daub = label->Instantiate(manager->puzzlePieceAnimTarget->Parent());
      daub.SetPosition(GetNode().Position());
      if (auto* text = daub.GetInChildren<Engine::Label>()) text->text = "+" + Tokens(shown);
      daub.DestroyAfter(3);
    }
  }
  if (manager != nullptr && manager->puzzlePieceAnimTarget) {
    Engine::Tweens::Move(GetNode(), manager->puzzlePieceAnimTarget->Position(), flightSeconds);
    co_await Core::Seconds(flightSeconds);
  }
  Queue<BingoPlayAudioEvent>("PuzzlePieceNotification");
  CleanupListeners();
  GetNode().Destroy();
}

}  // namespace Games::JuniperBingo
