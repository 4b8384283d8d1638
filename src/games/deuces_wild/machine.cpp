/*
 * Plays the table's side of a hand: it reacts to the last card turned, shows the outcome, counts
 * winnings up on the balance label and handles each pick of the double game. The model and its
 * double game decide the amounts, and the shared machine calls the overrides here. A count-up
 * works on oldBalance and animate, so both must be set before its routine starts. The remaining
 * functions name cards, step through them and build forced hands.
 */
#include "games/deuces_wild/machine.h"

#include <algorithm>

#include "core/format.h"
#include "core/type_table.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/node.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/common.h"
#include "games/shared/host_top_bar.h"

namespace Games::DeucesWild {
namespace {

using Shared::Poker::ForcedHand;

// The table's forced hands: its four of wild deuces first, then those it shares with jacks or better, from
// the straight flush to three of a kind (whose deuce of hearts is a natural two).
constexpr std::array<ForcedHand, 10> kForcedHands = [] {
  std::array<ForcedHand, 10> hands = {{
      {"NATURAL_ROYAL_FLUSH", "10h Jh Qh Kh Ah"},
      {"FOUR_WILD_CARDS", "Wc Wh Ws Wd 9c"},
      {"WILD_ROYAL_FLUSH", "Wh Jh Qh Kh Ah"},
      {"FIVE_OF_A_KIND", "Wh 3s 3h 3d 3c"},
  }};
  // Entry 0 of the shared list is skipped; entries 1 to 6 land at 4 to 9, which with the four
  // above fills all ten places.
  std::copy_n(Shared::Poker::kJacksOrBetterHands.begin() + 1, 6, hands.begin() + 4);
  return hands;
}();

}  // namespace

void DWEnumSoundClipDictionary::Describe(Core::TypeTable<DWEnumSoundClipDictionary>& type) {
  type.Base<Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>>>();
}

void DeucesWild::Describe(Core::TypeTable<DeucesWild>& type) {
  using Self = DeucesWild;
  // CheckDoubleGameState passes three of these method names to CallLater as strings, so a rename
  // has to be made in both places.
  type.Base<PokerMachine>()
      .Field("scoreTextScale", &Self::scoreTextScale)
      .Method("togglePayout", &Self::togglePayout)
      .Method("PlayDeal", &Self::PlayDeal)
      .Method("DelayedDoubleWinSFX", &Self::DelayedDoubleWinSFX)
      .Method("DelayedDoubleLoseSFX", &Self::DelayedDoubleLoseSFX)
      .Method("DelayedDoublePushSFX", &Self::DelayedDoublePushSFX);
}

void DeucesWild::SetUpBalance(Engine::Node& balance) {
  // The app's top bar shows the tokens; only a machine that runs without it shows its own.
  if (auto* label = balance.GetInChildren<Engine::Label>(Engine::Inactive::Include))
    scoreText = Core::Ref<Engine::Label>(label);
  UpdateScoreText(poker->GetBalance());
  if (Shared::HostHasTopBar()) balance.SetActive(false);
}

void DeucesWild::FindOwnParts(Engine::Node& root) {
  // The upper parts of the table are pinned to the top of the view; they take their place before the fade-in.
  upperGUI = Shared::Poker::FindNamed<Engine::Node>(root, "UpperGUI");
  upperGUIAnchor =
      upperGUI ? Core::Ref<DWCameraAnchor>(upperGUI->Get<DWCameraAnchor>()) : Core::Ref<DWCameraAnchor>();
  if (upperGUIAnchor) upperGUIAnchor->UpdateTransform();
}

void DeucesWild::OnUpdate() {
  if (scoreText && Core::CharacterCount(scoreText->text) > 9)
    scoreText->GetNode().SetLocalScale(Engine::Vec3(scoreTextScale, scoreTextScale, 1));
}

void DeucesWild::DealPressed() {
  if (messageUI) messageUI->HideInfoMsg();
  PlayDeal();
}

// ToggleHold flips the view, so one that is already held is left alone; otherwise a deuce turned
// again would show as released. The size checks allow for an index that has no card or no view.
void DeucesWild::CardTurned(std::size_t flipped) {
  // A dealt deuce is held: its view says so.
  if (flipped < hand.size() && hand[flipped]->mRank == -1 && flipped < playingCards.size() &&
      playingCards[flipped] && !playingCards[flipped]->isHeld)
    playingCards[flipped]->ToggleHold();
}

void DeucesWild::OnFlippedLastCard() {
  disableCardSelection = false;
  // When this is set the draw is still to come, so the player is asked for holds and no result is
  // shown.
  if (secondDeal) {
    if (messageUI) messageUI->SetInfoMessage("Select which cards to hold, then tap DEAL.");
    UpdateScoreText(poker->GetBalance());
  } else if (currentHandWinning >= 1) {
    doubleGamePrompt = true;
    if (messageUI)
      messageUI->ShowWinMessage(poker->getHand().WinningMsg(), "Would you like to double your tokens?",
                                currentHandWinning);
    CreditWin();
    Core::StartRoutine(&routines, AnimateWinnings(currentHandWinning, 1));
  } else {
    if (messageUI) messageUI->ShowLoseMessage(poker->getHand().WinningMsg(), poker->GetBet());
    UpdateScoreText(poker->GetBalance());
    ToggleBetAlpha(true, false);
  }
  // The deal flow spans the whole hand, so it stays open while the player chooses holds.
  if (!secondDeal) QorLog::EndUserFlow(kDealFlow);
  ToggleDealAlpha(true, true);
}

void DeucesWild::CheckDoubleGameState(std::int32_t number) {
  // The caller counts cards from 1 and the double game from 0, so card 4 is index 3. The pick has
  // to come before getWinningNum, which is read for its result.
  const DWDoubleGame::DoubleResult result = doubleGame->CheckWinning(number - 1);
  const std::int64_t amount = doubleGame->getWinningNum();
  switch (result) {
    case DWDoubleGame::DoubleResult::Win:
      doubleGamePrompt = true;
      CallLater("DelayedDoubleWinSFX", 0.75);
      currentHandWinning = amount;
      if (messageUI) messageUI->ShowWinMessage(doubleGame->getWinningMsg(), doubleGame->getGameMsg(), amount);
      animate = true;
      // The count-up starts from the balance as it is before OnFinishDoubleGame runs. Its
      // one-second delay puts it after the sound, which comes at 0.75 seconds.
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      ToggleBetAlpha(false, true);
      break;
    case DWDoubleGame::DoubleResult::Lose:
      doubleGamePrompt = false;
      CallLater("DelayedDoubleLoseSFX", 0.75);
      if (messageUI) {
        // currentHandWinning still holds the sum from before this pick, since only Win and Final
        // overwrite it here.
        messageUI->ShowLoseMessage(doubleGame->getWinningMsg(), currentHandWinning, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, false);
      break;
    case DWDoubleGame::DoubleResult::Push:
      // A push counts its amount up as a win does, but offers no further double and leaves
      // currentHandWinning as it was.
      doubleGamePrompt = false;
      if (messageUI) {
        messageUI->ShowPushMessage(doubleGame->getWinningMsg(), amount, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      animate = true;
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      CallLater("DelayedDoublePushSFX", 0.75);
      ToggleBetAlpha(true, false);
      break;
    case DWDoubleGame::DoubleResult::Final:
      doubleGamePrompt = false;
      CallLater("DelayedDoubleWinSFX", 0.75);
      if (messageUI) messageUI->SetFinalMessage(doubleGame->getGameMsg(), amount);
      currentHandWinning = amount;
      animate = true;
      oldBalance = poker->GetBalance();
      Core::StartRoutine(&routines, AnimateWinnings(amount, 1));
      ToggleBetAlpha(true, false);
      break;
  }
  ToggleDealAlpha(true, false);
  OnFinishDoubleGame();
}

void DeucesWild::togglePayout() {
  if (!payout) return;
  if (!payout->isActive) {
    QorLog::LeaveBreadcrumbTrail();
    DisableDealButton();
    if (betPlusBtn) betPlusBtn->SetEnabled(false);
    if (betMinusBtn) betMinusBtn->SetEnabled(false);
    payout->SlideIn();
    disableCardSelection = true;
    if (messageUI) messageUI->SetOfferButtonsEnabled(false);
    return;
  }
  if (_screenModel && _screenModel->ModalState()) return;
  disableCardSelection = false;
  payout->SlideOut();
  // During an unfinished double the deal and bet controls stay off. Otherwise the deal control
  // returns, and the bet buttons only while firstDeal is set and no double is on offer.
  if (!isDoubleGame || (doubleGameUI && doubleGameUI->GameOver())) {
    if (firstDeal && !doubleGamePrompt) {
      if (betPlusBtn) betPlusBtn->SetEnabled(true);
      if (betMinusBtn) betMinusBtn->SetEnabled(true);
    }
    ShowDealControl();
  }
  if (messageUI) messageUI->SetOfferButtonsEnabled(true);
}

void DeucesWild::tokensUpdated(std::int64_t, std::int64_t newValue, BalanceType) {
  // A balance below the bet is shown at once and clears the flag: with a bet of 100, an update to
  // 80 appears even when the flag is set. Otherwise a set flag swallows one update, so the label
  // does not jump ahead of the count-up.
  if (newValue < poker->GetBet()) {
    DWPoker::SetIgnoreNextBalanceUpdate(false);
    UpdateScoreText(newValue);
  } else if (DWPoker::ignoreNextBalanceUpdate()) {
    DWPoker::SetIgnoreNextBalanceUpdate(false);
  } else {
    UpdateScoreText(newValue);
  }
}

Core::Routine DeucesWild::AnimateWinnings(std::int64_t winnings, float delay) {
  if (delay > 0) co_await Core::Seconds(delay);
  const std::int64_t target = Core::SaturatingAdd(oldBalance, winnings);
  // Up to 50 tokens count one by one; above that the step is a fortieth, rounded down. A win of
  // 1000 moves by 25 in 40 steps, about two seconds; 1010 also moves by 25, and its 41st step is
  // cut to the target.
  const std::int64_t step = winnings <= 50 ? 1 : winnings / 40;
  while (animate) {
    oldBalance = std::min(target, Core::SaturatingAdd(oldBalance, step));
    if (oldBalance >= target) {
      // The last value comes from the model, so the label ends on the actual balance even if that
      // changed during the count.
      UpdateScoreText(poker->GetBalance());
      animate = false;
      co_return;
    }
    UpdateScoreText(oldBalance);
    PlayToken();
    co_await Core::Seconds(0.05);
  }
}

std::string DeucesWild::GetRankName(std::int32_t rank) {
  if (rank == -1) return "Wild Two";
  return DW::CardNames[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
}

DWCardRef DeucesWild::NextCardRank(const DWCard& card) {
  // The cycle runs from 3 to 14, then to the wild -1 and back to 3, so it passes over the natural
  // 2.
  const std::int32_t rank = card.mRank == -1 ? 3 : card.mRank == 14 ? -1 : card.mRank + 1;
  return std::make_shared<DWCard>(rank, card.mSuit);
}

DWCardRef DeucesWild::NextCardSuit(const DWCard& card) {
  const char next = card.mSuit == 'c' ? 'd' : card.mSuit == 'd' ? 'h' : card.mSuit == 'h' ? 's' : 'c';
  return std::make_shared<DWCard>(card.mRank, next);
}

std::string DeucesWild::GetSuitName(char suit) {
  switch (suit) {
    case 'h':
      return "Hearts";
    case 's':
      return "Spades";
    case 'c':
      return "Clubs";
    case 'd':
      return "Diamonds";
    default:
      return "";
  }
}

std::span<const Shared::Poker::ForcedHand> DeucesWild::ForcedHands() {
  return kForcedHands;
}

// Makes new cards on each call, so holds and lights from one forced hand do not carry over to the
// next. An unknown name gives an empty hand.
DWCards DeucesWild::ForcedHand(const std::string& name) const {
  DWCards forced;
  if (const Shared::Poker::ForcedHand* hand = Shared::Poker::FindForcedHand(kForcedHands, name)) {
    for (const Shared::Poker::ForcedCard& card : Shared::Poker::ForcedCardsOf(*hand))
      forced.push_back(std::make_shared<DWCard>(card.rank, card.suit));
  }
  return forced;
}

}  // namespace Games::DeucesWild
