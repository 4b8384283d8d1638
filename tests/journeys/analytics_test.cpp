// What the app's modules report reaches the backend as analytics events with the right codes and datapoints.
// Each test plays into the lobby of the real app, fires its module's signals on the bus and reads the events
// that the local backend accepted.
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ads/ads_services.h"
#include "app/ads/ads_signals.h"
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/analytics/ab_test.h"
#include "app/analytics/data_utils.h"
#include "app/analytics/general.h"
#include "app/analytics/lobby_signals.h"
#include "app/analytics/marketing.h"
#include "app/analytics/marketing_signals.h"
#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/daily_bonus/daily_bonus.h"
#include "app/deep_links/link_source.h"
#include "app/events/event_signals.h"
#include "app/gift/gift_service.h"
#include "app/gilded_engine/signals.h"
#include "app/host_notifications/notifications.h"
#include "app/hourly_bonus/hourly_bonus_panel.h"
#include "app/prize_sprint/prize_sprint_signals.h"
#include "app/promotions/promotion_assets.h"
#include "app/shop/shop_signals.h"
#include "app/users/brightwell_user.h"
#include "core/json.h"
#include "core/object.h"
#include "host/play_signals.h"
#include "plinth/analytics/analytic_signal.h"
#include "plinth/analytics/signals.h"
#include "plinth/balance/balance_model.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::Analytics {
namespace {

using Core::Value;

// An expected datapoint; an absent value says that the key must not be there.
struct Point {
  // Looked up in the event's eventAttributes, not among its top-level fields.
  std::string key;
  // A value of {} is absent, whereas Value::Null() asks for a null value, so the two are not
  // interchangeable in the tables below.
  Value value;
};

// One event to look for. The code and subcode are compared as optionals, so leaving one out
// matches an event that has no such text, not one with just whatever it likes. An empty group also
// matches an event without a group.
struct Expected {
  std::string group;
  std::optional<std::string> code;
  std::optional<std::string> subcode;
  std::vector<Point> points;
};

class AnalyticsEvents : public Testing::AppTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Follow("first-lobby")); }

  // Copies the list inside With and returns the copy, so the tests can walk it while the app goes
  // on posting.
  std::vector<Value> Accepted() {
    std::vector<Value> events;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { events = services.analytics.Events(); });
    return events;
  }

  // Fires, then waits for the events that the firing posts, and checks them in order. Events of other modules
  // that the lobby posts meanwhile may come between them.
  void Expect(const std::function<void()>& fire, const std::vector<Expected>& expected) {
    // Counted before firing, so events from earlier in the test with the same group and code are
    // not taken for the new ones.
    const std::size_t before = Accepted().size();
    fire();
    std::vector<Value> found;
    // Each poll starts again from the count taken before firing and looks for the expected events
    // in order. For an expected A and B, the list A, X, B matches and B, A does not.
    const auto collect = [&] {
      found.clear();
      const std::vector<Value> events = Accepted();
      // Stops once enough are found, which also keeps expected[found.size()] within the list.
      for (std::size_t index = before; index < events.size() && found.size() < expected.size(); ++index) {
        const Expected& want = expected[found.size()];
        if (events[index]["eventGroup"].TryText().value_or("") == want.group &&
            events[index]["eventCode"].TryText() == want.code &&
            events[index]["eventSubCode"].TryText() == want.subcode)
          found.push_back(events[index]);
      }
      return found.size() == expected.size();
    };
    driver.WaitFor("the events", collect);
    // The points are compared after the wait, so an event with the right codes and a wrong value
    // fails here with its attributes printed, and does not run into the wait's limit.
    for (std::size_t index = 0; index < expected.size(); ++index) {
      const Expected& want = expected[index];
      // Names the event in each failure below, with "-" for a code that it does not have.
      SCOPED_TRACE(want.group + " " + want.code.value_or("-") + " " + want.subcode.value_or("-"));
      for (const Point& point : want.points) {
        const Value& attributes = found[index]["eventAttributes"];
        if (point.value.IsAbsent()) {
          EXPECT_FALSE(attributes.Contains(point.key)) << point.key << " in " << attributes;
        } else {
          EXPECT_EQ(attributes[point.key], point.value) << point.key << " in " << attributes;
        }
      }
    }
    // Needs at least one expected event, as back() is read. With several, LastAttributes gives
    // those of the last one.
    last = found.back()["eventAttributes"];
  }

  // Nothing of that group and code is posted for it.
  void ExpectNothing(const std::function<void()>& fire, const std::string& group, const std::string& code) {
    // An absence cannot be waited for, so this looks at what arrives within half a second. The
    // subcode is not compared: an event of that group and code fails whatever its subcode.
    const std::size_t before = Accepted().size();
    fire();
    Run("wait 0.5");
    const std::vector<Value> events = Accepted();
    for (std::size_t index = before; index < events.size(); ++index)
      EXPECT_FALSE(events[index]["eventGroup"] == group && events[index]["eventCode"] == code)
          << events[index];
  }

  // Those of the last event that Expect found.
  const Value& LastAttributes() const { return last; }

  // Returns a function and does not fire yet, so that Expect can count the events first. It holds
  // its own copy of the signal, so a test may change its signal afterwards for the next step.
  // Signals that need no values are written Fire<Signal>().
  template <class Signal>
  std::function<void()> Fire(Signal signal = {}) {
    return [this, signal] { Bus().Fire(signal); };
  }

  // Reads the app's balance model, not the backend's ledger.
  std::int64_t Tokens() { return Get<Plinth::Balance::IBalanceModel>().GetBalance("token"); }

  // Kept as a copy, so it outlives the events that Expect collected and holds until the next
  // Expect.
  Value last;
};

