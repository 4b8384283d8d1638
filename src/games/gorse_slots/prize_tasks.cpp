// Starts the two features from a spin's result, and shows and pays what they win.
#include <algorithm>

#include "core/value_mapping.h"
#include "games/gorse_slots/controller.h"
#include "games/gorse_slots/register.h"
#include "host/game_events.h"
#include "host/game_services.h"
#include "slots/animation/ticker.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

using Qor::Services::NetworkServices::IBalanceModel;
using Sequences::AbstractTask;
using Services::Providers::ISpinDataProvider;

// Null before the first spin, as for a spin without the value.
Core::Value SpinValue(const ISpinDataProvider& spins, const char* key) {
  const auto result = spins.CurrentSpinResult();
  // An absent result becomes an empty value, so callers test the value itself and need no separate
  // check for the result.
  return result ? result->GameSpecificValues[key] : Core::Value();
}

// A missing or non-integer amount reads as 0. The condition and the payment both use this, so they
// agree on whether there is a win.
std::int64_t BonusCaseWin(const ISpinDataProvider& spins) {
  return SpinValue(spins, GorseSpinValueEnum::bonusCaseWin).TryInt64().value_or(0);
}

// One class serves both the condition and its opposite. With Wanted false it is also met before
// the first spin, when there is no value at all.
template <bool Wanted>
class HasGorseGameOnReelCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasGorseGameOnReelCondition(ISpinDataProvider& spins) : spins(spins) {}

  bool isMet() override { return SpinValue(spins, GorseSpinValueEnum::gorseGame).HasValue() == Wanted; }

 private:
  ISpinDataProvider& spins;
};

// Goes by the amount won, not by the tiles that are showing.
class HasBonusCasesOnReelCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasBonusCasesOnReelCondition(ISpinDataProvider& spins) : spins(spins) {}

  bool isMet() override { return BonusCaseWin(spins) > 0; }

 private:
  ISpinDataProvider& spins;
};

class GORSEInitMiniGameTask final : public AbstractTask {
 public:
  GORSEInitMiniGameTask(ISpinDataProvider& spins, GorseMiniGameController& game,
                        const Qor::Modules::Games::PublishMinigameBeginEvent* publish)
      : spins(spins), game(game), publish(publish) {}

  void Execute() override {
    // Hands the spin's game data to the controller, which the later prize tasks ask for the final
    // pact.
    game.Init(Core::FromValue<GorseGameData>(SpinValue(spins, GorseSpinValueEnum::gorseGame)));
    if (publish != nullptr) (*publish)(GorseSpinValueEnum::gorseGame, 0);
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  GorseMiniGameController& game;
  const Qor::Modules::Games::PublishMinigameBeginEvent* publish;
};

// Sends the final phase to the claim service and stays incomplete until the reply arrives, so the
// tasks after it in a flow can rely on the claim being stored.
class GORSEMakeBonusGameClaimRequestTask final : public AbstractTask {
 public:
  GORSEMakeBonusGameClaimRequestTask(const Services::RemoteConfigVO& config, GorseClaimModel& claims,
                                     Modules::Games::IGameSlotsClaimService& service,
                                     GorseMiniGameController& game)
      : config(config), claims(claims), service(service), game(game) {}

  void Execute() override {
    // The final pact must be set before this runs, as its phase supplies everything that is sent.
    const GorseGameData::Phase& pact = game.FinalPact.value();
    const Core::Value claim = Core::Value::Map(
        {{"offer", pact.offer},
         {"openCases",
          Core::Value::Array(Core::Value::ItemList(pact.openCases.begin(), pact.openCases.end()))},
         {"phaseId", pact.phaseId},
         {"phaseNumber", pact.phaseNumber}});
    // The hash travels beside the claim and is not part of the map.
    service.ClaimRequest(config.GameId, claim, pact.hash,
                         {this, &GORSEMakeBonusGameClaimRequestTask::OnReply});
  }

 private:
  void OnReply(const std::string& reply) {
    // Stored before completing, because completion lets the next task read the claim model.
    claims.Claim(reply);
    Complete();
  }

