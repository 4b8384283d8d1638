// The tasks of the scarab meters: labels, flights and collections on each reel, and what the scarabs paid.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/scarabs.h"
#include "games/tansy_hoard/tasks.h"
#include "host/network_services.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Qor::Services::NetworkServices::BalanceType;
using Qor::Services::NetworkServices::IBalanceModel;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;
using Services::Providers::ISessionWinDataProvider;
using Services::Providers::IWinDataProvider;
using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;

// Writes on a reel's scarab symbols how much this spin added to the reel's meter. It needs the
// spin's values already stored by PopulateFeatureDataFromSpinResult, and has to run before a
// flying text lands, because the landing raises the previous value to the new one.
class TNHUpdateScarabTextTask final : public AbstractTask {
 public:
  TNHUpdateScarabTextTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                          ITNHScarabDataModel& data, ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), data(data), scarabs(scarabs) {}
  void Execute() override {
    const std::vector<std::int64_t>& values = data.ScarabFeatureSpinData.NewTokenValue;
    // The list comes from the spin result and may be shorter than the number of reels, or empty,
    // so its own length is the limit. A reel outside it leaves the labels unchanged.
    if (reel >= 0 && reel < Core::Count(values)) {
      // With a new value of 1500 and a previous one of 1200, the label shows 300.
      const std::int64_t grown = values[reel] - scarabs.GetPreviousTokenValue(reel);
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
        if (auto* label = ScarabLabelOf(tile)) label->SetValue(FormatCoins(grown, CoinFormat::B_M_K_C));
      });
    }
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
  ITNHScarabFeatureManager& scarabs;
};

// Plays the deactivation on each matching tile and, while the progress bar is active, sends a
// pooled scarab from that tile toward the pot. Its arrival is handled by the pot view, not by this
// task, which completes at once.
class TNHGenerateScarabSoulOnReelTask final : public AbstractTask {
 public:
  TNHGenerateScarabSoulOnReelTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                  ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
      tile.TileAnimator().Animate(ANIMATION_DEACTIVE_TRIGGER);
      // This return leaves the lambda alone: the tile has had its animation, and the next tile is
      // still handled.
      if (!scarabs.IsProgressBarActive()) return;
      TNHFlyingScarabPool* pool = scarabs.GetScarabPool();
      Engine::Node* scarab = pool != nullptr ? pool->GetPooledObject() : nullptr;
      // No view, no pool or no idle scarab means that this tile gets no flight; the rest of the
      // task goes on.
      if (scarab == nullptr) return;
      // The position must be set before startMoving, which takes the node's current position as
      // the start of the flight.
      scarab->SetPosition(tile.TileNode().Position());
      if (auto* manager = scarab->Get<TNHFlyingScarabManager>()) manager->startMoving(FLYING_TARGET_LOCATION);
    });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

// A golden scarab takes its reel's meter: the value flies from the meter to the symbol.
void CollectGolden(ITNHScarabFeatureManager& scarabs, ITileView& tile, int reel) {
  // This clears the meter's current value and not the claimed one, so the amount can still be read
  // further down.
  scarabs.ReSetTokenCounter(reel);
  // The symbol stays blank during the flight. OnTextbCollectedforGoldenScarab writes the amount
  // when the text arrives.
  if (auto* label = ScarabLabelOf(tile)) label->Reset();
  TNHFlyingTextPool* pool = scarabs.GetTextPool();
  TNHFlyingTextManager* text = pool != nullptr ? pool->GetPooledObject() : nullptr;
  if (text == nullptr) {
    // No text to fly: the symbol shows its value at once.
    if (auto* label = ScarabLabelOf(tile))
      label->SetValue(FormatCoins(scarabs.GetClaimedTokenValue(reel), CoinFormat::B_M_K_C));
    return;
  }
  // The text is put on the meter first, as its flight is worked out from where its node stands.
  text->GetNode().SetPosition(scarabs.GetTargetLocationForFlyingText(reel));
  text->SetValueText(FormatCoins(scarabs.GetClaimedTokenValue(reel), CoinFormat::B_M_K_C));
  text->startMovingReverse(tile.TileNode().Position(), reel);
}