// A key that comes twice throws even though the values differ; neither value wins silently. No
// arguments at all give an empty list.
TEST(AnalyticDataUtils, ConcatenatesInOrderAndRefusesARepeatedKey) {
  using AnalyticDataUtils::ConcatData;
  EXPECT_TRUE(ConcatData().empty());
  const DataPoints merged = ConcatData(DataPoints{{"a", 1}}, DataPoints{{"b", 2}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged.begin()->first, "a");
  EXPECT_THROW(ConcatData(DataPoints{{"a", 1}}, DataPoints{{"a", 2}}), RepeatedKeyError);
}

// The expected text is made by converting the same local time, so the test holds in whatever time
// zone it runs. The time has no fraction, hence the seven zeros.
TEST(AnalyticDataUtils, WritesDeviceTimesInUtcWithSevenFractionDigits) {
  const Core::DateTime local = Core::DateTime(2026, 3, 4, 14, 7, 9, Core::DateTimeKind::Local);
  const std::string text = UtcRoundTrip(local);
  EXPECT_EQ(text, local.ToUniversalTime().ToString("yyyy-MM-ddTHH:mm:ss") + ".0000000Z");
}

// Nothing is fired here: the test reads what the journey into the lobby has already posted, from
// the first event on.
TEST_F(AnalyticsEvents, TheFirstSessionIsPostedInOrderOnceEach) {
  const std::vector<Value> events = Accepted();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["eventGroup"], "STARTUP");
  EXPECT_EQ(events.front()["eventCode"], "BEGIN");
  EXPECT_TRUE(events.front()["eventAttributes"]["from_where"].IsNull());
  std::set<std::string> ids;
  std::size_t tasks = 0;
  for (const Value& event : events) {
    // insert reports false for an id already in the set, so a repeated uuid fails here and prints
    // its event.
    EXPECT_TRUE(ids.insert(event["uuid"].ToText()).second) << event;
    // Only the tasks of the states that the scene names are reported.
    if (event["eventGroup"] != "ENGINEERING") continue;
    ++tasks;
    EXPECT_EQ(event["eventAttributes"]["from_where"], "LOADING_DASHBOARD") << event;
  }
  // Without this the check inside the loop would also pass if no ENGINEERING event had been
  // posted.
  EXPECT_GT(tasks, 0u);
  // Gives the position of the first match, so comparing two results compares the order in which
  // the events were posted. No match gives events.end().
  const auto named = [&](const std::string& code, const std::string& element) {
    return std::ranges::find_if(events, [&](const Value& event) {
      return event["eventCode"] == code && event["eventAttributes"]["ui_element"] == element;
    });
  };
  EXPECT_LT(named("SCREEN", "login"), named("SCREEN", "lobby"));
  EXPECT_NE(named("COMPLETE", "lobby"), events.end());
  // The login type is reported from the login's own event on.
  EXPECT_TRUE((*named("SCREEN", "login"))["eventAttributes"]["login_type"].IsNull());
  // The same key is null on the login screen and "guest" on the lobby's, so it is filled in
  // between the two.
  EXPECT_EQ((*named("SCREEN", "lobby"))["eventAttributes"]["login_type"], "guest");
}

// The game's name decides the group: juniper_bingo has one of its own, and a name that is not
// known falls back to SLOT. The halls go the same way, with "gilded" reported under SLOT.
TEST_F(AnalyticsEvents, GamesAreReportedInTheGroupOfTheirHall) {
  const auto request = [&](const std::string& game) {
    return Fire(Games::GameTriggeredSignal{game, "hall", "session-1", 4});
  };
  Expect(request("juniper_bingo"),
         {{"JBINGO", "TRIGGER", {}, {{"game_name", "juniper_bingo"}, {"tile_number", 4}}}});
  Expect(request("video_bingo"),
         {{"BINGO", "TRIGGER", {}, {{"from_where", "lobby"}, {"game_session", "session-1"}}}});
  Expect(request("deuces_wild"), {{"CARDS", "TRIGGER", {}, {}}});
  Expect(request("no_such_game"), {{"SLOT", "TRIGGER", {}, {}}});
  Expect(Fire(Games::SublobbyTriggeredSignal{"BINGO", "lobby"}),
         {{"BINGO", "LOBBY", "TRIGGER", {{"gengine_jackpot", 0}}}});
  Expect(Fire(Games::SublobbyTriggeredSignal{"gilded", "lobby"}), {{"SLOT", "LOBBY", "TRIGGER", {}}});
}

