// Moments of play become promotion triggers, and reach the subscribed features in their order.
#include <gmock/gmock.h>

#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/promotions/trigger_subscriptions.h"
#include "app/shop/shop_signals.h"
#include "app/sublobby/activation_service.h"
#include "host/play_signals.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Core::Value;
using Trigger = PromotionTriggers;
namespace Moments = NonAnalyticSignals;

// The id decides whether the player is in a hall: a test sets it to enter one and clears it to
// leave.
class FakeHall final : public Core::Object, public Sublobby::ISublobbyActivationModel {
 public:
  std::string SublobbyId() const override { return id; }
  Sublobby::SublobbyActivationState State() const override { return {}; }
  bool IsInSublobby() const override { return !id.empty(); }
  std::vector<std::shared_ptr<Sublobby::SublobbyMachineDataModel>> Machines() const override { return {}; }

  std::string id;
};

// Like the hall, the player counts as in a game exactly while the id is filled. No game has
// metadata here.
class FakeGame final : public Core::Object, public Games::IGameActivationModel {
 public:
  std::string GameId() const override { return id; }
  Engine::Node* GameInstance() const override { return nullptr; }
  Games::GameActivationState State() const override { return {}; }
  bool IsInGame() const override { return !id.empty(); }
  bool TryGetGameMetadata(const std::string&, Value&) const override { return false; }

  std::string id;
};

// Reports itself as loaded but has no progression to give, not even a default. Level-ups therefore
// come solely from tests that raise ProgressionLevelUp by hand.
class NoProgressions final : public Core::Object, public Plinth::Progressions::IProgressionsModel {
 public:
  bool ProgressionsLoaded() const override { return true; }
  void SetProgression(const std::string&, const Plinth::Progressions::Progression&, bool,
                      const Plinth::Rewards::RewardList&) override {}
  std::optional<Plinth::Progressions::Progression> GetProgression(const std::string&) const override {
    return {};
  }
  std::optional<Plinth::Progressions::Progression> GetDefaultProgression() const override { return {}; }
};

class Triggers : public Testing::RuntimeTest {
 protected:
  // Members are initialised before this body runs, so the bus is ready although it is declared
  // further down. Subscribing here lets answered record the triggers that were processed in every
  // test.
  Triggers() {
    bus->Subscribe<OnTriggerProcessedSignal>(
        &owner, [this](const OnTriggerProcessedSignal& signal) { answered.push_back(signal.trigger); });
  }

  // A feature that writes down what it hears, under its name.
  void Subscribe(const std::string& name, std::int32_t priority) {
    // The name is captured by copy because the callback is called long after this function has
    // returned.
    subscriptions->SubscribeToTriggers(name,
                                       {&owner,
                                        [this, name](Trigger trigger, const TriggerPayload& payload) {
                                          heard.push_back(name + ":" + Core::EnumName(trigger));
                                          payloads.push_back(payload);
                                        }},
                                       priority);
  }
  template <class Signal>
  void Fire(const Signal& signal = {}) {
    bus->Fire(signal);
  }

  // The bus, navigation, location and progressions are handed to the subscriptions by reference,
  // and location in turn takes the hall and the game. Keep them declared in this order, ahead of
  // subscriptions, or it would be built from objects that do not exist yet.
  Core::Own<Core::SignalBus> bus =
      Declared<OnTriggerProcessedSignal, Moments::MainLobby::MainLobbyEnteredSignal,
               Moments::MainLobby::MainLobbyReachedSignal, Moments::MainLobby::MainLobbyReturnedSignal,
               Moments::Announcements::AnnouncementsClosedSignal,
               BonusCalendar::BonusCalendarScreenCloseSignal,
               Moments::HourlyBonus::HourlyBonusClaimCompleteSignal,
               Moments::GildedEngine::PurchaseMedallionSignal, Analytics::ShopPurchaseCompletedSignal,
               Games::BoostPurchaseSuccessSignal, Moments::Slots::SlotSpinCompletedSignal,
               Moments::Slots::SlotBigWinSignal, Moments::Slots::SlotFreeRoundOverSignal,
               Moments::Slots::SlotJackpotWonSignal, Games::BingoGamePlayedSignal,
               Games::PokerRoundOverSignal, Sublobby::SubLobbyOpenedSignal, Analytics::ShopClosedSignal>();
  Core::Own<Navigation::NavigationService> navigation = Core::Make<Navigation::NavigationService>();
  Core::Own<FakeHall> hall = Core::Make<FakeHall>();
  Core::Own<FakeGame> game = Core::Make<FakeGame>();
  Core::Own<Analytics::LocationUtil> location = Core::Make<Analytics::LocationUtil>(*hall, *game);
  Core::Own<NoProgressions> progressions = Core::Make<NoProgressions>();
  template <class... Signals>
  static Core::Own<Core::SignalBus> Declared() {
    Core::Own<Core::SignalBus> declared = Core::Make<Core::SignalBus>();
    (declared->Declare<Signals>(), ...);
    return declared;
  }