// Collects the meter of one reel. The claim is asked of the feature manager, so the pot view must
// have taken in the spin result before this runs.
class FSCollectGoldenScarabOnReel final : public AbstractTask {
 public:
  FSCollectGoldenScarabOnReel(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                              ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    // A claim below 1 means there is nothing to collect, and the meter and labels are left alone.
    if (reel >= 0 && reel < REELS && scarabs.GetClaimedTokenValue(reel) >= 1)
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { CollectGolden(scarabs, tile, reel); });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

// Goes over all reels in one run. The leading int is there because Reel registers its tasks with a
// reel argument; it has no name as the task doesn't use it.
class FSCollectWinOnGoldenScarabTask final : public AbstractTask {
 public:
  FSCollectWinOnGoldenScarabTask(int, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                 ITNHScarabFeatureManager& scarabs, ITNHScarabDataModel& data)
      : symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs), data(data) {}
  void Execute() override {
    for (int reel = 0; reel < REELS; ++reel) {
      // With stored claims of 0, 500, 0, 0 and 0, only reel 1 is collected.
      if (Entry(data.ScarabFeatureSpinData.ClaimedTokenValue, reel) < 1) continue;
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { CollectGolden(scarabs, tile, reel); });
    }
    Complete();
  }

 private:
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
  ITNHScarabDataModel& data;
};

// Brings golden symbols and their meters to the state after a collection, without any flight: the
// meter is reset and the amount stands on the symbol at once.
class FSResetGoldNBlueScarbTask final : public AbstractTask {
 public:
  FSResetGoldNBlueScarbTask(IVisibleStoppedTilesModel& tiles, ITNHScarabFeatureManager& scarabs)
      : tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    for (int reel = 0; reel < REELS; ++reel) {
      // Read once for the reel, so that several golden tiles on it show the same amount.
      const std::int64_t claimed = scarabs.GetClaimedTokenValue(reel);
      if (claimed < 1) continue;
      // The reset sits inside the tile callback, so a reel with a claim but no golden tile keeps
      // its meter.
      ForTiles(tiles, reel, GOLDEN_SCARAB, [&](ITileView& tile) {
        scarabs.ReSetTokenCounter(reel);
        if (auto* label = ScarabLabelOf(tile)) {
          label->Reset();
          label->SetValue(FormatCoins(claimed, CoinFormat::B_M_K_C));
        }
      });
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

// Shows the amount claimed on a reel on its matching symbols, together with their win animation.
// There is no lower limit: a claim of 0 still animates the tile and is written to its label.
class TNHUpdateBlueScarabValueOnReel final : public AbstractTask {
 public:
  TNHUpdateBlueScarabValueOnReel(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                 ITNHScarabDataModel& data)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), data(data) {}
  void Execute() override {
    const std::vector<std::int64_t>& claimed = data.ScarabFeatureSpinData.ClaimedTokenValue;
    // Guards claimed[reel] in the callback. The list is empty until a spin result with claims has
    // been stored, and then nothing happens.
    if (reel >= 0 && reel < Core::Count(claimed)) {
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
        tile.TileAnimator().Animate("TriggerFSWin");
        if (auto* label = ScarabLabelOf(tile))
          label->SetValue(FormatCoins(claimed[reel], CoinFormat::B_M_K_C));
      });
    }
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
};

// The opposite way to CollectGolden: the added amount leaves the symbol and flies to the reel's
// meter. The meter shows its new value when the text lands, through OnTextbCollected in the pot
// view.
class TNHGenerateFlyingTextTask final : public AbstractTask {
 public:
  TNHGenerateFlyingTextTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                            ITNHScarabFeatureManager& scarabs, ITNHScarabDataModel& data)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs), data(data) {}
  void Execute() override {
    // Worked out once, before any flight starts. A text that lands at once raises the previous
    // value, and a second tile on the reel would then get 0 in place of, say, 1500 - 1200 = 300.
    const std::int64_t grown =
        Entry(data.ScarabFeatureSpinData.NewTokenValue, reel) - scarabs.GetPreviousTokenValue(reel);
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
      // The amount leaves the symbol even if no text is free to carry it.
      if (auto* label = ScarabLabelOf(tile)) label->Reset();
      TNHFlyingTextPool* pool = scarabs.GetTextPool();
      TNHFlyingTextManager* text = pool != nullptr ? pool->GetPooledObject() : nullptr;
      if (text == nullptr) return;
      // Value and start position come before startMoving, since a text that is already next to its
      // target finishes its flight immediately and goes back to the pool.
      text->SetValueText(FormatCoins(grown, CoinFormat::B_M_K_C));
      text->GetNode().SetPosition(tile.TileNode().Position());
      text->startMoving(scarabs.GetTargetLocationForFlyingText(reel), reel);
    });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
  ITNHScarabDataModel& data;
};

