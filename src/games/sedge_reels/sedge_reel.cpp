/*
 * Carries a choice between coins and free spins from the player's tap to the backend claim,
 * through conditions and tasks that Register makes available by name. SedgeReelPrizeChoice keeps
 * the tap and raises an event, and a condition reads the kept choice to pick the branch. The claim
 * tasks do not get the prize from the choice: they read it again from the current spin result,
 * which must still be the one that offered it. The coin claim lets its sequence go on at once and
 * rolls up after the reply, while the free spins claim holds its sequence until the reply.
 */
#include "games/sedge_reels/sedge_reel.h"

#include "core/format.h"
#include "core/type_registry.h"
#include "engine/scene/scene.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "plinth/logger/qor_log.h"
#include "slots/animation/ticker.h"
#include "slots/animation/wait_tasks.h"
#include "slots/installers/module_installer.h"
#include "slots/keypad/executors.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/spin/remote_config.h"
#include "slots/tiles/tile_view.h"
#include "slots/utils/formatting_tools.h"
#include "slots/utils/long_tween.h"

namespace Qor::Slots::SedgeReel {

constexpr char kOptions[] = "options";
constexpr char kPrizeChosen[] = "SedgeReelPrizeChosen";

PrizeHashValue PrizeHashValue::Read(const Core::Value& values, SedgeReelGameKeys key) {
  // The enumerator's own name is the key in the spin reply, so renaming freespinPrize or coinPrize
  // in the enum would make every read come back empty.
  const Core::Value& prize = values[kOptions][Core::EnumName(key)];
  // A missing or mistyped member turns into 0 or an empty text instead of an error, and IsValid
  // then refuses the prize.
  return {.offer = prize["offer"].TryInt64().value_or(0),
          .id = prize["id"].TryText().value_or(""),
          .hash = prize["hash"].TryText().value_or("")};
}

std::string PrizeHashValue::ToString() const {
  return Core::Format("{{ offer: {0}, id: {1}, hash: {2} }}", offer, id, hash);
}

std::string Tasks::ClaimResponse::ToString() const {
  return Core::Format("{{ tokenBalance: {0} }}", tokenBalance);
}

void ForceInitAnimator::OnEnable() {
  // An animator set in the scene wins; the node's own is looked up only when none was set, and
  // having neither is allowed.
  if (!animator) animator = GetNode().Get<Engine::Animator>();
  if (animator) animator->Advance(0);
}

void MiddleReelView::Describe(Core::TypeTable<MiddleReelView>& type) {
  type.Base<ReelView>().Field("tilePositionOffset", &MiddleReelView::tilePositionOffset);
}

ITileView& MiddleReelView::InstantiateTile(const std::string& symbolId, int index) {
  // The base reel builds the tile, and only its offset is added here. A tile that is not a
  // TileView keeps its plain place.
  ITileView& tile = ReelView::InstantiateTile(symbolId, index);
  // With an offset of 10, tile 0 gets -10, tile 1 gets 10 and tile 2 gets -10. The remainder is
  // compared with 0 and not 1 because -1 % 2 is -1 in C++, so odd negative indices alternate too.
  if (auto* view = dynamic_cast<Tiles::TileView*>(&tile))
    view->SetPositionOffset(index % 2 != 0 ? tilePositionOffset : -tilePositionOffset);
  return tile;
}

void SedgeReelPrizeChoice::Describe(Core::TypeTable<SedgeReelPrizeChoice>& type) {
  using Self = SedgeReelPrizeChoice;
  type.Base<Engine::Component>()
      .Method("ChooseCoins", &Self::ChooseCoins)
      .Method("ChooseFreeSpins", &Self::ChooseFreeSpins);
}

void SedgeReelPrizeChoice::Choose(SedgeReelGameKeys key) {
  // The first tap decides; a second before the choice closes changes nothing.
  if (chosen) return;
  // Set before the event goes out, so that a listener asking Chosen() during the event already
  // gets the answer.
  chosen = key;
  // The event model belongs to the game's context above this node. Without a context or a model
  // the choice is still kept, but no event is raised.
  if (Engine::Context* game = GetNode().GetInParents<Engine::Context>()) {
    if (auto* events = game->GetContainer().TryResolve<Animation::IGenericAnimationEventModel>())
      events->NotifyAnimationEvent(kPrizeChosen);
  }
}

namespace Conditions {

// A line of at least as many symbols as the game has reels, of a symbol other than the excluded one.
class HasFiveOfAKindWinCondition final : public Sequences::AbstractCondition {
 public:
  HasFiveOfAKindWinCondition(std::string excludeSymbol, Reels::Models::IReelsModel& reels,
                             IWinDataProvider& wins)
      : excludeSymbol(std::move(excludeSymbol)), reels(reels), wins(wins) {}