  const Services::RemoteConfigVO& config;
  GorseClaimModel& claims;
  Modules::Games::IGameSlotsClaimService& service;
  GorseMiniGameController& game;
};

// Shows and publishes the win but leaves the balance alone. It looks at the claim with Peek, and
// the paying is left to GORSEDispatchMiniGameWinAmountTask.
class GORSEShowMiniGameWinAmountTask final : public AbstractTask {
 public:
  GORSEShowMiniGameWinAmountTask(bool withBaseWin, GorseClaimModel& claims, Keypad::IWinBoxExecutor* winBox,
                                 Services::Providers::IWinDataProvider& wins,
                                 const Qor::Modules::Games::PublishMinigameEndedEvent* publish,
                                 Bets::IBetModel& bets, GorseMiniGameController& game)
      : withBaseWin(withBaseWin),
        claims(claims),
        winBox(winBox),
        wins(wins),
        publish(publish),
        bets(bets),
        game(game) {}

  void Execute() override {
    // No final pact, or a negative offer, counts as 0.
    const std::int64_t offered = game.FinalPact ? std::max<std::int64_t>(0, game.FinalPact->offer) : 0;
    // A negative Peek means there is no claimed amount to show, and the offer stands in. With a
    // base win of 500 and an offer of 2000, a Peek of -1 gives 2500, 1800 gives 2300, and 0 gives
    // 500, since zero is a real claim.
    const std::int64_t won =
        (withBaseWin ? wins.TotalWin() : 0) + (claims.Peek() < 0 ? offered : claims.Peek());
    if (winBox != nullptr) winBox->ShowWinAmount(won);
    if (publish != nullptr) (*publish)(GorseSpinValueEnum::gorseGame, won, bets.CurrentTotalBet());
    Complete();
  }

 private:
  bool withBaseWin;
  GorseClaimModel& claims;
  Keypad::IWinBoxExecutor* winBox;
  Services::Providers::IWinDataProvider& wins;
  const Qor::Modules::Games::PublishMinigameEndedEvent* publish;
  Bets::IBetModel& bets;
  GorseMiniGameController& game;
};

class GORSEDispatchMiniGameWinAmountTask final : public AbstractTask {
 public:
  GORSEDispatchMiniGameWinAmountTask(IBalanceModel& balance, GorseClaimModel& claims)
      : balance(balance), claims(claims) {}

  void Execute() override {
    // Collect is called once and its result kept, so the amount tested is the amount added.
    if (const std::int64_t prize = claims.Collect(); prize > 0) balance.AddToBalance(prize);
    Complete();
  }

 private:
  IBalanceModel& balance;
  GorseClaimModel& claims;
};

// Reads the win from the spin result without using it up, so each execution adds it again; a flow
// should run this once per spin.
class GORSEDispatchBonusCaseWinAmountTask final : public AbstractTask {
 public:
  GORSEDispatchBonusCaseWinAmountTask(IBalanceModel& balance, ISpinDataProvider& spins)
      : balance(balance), spins(spins) {}

  void Execute() override {
    if (const std::int64_t win = BonusCaseWin(spins); win > 0) balance.AddToBalance(win);
    Complete();
  }

 private:
  IBalanceModel& balance;
  ISpinDataProvider& spins;
};

// Opens the cases on the reels in turn, adding them up in the win box, and closes them again. Both run on the
// kit's seconds tick, so that a long frame opens or closes several at once.
class GORSERevealBonusCasesTask final : public AbstractTask {
 public:
  GORSERevealBonusCasesTask(std::string symbolId, float openInterval, float closeInterval,
                            Keypad::IWinBoxExecutor* winBox, ISpinDataProvider& spins,
                            Reels::Models::IVisibleStoppedTilesModel& tiles, Animation::ITicker& ticker)
      : symbolId(std::move(symbolId)),
        openInterval(openInterval),
        closeInterval(closeInterval),
        winBox(winBox),
        spins(spins),
        tiles(tiles),
        ticker(ticker) {}

  void Execute() override {
    // Drops any tick subscription left from an earlier run, since the same task can be executed
    // again.
    ticking.Clear();
    total = 0;
    timer = 0;
    cases = CollectCases();
    const Core::Value amounts = SpinValue(spins, GorseSpinValueEnum::bonusCaseWinOrder);
    // Tiles and amounts are paired by index, so different counts leave no sound pairing. The task
    // then completes without opening anything.
    if (cases.empty() || cases.size() != amounts.Items().size()) return Complete();
    // All labels are filled before the first case opens, so none can open on an old amount.
    for (std::size_t index = 0; index < cases.size(); ++index)
      cases[index]->SetWinAmount(amounts.Items()[index].ToInt64());
    this->amounts = amounts;
    opened = 0;
    // Starting with a full interval makes the first case open on the first tick instead of one
    // interval later.
    timer = openInterval;
    ticker.SecondsTicked.Add(&ticking, [this](float seconds) { Open(seconds); });
  }