TEST_F(AnalyticsEvents, SlotEventsCarryTheGamesBlockAndTheTile) {
  // Triggering the game first gives the later events their name and tile; the spin signals below
  // carry neither.
  Expect(Fire(Games::GameTriggeredSignal{"gorse_slots", "lobby", "s", 2}), {{"SLOT", "TRIGGER", {}, {}}});
  Games::SpinSessionCompletedSignal plain;
  plain.SpinData.win = 100;
  // Added to the win in coins_gained: 100 + 400 = 500.
  plain.SpinData.minigameTotalTokens = 400;
  plain.SpinData.totalBet = 50;
  // Copied before the zone, big win and autospin values are set, so plain stays without them and
  // shows which keys then disappear.
  Games::SpinSessionCompletedSignal zoned = plain;
  zoned.SpinData.hasBetZones = true;
  zoned.SpinData.betZoneIndex = 2;
  zoned.SpinData.bigWin = true;
  zoned.SpinData.winType = "BigWin";
  zoned.SpinData.autospin = true;
  zoned.SpinData.autospinLeft = 3;
  // Marks the keys that must be sent with a null, as opposed to the {} entries, which must not be
  // sent at all.
  const Value unknown = Value::Null();
  Expect(Fire(plain), {{"SLOT",
                        "SLOTSPIN",
                        {},
                        {{"coins_gained", 500},
                         {"coins_used", 50},
                         {"default_bet_delta", unknown},
                         {"tournament_live", 0},
                         {"jackpot_type_won", unknown},
                         {"first_spin_session", false},
                         {"betsize_tier", {}},
                         {"big_win", {}},
                         {"autospin_left", {}}}}});
  // Copied, because the next Expect replaces what LastAttributes refers to.
  const Value spin = LastAttributes();
  std::vector<std::string> keys;
  for (const auto& [key, value] : spin.Members()) keys.push_back(key);
  // The last 16 keys are checked for their order as well as their names, so adding or moving a
  // datapoint at the end of the spin event breaks this test.
  const std::vector<std::string> tail(keys.end() - 16, keys.end());
  EXPECT_THAT(tail, testing::ElementsAre("coins_gained", "coins_used", "selected_bet", "default_bet",
                                         "default_bet_delta", "tournament_live", "tournament_enabled",
                                         "jackpot_enabled", "qualify_jackpot", "win_from_jackpot",
                                         "seed_value_of_jackpotwin", "jackpot_type_won", "tile_number",
                                         "slam_stop", "skip_fanfare", "first_spin_session"));
  Expect(Fire(zoned),
         {{"SLOT",
           "SLOTSPIN",
           {},
           {{"betsize_tier", 2}, {"big_win", true}, {"big_win_string", "BigWin"}, {"autospin_left", 3}}}});
  // When autospins begin, the one number in the signal fills both the total and the number left.
  Expect(Fire(Games::AutoSpinsBeginSignal{25}),
         {{"SLOT",
           "AUTOSPIN",
           "BEGIN",
           {{"autospin_total", 25}, {"autospin_left", 25}, {"autospin_selected", 0}}}});
  // The signal carries a number and the event a word: 0 is "left" and 1 is "right".
  Expect(Fire(Games::PaytableClickedSignal{0}), {{"SLOT", "PAYTABLE", "CLICK", {{"ui_element", "left"}}}});
  Expect(Fire(Games::PaytableClickedSignal{1}), {{"SLOT", "PAYTABLE", "CLICK", {{"ui_element", "right"}}}});
  Expect(Fire(Games::SpinServiceErrorSignal{-1, "offline"}),
         {{"SLOT", "SERVERERROR", {}, {{"error_code", -1}, {"error_description", "offline"}}}});
  Expect(Fire(Games::MinigameBeginSignal{"freespins",
                                         Core::DateTime(2026, 1, 2, 3, 4, 5, Core::DateTimeKind::Local), 8}),
         {{"SLOT", "MINIGAME", "BEGIN", {{"game_feature", true}, {"game_feature_value", 8}}}});
  // The signal's time is local, and the event writes it in the same UTC form as UtcRoundTrip.
  EXPECT_TRUE(LastAttributes()["game_feature_start_time"].ToText().ends_with(".0000000Z"));
  // The close event still knows the game and its tile. The bet change after it does not: the tile
  // is -1 and the name is left out, so closing clears what the trigger had set.
  Expect(Fire<Games::GameClosedSignal>(),
         {{"SLOT", "CLOSE", {}, {{"tile_number", 2}, {"game_name", "gorse_slots"}}}});
  Expect(Fire(Games::BetLevelChangedSignal{100, 50, 20}),
         {{"SLOT", "BET", "CHANGE", {{"tile_number", -1}, {"game_name", {}}, {"selected_bet", 100}}}});
  // A hall's machine is collected after the game's data has gone, or over it: the event is sent either way.
  Expect(Fire(Games::GameTriggeredSignal{"gorse_slots", "lobby", "s", 2}), {{"SLOT", "TRIGGER", {}, {}}});
  // Read before firing. The reward of 300 is not in the model yet, and the event reports the
  // balance with it added, tokens + 300.
  const std::int64_t tokens = Tokens();
  // The name is the signal's "oxbow" although gorse_slots was triggered just before, and the event
  // goes out with an empty group.
  Expect(Fire(Games::SublobbyRewardSignal{"oxbow", 300, 1}),
         {{"",
           "LOBBY",
           "REWARD",
           {{"game_name", "oxbow"}, {"coins_gained", 300}, {"coins_balance", tokens + 300}}}});
}

// The test moves from a bingo game to a poker one, since the events of each kind depend on the
// game triggered before them.
TEST_F(AnalyticsEvents, BingoAndPokerEventsFollowTheirOwnRules) {
  Expect(Fire(Games::GameTriggeredSignal{"video_bingo", "lobby", "s", 1}), {{"BINGO", "TRIGGER", {}, {}}});
  Expect(Fire(Games::BingoGameStartedSignal{.TokensWagered = 400, .BingoCardsPlayed = 4, .StartSpeed = -1}),
         {{"BINGO", "BINGOB", {}, {{"coins_used", 400}, {"bonus_patters", false}, {"speed_level", -1.0}}}});
  Expect(Fire(Games::BingoPausedSignal{false}), {{"BINGO", "RESTART", {}, {{"tile_number", 1}}}});
  // The game's own signal calls the datapoint "change"; the event must carry it as "speed_change".
  Services::Analytics::AnalyticSignal speed("BINGO", "SPEED", "CHANGE", {{"speed_level", 3}, {"change", 1}});
  speed.Kind = Services::Analytics::AnalyticSignal::SignalKind::CallerSpeed;
  Expect(Fire(speed), {{"BINGO", "SPEED", "CHANGE", {{"speed_level", 3}, {"speed_change", 1}}}});
  Services::Analytics::AnalyticSignal board("BINGO", "BUTTON", "CLICK", {{"ui_element", "caller board"}});
  // The kind decides whether a game's signal is turned into an event; its group, code and subcode
  // alone do not. The same board signal gives a BOARD event as ButtonClick and none as Other.
  board.Kind = Services::Analytics::AnalyticSignal::SignalKind::ButtonClick;
  Expect(Fire(board), {{"BINGO", "BOARD", {}, {}}});
  // A click on another element must not be reported as the caller board, even with the right kind.
  Services::Analytics::AnalyticSignal help = board;
  help.Data["ui_element"] = "help";
  ExpectNothing(Fire(help), "BINGO", "BOARD");
  // The same event, of no kind that the app knows, is the game's own.
  board.Kind = Services::Analytics::AnalyticSignal::SignalKind::Other;
  ExpectNothing(Fire(board), "BINGO", "BOARD");
  // Begins the purchase whose length is measured below. Its product id is not known yet, so the
  // key is left out.
  Expect(Fire(Games::BoostPurchaseBeginSignal{{.IsExtraBalls = true, .UIElement = "extraBalls"}}),
         {{"BINGO", "PURCHASE", "BEGIN", {{"isExtraBalls", true}, {"product_id", {}}}}});
  // Gives the purchase a length that can be told from zero.
  Run("wait 2.5");
  Expect(Fire(Games::BoostPurchaseCancelSignal{
             {.IsExtraBalls = true, .ProductID = "balls", .UsdAmount = 0.99f}}),
         {{"BINGO", "PURCHASE", "CANCEL", {{"product_id", "balls"}}}});
  // The value is in seconds in spite of the key's name: the wait of 2.5 plus the time around it
  // should fall between 2.4 and 3.0. A slow run can push it over.
  EXPECT_NEAR(LastAttributes()["load_ms"].ToDouble(), 2.7, 0.3);

  Expect(Fire(Games::GameTriggeredSignal{"deuces_wild", "lobby", "s", 3}), {{"CARDS", "TRIGGER", {}, {}}});
  // The doubling event leaves the tile out, while the end of the round reports tile 3 from the
  // trigger above.
  Expect(Fire(Games::PokerDoubleGameSignal{20, 40}),
         {{"CARDS", "BUTTON", "CLICK", {{"ui_element", "double_it"}, {"tile_number", {}}}}});
  Expect(
      Fire(Games::PokerRoundOverSignal{20, 80, "Full House"}),
      {{"CARDS", "VPROUND", "COMPLETE", {{"coins_gained", 80}, {"hand", "Full House"}, {"tile_number", 3}}}});
}

