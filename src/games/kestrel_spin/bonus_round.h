// Kestrel Spin's round of gifts: the spin that carries "picks" starts it, the server's picks become its
// boxes, the pick view plays it, and its total is shown and credited once at its end.
#pragma once

#include <memory>
#include <vector>

#include "core/event.h"
#include "core/object.h"
#include "core/routine.h"
#include "slots/providers/providers.h"
#include "slots/spin/signals.h"

namespace Qor::Slots::KestrelSpin {

CORE_ENUM(BonusGameValues, picks, totalWin, jackpotWin, pickOrder, count, tokens, tokens_missed, pass,
          missedTokens, rounds, multiplier, multipliers_missed);
CORE_ENUM(BonusGamePhase, START, COMPLETE);
// No member 0.
enum class GiftGameType : std::int32_t {
  STAR = 1,
  BALLOON_BONUS = 2,
  DJ_BONUS = 3,
  FOUL = 4,
  FAKE_FOUL = 5,
  PRIZE = 6
};

struct IBonusGameParams {
  virtual ~IBonusGameParams() = default;
  virtual std::int64_t betAmount() const = 0;
  virtual float auxValue() const = 0;
};

struct BonusGameParams final : IBonusGameParams {
  BonusGameParams(std::int64_t bet, float aux) : bet(bet), aux(aux) {}
  std::int64_t betAmount() const override { return bet; }
  float auxValue() const override { return aux; }
  std::int64_t bet;
  float aux;
};

struct IBonusGameResults {
  virtual ~IBonusGameResults() = default;
  std::int64_t payout = 0;
  std::int32_t freeSpins = 0;
};

struct BonusGameResults : IBonusGameResults {
  BonusGameResults() = default;
  explicit BonusGameResults(std::int64_t won) { payout = won; }
};

struct BonusGameArgs {
  BonusGameArgs(std::int64_t betAmount, float auxValue)
      : Parameters(std::make_shared<BonusGameParams>(betAmount, auxValue)),
        Results(std::make_shared<BonusGameResults>(0)) {}
  BonusGameArgs(std::shared_ptr<IBonusGameParams> parameters, std::shared_ptr<IBonusGameResults> results)
      : Parameters(std::move(parameters)), Results(std::move(results)) {}
  std::shared_ptr<IBonusGameParams> Parameters;
  std::shared_ptr<IBonusGameResults> Results;
};

class IBonusGame {
 public:
  virtual ~IBonusGame() = default;
  // A routine that the caller runs to its end; `args` must outlive it.
  virtual Core::Routine Play(std::shared_ptr<BonusGameArgs> args) = 0;
};

// One revealed pick.
struct GiftBox {
  explicit GiftBox(GiftGameType type) : type(type) {}
  GiftGameType type;
  std::int64_t payout = 0;
  // This pick's payout and those of all before it.
  std::int64_t currentTotal = 0;
  float multiplier = 0;
  std::vector<std::int64_t> values;
  // The unpicked items of the pick's stages, stage by stage.
  std::vector<std::int64_t> missedValues;
};

struct GiftGameResults final : BonusGameResults {
  GiftGameResults() = default;
  // Throws on bonus data that cannot be read.
  explicit GiftGameResults(const SpinResultVO& spinResult);
  std::int32_t stars = 0;
  std::vector<GiftBox> allGiftBoxes;
};

// Builds the round's results from the current spin when the pick view plays it.
class GiftBonusGame final : public Core::Object, public IBonusGame {
 public:
  explicit GiftBonusGame(ISpinDataProvider& spins) : spins(spins) {}
  Core::Routine Play(std::shared_ptr<BonusGameArgs> args) override;

 private:
  ISpinDataProvider& spins;
  std::shared_ptr<GiftGameResults> results;
};

class IBonusRoundModel {
 public:
  virtual ~IBonusRoundModel() = default;
  virtual std::int64_t TotalWin() const = 0;
  virtual bool HasBonusRound() const = 0;
};

class BonusRoundModel final : public Core::Object, public IBonusRoundModel {
 public:
  static void Describe(Core::TypeTable<BonusRoundModel>& type);
  void Init(SpinResultReceivedSignal& received);
  std::int64_t TotalWin() const override { return totalWin; }
  bool HasBonusRound() const override { return hasBonusRound; }
  void OnspinResultReceivedSignal(const SpinResultPtr& result);

 private:
  SpinResultPtr last;
  std::int64_t totalWin = 0;
  bool hasBonusRound = false;
};

class IBonusGamePM {
 public:
  virtual ~IBonusGamePM() = default;
  Core::Event<> OnStartBonusGame;
  Core::Event<> OnCompleteBonusGame;
};

class IBonusGameExecutor {
 public:
  virtual ~IBonusGameExecutor() = default;
  virtual void StartBonusGame() = 0;
  virtual void FireEventOnCompleteBonusGame() = 0;
};

class BonusGamePM final : public Core::Object, public IBonusGamePM, public IBonusGameExecutor {
 public:
  void StartBonusGame() override { OnStartBonusGame.Raise(); }
  void FireEventOnCompleteBonusGame() override { OnCompleteBonusGame.Raise(); }
};

using GiftBonusGameFactory = Core::Factory<GiftBonusGame>;

void RegisterBonusRound(Core::TypeRegistry& registry);
void BindBonusRound(Core::Container& container);

}  // namespace Qor::Slots::KestrelSpin
