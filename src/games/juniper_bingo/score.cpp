/*
 * Keeps the score of a bingo round and turns it into token amounts. Bingo events and the Process
 * methods write to one slot per card; the pay methods combine those slots with the bet and the
 * multipliers, and the results row and the in-round display show the outcome. The slots are
 * indexed by card number from 1, and slot 1 also holds the global prize amount. On a game reset
 * the round's total is credited first, and only then are the slots and the chosen options cleared.
 * ResetScores has to follow a change of SelectedCards, because it sizes the slot list.
 */
#include "games/juniper_bingo/score.h"

#include <algorithm>

#include "games/juniper_bingo/buttons.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/wallet.h"
#include "games/shared/bingo/pay_table.h"

namespace Games::JuniperBingo {

// Four bingos give "4x Bingo". A negative count would come out as "-1x Bingo", which PopulateRow
// avoids by leaving its label alone below 0.
std::string BingoKindText(std::int32_t bingos) {
  switch (bingos) {
    case 0:
      return "No Prize";
    case 1:
      return "Bingo";
    case 2:
      return "Double Bingo";
    case 3:
      return "Triple Bingo";
    default:
      return std::to_string(bingos) + "x Bingo";
  }
}

void BingoScoreCalculator::Describe(Core::TypeTable<BingoScoreCalculator>& type) {
  using Self = BingoScoreCalculator;
  type.Base<Engine::Component>()
      .Field("cardValue", &Self::cardValue)
      .Field("SelectedCards", &Self::SelectedCards)
      .Field("bingoMultipliers", &Self::bingoMultipliers)
      .Field("megaBingoMultiplier", &Self::megaBingoMultiplier);
}

BingoScoreCalculator* BingoScoreCalculator::Instance() {
  return SceneInstance<BingoScoreCalculator>::Get();
}

void BingoScoreCalculator::OnCreate() {
  SceneInstance<BingoScoreCalculator>::Register(*this);
  ResetScores();
  ListenFor(*this, {BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(), BingoGotBonusEvent::Name(),
                    BingoGameResetEvent::Name()});
}

void BingoScoreCalculator::OnDestroy() {
  SceneInstance<BingoScoreCalculator>::Clear(*this);
}

void BingoScoreCalculator::ResetScores() {
  // One slot more than the cards, so that a card number is its own index: 3 cards give slots 0 to
  // 3. A negative count is taken as 0 and still leaves one slot.
  cardScores.assign(static_cast<std::size_t>(std::max(SelectedCards, 0) + 1), BingoCardScore{});
}

// The pointer leads into cardScores, so it must not be held across ResetScores, which refills the
// vector and may move it.
BingoCardScore* BingoScoreCalculator::GetCardScoreObject(std::int32_t cardNumber) {
  if (cardNumber < 0 || cardNumber >= static_cast<std::int32_t>(cardScores.size())) return nullptr;
  return &cardScores[static_cast<std::size_t>(cardNumber)];
}

void BingoScoreCalculator::ProcessBingoForCard(std::int32_t card, std::int32_t bingoType) {
  // The event's value replaces the stored one, where the bonus counts below are added up: a 1
  // followed by a 2 leaves 2, not 3.
  if (BingoCardScore* score = GetCardScoreObject(card)) score->bingosReceived = bingoType;
}

void BingoScoreCalculator::ProcessBonusBingoForCard(std::int32_t card) {
  if (BingoCardScore* score = GetCardScoreObject(card)) ++score->bonusBingosReceived;
}

void BingoScoreCalculator::ProcessBonusForCard(std::int32_t cardIndex, const Core::Ref<BingoCardNumber>&) {
  if (BingoCardScore* score = GetCardScoreObject(cardIndex)) ++score->bonusNumbersReceived;
}

// Here cardIndex counts from 0, hence the + 1, while ProcessBingoForCard takes the slot number
// itself. The prize is returned even when the card has no slot to record it in.
std::int32_t BingoScoreCalculator::ProcessPrizeForCard(std::int32_t cardIndex,
                                                       const Core::Ref<BingoCardNumber>&, float mult) {
  BingoCardScore* score = GetCardScoreObject(cardIndex + 1);
  const float product = static_cast<float>(cardValue) * mult;
  // A cardValue of 2000 and a mult of 1.5 give 3000. The product is formed in single precision
  // before it is rounded to a whole token, so a change of type here can change the amounts paid.
  const auto prize = static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(product)));
  if (score != nullptr) {
    ++score->prizeNumbersReceived;
    score->prizeAmountReceived += prize;
  }
  return prize;
}