// These signals are fired again after the guest login of the journey, so "facebook" has to replace
// a login type that is already set.
TEST_F(AnalyticsEvents, StartupLoginsSetTheLoginTypeOfEveryLaterEvent) {
  Expect(Fire(Plinth::Analytics::LoginBeginsSignal{"facebook", false, true}),
         {{"STARTUP", "LOGIN", "BEGIN", {{"login_type", "facebook"}, {"fb_upgrade", 1}, {"autologin", 0}}}});
  // The failure signal brings just its message; fb_upgrade is remembered from the login that began
  // before it.
  Expect(Fire(Plinth::Analytics::LoginFailedSignal{"no network"}),
         {{"STARTUP", "LOGIN", "FAIL", {{"error", "no network"}, {"fb_upgrade", 1}}}});
  Expect(
      Fire(Plinth::Analytics::PrebootStrapFailSignal{"u1", "42", "body"}),
      {{"STARTUP", "PREBOOTSTRAP", "FAIL", {{"ui_element", "u1"}, {"error_code", "42"}, {"error", "body"}}}});
  Expect(Fire(Plinth::Analytics::BundlesDownloadedSignal{1234}),
         {{"STARTUP", "ASSETDOWNLOAD", {}, {{"load_ms", 1234}}}});
  // A host event knows nothing of logins, so its "facebook" shows that the type is added from
  // shared state.
  Expect(Fire<HostTriggeredSignal>(),
         {{"HOST", "TRIGGER", {}, {{"login_type", "facebook"}, {"from_where", "lobby"}, {"game_name", {}}}}});
}

TEST_F(AnalyticsEvents, StoreEventsShareOnePurchaseAndItsTimer) {
  // Fired before the shop has been opened in this test: the event still goes out, with a
  // multiplier of 1 and no product id.
  Expect(Fire(ShopPurchaseFailSignal{{"", "No network"}, 0}),
         {{"STORE",
           "PURCHASE",
           "FAIL",
           {{"multiplier", 1}, {"error_description", "No network"}, {"product_id", {}}}}});
  Expect(Fire(ShopTriggeredSignal{"lobby_button"}),
         {{"STORE", "TRIGGER", {}, {{"trigger", "lobby_button"}}}});
  // The signal has no values of its own. Its trigger is remembered from the ShopTriggeredSignal
  // before it, so the order of these two steps matters.
  Expect(Fire<ShopDisplayedSignal>(),
         {{"STORE", "ENTER", {}, {{"trigger", "lobby_button"}, {"from_where", "lobby"}}}});
  PurchaseCommandCompleteSignal link;
  // The source of the link chooses the group: DynamicLinks gives POPUP, and PushNotification below
  // gives PUSHNOTIFICATION for the same purchase.
  link.Source = Services::DeepLinks::DeepLinkSource::DynamicLinks;
  link.ButtonName = "buy";
  link.CampaignId = 7;
  link.PurchaseSignal.TransactionId = "t1";
  Expect(
      Fire(link),
      {{"POPUP", "PURCHASE", "SUCCESS", {{"popup_id", 7}, {"ui_element", "buy"}, {"transaction_id", "t1"}}}});
  link.Source = Services::DeepLinks::DeepLinkSource::PushNotification;
  Expect(Fire(link), {{"PUSHNOTIFICATION", "PURCHASE", "SUCCESS", {}}});
  // The first value is null here, and the gains are then reported as 0, not left out.
  Expect(Fire(Plinth::Analytics::PendingPurchaseCompletedSignal{nullptr, "t2"}),
         {{"STARTUP",
           "PURCHASE",
           "SUCCESS",
           {{"coins_gained", 0}, {"gengine_gained", 0}, {"transaction_id", "t2"}}}});
}

