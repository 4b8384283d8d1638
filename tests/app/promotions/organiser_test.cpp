// The organiser's choice of promotion for a trigger, its periods and impressions, and its saved record.
#include <gmock/gmock.h>

#include "app/promotions/promotions_organiser.h"
#include "core/json.h"
#include "engine/device/device.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Qor::Modules::Promotions {
namespace {

using Core::Value;
using Plinth::Promotions::PromotionDetails;
using Plinth::Promotions::PromotionType;
using Trigger = PromotionTriggers;

// Saved start dates are plain tick counts, so the tests do their date arithmetic in these units.
constexpr std::int64_t kSecond = Core::kTicksPerSecond;
constexpr std::int64_t kMinute = Core::kTicksPerMinute;

class FakeTime final : public Core::Object, public Plinth::Utils::IQorTime {
 public:
  Core::DateTime UtcNow() const override { return now; }
  float ServerTimeDelta() const override { return 0; }
  void LoginTimeOnServer(Core::DateTime) override {}
  // One subscriber is kept at a time. Unsubscribing puts an empty event in its place, whichever
  // event is passed.
  void SubscribeToOneSecondTickerEvent(const OneSecondEvent& event, bool subscribe) override {
    ticker = subscribe ? event : OneSecondEvent();
  }
  void Tick(std::int32_t seconds) {
    // The clock moves before the ticker is called, so a handler that reads UtcNow sees the time at
    // the end of the step. A step of 57 seconds is a single call with 57, not 57 calls.
    now = now + Core::TimeSpan::FromSeconds(seconds);
    ticker(seconds);
  }

  // A fixed date keeps the results independent of the machine's clock. It is rebuilt from its
  // ticks to mark it as UTC.
  Core::DateTime now = Core::DateTime::FromTicks(Core::DateTime(2026, 3, 1).Ticks(), Core::DateTimeKind::Utc);
  OneSecondEvent ticker;
};

class FakePreferences final : public Core::Object,
                              public Services::RemotePreference::IRemotePreferenceService {
 public:
  void DeleteRemotePreference(const std::string&, Core::Action<>, Core::Action<>) override {}
  void GetRemotePreferenceValue(const std::string&, Core::Action<Value>, Core::Action<>) override {}

  // Two levels deep: the feature's name, then the key. A test can fill it before Start to play the
  // part of an earlier session.
  Value stored = Value::Map();
  int saves = 0;

 private:
  bool TryRead(const std::string& feature, const std::string& key, const Core::TypeInfo&,
               void* target) const override {
    // A missing entry is reported as false and leaves target alone. One that exists goes through
    // JSON text and back, so the reader gets a separate value in the form that a saved one would
    // have.
    if (!stored[feature][key].HasValue()) return false;
    *static_cast<Value*>(target) = Core::ParseJson(Core::ToJson(stored[feature][key]));
    return true;
  }
  void Write(const std::string& feature, const std::string& key, const Value& value, Core::Action<> onSuccess,
             Core::Action<>) override {
    ++saves;
    // The feature's other keys are carried over, and a feature without a map yet begins with an
    // empty one. Cloning keeps later changes by the caller out of the store.
    Value map = stored[feature].IsMap() ? stored[feature].Clone() : Value::Map();
    map.Set(key, value.Clone());
    stored.Set(feature, map);
    // Called once the value is in place, so a success handler can already read it back.
    onSuccess();
  }
};

class FakeProgressions final : public Core::Object, public Plinth::Progressions::IProgressionsModel {
 public:
  bool ProgressionsLoaded() const override { return true; }
  void SetProgression(const std::string&, const Plinth::Progressions::Progression&, bool,
                      const Plinth::Rewards::RewardList&) override {}
  std::optional<Plinth::Progressions::Progression> GetProgression(const std::string&) const override {
    return GetDefaultProgression();
  }
  std::optional<Plinth::Progressions::Progression> GetDefaultProgression() const override {
    // A negative level stands for a player without any progression, which the level-up test uses
    // for its last step.
    if (level < 0) return std::nullopt;
    Plinth::Progressions::Progression progression;
    progression.Level = level;
    return progression;
  }