void BingoScoreCalculator::ProcessGlobalPrize(std::int32_t amount) {
  // Slot 1 stands for the whole round, and GetGlobalPrizeTotal reads it back from there. With no
  // cards selected that slot does not exist and the amount is dropped.
  if (BingoCardScore* score = GetCardScoreObject(1)) score->globalAmountRecieved += amount;
}

std::int32_t BingoScoreCalculator::Multiplier(std::int32_t index) const {
  // A multiplier missing from the list counts as 0, so a shortened list pays nothing for that
  // entry instead of reading past its end.
  if (index < 0 || index >= static_cast<std::int32_t>(bingoMultipliers.size())) return 0;
  return bingoMultipliers[static_cast<std::size_t>(index)];
}

// The pay for bingos and bonus bingos only; prize amounts are added separately in GetResultsTotal.
// The bet is widened to 64 bits first, so the products below are 64-bit too.
std::int64_t BingoScoreCalculator::GetBingoScoreCard(std::int32_t cardNum) const {
  if (cardNum < 0 || cardNum >= static_cast<std::int32_t>(cardScores.size())) return 0;
  const BingoCardScore& score = cardScores[static_cast<std::size_t>(cardNum)];
  const std::int64_t v = cardValue;
  const std::int32_t b = score.bingosReceived;
  const Shared::Bingo::PatternPayTable table{{Multiplier(0), Multiplier(1), Multiplier(2)},
                                             megaBingoMultiplier};
  // Without a mega bingo's multiplier a card of four or more is paid by the table's own later entries.
  const std::int64_t base =
      b >= 4 && megaBingoMultiplier < 1 ? v * Multiplier(b - 1) : v * table.Multiplier(b);
  // Each bonus bingo pays by the second multiplier, the one used for a double: at a bet of 2000
  // and a multiplier of 25, two of them add 100000.
  const std::int64_t bonus = v * score.bonusBingosReceived * Multiplier(1);
  return base + bonus;
}

std::int32_t BingoScoreCalculator::GetTotalBingos() const {
  std::int32_t total = 0;
  // Both limits are needed, because SelectedCards is a public field and can be changed before
  // ResetScores has resized the slots.
  for (std::int32_t card = 1; card <= SelectedCards && card < static_cast<std::int32_t>(cardScores.size());
       ++card) {
    total += cardScores[static_cast<std::size_t>(card)].bingosReceived;
  }
  return total;
}

bool BingoScoreCalculator::HasMegaBingo() const {
  return GetTotalMegaBingos() > 0;
}

bool BingoScoreCalculator::HasMegaBingo(std::int32_t cardNumber) const {
  if (cardNumber < 0 || cardNumber >= static_cast<std::int32_t>(cardScores.size())) return false;
  return cardScores[static_cast<std::size_t>(cardNumber)].bingosReceived > 3;
}

std::int32_t BingoScoreCalculator::GetTotalMegaBingos() const {
  // The limit must stay the same as in HasMegaBingo for one card: three bingos are still a triple,
  // and the fourth makes it mega.
  return static_cast<std::int32_t>(std::ranges::count_if(
      cardScores, [](const BingoCardScore& score) { return score.bingosReceived > 3; }));
}

std::int64_t BingoScoreCalculator::GetPrizeTotal() const {
  std::int64_t total = 0;
  for (const BingoCardScore& score : cardScores) total += score.prizeAmountReceived;
  return total;
}

std::int64_t BingoScoreCalculator::GetGlobalPrizeTotal() const {
  return cardScores.size() > 1 ? cardScores[1].globalAmountRecieved : 0;
}

std::int64_t BingoScoreCalculator::GetResultsTotal() const {
  std::int64_t total = 0;
  // No check of the slot count is needed, since GetBingoScoreCard gives 0 for a card without a
  // slot. The prize total already covers the slots of all cards, so it is added once, after the
  // loop.
  for (std::int32_t card = 1; card <= SelectedCards; ++card) total += GetBingoScoreCard(card);
  return total + GetPrizeTotal() + GetGlobalPrizeTotal();
}

