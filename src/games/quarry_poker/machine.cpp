/*
 * Fills in the steps that the shared hand flow leaves to this table. The flow asks for the first
 * and second deal, then calls back once the last card has turned, where the hand is announced and
 * a win is credited and offered for doubling. A pick in the double game comes back through
 * CheckDoubleGameState, which either renews that offer or ends it. `currentHandWinning` and
 * `doubleGamePrompt` carry the state between these steps and decide which controls are enabled.
 * Balance changes arrive separately and drive the score's count.
 */
#include "games/quarry_poker/machine.h"

#include "core/format.h"
#include "core/type_table.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/common.h"
#include "games/shared/host_top_bar.h"
#include "games/shared/messenger.h"
#include "host/common.h"

namespace Games::QuarryPoker {
namespace {

using Shared::Messenger;

}  // namespace

void EnumSoundClipDictionary::Describe(Core::TypeTable<EnumSoundClipDictionary>& type) {
  type.Base<Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>>>();
}

void QuarryVideoPoker::Describe(Core::TypeTable<QuarryVideoPoker>& type) {
  using Self = QuarryVideoPoker;
  type.Base<PokerMachine>()
      .Field("showScore", &Self::showScore)
      .Method("ShowPayout", &Self::ShowPayout)
      .Method("HidePayout", &Self::HidePayout)
      .Method("ShowPayoutScreen", &Self::ShowPayoutScreen);
}

// The offset grows with the view's height: -44.8 at 768 and -89.6 at 1536.
void QuarryVideoPoker::FindOwnParts(Engine::Node& root) {
  // The table sits a little below the middle, clear of the app's bar along the top.
  if (Core::Ref<QVPCameraAnchor> middle = Shared::Poker::FindNamed<QVPCameraAnchor>(root, "MiddleCentre"))
    middle->offset.y = Engine::Scene::Current().ViewSize().y / 768.0f * -44.8f;
  poker->SetBetIndex(QvpPoker::StartingBetIndex(poker->GetBalance()));
  dealAnimation = Shared::Poker::FindNamed<Engine::Node>(root, "StarAnimations");
  if (auto* stars = dealAnimation ? dealAnimation->Get<Engine::Image>() : nullptr) {
    // The sprite is kept as the resting frame only if it is the first of the stars, so that a
    // frame from the middle of the sparkle is not taken for it.
    if (stars->sprite && stars->sprite->AssetName() == "deal_stars0001") dealAnimationIdle = stars->sprite;
  }
}

void QuarryVideoPoker::SetUpBalance(Engine::Node& balance) {
  // The app's top bar shows the tokens; only a machine that runs without it shows its own.
  const bool hostBar = Shared::HostHasTopBar();
  if (!hostBar) {
    if (auto* label = balance.GetInChildren<Engine::Label>(Engine::Inactive::Include))
      scoreText = Core::Ref<Engine::Label>(label);
    UpdateScoreText(poker->GetBalance());
  }
  balance.SetActive(!hostBar && showScore);
  // The shift is added to the current position, so this must run once for each balance node; a
  // second call would move it 300 in all.
  if (_screenModel && !_screenModel->IsTablet()) {
    Engine::Vec3 at = balance.LocalPosition();
    at.x += 150;
    balance.SetLocalPosition(at);
  }
}

void QuarryVideoPoker::AddOwnListeners() {
  Messenger::AddListener("ToggleCheat", {this, &QuarryVideoPoker::OnToggleCheat});
}

// The count has a scope of its own, so that it can restart without stopping the card routines; a
// full stop therefore has to clear both.
void QuarryVideoPoker::StopMachineRoutines() {
  routines.Clear();
  countUp.Clear();
}

// The bonus step comes before the deal here and in SecondDeal, and that order must be kept. The
// result is a pointer, so callers have to allow for no hand at all.
const QvpCards* QuarryVideoPoker::FirstDeal() {
  poker->RemoveBonusFirstDeal();
  return poker->FirstDeal();
}

const QvpCards& QuarryVideoPoker::SecondDeal() {
  poker->RemoveBonusSecondDeal();
  return poker->SecondDeal();
}

// The flags tell which deal comes next, not which one has just been shown: with `secondDeal` set,
// the player is still to choose holds, and otherwise the hand is finished.
void QuarryVideoPoker::OnFlippedLastCard() {
  disableCardSelection = false;
  // The bet may change only between hands, and not while a win is waiting to be doubled.
  if (firstDeal && currentHandWinning == 0) ToggleBetAlpha(true, true);
  if (secondDeal) {
    if (messageUI) messageUI->SetInfoMessage("Select which cards to hold then tap DEAL.");
  } else {
    if (currentHandWinning < 1) {
      if (messageUI) messageUI->ShowLoseMessage(poker->getHand().WinningMsg, poker->GetBet());
    } else {
      doubleGamePrompt = true;
      if (messageUI)
        messageUI->ShowWinMessage(poker->getHand().WinningMsg, "Would you like to double your tokens?",
                                  currentHandWinning);
      CreditWin();
    }
    if (messageUI) {
      if (poker->BonusAdded()) messageUI->ShowBonusTokenMessage();
      if (currentHandWinning >= 1 && poker->BonusWon() > 0) messageUI->ShowBonusTokensWon(poker->BonusWon());
    }
    // The flow is ended only for a finished hand, so it spans both deals.
    QorLog::EndUserFlow(kDealFlow);
  }
  ToggleDealAlpha(true, true);
}

void QuarryVideoPoker::CheckDoubleGameState(std::int32_t number) {
  // Cards are numbered from 1 and the double game counts from 0, so card 1 is passed as 0. The
  // amount below is read after the pick, so that it reflects its outcome.
  const QvpDoubleGame::DoubleResult result = doubleGame->CheckWinning(number - 1);
  const std::int64_t amount = doubleGame->getWinningNum();
  switch (result) {
    case QvpDoubleGame::DoubleResult::Win:
      doubleGamePrompt = true;
      PlayDoubleGameWin();
      currentHandWinning = amount;
      if (messageUI) messageUI->ShowWinMessage(doubleGame->getWinningMsg(), doubleGame->getGameMsg(), amount);
      oldBalance = poker->GetBalance();
      // A win keeps the bet locked, since the new amount can be doubled again; the other three
      // outcomes close the offer and unlock it.
      ToggleBetAlpha(false, true);
      break;
    case QvpDoubleGame::DoubleResult::Lose:
      doubleGamePrompt = false;
      PlayDoubleGameLose();
      if (messageUI) {
        // The loss shown is the amount that was riding on the pick, which `currentHandWinning`
        // still holds because only Win and Final overwrite it.
        messageUI->ShowLoseMessage(doubleGame->getWinningMsg(), currentHandWinning, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, true);
      break;
    case QvpDoubleGame::DoubleResult::Push:
      doubleGamePrompt = false;
      PlayDoubleGame();
      if (messageUI) {
        messageUI->ShowPushMessage(doubleGame->getWinningMsg(), amount, true);
        messageUI->SetInfoMessage(doubleGame->getGameMsg());
      }
      ToggleBetAlpha(true, true);
      break;
    case QvpDoubleGame::DoubleResult::Final:
      doubleGamePrompt = false;
      PlayDoubleGameWin();
      if (messageUI) messageUI->SetFinalMessage(doubleGame->getGameMsg(), amount);
      currentHandWinning = amount;
      ToggleBetAlpha(true, true);
      break;
  }
  ToggleDealAlpha(true, true);
  OnFinishDoubleGame();
}

// Everything switched off here is given back by HidePayout, so a control added to one needs adding
// to the other. A press while the table is already out does nothing.
void QuarryVideoPoker::ShowPayout() {
  if (!payout || payout->isActive) return;
  QorLog::LeaveBreadcrumbTrail();
  DisableDealButton();
  if (betPlusBtn) betPlusBtn->SetEnabled(false);
  if (betMinusBtn) betMinusBtn->SetEnabled(false);
  payout->SlideIn();
  if (messageUI) messageUI->DisableMessageButtons();
  SetCardButtonsEnabled(false);
}

void QuarryVideoPoker::HidePayout() {
  if (!payout || !payout->isActive) return;
  if (_screenModel && _screenModel->ModalState()) return;
  if (messageUI) messageUI->EnableMessageButtons();
  SetCardButtonsEnabled(true);
  payout->SlideOut();
  // In an unfinished double game the message and card buttons come back, but the bet and DEAL stay
  // as they are.
  if (isDoubleGame && !(doubleGameUI && doubleGameUI->GameOver())) return;
  if (firstDeal && !doubleGamePrompt) {
    if (betPlusBtn) betPlusBtn->SetEnabled(true);
    if (betMinusBtn) betMinusBtn->SetEnabled(true);
  }
  ShowDealControl();
}

void QuarryVideoPoker::SetCardButtonsEnabled(bool enabled) {
  for (const auto& card : playingCards) {
    if (!card) continue;
    if (Engine::Node* touch = card->GetNode().FindDescendant("Touch")) {
      if (auto* button = touch->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
  }
}

// An opening deal, a loss or no change is shown at once; only a gain is counted up. Going from 500
// to 600 starts a count of 100, while 600 to 590 is simply written.
void QuarryVideoPoker::tokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType) {
  if ((openingDeal && firstDeal) || newValue - oldValue < 1) {
    UpdateScoreText(newValue);
    return;
  }
  // The count runs from the balance before this change, which already holds any bet taken before it.
  oldBalance = oldValue;
  // A later change takes over the count; the flip of a hand goes on.
  countUp.Clear();
  Core::StartRoutine(&countUp, CountUp(newValue - oldValue));
}

Core::Routine QuarryVideoPoker::CountUp(std::int64_t increase) {
  co_await Core::Seconds(1);
  // Gains up to 50 count by one and larger ones in about forty steps: 400 goes up by 10, forty
  // times. Rounding down makes 79 the longest count, at 79 steps of one.
  const std::int64_t step = increase <= 50 ? 1 : increase / 40;
  // Both sums saturate, so near the largest balance the count stops at the limit and ends, instead
  // of overflowing and running on.
  const std::int64_t cap = Core::SaturatingAdd(oldBalance, increase);
  for (;;) {
    oldBalance = Core::SaturatingAdd(oldBalance, step);
    if (oldBalance >= cap) {
      // The last figure comes from the model and not from the count, which may have stepped past
      // the target.
      UpdateScoreText(poker->GetBalance());
      co_return;
    }
    UpdateScoreText(oldBalance);
    PlayToken();
    co_await Core::Seconds(0.05);
  }
}

void QuarryVideoPoker::DealShown() {
  if (auto* stars = dealAnimation ? dealAnimation->Get<Engine::ClipPlayer>() : nullptr) {
    // Calling this again while the stars are playing must not restart their clip.
    if (!stars->IsPlaying()) stars->Play("Sparkle");
  }
}

void QuarryVideoPoker::DealDimmed() {
  if (!dealAnimation) return;
  if (auto* stars = dealAnimation->Get<Engine::ClipPlayer>()) stars->Stop();
  if (auto* image = dealAnimation->Get<Engine::Image>(); image && dealAnimationIdle)
    image->sprite = dealAnimationIdle;
}

std::string QuarryVideoPoker::GetRankName(std::int32_t rank) {
  // The clamp keeps any rank within the fifteen names: 20 reads entry 14 and -3 reads entry 0.
  return Qvp::CardNames[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
}

CardRef QuarryVideoPoker::NextCardRank(const Card& card) {
  return Shared::Poker::NextRankOf(card);
}

std::string QuarryVideoPoker::GetSuitName(CardSuit suit) {
  return Shared::Cards::CardUtils::GetCardSuitDisplayName(suit);
}

CardRef QuarryVideoPoker::NextCardSuit(const Card& card) {
  return Shared::Poker::NextSuitOf(card);
}

void QuarryVideoPoker::OnToggleCheat(const std::string&) {
  // Forced hands never act in a release build, whatever the pay table's switch says.
  allowCheats = kIsDevelopmentBuild && !allowCheats;
}

std::span<const Shared::Poker::ForcedHand> QuarryVideoPoker::ForcedHands() {
  return Shared::Poker::kJacksOrBetterHands;
}

QvpCards QuarryVideoPoker::ForcedHand(const std::string& name) const {
  return Shared::Poker::ForcedHandOf(ForcedHands(), name);
}

}  // namespace Games::QuarryPoker