// Adds what the scarabs paid in the current spin to the token balance. It keeps no record of
// having run, so each run for the same spin adds the claims again.
class TNHUpdateScarabWinTask final : public AbstractTask {
 public:
  TNHUpdateScarabWinTask(ISpinDataProvider& spins, IBalanceModel& balance) : spins(spins), balance(balance) {}
  void Execute() override {
    const Core::Value claimed = SpinValue(spins, GAME_CLAIMED_TOKEN_VALUES_KEY);
    // Without a spin result, or with a result that has no claims map, the balance isn't touched.
    if (claimed.IsMap()) {
      std::int64_t total = 0;
      // Claims of 300 and 700 add 1000. The sum stops at the limit of 64 bits and doesn't wrap. A
      // claim that is not a whole number throws in ParseInt64, before the balance has changed.
      for (const auto& [key, value] : claimed.Members())
        total = Core::SaturatingAdd(total, ParseInt64(value));
      balance.AddToBalance(total, BalanceType::token);
    }
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IBalanceModel& balance;
};

// Chooses at compile time which amounts a ScarabMessageTask shows and whether it writes a message
// beside the win box.
enum class ScarabMessage { Collective, Total, GoldTotal };

// Three message tasks in one template, so that they share a constructor and a registration.
// Collective and GoldTotal act in the base game only; Total acts in free games too. In any other
// state the task just completes.
template <ScarabMessage Kind>
class ScarabMessageTask final : public AbstractTask {
 public:
  // The two unnamed flags keep the argument list that Message registers for the three kinds. The
  // onlyWinBox flag matters just to Total during free games.
  ScarabMessageTask(bool, std::string containerId, bool, bool onlyWinBox, ISpinDataProvider& spins,
                    IWinDataProvider& wins, ISessionWinDataProvider& session,
                    ITNHScarabFeatureManager& scarabs, MessageDisplay::IMessageDisplayExecutor& messages,
                    Keypad::IWinBoxExecutor& winBox)
      : containerId(std::move(containerId)),
        onlyWinBox(onlyWinBox),
        spins(spins),
        wins(wins),
        session(session),
        scarabs(scarabs),
        messages(messages),
        winBox(winBox) {}

  void Execute() override {
    const std::int64_t scarabTotal = scarabs.GetTotalScarabWin();
    if constexpr (Kind == ScarabMessage::Collective) {
      // Scarabs and wins together, without a message: 500 from scarabs and 200 in wins put 700 in
      // the win box.
      if (IsBaseGame(spins)) winBox.ShowWinAmount(scarabTotal + wins.TotalWin());
    } else if constexpr (Kind == ScarabMessage::GoldTotal) {
      // Message and win box both show the scarab part alone, leaving out other wins of the spin.
      if (IsBaseGame(spins)) {
        messages.Show("SCATTER PAYS " + FormatCoins(scarabTotal, CoinFormat::Commas), containerId);
        winBox.ShowWinAmount(scarabTotal);
      }
    } else if (IsBaseGame(spins)) {
      // In the base game Total takes the session's win, so the amount can include more than
      // scarabs.
      const std::int64_t won = session.TotalSessionWin();
      messages.Show("SCATTER PAYS " + FormatCoins(won, CoinFormat::Commas), containerId);
      winBox.ShowWinAmount(won);
    } else if (IsFreeGame(spins)) {
      // In free games the amounts come from the spin result. The two keys are checked separately:
      // a missing one leaves its display as it was, where parsing it would risk an exception.
      const Core::Value running = SpinValue(spins, "runningTotalWin");
      const Core::Value tokens = SpinValue(spins, "freespinHTWTokenWin");
      if (running.HasValue()) winBox.ShowWinAmount(ParseInt64(running));
      if (!onlyWinBox && tokens.HasValue())
        messages.Show("SCATTER PAYS " + FormatCoins(ParseInt64(tokens), CoinFormat::Commas), containerId);
    }
    Complete();
  }