 private:
  // Tiles without the view are skipped. The order is the tile model's, and it must match the order
  // of the amounts in the spin result.
  std::vector<Core::Ref<BonusCaseView>> CollectCases() const {
    std::vector<Core::Ref<BonusCaseView>> found;
    for (const auto& tile : tiles.GetTilesWithSymbolID(symbolId)) {
      if (auto* view = tile->TileNode().Get<BonusCaseView>()) found.emplace_back(view);
    }
    return found;
  }

  void Open(float seconds) {
    timer += seconds;
    // With an interval of 0.5 and a first tick of 1.2 the timer stands at 1.7, so three cases open
    // and 0.2 is carried over. The remainder keeps the average pace right whatever the frame
    // length.
    while (timer >= openInterval && !cases.empty()) {
      timer -= openInterval;
      // Copied before the erase, which would leave a reference to the front dangling.
      const Core::Ref<BonusCaseView> next = cases.front();
      cases.erase(cases.begin());
      // The list of cases shrinks as they open, so a separate counter keeps the place in the
      // amounts.
      const std::int64_t amount = amounts.Items()[opened++].ToInt64();
      const bool isLast = cases.empty();
      // Must come before Reveal, whose callback leads to StartClosing. That subscribes under this
      // same scope, and a later clear would remove it.
      if (isLast) ticking.Clear();
      // The total grows when a case reports its reveal, not when it is triggered: amounts of 100
      // and 250 show 100, then 350. Only the last case's report starts the closing.
      next->Reveal({this, [this, amount, isLast] {
                      total += amount;
                      if (winBox != nullptr) winBox->ShowWinAmount(total);
                      if (isLast) StartClosing();
                    }});
    }
  }

  void StartClosing() {
    // Opening has emptied the list, so the cases are gathered afresh from the tiles.
    cases = CollectCases();
    if (cases.empty()) return Complete();
    timer = closeInterval;
    ticker.SecondsTicked.Add(&ticking, [this](float seconds) { Close(seconds); });
  }

  void Close(float seconds) {
    timer += seconds;
    while (timer >= closeInterval && !cases.empty()) {
      timer -= closeInterval;
      const Core::Ref<BonusCaseView> next = cases.front();
      cases.erase(cases.begin());
      // Every case but the last closes without being waited for; the task completes on the last
      // one's report alone.
      if (!cases.empty()) {
        next->Transform({});
        continue;
      }
      ticking.Clear();
      next->Transform({this, [this] { Complete(); }});
    }
  }

  std::string symbolId;
  float openInterval;
  float closeInterval;
  Keypad::IWinBoxExecutor* winBox;
  ISpinDataProvider& spins;
  Reels::Models::IVisibleStoppedTilesModel& tiles;
  Animation::ITicker& ticker;
  Core::Scope ticking{this};
  std::vector<Core::Ref<BonusCaseView>> cases;
  Core::Value amounts;
  std::size_t opened = 0;
  std::int64_t total = 0;
  float timer = 0;
};

}  // namespace

void RegisterPrizeTasks(Core::TypeRegistry& registry) {
  RFKCondition<HasGorseGameOnReelCondition<true>>(registry, "HasGorseGameOnReel");
  RFKCondition<HasGorseGameOnReelCondition<false>>(registry, "HasNoGorseGameOnReel");
  RFKCondition<HasBonusCasesOnReelCondition>(registry, "HasBonusCasesOnReel");
  RFKTask<GORSEInitMiniGameTask>(registry, "GORSEInitMiniGame");
  RFKTask<GORSEMakeBonusGameClaimRequestTask>(registry, "GORSEMakeBonusGameClaimRequest");
  RFKTask<GORSEShowMiniGameWinAmountTask>(registry, "GORSEShowMiniGameWinAmount",
                                          {RFKParameter<bool>("With Base Win?")});
  RFKTask<GORSEDispatchMiniGameWinAmountTask>(registry, "GORSEDispatchMiniGameWinAmount");
  RFKTask<GORSEDispatchBonusCaseWinAmountTask>(registry, "GORSEDispatchBonusCaseWinAmount");
  // Parameters come first and in the constructor's order; the two intervals are both floats, so
  // swapping them would still compile.
  RFKTask<GORSERevealBonusCasesTask>(
      registry, "GORSERevealBonusCases",
      {RFKParameter<std::string>("Bonus Case Symbol ID"), RFKParameter<float>("Open Interval"),
       RFKParameter<float>("Close Interval")});
}

}  // namespace Qor::Slots::GameFeatures::Gorse
