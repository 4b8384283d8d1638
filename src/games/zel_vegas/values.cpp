/*
 * Reads the vegas bonuses out of the current spin result and keeps their payout apart from the
 * rest of the session win. The parser turns raw values into typed ones; the helper decides which
 * single feature counts and splits the total into a bonus part and a remainder. The tasks and
 * conditions below use that split to show wins, credit the balance, report events and choose a win
 * tier. They are registered by name at the end, where a sequence can find them.
 */
#include "games/zel_vegas/values.h"

#include "core/text.h"
#include "core/type_registry.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/spin/parser_types.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::ZelVegas {

using Services::Parsers::ParserTypes::Basic;

// The enumerator's own name is the key in the reply, so renaming one changes what is looked up.
// Nothing here tests that the key is present; the helper calls the parser only after Feature has
// found it. The reference points into the current spin result and shouldn't be kept beyond it.
const Core::Value& ZelVegasGameSpecificValuesParser::Value(ZelVegasValues key) const {
  return spinData.CurrentSpinResult()->GameSpecificValues[Core::EnumName(key)];
}

std::vector<std::int64_t> ZelVegasGameSpecificValuesParser::GetPrizeEnvelopes() const {
  std::vector<std::int64_t> prizes;
  for (const Core::Value& prize : Value(ZelVegasValues::PRIZE_ENVELOPES).Items())
    prizes.push_back(prize.ToInt64());
  return prizes;
}

MultiPointer ZelVegasGameSpecificValuesParser::GetMultiPointer() const {
  const Core::Value& value = Value(ZelVegasValues::MULTI_POINTER);
  // Values are read by name but stored by position. Count and index have the same type, so
  // swapping them would still compile.
  return {Basic<std::int32_t>(value, "count"), Basic<std::int32_t>(value, "index"),
          Basic<std::int64_t>(value, "payout")};
}

DoubleSpin ZelVegasGameSpecificValuesParser::GetDoubleSpin() const {
  const Core::Value& value = Value(ZelVegasValues::DOUBLE_SPIN);
  return {Basic<std::int32_t>(value, "multiplierIndex"), Basic<std::int64_t>(value, "multiplierValue"),
          Basic<std::int32_t>(value, "prizeIndex"), Basic<std::int64_t>(value, "prizeValue"),
          Basic<std::int64_t>(value, "payout")};
}

// A key the kit entered null, a zero and empty text are no feature; nor is an empty list of envelopes, which
// has no prize to pay.
std::optional<ZelVegasValues> SessionWinDataZelVegasHelper::Feature() const {
  // The order is a priority. If a reply holds both a double spin and envelopes, the double spin is
  // returned and the envelopes are ignored.
  for (const ZelVegasValues key :
       {ZelVegasValues::DOUBLE_SPIN, ZelVegasValues::MULTI_POINTER, ZelVegasValues::PRIZE_ENVELOPES}) {
    const std::string name(Core::EnumName(key));
    if (!spinData.HasGameSpecificValue(name)) continue;
    const Core::Value& value = spinData.CurrentSpinResult()->GameSpecificValues[name];
    if (!value.HasValue()) continue;
    // The kind is tested first, so that ToInt32 is called only on an integer and not on the object
    // or list of a real feature.
    if (value.GetKind() == Core::Value::Kind::Int32 && value.ToInt32() == 0) continue;
    if (value.IsText() && value.Text().empty()) continue;
    // Payout takes the last element of this list, and calling back() on an empty vector is
    // undefined.
    if (key == ZelVegasValues::PRIZE_ENVELOPES && value.Size() == 0) continue;
    return key;
  }
  return std::nullopt;
}

// None means that there is no feature, which differs from a feature that paid 0. BonusWin depends
// on the difference.
std::optional<std::int64_t> SessionWinDataZelVegasHelper::Payout() const {
  const std::optional<ZelVegasValues> feature = Feature();
  if (!feature) return std::nullopt;
  switch (*feature) {
    case ZelVegasValues::DOUBLE_SPIN:
      return parser.GetDoubleSpin().payout;
    case ZelVegasValues::MULTI_POINTER:
      return parser.GetMultiPointer().payout;
    case ZelVegasValues::PRIZE_ENVELOPES:
      // The last envelope's value is the payout, not the sum: 500, 200, 800 pays 800.
      return parser.GetPrizeEnvelopes().back();
  }
  // Feature returns only the three keys handled above. This line gives the function a result on
  // every path.
  return std::nullopt;
}