  // "level" names the progression whose level-ups count as the player's; a level-up of another one
  // raises no trigger.
  Core::Own<PromotionTriggerSubscriptions> subscriptions = Core::Make<PromotionTriggerSubscriptions>(
      *bus, *navigation, *location, *progressions, Plinth::Progressions::ProgressionsConfig{"level"});
  std::vector<std::string> heard;
  std::vector<Value> payloads;
  std::vector<Trigger> answered;
};

// With no feature to decide whether something is shown, the subscriptions send the processed
// signal themselves. This holds for a direct call such as OnOutOfTokens as well as for a moment
// that arrives over the bus.
TEST_F(Triggers, WithNobodySubscribedEachTriggerIsAnsweredAtOnceAsNotShown) {
  subscriptions->OnOutOfTokens();
  Fire(Moments::MainLobby::MainLobbyEnteredSignal{});
  EXPECT_THAT(answered, testing::ElementsAre(Trigger::SpinOutOfTokens, Trigger::LobbyMainLobbyEnter));
}

TEST_F(Triggers, FeaturesHearInPriorityOrderAndOneWithoutAPriorityComesLast) {
  Subscribe("thirty", 30);
  Subscribe("ten", 10);
  // Zero stands for no priority and sorts after 30, although it is the smallest number.
  Subscribe("none", 0);
  Subscribe("twenty", 20);
  // A second subscription under the same name does not make the feature hear twice: ten appears
  // once below, and both 10 and 1 put it first.
  Subscribe("ten", 1);
  Fire(Moments::Slots::SlotSpinCompletedSignal{});
  EXPECT_THAT(
      heard, testing::ElementsAre("ten:SlotsSpin", "twenty:SlotsSpin", "thirty:SlotsSpin", "none:SlotsSpin"));
  // Once a feature has heard the trigger, the answer is no longer given on its behalf, and these
  // features send none.
  EXPECT_TRUE(answered.empty());
}

TEST_F(Triggers, AFeatureThatLeavesWhileATriggerIsHandedOutDoesNotDisturbTheOthers) {
  // The callback passes itself to UnsubscribeFromTriggers, so the variable has to exist before the
  // lambda that captures it by reference. It must also outlive both firings.
  TriggerCallback leaver;
  leaver = {&owner, [this, &leaver](Trigger, const TriggerPayload&) {
              heard.push_back("leaver");
              subscriptions->UnsubscribeFromTriggers("leaver", leaver);
            }};
  subscriptions->SubscribeToTriggers("leaver", leaver, 1);
  Subscribe("other", 2);
  // During the first firing leaver removes itself while the trigger is still being handed out, and
  // other must still hear it. The second firing reaches other alone, which gives the three
  // entries.
  Fire(Moments::Slots::SlotJackpotWonSignal{});
  Fire(Moments::Slots::SlotJackpotWonSignal{});
  EXPECT_THAT(heard, testing::ElementsAre("leaver", "other:SlotsWinJackpot", "other:SlotsWinJackpot"));
}