 private:
  std::string containerId;
  bool onlyWinBox;
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ISessionWinDataProvider& session;
  ITNHScarabFeatureManager& scarabs;
  MessageDisplay::IMessageDisplayExecutor& messages;
  Keypad::IWinBoxExecutor& winBox;
};

// Publishes the scarab win for analytics. With no signal or a total of 0 nothing is sent, and the
// task still completes.
class TNHUpdateGoldScarabWInToAnalyticsTask final : public AbstractTask {
 public:
  TNHUpdateGoldScarabWInToAnalyticsTask(const Modules::Games::PublishSpecialAndMultiFeatureSignal* publish,
                                        ITNHScarabFeatureManager& scarabs, IFreeSpinsModel& freeSpins,
                                        ISessionWinDataProvider& session)
      : publish(publish), scarabs(scarabs), freeSpins(freeSpins), session(session) {}
  void Execute() override {
    const std::int64_t total = scarabs.GetTotalScarabWin();
    if (publish != nullptr && total > 0) {
      // A scarab win that leads into free spins is sent twice: as a single feature, and as a
      // combined entry whose text splits the coins between the two features.
      if (freeSpins.IsEnteringFreespins()) {
        (*publish)("freespins", total, false, 0, "", "");
        // The remainder left for free spins: a session win of 5000, a scarab total of 1000 and a
        // base game win of 500 give 3500. The text then lists gold_scarab with 1000 and freespins
        // with 3500.
        const std::int64_t rest = session.TotalSessionWin() - total - freeSpins.BaseGameTotalWin();
        const std::string info =
            FeatureDataText({{"feature", "gold_scarab", total}, {"feature", "freespins", rest}});
        (*publish)("Multiple", total, true, 0, info, "");
      } else {
        (*publish)("gold_scarab", total, false, 0, "", "");
      }
    }
    Complete();
  }

 private:
  const Modules::Games::PublishSpecialAndMultiFeatureSignal* publish;
  ITNHScarabFeatureManager& scarabs;
  IFreeSpinsModel& freeSpins;
  ISessionWinDataProvider& session;
};

// Without a pot view the total is 0, so the condition is not met.
class TNHIsGoldScarabWinCondition final : public AbstractCondition {
 public:
  explicit TNHIsGoldScarabWinCondition(ITNHScarabFeatureManager& scarabs) : scarabs(scarabs) {}
  bool isMet() override { return scarabs.GetTotalScarabWin() > 0; }

 private:
  ITNHScarabFeatureManager& scarabs;
};

// Met when scarabs paid and nothing else did. The scarab total depends on the mode, since free
// spins keep a sum of their own.
class TNHIsScarabOnlyWin final : public AbstractCondition {
 public:
  TNHIsScarabOnlyWin(ISpinDataProvider& spins, IWinDataProvider& wins, ITNHScarabFeatureManager& scarabs)
      : spins(spins), wins(wins), scarabs(scarabs) {}
  bool isMet() override {
    // Any win known to the provider rules the condition out, whatever the scarabs paid.
    if (wins.HasWin()) return false;
    if (IsBaseGame(spins)) return scarabs.GetTotalScarabWin() > 0;
    // A state that is neither base game nor free game ends up here and gives false.
    return IsFreeGame(spins) && scarabs.GetTotalScarabWinInFs() > 0;
  }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
};

// The free-game case in which scarabs and other wins come together; TNHIsScarabOnlyWin covers the
// case without other wins.
class TNHIsScrabWinInFS final : public AbstractCondition {
 public:
  TNHIsScrabWinInFS(ISpinDataProvider& spins, IWinDataProvider& wins, ITNHScarabFeatureManager& scarabs)
      : spins(spins), wins(wins), scarabs(scarabs) {}
  bool isMet() override { return IsFreeGame(spins) && wins.HasWin() && scarabs.GetTotalScarabWinInFs() > 0; }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
};

// Decides from the session win and not from the scarab totals: met when the current spin has no
// win of its own but the session has gained at least 1 coin.
class TNHIsGoldScarabWinAlone final : public AbstractCondition {
 public:
  TNHIsGoldScarabWinAlone(ISpinDataProvider& spins, IWinDataProvider& wins, ISessionWinDataProvider& session)
      : spins(spins), wins(wins), session(session) {}
  bool isMet() override {
    const std::int64_t won = session.TotalSessionWin();
    // The result is read for the log lines alone, and a missing one is logged as 0. The answer
    // depends on the other two providers.
    const auto result = spins.CurrentSpinResult();
    Core::Log(Core::LogLevel::Error, " GameSessionWin " + std::to_string(won));
    Core::Log(Core::LogLevel::Error,
              " TotalSessionWin " + std::to_string(result ? result->TotalSessionWin : 0));
    Core::Log(Core::LogLevel::Error, " TotalWin " + std::to_string(wins.TotalWin()));
    return !wins.HasWin() && won >= 1;
  }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ISessionWinDataProvider& session;
};

}  // namespace

