// The vegas wheel's reply values: which of its three bonuses a reply carries, and how its session win splits
// into the bonus's payout and the rest.
#pragma once

#include <optional>
#include <vector>

#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::ZelVegas {

// The reply key of each feature is the member's name.
CORE_ENUM(ZelVegasValues, DOUBLE_SPIN, MULTI_POINTER, PRIZE_ENVELOPES);

struct DoubleSpin {
  std::int32_t multiplierIndex = 0;
  std::int64_t multiplierValue = 0;
  std::int32_t prizeIndex = 0;
  std::int64_t prizeValue = 0;
  std::int64_t payout = 0;
};

struct MultiPointer {
  std::int32_t count = 0;
  std::int32_t index = 0;
  std::int64_t payout = 0;
};

// The shape of the title's reply values; a missing value is null.
struct ZelVegasGameValues {
  std::optional<std::int32_t> multiplier;
  std::optional<std::int32_t> freespins;
  std::optional<bool> hotMode;
  std::optional<std::int32_t> freespinsRemaining;
  std::optional<std::int64_t> runningTotalWin;
  std::optional<DoubleSpin> DOUBLE_SPIN;
  std::optional<MultiPointer> MULTI_POINTER;
  std::optional<std::vector<std::int64_t>> PRIZE_ENVELOPES;
};

// Each reads the current result at the time of the call.
class IZelVegasGameSpecificValuesParser {
 public:
  virtual ~IZelVegasGameSpecificValuesParser() = default;
  virtual std::vector<std::int64_t> GetPrizeEnvelopes() const = 0;
  virtual MultiPointer GetMultiPointer() const = 0;
  virtual DoubleSpin GetDoubleSpin() const = 0;
};

class ZelVegasGameSpecificValuesParser final : public Core::Object, public IZelVegasGameSpecificValuesParser {
 public:
  explicit ZelVegasGameSpecificValuesParser(ISpinDataProvider& spinData) : spinData(spinData) {}

  std::vector<std::int64_t> GetPrizeEnvelopes() const override;
  MultiPointer GetMultiPointer() const override;
  DoubleSpin GetDoubleSpin() const override;

 private:
  const Core::Value& Value(ZelVegasValues key) const;

  ISpinDataProvider& spinData;
};

class ISessionWinDataZelVegasHelper {
 public:
  virtual ~ISessionWinDataZelVegasHelper() = default;
  // The session win without the bonus's payout.
  virtual std::int64_t TotalSessionWin() const = 0;
  // The bonus's payout; with no bonus, the whole session win.
  virtual std::int64_t BonusWin() const = 0;
  virtual float WinAsMultipleOfBet() const = 0;
};

class SessionWinDataZelVegasHelper final : public Core::Object, public ISessionWinDataZelVegasHelper {
 public:
  SessionWinDataZelVegasHelper(ISpinDataProvider& spinData, ISessionWinDataProvider& sessionWin,
                               IBetModel& bets, IZelVegasGameSpecificValuesParser& parser)
      : spinData(spinData), sessionWin(sessionWin), bets(bets), parser(parser) {}

  std::int64_t TotalSessionWin() const override;
  std::int64_t BonusWin() const override;
  float WinAsMultipleOfBet() const override;

  // The feature of the current reply, the first present of DOUBLE_SPIN, MULTI_POINTER and PRIZE_ENVELOPES.
  std::optional<ZelVegasValues> Feature() const;

 private:
  std::optional<std::int64_t> Payout() const;

  ISpinDataProvider& spinData;
  ISessionWinDataProvider& sessionWin;
  IBetModel& bets;
  IZelVegasGameSpecificValuesParser& parser;
};

void RegisterValueTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::ZelVegas
