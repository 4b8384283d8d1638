// What a round is worth: the bet, the boosts chosen for it, each card's bingos and prizes, and the panels
// that show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

class BingoGameOptionButton;

struct BingoCardScore {
  std::int32_t bingosReceived = 0;
  std::int32_t bonusBingosReceived = 0;
  std::int32_t bonusNumbersReceived = 0;
  std::int32_t prizeNumbersReceived = 0;
  std::int32_t prizeAmountReceived = 0;
  std::int32_t globalAmountRecieved = 0;
};

class BingoScoreCalculator final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoScoreCalculator>& type);
  static BingoScoreCalculator* Instance();

  void ResetScores();
  void ProcessBingoForCard(std::int32_t card, std::int32_t bingoType);
  void ProcessBonusBingoForCard(std::int32_t card);
  void ProcessBonusForCard(std::int32_t cardIndex, const Core::Ref<BingoCardNumber>& cardNum);
  std::int32_t ProcessPrizeForCard(std::int32_t cardIndex, const Core::Ref<BingoCardNumber>& cardNum,
                                   float mult);
  void ProcessGlobalPrize(std::int32_t amount);
  // Null for a card that is not played.
  BingoCardScore* GetCardScoreObject(std::int32_t cardNumber);
  std::int64_t GetBingoScoreCard(std::int32_t cardNum) const;
  std::int32_t GetTotalBingos() const;
  bool HasMegaBingo() const;
  bool HasMegaBingo(std::int32_t cardNumber) const;
  std::int32_t GetTotalMegaBingos() const;
  std::int64_t GetPrizeTotal() const;
  std::int64_t GetGlobalPrizeTotal() const;
  std::int64_t GetResultsTotal() const;
  bool ToggleGameOption(BingoGameOptionButton* fromButton);
  void ResetPowerups();
  std::int64_t TotalBet() const { return cardValue * SelectedCards; }
  const std::vector<BingoCardScore>& CardScores() const { return cardScores; }

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  std::int64_t cardValue = 2000;
  std::int32_t SelectedCards = 3;
  std::vector<std::int32_t> bingoMultipliers{10, 25, 100};
  std::int32_t megaBingoMultiplier = 50;
  std::int64_t potentialBingoWinning = 0;
  std::int64_t potentialDoubleBingoWinning = 0;
  std::int64_t potentialTripleBingoWinning = 0;
  std::int64_t potentialMegaBingoWinning = 0;
  bool ExtraPatternsSelected = false;
  bool BonusPatternsSelected = false;
  bool OptionalBallsSelected = false;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  std::int32_t Multiplier(std::int32_t index) const;

  Core::Ref<BingoGameOptionButton> lastOptionButton;
  std::vector<BingoCardScore> cardScores;
};

// One card's line of the results screen.
class BingoCardWinningsRow final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoCardWinningsRow>& type);

  void PopulateRow();

  std::int32_t cardNumber = 1;
  // Shows the child named card1-win, card2-win … of its card.
  Core::Ref<Engine::Node> cardSprite;
  Core::Ref<Engine::Node> winParent;
  Core::Ref<Engine::Label> winLabel;
  Core::Ref<Engine::Label> winNumber;
  Core::Ref<Engine::Node> bonusWinParent;
  Core::Ref<Engine::Label> bonusWinNumber;
  std::int64_t bonusAmount = 0;
  std::int32_t bingoType = 0;
  std::int64_t bingoWinnings = 0;
  float barSplitAdjust = 9;

 private:
  void OnCreate() override;

  Engine::Vec3 winParentOriginalPosition{0};
  Engine::Vec3 bonusWinParentOriginalPosition{0};
};

// The bet and what a bingo, a double and a triple would pay, with the wallet, during a round.
class BingoPotentialWinningsDisplay final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoPotentialWinningsDisplay>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Label> cardValue;
  Core::Ref<Engine::Label> bingoValue;
  Core::Ref<Engine::Label> doubleBingoValue;
  Core::Ref<Engine::Label> tripleBingoValue;
  Core::Ref<Engine::Label> walletValue;
  std::vector<Core::Ref<Engine::Node>> coinIcons;
  // How far an icon moves left for each character of its amount beyond eight.
  float coinShiftPerCharacter = 0.02f;

 private:
  void OnCreate() override;
  void PlaceCoins();

  std::vector<Engine::Vec3> originalCoinPositions;
};

// The label of a bingo count on a results row.
std::string BingoKindText(std::int32_t bingos);

}  // namespace Games::JuniperBingo