  bool isMet() override {
    return std::ranges::any_of(wins.GetWinLines(), [this](const WinLineVO& line) {
      // On five reels a line of five passes and a line of four does not. Five of the excluded
      // symbol fail as well, and with no win lines the result is false.
      return line.WinsInARow >= reels.GetNumberOfReels() && line.SymbolID != excludeSymbol;
    });
  }

 private:
  std::string excludeSymbol;
  Reels::Models::IReelsModel& reels;
  IWinDataProvider& wins;
};

// The player's choice of the two prizes.
class ChoseFreeSpinsCondition final : public Sequences::AbstractCondition {
 public:
  bool isMet() override {
    Engine::Scene* scene = Engine::Scene::TryCurrent();
    // Inactive nodes are searched too, since the choice may already be hidden when the flow asks.
    // Hiding does not clear it; only the next enabling does.
    SedgeReelPrizeChoice* choice =
        scene == nullptr ? nullptr : scene->Find<SedgeReelPrizeChoice>(Engine::Inactive::Include);
    // False covers coins, no choice yet and no choice in the scene alike, so it does not prove
    // that coins were taken.
    return choice != nullptr && choice->Chosen() == SedgeReelGameKeys::freespinPrize;
  }
};

}  // namespace Conditions

namespace Tasks {

using Modules::Games::IGameSlotsClaimService;
using ::Qor::Services::NetworkServices::IBalanceModel;

// Claims the coins, then adds them to the balance and rolls the win box up once the reply is in.
// The reply and the ticks use this object's members after the task has completed.
class ClaimCoinPrizeTask final : public Sequences::AbstractTask {
 public:
  ClaimCoinPrizeTask(float rollUpSeconds, IGameSlotsClaimService& claims, const RemoteConfigVO& config,
                     ISpinDataProvider& spinData, IBalanceModel& balance, IWinDataProvider& wins,
                     Keypad::IWinBoxExecutor& winBox, Animation::ITicker& ticker)
      : rollUpSeconds(rollUpSeconds),
        claims(claims),
        config(config),
        spinData(spinData),
        balance(balance),
        wins(wins),
        winBox(winBox),
        ticker(ticker) {}

  void Execute() override {
    const Core::Value& values = spinData.CurrentSpinResult()->GameSpecificValues;
    const PrizeHashValue prize = PrizeHashValue::Read(values, SedgeReelGameKeys::coinPrize);
    // An invalid prize is logged and not claimed, but the task still completes, so the sequence
    // does not hang on it.
    if (prize.IsValid()) {
      // The offer is copied into the callback because the current spin result may be another one
      // by the time the reply comes.
      claims.ClaimRequest(config.GameId, values[kOptions]["coinPrize"], prize.hash,
                          {this, [this, offer = prize.offer](const std::string&) { OnClaimed(offer); }});
    } else {
      Plinth::Logger::QorLog::LogError("Coins prize is invalid: '{0}'", prize.ToString());
    }
    // Reached without waiting for the reply; the steps that follow may run before the balance has
    // changed or the roll has begun.
    Complete();
  }

 private:
  void OnClaimed(std::int64_t offer) {
    balance.AddToBalance(offer);
    // A total win of 200 and an offer of 500 roll from 200 to 700. The end is stored because the
    // total win may change while the roll runs.
    finalAmount = wins.TotalWin() + offer;
    tween = Core::Make<Utils::BetweenExtensions::LongTween>(wins.TotalWin(), finalAmount, rollUpSeconds);
    tween->Start();
    // Drops the tick subscription of a roll still under way; otherwise two would advance the same
    // tween and it would run too fast.
    rolling.Clear();
    ticker.SecondsTicked.Add(&rolling, [this](float seconds) { Tick(seconds); });
  }

  void Tick(float seconds) {
    if (!tween) return;
    tween->Update(seconds);
    winBox.ShowWinAmount(tween->Value());
    if (tween->Running()) return;
    // Writes the stored sum once the tween has stopped, so that the box ends on the exact amount
    // whatever the tween's last value was.
    winBox.ShowWinAmount(finalAmount);
    rolling.Clear();
    tween = {};
  }