// Clears the three flags first and then sets those of the new button, so a choice never adds to
// the one before it. A null button simply drops the current choice.
bool BingoScoreCalculator::ToggleGameOption(BingoGameOptionButton* fromButton) {
  ExtraPatternsSelected = false;
  BonusPatternsSelected = false;
  OptionalBallsSelected = false;
  // Pressing the chosen button again gives the option up: the flags stay cleared and no button is
  // remembered.
  if (fromButton != nullptr && lastOptionButton.Get() == fromButton) {
    lastOptionButton.Reset();
    return true;
  }
  // The options are exclusive: the one given up loses its check mark too.
  if (lastOptionButton) lastOptionButton->ResetButton();
  lastOptionButton = fromButton;
  if (fromButton == nullptr) return true;
  const std::string& option = fromButton->optionType;
  if (option == "ExtraPatterns") ExtraPatternsSelected = true;
  if (option == "BonusPatterns") BonusPatternsSelected = true;
  if (option == "OptionalBalls") OptionalBallsSelected = true;
  if (option == "ComboPack") ExtraPatternsSelected = BonusPatternsSelected = OptionalBallsSelected = true;
  return true;
}

void BingoScoreCalculator::ResetPowerups() {
  ExtraPatternsSelected = false;
  BonusPatternsSelected = false;
  OptionalBallsSelected = false;
  if (lastOptionButton) lastOptionButton->ResetButton();
  lastOptionButton.Reset();
}

bool BingoScoreCalculator::HandleEvent(const IBingoEvent& evt) {
  if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
    if (bingo->Card) ProcessBingoForCard(bingo->Card->cardNumber, bingo->BingoStyle);
  } else if (const auto* bonusBingo = dynamic_cast<const BingoGotBonusBingoEvent*>(&evt)) {
    if (bonusBingo->Card) ProcessBonusBingoForCard(bonusBingo->Card->cardNumber);
  } else if (const auto* bonus = dynamic_cast<const BingoGotBonusEvent*>(&evt)) {
    ProcessBonusForCard(bonus->ParentCard, bonus->BonusCardNumber);
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    // A reset may come before the results, as a rebet during the countdown does: the round is paid first.
    if (BingoWallet* wallet = BingoWallet::Instance()) wallet->CreditRound(GetResultsTotal());
    // The total credited above is summed from these slots, so clearing them any earlier would
    // credit nothing for the round.
    ResetScores();
    ResetPowerups();
  }
  return false;
}

bool BingoScoreCalculator::CleanupListeners() {
  // This list has to match the one in OnCreate, or a listener stays registered for the event left
  // out.
  StopListeningFor(*this, {BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(),
                           BingoGotBonusEvent::Name(), BingoGameResetEvent::Name()});
  return true;
}

void BingoCardWinningsRow::Describe(Core::TypeTable<BingoCardWinningsRow>& type) {
  using Self = BingoCardWinningsRow;
  type.Base<Engine::Component>()
      .Field("cardNumber", &Self::cardNumber)
      .Field("cardSprite", &Self::cardSprite)
      .Field("winParent", &Self::winParent)
      .Field("winLabel", &Self::winLabel)
      .Field("winNumber", &Self::winNumber)
      .Field("bonusWinParent", &Self::bonusWinParent)
      .Field("bonusWinNumber", &Self::bonusWinNumber)
      .Field("barSplitAdjust", &Self::barSplitAdjust);
}

// PopulateRow measures its offsets from these positions, so they are taken before it first moves
// anything.
void BingoCardWinningsRow::OnCreate() {
  if (winParent) winParentOriginalPosition = winParent->LocalPosition();
  if (bonusWinParent) bonusWinParentOriginalPosition = bonusWinParent->LocalPosition();
}

void BingoCardWinningsRow::PopulateRow() {
  GetNode().SetActive(true);
  // Back to the starting positions first, so that a row split in one round is whole again in a
  // round without prizes.
  if (winParent) winParent->SetLocalPosition(winParentOriginalPosition);
  if (bonusWinParent) bonusWinParent->SetLocalPosition(bonusWinParentOriginalPosition);
  if (cardSprite) {
    const std::string wanted = "card" + std::to_string(cardNumber) + "-win";
    for (const Core::Own<Engine::Node>& child : cardSprite->Children())
      child->SetActive(child->name == wanted);
  }
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  BingoCardScore* score = scores == nullptr ? nullptr : scores->GetCardScoreObject(cardNumber);
  // A row for a card not played hides itself; the SetActive at the top brings it back when a later
  // round uses that card.
  if (score == nullptr || cardNumber > scores->SelectedCards) {
    GetNode().SetActive(false);
    return;
  }
  bonusAmount = score->prizeAmountReceived;
  bingoWinnings = scores->GetBingoScoreCard(cardNumber);
  bingoType = score->bingosReceived;
  if (bonusAmount >= 1) {
    SetShown(bonusWinParent, true);
    // With a barSplitAdjust of 9 the prize part goes down by 9 and the bingo part up by 9, leaving
    // 18 more between them than before. Both start from the saved positions, so repeated calls do
    // not drift.
    if (bonusWinParent)
      bonusWinParent->SetLocalPosition(bonusWinParentOriginalPosition - Engine::Vec3(0, barSplitAdjust, 0));
    if (winParent)
      winParent->SetLocalPosition(winParentOriginalPosition + Engine::Vec3(0, barSplitAdjust, 0));
  } else {
    SetShown(bonusWinParent, false);
  }
  SetText(winNumber, Tokens(bingoWinnings));
  SetText(bonusWinNumber, Tokens(bonusAmount));
  if (bingoType >= 0) SetText(winLabel, BingoKindText(bingoType));
}