// Availability is reported when it changes: a second true posts nothing, and the false after it is
// posted again. The flag becomes the subcode "True" or "False".
TEST_F(AnalyticsEvents, AdvertsReportChangesOfAvailabilityAndTheirOwnMachine) {
  const auto available = [&](bool isAvailable) {
    return Fire(Ads::AdsRewardedVideoAvailableSignal{isAvailable, "TestPlacement"});
  };
  Expect(available(true), {{"VIDEOADS", "AVAILABLE", "True", {{"from_where", "TestPlacement"}}}});
  ExpectNothing(available(true), "VIDEOADS", "AVAILABLE");
  Expect(available(false), {{"VIDEOADS", "AVAILABLE", "False", {}}});
  Expect(Fire(AttRequestProcessedSignal{true}),
         {{"VIDEOADS", "ATTREQUEST", "AUTHORIZED", {{"user_id", {}}}}});
  // Shows the advert for the machine "oxbow". The name is remembered, and the failed claim at the
  // end of the test relies on it.
  Expect(Fire(AdsTempUnlockAdsWasDisplayedAnalyticSignal{"oxbow"}),
         {{"VIDEOADS", "SHOW", {}, {{"ui_element", "ad_slot_unlock"}, {"from_where", "oxbow"}}}});
  // One signal gives two events, the advert's end and the machine's unlocking, and they must come
  // in this order. The number 30 is sent as the text "30".
  Expect(Fire(AdsTempUnlockAdsShowingCompleteAnalyticSignal{"oxbow", 30}),
         {{"VIDEOADS", "COMPLETE", {}, {}}, {"SLOT", "LOBBY", "VIDEOADSUNLOCK", {{"ui_element", "30"}}}});
  // Another placement's failed claim is not the machine's.
  AdsRewardAnalyticSignal claim{"watchandearn-main", "watchandearn", "FAIL"};
  // Becomes the "error" datapoint of the claim's event and, for the machine's own claim, also the
  // subcode of a second event.
  claim.ErrorMessage = "gave up";
  Expect(Fire(claim), {{"VIDEOADS", "REWARD", "FAIL", {{"error", "gave up"}}}});
  // The same claim, now for the machine, posts the further event. Its from_where is "oxbow", which
  // the claim itself does not contain.
  claim.UIElement = "ad_slot_unlock";
  Expect(Fire(claim),
         {{"VIDEOADS", "REWARD", "FAIL", {}}, {"VIDEOADS", "FAIL", "gave up", {{"from_where", "oxbow"}}}});
}

// Subscribed after the app's own aggregators: one handler that fails on the signal it is given, one that
// takes none.
class FailingAggregator final : public Aggregator {
 public:
  // Passes everything on to the base class, so it listens on the same bus as the app's
  // aggregators.
  FailingAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                    Plinth::Analytics::IAnalyticsService& analyticsService)
      : Aggregator(bus, general, analyticsService) {
    // Fail is registered before Count, so Count has to run after a handler that threw. Its signal
    // type is taken from its parameter; Count has none, so the type is named for it.
    Listen(&FailingAggregator::Fail);
    Listen<Ads::AdsRewardedVideoAvailableSignal>(&FailingAggregator::Count);
  }

  std::vector<std::string> placements;
  int counted = 0;

 private:
  // Records the placement before throwing, so the test can tell that the handler was reached with
  // the right signal.
  void Fail(const Ads::AdsRewardedVideoAvailableSignal& signal) {
    placements.push_back(signal.PlacementName);
    throw std::runtime_error("a key twice");
  }
  void Count() { ++counted; }
};

TEST_F(AnalyticsEvents, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  // Held for the whole test, because its two records are read at the end.
  auto failing = Core::Make<FailingAggregator>(Bus(), Get<GeneralDataAnalyticsAggregator>(),
                                               Get<Plinth::Analytics::IAnalyticsService>());
  // Allowed before firing, since the failure is logged as an error with this exact text, which
  // includes the signal's full type name.
  Run("allow-error \"No analytics event for Qor::Modules::Ads::AdsRewardedVideoAvailableSignal: a key "
      "twice\"");
  // The app's own event must still be posted, so the failure reaches neither the other aggregators
  // nor the code that fired the signal.
  Expect(Fire(Ads::AdsRewardedVideoAvailableSignal{true, "FailingPlacement"}),
         {{"VIDEOADS", "AVAILABLE", "True", {{"from_where", "FailingPlacement"}}}});
  EXPECT_EQ(failing->placements, std::vector<std::string>{"FailingPlacement"});
  // One call shows that the second handler ran in spite of the first one's exception.
  EXPECT_EQ(failing->counted, 1);
}

TEST_F(AnalyticsEvents, BonusesCarryTheirStreaksAndTimes) {
  // The streak counts on across rounds: round 2, streak 1 is 28 for the round already done plus 1,
  // which gives 29.
  Expect(Fire(BonusCalendar::BonusCalendarTriggerSignal{2, 1}),
         {{"CALENDARBONUS", "TRIGGER", "SHOW", {{"login_streak", 29}, {"from_where", "lobby"}}}});
  // Opening the screen posts three events in a fixed order, with the round and the streak each in
  // the ui_element of its own event.
  Expect(Fire(BonusCalendar::BonusCalendarScreenOpenSignal{2, 1}),
         {{"CALENDARBONUS", "SCREEN", "OPEN", {}},
          {"CALENDARBONUS", "SCREEN", "ROUND", {{"ui_element", 2}}},
          {"CALENDARBONUS", "SCREEN", "STREAK", {{"ui_element", 1}}}});
  // A successful collection still sends both error keys, as nulls. The failed one below fills them
  // in and reports 0 coins.
  Expect(Fire(BonusCalendar::BonusCalendarCollectSignal{.reward = "day_3", .tokens = 500, .medallions = 1}),
         {{"CALENDARBONUS",
           "REWARD",
           "COLLECT",
           {{"ui_element", "day_3"},
            {"error_code", Value::Null()},
            {"error_description", Value::Null()},
            {"coins_gained", 500},
            {"gengine_gained", 1}}}});
  Expect(Fire(BonusCalendar::BonusCalendarCollectSignal{
             .reward = "day_3", .errorCode = "500", .errorMessage = "Server error"}),
         {{"CALENDARBONUS",
           "REWARD",
           "COLLECT",
           {{"error_code", "500"}, {"error_description", "Server error"}, {"coins_gained", 0}}}});
  // Unlike the calendar's trigger above, this one must not say where it came from.
  Expect(Fire(DailyBonus::DailyBonusTriggeredSignal{3}),
         {{"DAILYBONUS", "TRIGGER", {}, {{"login_streak", 3}, {"from_where", {}}}}});
  // The status event sends a null trigger and the ready event further down an empty text, so the
  // two must not be merged into one value.
  Expect(Fire(HourlyBonus::HourlyBonusStatusSignal{}),
         {{"HOURLYBONUS", "TIMEOUT", "STATUS", {{"trigger", Value::Null()}}}});
  Expect(Fire(HourlyBonus::HourlyBonusRewardedSignal{100, 0, 50, 1.5}),
         {{"HOURLYBONUS", "REWARD", {}, {{"multiplier", 1.5}, {"coins_gained", 100}}}});
  Expect(Fire(HourlyBonus::HourlyBonusReadySignal{}),
         {{"HOURLYBONUS", "TIMEOUT", "READY", {{"trigger", ""}}}});
}