// The strings are the names under which tasks and conditions are registered, so their spelling has
// to stay as it is, odd or not, for sequences to find them.
void RegisterScarabTasks(Core::TypeRegistry& registry) {
  using Manager = ITNHScarabFeatureManager;
  // CallTask wraps a manager method without parameters, so these steps need no class of their own.
  // The populate steps have to come before the tasks that read the stored spin values.
  RFKTask<CallTask<Manager, &Manager::PopulateFeatureDataFromSpinResult>>(registry,
                                                                          "TNHPopulateFeatureDataTask");
  RFKTask<CallTask<Manager, &Manager::RestorePastSessionProgress>>(registry,
                                                                   "TNHRestorePreviousSessionProgressTask");
  // Ends in OnBetUpdated of the pot view, which works the meters out again from the current bet.
  RFKTask<CallTask<Manager, &Manager::ReFillStashDefaultValue>>(registry, "TNHSetDefaultStashValueTask");
  RFKTask<CallTask<Manager, &Manager::PopulateFsFeatureDataFromSpinResult>>(registry,
                                                                            "TNHPopulateFSSpinDataTask");
  RFKTask<CallTask<Manager, &Manager::ShowFullScreenTransition>>(registry, "TNHShowFullScreenTransitionTask");
  Show<CallWithTask<Manager, &Manager::EnableDisableSparkle>>(registry, "TNHToggleSparkleEffectTask");

  // Reel registers tasks whose constructors begin with a reel and a symbol. A new task of this
  // kind must keep that order.
  Reel<TNHUpdateScarabTextTask>(registry, "TNHUpdateScarabTextTask");
  Reel<TNHGenerateScarabSoulOnReelTask>(registry, "TNHGenerateScarabSoulOnReelTask");
  Reel<FSCollectGoldenScarabOnReel>(registry, "FSCollectGoldenScarabOnReel");
  Reel<FSCollectWinOnGoldenScarabTask>(registry, "FSCollectWinOnGoldenScarabTask");
  RFKTask<FSResetGoldNBlueScarbTask>(registry, "FSResetGoldNBlueScarbTask");
  Reel<TNHUpdateBlueScarabValueOnReel>(registry, "TNHUpdateBlueScarabValueOnReel");
  Reel<TNHGenerateFlyingTextTask>(registry, "TNHGenerateFlyingTextTask");

  // These three share one constructor and differ in the template argument alone.
  Message<ScarabMessageTask<ScarabMessage::Collective>>(registry, "TNHShowCollectiveWinTokanTask");
  Message<ScarabMessageTask<ScarabMessage::Total>>(registry, "TNHSHowScarabTotalWin");
  Message<ScarabMessageTask<ScarabMessage::GoldTotal>>(registry, "TNHShowScrabFSGoldTotal");
  RFKTask<TNHUpdateScarabWinTask>(registry, "TNHUpdateScarabWinTask");
  RFKTask<TNHUpdateGoldScarabWInToAnalyticsTask>(registry, "TNHUpdateGoldScarabWInToAnalyticsTask");
  RFKCondition<TNHIsGoldScarabWinCondition>(registry, "TNHIsGoldScarabWinCondition");
  RFKCondition<TNHIsScarabOnlyWin>(registry, "TNHIsScarabOnlyWin");
  RFKCondition<TNHIsScrabWinInFS>(registry, "TNHIsScrabWinInFS");
  RFKCondition<TNHIsGoldScarabWinAlone>(registry, "TNHIsGoldScarabWinAlone");
}

}  // namespace Qor::Slots::TansyHoard