void BingoPotentialWinningsDisplay::Describe(Core::TypeTable<BingoPotentialWinningsDisplay>& type) {
  using Self = BingoPotentialWinningsDisplay;
  type.Base<Engine::Component>()
      .Field("cardValue", &Self::cardValue)
      .Field("bingoValue", &Self::bingoValue)
      .Field("doubleBingoValue", &Self::doubleBingoValue)
      .Field("tripleBingoValue", &Self::tripleBingoValue)
      .Field("walletValue", &Self::walletValue)
      .Field("coinIcons", &Self::coinIcons)
      .Field("coinShiftPerCharacter", &Self::coinShiftPerCharacter);
}

void BingoPotentialWinningsDisplay::OnCreate() {
  ListenFor(*this, {BingoBoardResetEvent::Name(), BingoUpdateBalanceEvent::Name()});
  // An empty icon still adds an entry, which keeps the two lists in step by index for PlaceCoins.
  for (const Core::Ref<Engine::Node>& icon : coinIcons)
    originalCoinPositions.push_back(icon ? icon->LocalPosition() : Engine::Vec3(0));
  for (const Core::Ref<Engine::Label>* label :
       {&cardValue, &bingoValue, &doubleBingoValue, &tripleBingoValue}) {
    if (*label) (*label)->GetNode().SetLocalScale((*label)->GetNode().LocalScale() * 0.9f);
  }
}

bool BingoPotentialWinningsDisplay::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    // The potential amounts are worked out by BingoSetupState::UpdateTotals, so they must be up to
    // date before this event goes out.
    if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) {
      SetText(cardValue, Tokens(scores->cardValue));
      SetText(bingoValue, Tokens(scores->potentialBingoWinning));
      SetText(doubleBingoValue, Tokens(scores->potentialDoubleBingoWinning));
      SetText(tripleBingoValue, Tokens(scores->potentialTripleBingoWinning));
    }
    if (BingoWallet* wallet = BingoWallet::Instance())
      SetText(walletValue, Tokens(wallet->GetTokenBalance()));
    // Placed last, since the shift depends on the length of the texts just set.
    PlaceCoins();
  } else if (const auto* balance = dynamic_cast<const BingoUpdateBalanceEvent*>(&evt)) {
    SetText(walletValue, Tokens(balance->NewBalance));
  }
  return false;
}

void BingoPotentialWinningsDisplay::PlaceCoins() {
  // The shift below is added to the current position, so without this step the icons would wander
  // further with each board reset.
  for (std::size_t i = 0; i < coinIcons.size() && i < originalCoinPositions.size(); ++i) {
    if (coinIcons[i]) coinIcons[i]->SetLocalPosition(originalCoinPositions[i]);
  }
  std::vector<const Core::Ref<Engine::Label>*> paired{&bingoValue, &doubleBingoValue, &tripleBingoValue};
  // A fourth icon means that the bet has one as well, and it comes first; with three icons the
  // first belongs to the single bingo.
  if (coinIcons.size() >= 4) paired.insert(paired.begin(), &cardValue);
  for (std::size_t i = 0; i < paired.size() && i < coinIcons.size(); ++i) {
    if (!coinIcons[i] || !*paired[i]) continue;
    const auto characters = static_cast<float>((*paired[i])->text.size());
    Engine::Node& icon = *coinIcons[i];
    // At 0.02 per character, a text of ten characters moves its icon by -0.04 and one of five
    // moves it by +0.06; eight leave it in place.
    icon.SetLocalPosition(icon.LocalPosition() +
                          Engine::Vec3(coinShiftPerCharacter * (8 - characters), 0, 0));
  }
}

bool BingoPotentialWinningsDisplay::CleanupListeners() {
  StopListeningFor(*this, {BingoBoardResetEvent::Name(), BingoUpdateBalanceEvent::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