// The win without the bonus: a session win of 900 with a bonus payout of 300 gives 600. With no
// feature nothing is subtracted and the result is 900.
std::int64_t SessionWinDataZelVegasHelper::TotalSessionWin() const {
  return sessionWin.TotalSessionWin() - Payout().value_or(0);
}

// The other part of the split: 300 in the same example. With no feature it falls back to the whole
// 900, the same as TotalSessionWin, so crediting both parts then would pay the win twice.
std::int64_t SessionWinDataZelVegasHelper::BonusWin() const {
  return Payout().value_or(sessionWin.TotalSessionWin());
}

float SessionWinDataZelVegasHelper::WinAsMultipleOfBet() const {
  const std::int64_t bet = bets.CurrentTotalBet();
  // A zero bet gives 0 instead of a division by zero. Converting before dividing keeps the
  // fraction: 600 on a bet of 400 is 1.5, where integers would give 1.
  return bet == 0 ? 0.0f
                  : static_cast<float>(static_cast<double>(TotalSessionWin()) / static_cast<double>(bet));
}

namespace {

using Qor::Services::NetworkServices::IBalanceModel;
using WinTiersSystem::WinTiersModel;

class ShowZelVegasWinTierTask final : public Sequences::AbstractTask {
 public:
  ShowZelVegasWinTierTask(WinTiers tier, float outroDelay, IWinTiersPresentation& presentation,
                          WinTiersModel& model, ISessionWinDataZelVegasHelper& wins,
                          IFreeSpinsModel& freeSpins, Balance::IBalanceBoxExecutor& balance)
      : tier(tier),
        outroDelay(outroDelay),
        presentation(presentation),
        model(model),
        wins(wins),
        freeSpins(freeSpins),
        balance(balance) {}

  void Execute() override {
    // Leaving free spins still counts as being in them, so the spin that ends the round is also
    // measured against the running total.
    const bool freeSpin = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    std::int64_t start = freeSpin ? freeSpins.LastSpinRunningTotalWin() : 0;
    // In free spins the win is the growth of the running total: from 1000 to 1500 gives a start of
    // 1000 and a win of 500. Otherwise the start is 0 and the bonus payout is left out.
    const std::int64_t win = freeSpin ? freeSpins.GetRunningTotalWin() - start : wins.TotalSessionWin();
    balance.ShowBalanceRollup(win, start, model.GetTotalDurationForTier(tier), {});
    // Has to follow the balance roll-up, which gets the start without the base game's win. With a
    // base win of 200 the presentation counts from 1200 to 1700, while the balance was given a
    // start of 1000; the win stays 500.
    if (freeSpin && freeSpins.RunningTotalShouldIncludeBaseGameWin()) start += freeSpins.BaseGameTotalWin();
    // The task completes when the presentation calls back. The balance roll-up got an empty
    // callback, so the sequence doesn't wait for it.
    presentation.ShowWin(tier, start, start + win, outroDelay, {this, &ShowZelVegasWinTierTask::Complete});
  }

 private:
  WinTiers tier;
  float outroDelay;
  IWinTiersPresentation& presentation;
  WinTiersModel& model;
  ISessionWinDataZelVegasHelper& wins;
  IFreeSpinsModel& freeSpins;
  Balance::IBalanceBoxExecutor& balance;
};

class WinIsWithinZelVegasTierTriggerRangeCondition final : public Sequences::AbstractCondition {
 public:
  WinIsWithinZelVegasTierTriggerRangeCondition(WinTiers tier, WinTiersModel& model,
                                               ISessionWinDataZelVegasHelper& wins)
      : tier(tier), model(model), wins(wins) {}

  // The multiple leaves out the bonus payout, so a large bonus doesn't lift the spin into a higher
  // tier.
  bool isMet() override { return model.IsWinWithinTriggerRangeOfTier(wins.WinAsMultipleOfBet(), tier); }

 private:
  WinTiers tier;
  WinTiersModel& model;
  ISessionWinDataZelVegasHelper& wins;
};

// Hands one part of the session win to a service.
template <class Service, auto Give, auto Part>
class SessionPartTask final : public Sequences::AbstractTask {
 public:
  SessionPartTask(Service& service, ISessionWinDataZelVegasHelper& wins) : service(service), wins(wins) {}

  void Execute() override {
    // std::invoke accepts both a member function, such as ShowWinAmount, and a free function, such
    // as Credit. The amount is read when the task runs, not when it is built, so it belongs to the
    // spin result of that moment.
    std::invoke(Give, service, std::invoke(Part, wins));
    Complete();
  }