// Without a stored origin the visit counts as a tap in the lobby. With one, the event names that
// origin and its trigger becomes "popup".
TEST_F(AnalyticsEvents, TheBigPrizeMachineNamesWhereTheVisitCameFrom) {
  auto& user = Get<BrightwellUsers::IBrightwellUser>();
  Expect(Fire<GldnTriggerSignal>(),
         {{"GENGINE", "TRIGGER", {}, {{"from_where", "lobby"}, {"trigger", "gldn_tap"}}}});
  EXPECT_TRUE(LastAttributes().Contains("max_base_prize"));
  // Left for the next trigger event, which takes it out again.
  user.SetSessionValue("gldn_from_where", std::string("oxbow"));
  Expect(Fire<GldnTriggerSignal>(),
         {{"GENGINE", "TRIGGER", {}, {{"from_where", "oxbow"}, {"trigger", "popup"}}}});
  // The value is used once: if it stayed, a later visit from the lobby would be reported as coming
  // from oxbow.
  EXPECT_TRUE(user.GetSessionValue<std::string>("gldn_from_where").empty());
  // The session value is gone by now, so the close event takes "oxbow" from what the trigger event
  // kept.
  Expect(Fire<GldnCloseSignal>(), {{"GENGINE", "CLOSE", {}, {{"from_where", "oxbow"}}}});
  Expect(Fire<GldnPurchaseCancelledSignal>(),
         {{"GENGINE", "PURCHASE", "CANCEL", {{"tap_area", Value::Null()}}}});
}

TEST_F(AnalyticsEvents, HostAndLevelUpEventsSplitTutorialsAndAddRewards) {
  using HostNotifications::HostNotificationType;
  // The text is split at its commas, one event for each part. "a,,b" gives three, and the empty
  // part in the middle is kept as an empty text.
  Expect(Fire(HostShownSignal{HostNotificationType::HourlyBonus, "Hello", "a,,b"}),
         {{"HOST", "SHOW", {}, {{"ui_element", "a"}, {"trigger", "hourly_bonus"}, {"message", "Hello"}}},
          {"HOST", "SHOW", {}, {{"ui_element", ""}}},
          {"HOST", "SHOW", {}, {{"ui_element", "b"}}}});
  // With no text at all there is still one event, but its ui_element is null, not empty as for the
  // middle part above.
  Expect(Fire(HostClosedSignal{HostNotificationType::FTUE, ""}),
         {{"HOST", "CLOSE", {}, {{"ui_element", Value::Null()}, {"trigger", "ftue"}}}});
  // The reward brings a medallion and no coins, so the balance reported is the one read here, with
  // nothing added.
  const std::int64_t tokens = Tokens();
  LevelUpRewardSignal reward;
  // This id is reported as "gilded_engine". The unrelated id "other" at the end of the test gives
  // an empty text.
  reward.ProgressionID = "gldn-bw3";
  reward.MedallionsGained = 1;
  Expect(Fire(reward), {{"PROGRESSION",
                         "LEVELUP",
                         "REWARD",
                         {{"ui_element", "gilded_engine"},
                          {"gengine_gained", 1},
                          {"coins_gained", 0},
                          {"coins_balance", tokens}}}});
  Expect(Fire(LevelUpSignal{"other"}), {{"PROGRESSION", "LEVELUP", "SHOW", {{"ui_element", ""}}}});
}

TEST_F(AnalyticsEvents, ShellScreensAndDialogs) {
  // The empty second value is sent as a null trigger. The screen's close event after it leaves the
  // key out altogether.
  Expect(Fire(SettingsButtonClickedSignal{"rate_app_button", ""}),
         {{"SETTINGS", "BUTTON", "CLICK", {{"trigger", Value::Null()}, {"ui_element", "rate_app_button"}}}});
  Expect(Fire(CPRAPopUpOpenCloseSignal{"dnsp", false}), {{"SETTINGS", "SCREEN", "CLOSE", {{"trigger", {}}}}});
  Expect(Fire(ProfileInputFieldSignal{"FAIL", "You can't use more than 60 characters"}),
         {{"PROFILE", "INPUT", "FAIL", {{"ui_element", "You can't use more than 60 characters"}}}});
  // The last value, "hud", chooses the event's group, and the first one becomes the subcode.
  Expect(Fire(ProfileSignUpSignal{"BEGIN", "facebook", "hud"}),
         {{"HUD", "SIGN UP", "BEGIN", {{"ui_element", "facebook"}}}});
  // A trigger type that the app does not handle is logged as an error and posts no event, so the
  // error is allowed before the signal is fired.
  Run("allow-error \"Not implemented profile sign up trigger type: deep link\"");
  ExpectNothing(Fire(ProfileSignUpSignal{"BEGIN", "facebook", "deep link"}), "DEEP LINK", "SIGN UP");
  Expect(Fire(Plinth::Analytics::MultiusePopupButtonClickedSignal{"Are you sure?", "YES"}),
         {{"POPUP",
           "BUTTON",
           "CLICK",
           {{"popup_id", "popup_dialog"}, {"message", "Are you sure?"}, {"ui_element", "YES"}}}});
}