TEST_F(Triggers, EachMomentRaisesItsTrigger) {
  Subscribe("f", 1);
  Fire(Moments::MainLobby::MainLobbyReachedSignal{2});
  // A lobby visit number without a trigger of its own, here 4, is still handed out, as None.
  Fire(Moments::MainLobby::MainLobbyReachedSignal{4});
  // Ten moments are raised and eight are heard. The two calendar closes give one trigger between
  // them, and so do the two level-ups.
  Fire(BonusCalendar::BonusCalendarScreenCloseSignal{false});
  Fire(BonusCalendar::BonusCalendarScreenCloseSignal{true});
  Fire(Games::BingoGamePlayedSignal{});
  // The reward picks the trigger: 5 coins make a won round, while the bingo round above, with its
  // default values, counts as lost.
  Fire(Games::PokerRoundOverSignal{.CoinsRewarded = 5});
  Fire(Moments::Slots::SlotBigWinSignal{Games::BigWinType::HugeWin});
  Fire(Moments::GildedEngine::PurchaseMedallionSignal{true});
  progressions->ProgressionLevelUp.Raise("other", {});
  progressions->ProgressionLevelUp.Raise("level", {});
  EXPECT_THAT(heard, testing::ElementsAre("f:LobbyMainLobbyReach2", "f:None", "f:BonusDailyBonusClaimed",
                                          "f:BingoRoundLost", "f:PokerRoundWon", "f:SlotsWinHugeWin",
                                          "f:OutOfMedallions", "f:PlayerLevelUp"));
}

TEST_F(Triggers, TheStoreClosesFromTheLobbyAHallOrAGame) {
  Subscribe("f", 1);
  const std::vector<std::pair<std::string, std::string>> places = {
      {"DASHBOARD", ""}, {"SUBLOBBY", "slots"}, {"GILDED_ENGINE", ""}, {"GAME", "gorse_slots"}};
  for (const auto& [state, id] : places) {
    navigation->SetLocation(state);
    (state == "SUBLOBBY" ? hall->id : game->id) = id;
    Fire(Analytics::ShopClosedSignal{});
    hall->id.clear();
    game->id.clear();
  }
  EXPECT_THAT(heard, testing::ElementsAre("f:Store_Closed_FromLobby", "f:Store_Closed_FromLobby",
                                          "f:Store_Closed_FromGame", "f:Store_Closed_FromGame"));
  // Outside a hall the lobby is called Main. GILDED_ENGINE has no game id, so the payload falls
  // back on the name of the location.
  EXPECT_EQ(payloads[0], Value::Map({{"LobbyID", "Main"}}));
  EXPECT_EQ(payloads[1], Value::Map({{"LobbyID", "slots"}}));
  EXPECT_EQ(payloads[2], Value::Map({{"GameId", "GILDED_ENGINE"}}));
  EXPECT_EQ(payloads[3], Value::Map({{"GameId", "gorse_slots"}}));
}

// The same signal that raises a trigger in the test above is silent with AfterPurchase set,
// whichever of the three places the player is in.
TEST_F(Triggers, AStoreLeftAfterAPurchaseOffersNothing) {
  Subscribe("f", 1);
  for (const char* state : {"DASHBOARD", "SUBLOBBY", "GAME"}) {
    navigation->SetLocation(state);
    Fire(Analytics::ShopClosedSignal{.AfterPurchase = true});
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(Triggers, LowTokensCarryTheBalanceAndADisposedOneAnswersByItself) {
  Subscribe("f", 1);
  subscriptions->CheckIfTokensLow(5000);
  // The balance is stored as a 64-bit integer, so the expected value is built from that type too.
  EXPECT_EQ(payloads.at(0)["PlayerTokenBalance"], Value(std::int64_t{5000}));
  subscriptions->Dispose();
  // After Dispose, f is no longer called, so the medallion trigger is answered at once as if
  // nobody had subscribed. The spin leaves no trace at all, because the bus no longer reaches the
  // subscriptions.
  subscriptions->CheckIfMedallionsLow(1);
  Fire(Moments::Slots::SlotSpinCompletedSignal{});
  EXPECT_THAT(answered, testing::ElementsAre(Trigger::Player_Medallions_Low));
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