 private:
  Service& service;
  ISessionWinDataZelVegasHelper& wins;
};

// Gives AddToBalance the shape that SessionPartTask calls, with the service first and the amount
// second.
void Credit(IBalanceModel& balance, std::int64_t win) {
  balance.AddToBalance(win);
}

using Helper = ISessionWinDataZelVegasHelper;
using ShowZelVegasTotalWinAmountTask =
    SessionPartTask<Keypad::IWinBoxExecutor, &Keypad::IWinBoxExecutor::ShowWinAmount,
                    &Helper::TotalSessionWin>;
using DispatchZelVegasBonusCompletedTask = SessionPartTask<IBalanceModel, &Credit, &Helper::BonusWin>;
using DispatchZelVegasGameSessionCompletedTask =
    SessionPartTask<IBalanceModel, &Credit, &Helper::TotalSessionWin>;

// The end of a bonus reports its payout as the tokens won.
class ZelVegasFireGameAnalyticsEventTask final : public Sequences::AbstractTask {
 public:
  ZelVegasFireGameAnalyticsEventTask(std::string eventId, bool isBeginMiniGame, bool isDoubleSpin,
                                     bool isEnvelop, bool isMultiPointer, ISessionWinDataZelVegasHelper& wins,
                                     IBetModel& bets,
                                     const Modules::Games::PublishMinigameBeginEvent* publishBegin,
                                     const Modules::Games::PublishMinigameEndedEvent* publishEnded)
      : eventId(std::move(eventId)),
        begins(isBeginMiniGame),
        wins(wins),
        bets(bets),
        publishBegin(publishBegin),
        publishEnded(publishEnded) {}

  // A missing publisher only skips the event. Complete runs in either case, so the sequence can't
  // stall on analytics.
  void Execute() override {
    if (begins && publishBegin != nullptr) (*publishBegin)(eventId, 0);
    if (!begins && publishEnded != nullptr) (*publishEnded)(eventId, wins.BonusWin(), bets.CurrentTotalBet());
    Complete();
  }

 private:
  std::string eventId;
  bool begins;
  ISessionWinDataZelVegasHelper& wins;
  IBetModel& bets;
  // Pointers rather than references, because either publisher may be absent.
  const Modules::Games::PublishMinigameBeginEvent* publishBegin;
  const Modules::Games::PublishMinigameEndedEvent* publishEnded;
};

class HasNonZeroFreespinsWinCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasNonZeroFreespinsWinCondition(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  bool isMet() override { return freeSpins.GetRunningTotalWin() > 0; }

 private:
  IFreeSpinsModel& freeSpins;
};

// The flow's test for a bonus, by the helper's rule, so that a reply that the helper reads as no bonus is
// never credited as one.
class HasZelVegasBonusCondition final : public Sequences::AbstractCondition {
 public:
  // Takes the concrete helper, where the other tasks take its interface, so the container must
  // offer that type too.
  explicit HasZelVegasBonusCondition(SessionWinDataZelVegasHelper& wins) : wins(wins) {}

  bool isMet() override { return wins.Feature().has_value(); }

 private:
  SessionWinDataZelVegasHelper& wins;
};

}  // namespace

// The names are what sequence data refers to. The listed parameters fill the first constructor
// arguments in the same order, and the services follow them, so a constructor and its list must
// change together.
void RegisterValueTasks(Core::TypeRegistry& registry) {
  RFKTask<ShowZelVegasWinTierTask>(
      registry, "ShowZelVegasWinTier",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay")});
  RFKCondition<WinIsWithinZelVegasTierTriggerRangeCondition>(registry, "WinIsWithinZelVegasTierTriggerRange",
                                                             {RFKParameter<WinTiers>("Tier")});
  RFKTask<ShowZelVegasTotalWinAmountTask>(registry, "ShowZelVegasTotalWinAmount");
  RFKTask<DispatchZelVegasBonusCompletedTask>(registry, "DispatchZelVegasBonusCompleted");
  RFKTask<DispatchZelVegasGameSessionCompletedTask>(registry, "DispatchZelVegasGameSessionCompleted");
  // A short name for the function that describes a bool parameter, used four times in the next
  // registration.
  const auto flag = &RFKParameter<bool>;
  RFKTask<ZelVegasFireGameAnalyticsEventTask>(
      registry, "ZelVegasFireGameAnalyticsEventTask",
      {RFKParameter<std::string>("EventID"), flag("isBeginMiniGame"), flag("isDoubleSpin"), flag("isEnvelop"),
       flag("isMultiPointer")});
  RFKCondition<HasNonZeroFreespinsWinCondition>(registry, "HasNonZeroFreespinsWin");
  RFKCondition<HasZelVegasBonusCondition>(registry, "HasZelVegasBonus");
}

}  // namespace Qor::Slots::ZelVegas