TEST_F(AnalyticsEvents, TheRegistryOfABTestsTakesAKeyOnceUntilItIsRemovedEverywhere) {
  using namespace Services::Analytics::ABTest;
  auto& tests = Get<IABTestService>();
  // One name is listed twice and once more in lower case. A single removal must clear them all, or
  // the key would still be found afterwards.
  ABTestModel model{{{.Names = {"Custom", "GameOpen", "custom", "Custom"}}}, "leg", "segment"};
  EXPECT_TRUE(tests.RegisterForABTest("casino.games.autospins.config", model));
  // The same key with the same model is refused, and the first registration stays in place.
  EXPECT_FALSE(tests.RegisterForABTest("casino.games.autospins.config", model));
  EXPECT_TRUE(tests.ContainsCustomLocation("casino.games.autospins.config"));
  tests.UnRegisterFromABTest("casino.games.autospins.config");
  EXPECT_FALSE(tests.ContainsCustomLocation("casino.games.autospins.config"));
  // Shows that the removal was complete: the key can be taken again.
  EXPECT_TRUE(tests.RegisterForABTest("casino.games.autospins.config", model));
  // A model without a leg name is refused. The key below is a new one, so the refusal cannot come
  // from a repeat.
  model.LegName.clear();
  EXPECT_FALSE(tests.RegisterForABTest("casino.games.wintier.config", model));
  // Disposed, it holds nothing.
  dynamic_cast<Core::IDisposable&>(tests).Dispose();
  EXPECT_FALSE(tests.ContainsCustomLocation("casino.games.autospins.config"));
}

TEST_F(AnalyticsEvents, TheTournamentReportsItsStandingAndItsTabs) {
  using namespace PrizeSprint;
  // The signals share this one object, so a change made to it between two steps shows in the next
  // event.
  const auto standing = std::make_shared<PrizeSprintCommonData>(
      PrizeSprintCommonData{.TimeLeft = 5000, .Tier = "gold", .Rank = 3, .Points = 40, .TotalPoints = 90});
  Expect(Fire(PrizeSprintTriggeredSignal{"more", "side_bar_tap"}),
         {{"PRIZESPRINT", "TRIGGER", {}, {{"trigger", "side_bar_tap"}, {"ui_element", "more"}}}});
  Expect(Fire(PrizeSprintDisplayedSignal{{standing}, "ranks"}),
         {{"PRIZESPRINT",
           "ENTER",
           {},
           {{"ui_element", "ranks"}, {"rank", 3}, {"tier", "gold"}, {"timer_left_ms", 5000}}}});
  // The next event must report rank 2, read from the shared object, not the 3 that was reported on
  // entering.
  standing->Rank = 2;
  // This signal does not name a tab; "ranks" is remembered from the displayed signal.
  Expect(Fire(PrizeSprintScreenChangedSignal{{standing}, 4}),
         {{"PRIZESPRINT",
           "CHANGESCREEN",
           {},
           {{"ui_element", "ranks"}, {"outstanding_prizes", 4}, {"rank", 2}}}});
  Expect(Fire(PrizeSprintScreenShownSignal{{standing}, "results"}),
         {{"PRIZESPRINT", "SCREEN", "SHOW", {{"ui_element", "results"}}}});
  // The tab is now "results", from the screen shown just before, so each screen replaces the
  // remembered one.
  Expect(Fire(PrizeSprintClosedSignal{{standing}}),
         {{"PRIZESPRINT", "CLOSE", {}, {{"ui_element", "results"}}}});
  // After closing, the trigger is empty and no longer "side_bar_tap": the close has ended the
  // visit.
  Expect(Fire(PrizeSprintFinishedSignal{{standing}}), {{"PRIZESPRINT", "FINISH", {}, {{"trigger", ""}}}});
  // An expired result is reported as such, and only as such.
  SprintPrizeExpiredClickedSignal expired;
  expired.CommonData = standing;
  expired.TokensGained = 700;
  expired.RewardDate = Core::DateTime(2026, 5, 6, 14, 7, 9, Core::DateTimeKind::Local);
  expired.Location = "prize_sprint_expired";
  Expect(Fire(expired),
         {{"PRIZESPRINT", "EXPIRED", {}, {{"coins_gained", 700}, {"ui_element", "prize_sprint_expired"}}}});
  // The date is local in the signal and must leave as UTC, so it is compared with the converted
  // text.
  EXPECT_EQ(LastAttributes()["reward_date"], UtcRoundTrip(expired.RewardDate));
  Expect(Fire(PrizeSprintCelebrationShowSignal{{standing}}),
         {{"PRIZESPRINT", "CELEBRATION TRIGGER", {}, {}}});
}

TEST_F(AnalyticsEvents, EventsReportTheirScreensNodesAndToaster) {
  using namespace Brightwell::Achievements;
  Expect(Fire(CollectableEventItemDroppedAnalyticSignal{"gem"}),
         {{"QUESTEVENT", "ITEM", {}, {{"ui_element", "gem"}}}});
  // An empty name is left out of the event, not sent as an empty text.
  Expect(Fire(EventScreenAnalyticSignal{"OPEN", ""}),
         {{"QUESTEVENT", "SCREEN", "OPEN", {{"ui_element", {}}}}});
  // The smallest bet is sent as text, "5000". The amount 0 below means that there is none to name,
  // and the key is left out.
  Expect(Fire(CollectableEventMinBetPopupAnalyticSignal{"CLICK", 5000}),
         {{"QUESTEVENT", "MQBTOASTER", "CLICK", {{"ui_element", "5000"}}}});
  Expect(Fire(CollectableEventMinBetPopupAnalyticSignal{"SHOW", 0}),
         {{"QUESTEVENT", "MQBTOASTER", "SHOW", {{"ui_element", {}}}}});
  // The balance is the model's own, without the 900 added, unlike a hall's reward, which is added
  // on top. The node's name is not sent as ui_element.
  Expect(Fire(CollectableEventNodeRewardCompletionAnalyticSignal{"node_2", 900}),
         {{"QUESTEVENT",
           "NODE",
           "REWARD",
           {{"coins_gained", 900}, {"coins_balance", Tokens()}, {"ui_element", {}}}}});
}