  float rollUpSeconds;
  IGameSlotsClaimService& claims;
  const RemoteConfigVO& config;
  ISpinDataProvider& spinData;
  IBalanceModel& balance;
  IWinDataProvider& wins;
  Keypad::IWinBoxExecutor& winBox;
  Animation::ITicker& ticker;
  // Set only while a roll runs; Tick does nothing without it.
  Core::Own<Utils::BetweenExtensions::LongTween> tween;
  std::int64_t finalAmount = 0;
  // Holds the tick subscription, so clearing it stops the roll.
  Core::Scope rolling{this};
};

class ClaimFreespinsPrizeTask final : public Sequences::AbstractTask {
 public:
  ClaimFreespinsPrizeTask(IGameSlotsClaimService& claims, const RemoteConfigVO& config,
                          ISpinDataProvider& spinData)
      : claims(claims), config(config), spinData(spinData) {}

  void Execute() override {
    const Core::Value& values = spinData.CurrentSpinResult()->GameSpecificValues;
    const Core::Value& prize = values[kOptions]["freespinPrize"];
    // With no free spins prize in the result there is no reply to wait for, so the task completes
    // here.
    if (!prize.HasValue()) return Complete();
    // The whole prize goes into the claim beside its hash. Complete is called only from the reply,
    // which keeps later steps of the sequence behind the claim.
    claims.ClaimRequest(config.GameId, prize, prize["hash"].TryText().value_or(""),
                        {this, [this](const std::string&) { Complete(); }});
  }

 private:
  IGameSlotsClaimService& claims;
  const RemoteConfigVO& config;
  ISpinDataProvider& spinData;
};

class SetCoinRewardTextTask final : public Sequences::AbstractTask {
 public:
  SetCoinRewardTextTask(std::string viewId, std::string text, ISpinDataProvider& spinData,
                        MessageDisplay::IMessageDisplayExecutor& messages)
      : viewId(std::move(viewId)), text(std::move(text)), spinData(spinData), messages(messages) {}

  void Execute() override {
    const Core::Value& offer =
        spinData.CurrentSpinResult()->GameSpecificValues[kOptions]["coinPrize"]["offer"];
    // Without an offer the message display is left as it is. An offer that is present but not an
    // integer is shown as 0.
    if (offer.HasValue()) {
      messages.Show(Core::Format(text, Utils::FormattingTools::FormatCoins(offer.TryInt64().value_or(0))),
                    viewId);
    }
    Complete();
  }

 private:
  std::string viewId;
  // A format whose {0} takes the formatted coins, as in "Take {0}".
  std::string text;
  ISpinDataProvider& spinData;
  MessageDisplay::IMessageDisplayExecutor& messages;
};

}  // namespace Tasks

// The title's own module, "SedgeReel", which binds nothing.
class SedgeReelModuleInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<SedgeReelModuleInstaller>& type) {
    type.Base<RFKConfigurationInstaller>();
  }
  void InstallBindings(Core::Container&) override {}
};

// The names given here are the ones that sequences and scenes must use, so changing one breaks
// whatever refers to it.
void Register(Core::TypeRegistry& registry) {
  registry.AddAs<SedgeReelModuleInstaller>("SedgeReelModuleInstaller");
  registry.AddAs<ForceInitAnimator>("SedgeReelForceInitAnimator");
  registry.AddAs<MiddleReelView>("SedgeReelMiddleReelView");
  registry.AddAs<SedgeReelPrizeChoice>("SedgeReelPrizeChoice");
  const auto text = RFKParameter<std::string>("Message text");
  RFKCondition<Conditions::HasFiveOfAKindWinCondition>(registry, "SedgeReel.HasFiveOfAKindWin",
                                                       {RFKParameter<std::string>("excludeSymbol")});
  RFKCondition<Conditions::ChoseFreeSpinsCondition>(registry, "SedgeReel.ChoseFreeSpins");
  RFKTask<Tasks::ClaimCoinPrizeTask>(registry, "SedgeReel.ClaimCoinPrize",
                                     {RFKParameter<float>("Roll up duration")});
  RFKTask<Tasks::ClaimFreespinsPrizeTask>(registry, "SedgeReel.ClaimFreespinsPrize");
  // Parameters are listed in the order of the constructor's leading arguments. Both are strings
  // here, so swapping them would still compile but send the text as the view ID.
  RFKTask<Tasks::SetCoinRewardTextTask>(registry, "SedgeReel.SetCoinRewardText",
                                        {RFKParameter<std::string>("Message view ID"), text});
}

}  // namespace Qor::Slots::SedgeReel
