// The draw: which balls a round calls and in which order, the special ball types, and the wild-ball choice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/content/template.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

class BingoSpecialBallType;

BINGO_LETTER NumberToLetter(std::int32_t number);

// One ball. Lists and events share it, and whether it was drawn is decided by the object, not its number.
class BingoBall {
 public:
  BingoBall() = default;
  explicit BingoBall(std::int32_t number) : number(number), letter(NumberToLetter(number)) {}

  bool IsSpecial() const { return BallType == BINGO_BALL_SCORE_STATE::SPECIAL; }
  void SetIsSpecial(bool special) {
    if (special) BallType = BINGO_BALL_SCORE_STATE::SPECIAL;
  }
  const std::string& SpecialType() const { return specialType; }
  void SetSpecialType(const std::string& name);
  bool Numberless() const;
  void ForceNumbered(std::int32_t n) { number = n; }

  std::int32_t number = 0;
  BINGO_LETTER letter = BINGO_LETTER::B;
  BINGO_BALL_SCORE_STATE BallType = BINGO_BALL_SCORE_STATE::UNPLAYED;
  std::string specialType;
  bool purchased = false;
};

using BallPtr = std::shared_ptr<BingoBall>;

// The entry "COUNTx TYPE; P0,P1,…" of a scene's special-ball list.
struct SpecialBallSpec {
  std::string type;
  std::int32_t count = 0;
  std::optional<std::vector<std::int32_t>> positions;
};

// False for an entry without "x "; throws for a count or position that is no integer.
bool ParseSpecialBall(const std::string& line, SpecialBallSpec& spec);

class BingoSelectionBasket final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoSelectionBasket>& type);
  static BingoSelectionBasket* Find();

  void PopulateBallList();
  std::vector<BallPtr> GenerateRandomBallList();
  void AddSpecialBallType(const std::string& type, std::int32_t count,
                          const std::optional<std::vector<std::int32_t>>& positions,
                          std::vector<BallPtr>& list);
  BallPtr GetNextBall(bool preQueue);
  Core::Routine RequestNewBall(bool preQueue, float delay);
  void QueueAdditionalBall();
  void QueueAdditionalBallPurchased();
  void EliminateNumber(std::int32_t number);

  std::int32_t RemainingBalls() const { return remainingBalls; }
  std::int32_t MaxBalls() const { return maxBalls; }
  const std::vector<BallPtr>& BallList() const { return ballList; }
  const std::vector<BallPtr>& BallsDrawn() const { return ballsDrawn; }
  const std::vector<BallPtr>& Reserve() const { return randomizedBallList; }
  bool BonusCalling() const { return bonusCalling; }
  std::int32_t BonusBallsToCall() const { return bonusBallsToCall; }
  std::int32_t ExtraBallsPurchased() const { return extraBallsPurchased; }
  bool HidePrizeBalls() const { return hidePrizeBalls; }

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  std::int32_t minBallNumber = 1;
  std::int32_t maxBallNumber = 75;
  std::int32_t startBalls = 32;
  std::vector<std::string> specialBalls;
  std::vector<std::string> optionalBalls;

 private:
  void OnCreate() override;
  void PlaceEntries(const std::vector<std::string>& entries, bool puzzleTest, std::vector<BallPtr>& list);

  std::int32_t remainingBalls = 32;
  std::int32_t maxBalls = 32;
  std::vector<BallPtr> ballList;
  std::vector<BallPtr> ballsDrawn;
  std::vector<BallPtr> randomizedBallList;
  bool bonusCalling = false;
  std::int32_t bonusBallsToCall = 0;
  std::int32_t extraBallsPurchased = 0;
  bool hidePrizeBalls = false;
};

// What a special ball does when it is called and when its number is daubed.
class BingoSpecialBallType : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoSpecialBallType>& type);
  // Null for a name that no type has.
  static BingoSpecialBallType* GetType(const std::string& name);

  virtual void BallPicked() {}
  virtual void NumberDaubed(BingoCardNumber& number) {}
  virtual Engine::Node* CreateDaub(BingoCardNumber& number) { return nullptr; }
  virtual void PlayAnnouncement();

  std::string typeName;
  bool numberless = false;
  bool matchColor = false;
  std::string audio;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // A copy of the template where the number is, under the number's parent.
  Engine::Node* SpawnDaub(const Core::Own<Engine::Template>& effect, BingoCardNumber& number,
                          float towardViewer);
};

class BingoBonusBallType final : public BingoSpecialBallType {
 public:
  static void Describe(Core::TypeTable<BingoBonusBallType>& type);

  void BallPicked() override;
  Engine::Node* CreateDaub(BingoCardNumber& number) override { return SpawnDaub(daubEffect, number, 80); }

  Core::Own<Engine::Template> daubEffect;
  Core::Own<Engine::Template> ballEffect;
};

class BingoPrizeBallType final : public BingoSpecialBallType {
 public:
  static void Describe(Core::TypeTable<BingoPrizeBallType>& type);

  void NumberDaubed(BingoCardNumber& number) override;
  Engine::Node* CreateDaub(BingoCardNumber& number) override;
  // What the stamp and the prize both pay: the card value times the percentage.
  std::int32_t PrizeShown() const;

  Core::Own<Engine::Template> daubEffectPrize;
  Core::Own<Engine::Template> daubEffectPrize_RightAlign;
  float cardValuePercentage = 0.3f;
};

class BingoWildBallType final : public BingoSpecialBallType {
 public:
  static void Describe(Core::TypeTable<BingoWildBallType>& type);

  void BallPicked() override;
  void PlayAnnouncement() override;
  Engine::Node* CreateDaub(BingoCardNumber& number) override { return SpawnDaub(daubEffect, number, 80); }

  Core::Own<Engine::Template> daubEffect;

 private:
  Core::Routine StartSelectionLater();
};

// The panel on which the player chooses the number that a called wild ball stands for.
class BingoWildBallSelection final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoWildBallSelection>& type);

  void StartSelection();
  void PickNumber(BingoCardNumber& number);
  void ConfirmSelection();

  Core::Ref<Engine::Node> buttonLocked;
  Core::Ref<Engine::Node> buttonActive;

 private:
  void OnCreate() override;

  Core::Ref<BingoCardNumber> _picked;
};

}  // namespace Games::JuniperBingo