  std::int32_t level = 10;
};

class FakeSubscriptions final : public Core::Object, public IPromotionTriggerSubscriptions {
 public:
  void SubscribeToTriggers(const std::string&, const TriggerCallback& callback, std::int32_t) override {
    // Fire calls this handler directly, so a test has to subscribe through
    // ListenToAvailableTriggers before it fires anything. A later subscription replaces an earlier
    // one.
    handler = callback;
  }
  void UnsubscribeFromTriggers(const std::string&, const TriggerCallback&) override { handler = {}; }
  void ProcessOnDemandDashboardReadyTrigger(const std::string&, bool) override {}

  TriggerCallback handler;
};

class Organiser : public Testing::RuntimeTest {
 protected:
  Organiser() {
    organiser->OnPromotionAvailableToShow.Add(
        &owner, [this](const Core::Own<Promotion>& promotion, Trigger) { shown.push_back(promotion->Id); });
    // Every status is kept, because Start reads them to learn which promotions it may make
    // available.
    organiser->OnPromotionAvailabilityStatus.Add(
        &owner, [this](const PromotionAvailabilityStatusInfo& info) { statuses.push_back(info); });
  }

  // The promotion begins at the fake clock's present time and ends untilEnd later, so moving the
  // clock after this call eats into its run.
  Core::Own<Promotion> Make(const std::string& id, std::int32_t priority, Value meta,
                            Core::TimeSpan untilEnd = Core::TimeSpan::FromDays(30)) {
    PromotionDetails details{
        .Id = id, .Enabled = true, .Priority = priority, .From = time->now, .To = time->now + untilEnd};
    details.Name = id;
    details.PromoType = PromotionType::PopUp;
    // Defaults fill in only keys that are absent. An empty triggers array counts as present and
    // stays empty, which the dynamic trigger and refusal tests rely on.
    if (!meta.Contains("triggers")) meta.Set("triggers", Value::Array({"LobbyMainLobbyEnter"}));
    if (!meta.Contains("impressions")) meta.Set("impressions", std::int64_t{2});
    // The period is in minutes: 1440 is one day. With the line above, a promotion may by default
    // be shown twice a day.
    if (!meta.Contains("impressionPeriod")) meta.Set("impressionPeriod", std::int64_t{1440});
    details.metaData = meta;
    return Core::Make<Promotion>(std::move(details));
  }

  // As the feature does: set up, start the periods, and make every promotion that may be shown available.
  void Start(const PromotionList& promotions) {
    // The two names form the path under which the record is saved, and Record reads the same path.
    organiser->InitPromotionsOrganizer("Campaign", "CampaignsData", true);
    // The saved record is fetched before the promotions are set up, so that a stored period can be
    // continued and is not begun anew.
    organiser->FetchSaveData();
    organiser->SetUpPromotions(promotions, {}, {&owner, [this](bool ready) { this->ready = ready; }},
                               {&owner, [this](Trigger trigger) { notFound.push_back(trigger); }});
    organiser->StartProgress({}, "");
    for (const PromotionAvailabilityStatusInfo& status : statuses) {
      // A promotion whose period could not start comes without ShouldInitialise. It is left
      // unavailable here, and no trigger will show it.
      if (status.ShouldInitialise)
        organiser->SetPromotionAvailability(status.PromotionId, true, false, false);
    }
    organiser->ListenToAvailableTriggers(true, -1);
  }
  // Leaving out data sends an empty value, which is how the tests play a trigger that arrives
  // without its details.
  void Fire(Trigger trigger, const Value& data = {}) { subscriptions->handler(trigger, data); }
  // For an id that was never saved or has been removed, the result is a value without content, to
  // be tested with HasValue.
  Value Record(const std::string& id) { return preferences->stored["Campaign"]["CampaignsData"][id]; }