TEST_F(AnalyticsEvents, MarketingContentIsReportedByItsChannel) {
  // The popup id is text here and a number for the pop-ups further down, so the comparison also
  // fixes the type.
  Expect(Fire(JumbotronSwipeSignal{{"12"}, "switch right"}),
         {{"JUMBOTRON",
           "CLICK",
           {},
           {{"ui_element", "switch right"}, {"popup_id", "12"}, {"coins_balance", {}}}}});
  Expect(Fire(JumbotronTriggerSignal{{"-1"}}),
         {{"JUMBOTRON", "TRIGGER", {}, {{"popup_id", "-1"}, {"from_where", {}}}}});
  Expect(
      Fire(PromotionAssetClickSignal{"promo_1", "buy"}),
      {{"POPUP", "BUTTON", "CLICK", {{"popup_id", "promo_1"}, {"trigger", "Weft"}, {"ui_element", "buy"}}}});
  Expect(Fire(SwrvePopupClosedSignal{{7}}),
         {{"POPUP", "CLOSE", "FAIL", {{"popup_id", 7}, {"trigger", "pop_up"}}}});
  Expect(Fire<SwrvePushOpenedSignal>(),
         {{"PUSHNOTIFICATION", "SHOW", {}, {{"trigger", "push_notification"}}}});
  // The source chooses the group and the currency chooses the key: tokens go to coins_gained and
  // medallions to gengine_gained.
  GiftClaimedSignal gift;
  gift.Source = Services::DeepLinks::DeepLinkSource::PushNotification;
  gift.SourceName = "push";
  gift.GiftCurrency = "token";
  gift.GiftAmount = 500;
  // No campaign was set on the gift, and its popup_id is then sent as 0.
  Expect(
      Fire(gift),
      {{"PUSHNOTIFICATION", "REWARD", {}, {{"coins_gained", 500}, {"ui_element", "push"}, {"popup_id", 0}}}});
  gift.Source = Services::DeepLinks::DeepLinkSource::DynamicLinks;
  gift.GiftCurrency = "medallion";
  // With no amount the currency's key is still sent, holding a null, while the key of the other
  // currency stays out.
  gift.GiftAmount.reset();
  Expect(Fire(gift), {{"POPUP", "REWARD", {}, {{"gengine_gained", Value::Null()}, {"coins_gained", {}}}}});
  // Disposed, the promotion pop-ups' aggregator reports nothing more, and its signals are heard by nobody.
  Get<PromotionAssetAnalyticsAggregator>().Dispose();
  // With the aggregator gone the signal has no listener left, which the bus logs as an error;
  // without this line the test would fail on it.
  Run("allow-error \"PromotionAssetShownSignal was fired with nobody subscribed\"");
  ExpectNothing(Fire(PromotionAssetShownSignal{"promo_1"}), "POPUP", "SHOW");
}

// What the backend was sent for analytics, seen from its side of the socket.
struct PostedEvents {
  // Guards the fields below, which the interceptor writes and the test reads.
  std::mutex mutex;
  std::vector<int> statuses;
  std::vector<Value> events;
  // Requests that have arrived and not yet been answered.
  int inFlight = 0;
  // The highest value that inFlight reached. It stays at 1 as long as the app waits for each
  // answer before posting again.
  int mostInFlight = 0;
};

// Makes options whose backend records each posted event and still answers it as usual. The
// interceptor holds its own share of the record, so the record lasts as long as either of them
// needs it.
Drive::DriverOptions Watching(const std::shared_ptr<PostedEvents>& posted) {
  Drive::DriverOptions options;
  options.game.backend.interceptor = [posted](const Backend::Request& request,
                                              const std::function<Backend::Reply()>& answer) {
    // Other requests are answered without being counted, so the lobby's own traffic cannot raise
    // the highest count.
    if (!Core::Contains(request.path, "/analytics/v1/event/postEvent")) return answer();
    {
      // The lock ends with this block, before the request is answered. Held over the answer, it
      // would make the requests take turns, and two at once would never be seen.
      const std::scoped_lock lock(posted->mutex);
      posted->mostInFlight = std::max(posted->mostInFlight, ++posted->inFlight);
    }
    Backend::Reply reply = answer();
    // Locked again for the rest of the function, so a status and its event are added together and
    // keep the same index.
    const std::scoped_lock lock(posted->mutex);
    --posted->inFlight;
    posted->statuses.push_back(reply.status);
    // The app's request body is recorded, not what the backend made of it, so the uuid and
    // timestamp checked later are those that were sent.
    posted->events.push_back(Core::ParseJson(request.body));
    return reply;
  };
  return options;
}

// Made before the app, which the backend's watch is handed to.
struct WithPostedEvents {
  std::shared_ptr<PostedEvents> posted = std::make_shared<PostedEvents>();
};

// Base classes are built in the order listed here, so the record exists when AppTest starts the
// app with options that refer to it. With the two swapped, posted would be used before it was
// made.
class ASession : public WithPostedEvents, public Testing::AppTest {
 protected:
  ASession() : AppTest(Watching(posted)) {}
};

// A new player's first session: each event is posted once, accepted, after the one before it has been
// answered.
TEST_F(ASession, PostsItsEventsInOrderOneAtATimeAndEachOnce) {
  // Plays the whole session from a journey file; the output is printed if a step of it fails.
  ASSERT_TRUE(driver.RunFile(Testing::SourceDir() / "tests/journeys/analytics.journey")) << output.str();
  // Held to the end of the test, because the app is still running and could add an event while the
  // lists are being read.
  const std::scoped_lock lock(posted->mutex);
  // A session cut short would pass the checks below with few events or none, so a minimum comes
  // first.
  ASSERT_GT(posted->events.size(), 20u);
  EXPECT_EQ(posted->mostInFlight, 1);
  EXPECT_THAT(posted->statuses, testing::Each(200));
  std::set<std::string> uuids;
  for (std::size_t index = 0; index < posted->events.size(); ++index) {
    const Value& event = posted->events[index];
    // An event without a uuid gives an empty text here, which the next line turns into a failure.
    const std::string uuid = event["uuid"].TryText().value_or("");
    EXPECT_FALSE(uuid.empty()) << event;
    EXPECT_FALSE(event["timestamp"].TryText().value_or("").empty()) << event;
    EXPECT_TRUE(uuids.insert(uuid).second) << "posted again: " << event;
    if (index > 0) {
      // The stamps have the same width, so their texts sort as their times do.
      EXPECT_LE(posted->events[index - 1]["timestamp"].TryText().value_or(""),
                event["timestamp"].TryText().value_or(""))
          << event;
    }
  }
}

}  // namespace
}  // namespace Qor::Modules::Analytics