  Testing::TempFolder folder;
  // The device takes its data folder from the temporary one, so folder has to be declared above
  // it.
  Engine::Device device{{.dataFolder = folder.Path()}};
  Core::Own<FakeTime> time = Core::Make<FakeTime>();
  Core::Own<FakePreferences> preferences = Core::Make<FakePreferences>();
  Core::Own<FakeProgressions> progressions = Core::Make<FakeProgressions>();
  Core::Own<FakeSubscriptions> subscriptions = Core::Make<FakeSubscriptions>();
  Core::Own<DynamicTriggerEvaluator> evaluator = Core::Make<DynamicTriggerEvaluator>();
  Core::Own<PromotionsOrganiser> organiser =
      Core::Make<PromotionsOrganiser>(*time, *preferences, *progressions, *subscriptions, *evaluator, device);
  std::vector<std::string> shown;
  std::vector<Trigger> notFound;
  std::vector<PromotionAvailabilityStatusInfo> statuses;
  bool ready = false;
};

TEST_F(Organiser, TheSmallerPriorityIsTriedFirstAndTheNextTakesOverWhenItsImpressionsRunOut) {
  // The list is given in the wrong order on purpose, so the result must come from the priority,
  // where 1 goes before 5.
  Start({Make("late", 5, Value::Map()), Make("first", 1, Value::Map())});
  ASSERT_TRUE(ready);
  // Each promotion has two impressions. Triggers one and two show "first", three and four show
  // "late", and the fifth finds nothing left and is reported as not found.
  for (int i = 0; i < 5; ++i) Fire(Trigger::LobbyMainLobbyEnter);
  EXPECT_THAT(shown, testing::ElementsAre("first", "first", "late", "late"));
  EXPECT_THAT(notFound, testing::ElementsAre(Trigger::LobbyMainLobbyEnter));
  EXPECT_EQ(Record("first")["impressions"], Value(std::int64_t{2}));
  EXPECT_EQ(Record("late")["impressions"], Value(std::int64_t{2}));
  EXPECT_FALSE(organiser->HasImpressionsRemaining(organiser->QueryForFeaturePromotion(Trigger::None).Get()));
}

TEST_F(Organiser, AStoredPeriodGoesOnWithItsImpressionsAndOneThatHasEndedStartsAfresh) {
  const std::int64_t now = time->now.Ticks();
  // Three stored cases. "running" began ten minutes ago and has used one of its two impressions.
  // "over" began a day ago less half a second, and so short a remainder counts as ended. "gone"
  // belongs to no promotion in the list and its record is to be dropped.
  preferences->stored = Value::Map(
      {{"Campaign",
        Value::Map({{"CampaignsData",
                     Value::Map({{"running", Value::Map({{"StartDate", now - 10 * kMinute},
                                                         {"impressions", std::int64_t{1}}})},
                                 {"over", Value::Map({{"StartDate", now - 1440 * kMinute + kSecond / 2},
                                                      {"impressions", std::int64_t{2}}})},
                                 {"gone", Value::Map({{"StartDate", now}})}})}})}});
  Start({Make("running", 1, Value::Map()),
         Make("over", 2, Value::Map({{"triggers", Value::Array({"SlotsSpin"})}}))});
  EXPECT_EQ(Record("running")["impressions"], Value(std::int64_t{1}));
  EXPECT_EQ(Record("running")["StartDate"], Value(now - 10 * kMinute));
  EXPECT_EQ(Record("over")["StartDate"], Value(now));
  // The new period begins without the old count, so the two impressions used before no longer
  // weigh on it.
  EXPECT_FALSE(Record("over").Contains("impressions"));
  EXPECT_FALSE(Record("gone").HasValue());
  Fire(Trigger::LobbyMainLobbyEnter);
  // The stored impression plus the first trigger make two, the limit, so this second trigger shows
  // nothing. "over" cannot step in, as it listens for SlotsSpin.
  Fire(Trigger::LobbyMainLobbyEnter);
  EXPECT_THAT(shown, testing::ElementsAre("running"));
}

TEST_F(Organiser, APromotionWithinFiveMinutesOfItsEndGetsNoPeriod) {
  // Four minutes remain, but a period has to finish five minutes before the promotion does, which
  // leaves no room for one.
  Start({Make("ending", 1, Value::Map(), Core::TimeSpan::FromMinutes(4))});
  EXPECT_TRUE(TakeError("Promotion is invalid"));
  EXPECT_TRUE(TakeError("Timer failed for promotion = ending"));
  // The failure is still announced, once, with both flags false. A listener therefore learns that
  // the promotion is out and need not wait for it.
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_FALSE(statuses[0].IsAvailable || statuses[0].ShouldInitialise);
  Fire(Trigger::LobbyMainLobbyEnter);
  EXPECT_TRUE(shown.empty());
}

TEST_F(Organiser, APeriodIsCutFiveMinutesBeforeTheEndAndTheFocusKeepsTheCut) {
  // The period asks for 60 minutes, but the promotion ends in 15. Less the five-minute margin that
  // leaves 10 minutes, or 600 seconds, so one second later the countdown reads 599.
  const Core::Own<Promotion> promotion =
      Make("short", 1, Value::Map({{"impressionPeriod", std::int64_t{60}}}), Core::TimeSpan::FromMinutes(15));
  std::int64_t secondsLeft = 0;
  promotion->NotifyTimeRemaining.Add(&owner, [&](std::int64_t left) { secondsLeft = left; });
  Start({promotion});
  time->Tick(1);
  EXPECT_EQ(secondsLeft, 10 * 60 - 1);
  // The clock jumps without a tick, as when the app is suspended, so the countdown does not know
  // of these two minutes until the focus returns.
  time->now = time->now + Core::TimeSpan::FromMinutes(2);
  device.SetFocus(false);
  device.SetFocus(true);
  time->Tick(1);
  // In all 1 + 120 + 1 = 122 seconds have passed, and 600 - 122 = 478. Had the return of focus
  // measured from the full 60 minutes again, the result would be 3478.
  EXPECT_EQ(secondsLeft, 8 * 60 - 2);
}

TEST_F(Organiser, ACountdownMovesByTheSecondsThatTheTickerReports) {
  const Core::Own<Promotion> promotion =
      Make("quick", 1, Value::Map({{"impressionPeriod", std::int64_t{1}}}));
  std::vector<std::int64_t> left;
  promotion->NotifyTimeRemaining.Add(&owner, [&](std::int64_t seconds) { left.push_back(seconds); });
  Start({promotion});
  // One tick of two seconds takes the one-minute period from 60 to 58 and notifies once, so the
  // countdown follows the seconds reported and not the number of calls.
  time->Tick(2);
  time->Tick(1);
  EXPECT_THAT(left, testing::ElementsAre(58, 57));
  // 2 + 1 + 57 makes the full 60 seconds, so the period ends exactly on this tick.
  time->Tick(57);
  // With auto-reset, a new period began as the old one ended.
  EXPECT_EQ(Record("quick")["StartDate"], Value(time->now.Ticks()));
  EXPECT_TRUE(promotion->IsTimerRunning());
}

TEST_F(Organiser, ADynamicTriggerMatchesItsLobbyOrAnyButNeverAnotherCaseOrMissingData) {
  // The ordinary triggers are explicitly empty, so only the dynamic one can show these promotions.
  // Nine impressions are more than the test uses, which rules out a spent limit as the reason for
  // a miss.
  const auto store = [this](const std::string& id, const std::string& lobby) {
    return Make(
        id, 1,
        Value::Map({{"triggers", Value::Array()},
                    {"dynamicTriggers", "Store_Closed_FromLobby"},
                    {"dynamicTriggersdata", Value::Map({{"LobbyId", Value::Map({{"Operand1", lobby}})}})},
                    {"impressions", std::int64_t{9}}}));
  };
  Start({store("main", "Main"), store("any", "ANY")});
  // The trigger's data spells its key LobbyID, while the promotion's condition spells it LobbyId.
  // Both spellings are intended to stay as they are.
  const auto lobby = [](const std::string& id) { return Value::Map({{"LobbyID", id}}); };
  Fire(Trigger::Store_Closed_FromLobby, lobby("Main"));
  // Lower-case "main" does not equal "Main", so the first promotion is passed over and the one
  // with "ANY" is shown.
  Fire(Trigger::Store_Closed_FromLobby, lobby("main"));
  // Without data even "ANY" does not match, so the trigger is reported as not found.
  Fire(Trigger::Store_Closed_FromLobby);
  EXPECT_THAT(shown, testing::ElementsAre("main", "any"));
  EXPECT_THAT(notFound, testing::ElementsAre(Trigger::Store_Closed_FromLobby));
}

TEST_F(Organiser, ALevelUpCountsTheUnlockLevelsAndOtherTriggersTheLevel) {
  progressions->level = 10;
  Start({Make("unlock", 1,
              Value::Map({{"triggers", Value::Array({"PlayerLevelUp", "LobbyMainLobbyEnter"})},
                          {"unlocklevel", "[5, 10]"},
                          {"level", std::int64_t{20}}}))});
  Fire(Trigger::LobbyMainLobbyEnter);
  // Level 20 has not been reached, so the promotion's period never began and it is not available.
  EXPECT_TRUE(shown.empty());
  // Availability is forced by hand, so that from here on the level checks alone decide what is
  // shown.
  organiser->SetPromotionAvailability("unlock", true, false, false);
  // For this trigger the player's level 10 is held against the required 20 and falls short. The
  // level-up that follows looks for 10 in the unlock list [5, 10] and finds it, so the pair yields
  // one showing.
  Fire(Trigger::LobbyMainLobbyEnter);
  Fire(Trigger::PlayerLevelUp);
  EXPECT_THAT(shown, testing::ElementsAre("unlock"));
  // No progression can be read now, so a level-up matches nothing. One of the two default
  // impressions is still unused, so the limit is not what stops it.
  progressions->level = -1;
  Fire(Trigger::PlayerLevelUp);
  EXPECT_THAT(shown, testing::ElementsAre("unlock"));
}

TEST_F(Organiser, TheHudTakesTheEarliestEndAmongTheSmallestPriority) {
  const auto persistent = [this](const std::string& id, std::int32_t priority, int days) {
    return Make(id, priority, Value::Map({{"persistent", true}}), Core::TimeSpan::FromDays(days));
  };
  // "hidden" has the smallest priority but is not persistent, so it is passed over. "third" ends
  // soonest, in one day, but priority 2 goes before 3. Of the two that remain, five days beat ten.
  Start({persistent("later", 2, 10), persistent("sooner", 2, 5), persistent("third", 3, 1),
         Make("hidden", 1, Value::Map({{"persistent", false}}))});
  const Core::Own<Promotion> chosen = organiser->GetHighestPrecedencePromotion();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->Id, "sooner");
}

TEST_F(Organiser, ASetUpWithoutASaveKeyOrTriggersIsRefused) {
  organiser->InitPromotionsOrganizer("Campaign", "", true);
  organiser->SetUpPromotions({Make("p", 1, Value::Map())}, {}, {&owner, [this](bool ok) { ready = ok; }}, {});
  EXPECT_FALSE(ready);
  // The first attempt is cleared away before the organiser is initialised again, so the second
  // refusal rests on the triggers alone.
  organiser->CleanUp();
  organiser->InitPromotionsOrganizer("Campaign", "CampaignsData", true);
  // Set to true first, so that the false expected below can only have come from the callback.
  ready = true;
  organiser->SetUpPromotions({Make("p", 1, Value::Map({{"triggers", Value::Array()}}))}, {},
                             {&owner, [this](bool ok) { ready = ok; }}, {});
  EXPECT_FALSE(ready);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
