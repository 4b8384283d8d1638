/*
 * Drives a CollectableEventService whose network requests are held back, so that the test decides
 * when and how they are answered. A test hands the service an event read from JSON, acts through
 * it or through the tracking service, then reads the queued requests and answers or fails them by
 * hand. The outcome shows in the model, in the recorded dialogs, in the service's own events and
 * in the number of balance loads. A request has to have been made before Take can hand it over, so
 * acting and answering alternate.
 */
#include <gmock/gmock.h>

#include "app/events/achievement_tracking.h"
#include "app/events/event_services.h"
#include "core/json.h"
#include "plinth/balance/balance_service.h"
#include "plinth/screens/screen_model_mock.h"
#include "support/plinth/recorded_screens.h"
#include "support/runtime_test.h"

namespace Qor::Brightwell::Achievements {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Model = Weft::SDK::achievements::Model;

// Keeps each request, with its callbacks, for the test to answer.
class HeldNetwork final : public Core::Object, public IEventNetworkService {
 public:
  // A call fills either answer or answerItems, by the kind of request, and leaves the other empty.
  // A test therefore has to answer through the one that fits the request it took; fail is kept for
  // both kinds.
  struct Call {
    std::string what;
    ItemUpdateCallback answer;
    Core::Action<const CollectItemsReply&> answerItems;
    Core::Action<> fail;
  };

  void FetchEvent(Core::Action<const std::optional<Core::Value>&>, Core::Action<>) override {}
  // The arguments are joined into one text so that a test compares a whole request at once: a
  // delta of 1 on achievement a0 without collecting reads "spin ev q0 a0 1 False".
  void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                 const std::string& achievementId, std::int64_t delta, bool collectRewards,
                                 ItemUpdateCallback callback, Core::Action<> error) override {
    calls.push_back(
        {Core::Format("spin {0} {1} {2} {3} {4}", eventId, questId, achievementId, delta, collectRewards),
         callback,
         {},
         error});
  }
  void CollectQuestRewards(const std::string& eventId, const std::string& questId,
                           ItemUpdateCallback callback, Core::Action<> error) override {
    calls.push_back({"quest rewards " + eventId + " " + questId, callback, {}, error});
  }
  void CollectQuestItems(const std::string& eventId, const std::string& questId,
                         Core::Action<const CollectItemsReply&> callback, Core::Action<> error) override {
    calls.push_back({"quest items " + eventId + " " + questId, {}, callback, error});
  }
  // The unnamed flag does not enter the recorded text, so a comparison through What says nothing
  // about its value.
  void UpdateProgress(const std::string& itemId, std::int64_t delta, bool, ItemUpdateCallback callback,
                      Core::Action<> error) override {
    calls.push_back({Core::Format("event progress {0} {1}", itemId, delta), callback, {}, error});
  }
  void CollectRewards(const std::string& itemId, ItemUpdateCallback callback, Core::Action<> error) override {
    calls.push_back({"event rewards " + itemId, callback, {}, error});
  }

  std::vector<std::string> What() const {
    std::vector<std::string> what;
    for (const Call& call : calls) what.push_back(call.what);
    return what;
  }
  // Copies the oldest call and removes it before the test runs its callback. A callback that sends
  // another request, as a retry does, thus appends to a queue that no longer holds the answered
  // one. With nothing queued, at(0) throws std::out_of_range and the test fails there.
  Call Take() {
    Call first = calls.at(0);
    calls.erase(calls.begin());
    return first;
  }

  std::vector<Call> calls;
};

class CountedBalances final : public Core::Object, public Plinth::Balance::IBalanceService {
 public:
  // Counts the load and drops its callbacks, so a load is never answered and the tests see just
  // that it was asked for.
  void LoadBalanceAsync(const std::string&, AmountCallback, Core::Action<>) override { ++loads; }
  void UpdateBalanceAsync(const std::string&, std::int64_t, AmountCallback, Core::Action<>, bool,
                          const std::string&, bool, const std::string&, const std::string&) override {}
  void SetBalanceAsync(const std::string&, std::int64_t, AmountCallback) override {}
  void DeleteBalanceAsync(const std::string&, Core::Action<>) override {}

  int loads = 0;
};

// A running event of two quests: the first has one achievement and drops from the streak A, B, A, C, B.
constexpr char kRunningEvent[] = R"({
  "_id": "ev", "type": "COLLECTABLE", "shortCode": "harvest", "lifeTime": 600000,
  "quests": [
    {"_id": "q0", "type": "COLLECTABLE", "items": [{"id": "A", "name": "Apple", "maxCap": 2},
                                                 {"id": "B", "name": "Pear", "maxCap": 2},
                                                 {"id": "C", "name": "Grapes", "maxCap": 1}],
     "streak": ["A", "B", "A", "C", "B"],
     "achievements": [{"_id": "a0", "type": "SPIN", "maxProgress": 10}]},
    {"_id": "q1", "type": "COLLECTABLE", "items": [{"id": "A", "maxCap": 1}],
     "achievements": [{"_id": "a1", "type": "SPIN", "maxProgress": 5}]}
  ]})";

class EventServices : public Testing::RuntimeTest {
 protected:
  // The constructor's body runs after all members are built, so Initialize already finds the
  // model, the network and the other services in place.
  EventServices() { service->Initialize(); }

  void Start(const char* json = kRunningEvent) {
    service->UpdateModel(ReadCollectableEvent(Core::ParseJson(json)));
  }

  // The spin is reported to the tracking service, not to the event service. A request therefore
  // appears only if the active quest's achievement has been registered for tracking, which makes
  // this helper a check of the registration too.
  void Spin() {
    auto result = std::make_shared<Slots::SpinResultVO>();
    result->GameState = "BASEGAME";
    tracking->TrackProgress({.GameId = "gorse", .SpinResult = result, .CurrentTotalBet = 1000});
  }

  static ItemUpdateReply Reply(std::vector<Model::AchievementsV1BaseItemStateModel> items,
                               std::vector<Model::AchievementsV1RewardParamsModel> rewards = {}) {
    return {.items = std::move(items), .rewards = std::move(rewards)};
  }

  Core::Own<CollectableEventModel> model = Core::Make<CollectableEventModel>();
  Core::Own<Testing::RecordedScreens> screens = Core::Make<Testing::RecordedScreens>();
  Core::Own<Plinth::ScreenManagement::Mocks::ScreenModelMock> screenModel =
      Core::Make<Plinth::ScreenManagement::Mocks::ScreenModelMock>();
  Core::Own<HeldNetwork> network = Core::Make<HeldNetwork>();
  Core::Own<AchievementTrackingService> tracking = Core::Make<AchievementTrackingService>();
  Core::Own<CountedBalances> balances = Core::Make<CountedBalances>();
  // Has to stay the last member: its constructor takes references to the objects above, and since
  // members are destroyed in reverse order it goes before them.
  Core::Own<CollectableEventService> service =
      Core::Make<CollectableEventService>(*model, *screens, *screenModel, *network, *tracking, *balances);
};

// Two spins give two requests with a delta of 1, not one request with a delta of 2.
TEST_F(EventServices, EachCountedSpinOfTheActiveQuestIsOneRequestAndTheEventsProgressMovesTheQuest) {
  Start();
  Spin();
  Spin();
  EXPECT_THAT(network->What(), ElementsAre("spin ev q0 a0 1 False", "spin ev q0 a0 1 False"));
  network->calls.clear();

  // The reply carries absolute values; the event moving on registers the next quest's achievement.
  service->UpdateEventProgress();
  // An event progress of 1 means that one quest is done, so the active quest becomes the one at
  // index 1, q1. The next spin is then sent for a1 instead of a0.
  network->Take().answer(Reply({{._id = "ev", .progress = 1}, {._id = "a1", .progress = 0}}));
  Spin();
  EXPECT_THAT(network->What(), ElementsAre("spin ev q1 a1 1 False"));
  EXPECT_EQ(model->Data()->GetActiveQuest()->Id, "q1");
}

TEST_F(EventServices, StatesOfItemsOutsideTheActiveQuestAreSkipped) {
  Start();
  service->UpdateAchievementProgress("ev", "q0", "a0", 1);
  // Quest q0 is active, so the state of a1, which belongs to q1, is passed over although it comes
  // first in the reply. The state of a0 after it is still applied, and its progress becomes 3.
  network->Take().answer(Reply({{._id = "a1", .progress = 4}, {._id = "a0", .progress = 3}}));
  EXPECT_EQ(model->Data()->Quests[1]->Achievements[0]->Progress, 0);
  EXPECT_EQ(model->Data()->Quests[0]->Achievements[0]->Progress, 3);
}

TEST_F(EventServices, CollectingTakesTheDroppedItemsSinceTheLastCollectionInStreakOrder) {
  Start();
  CollectableQuest& quest = *model->Data()->GetActiveQuest();
  // Two of five drops are already collected, so the streak A, B, A, C, B is read from index 2 up
  // to index 4. That leaves A, C, B, reported by name as Apple, Grapes, Pear.
  quest.CollectedCount = 2;
  quest.Progress = 5;
  std::vector<std::string> collected;
  service->ActiveQuestItemsCollected.Add(&owner, [&collected](const std::vector<CollectableItem>& items) {
    for (const CollectableItem& item : items) collected.push_back(item.Name);
  });
  service->CollectActiveQuestItems();
  network->Take().answerItems({.success = true});
  EXPECT_THAT(collected, ElementsAre("Apple", "Grapes", "Pear"));
  // A successful reply brings the collected count up to the progress, so the same drops are not
  // handed out twice.
  EXPECT_EQ(quest.CollectedCount, 5);

  // A refused collection changes nothing.
  quest.Progress = 5;
  // One drop is left open, 4 of 5, so that a refusal can be told from a success, which would move
  // the count to 5.
  quest.CollectedCount = 4;
  service->CollectActiveQuestItems();
  network->Take().answerItems({.success = false});
  EXPECT_EQ(quest.CollectedCount, 4);
}

TEST_F(EventServices, AFailedCollectionOffersARetryAndClosingItGivesTheCallerItsButtonsBack) {
  Start();
  int failures = 0;
  int abandoned = 0;
  service->RequestAbandoned.Add(&owner, [&abandoned] { ++abandoned; });
  // The caller's callback stands for the final failure. It must stay silent while a retry is still
  // on offer, which is why failures is checked between the two dialogs.
  service->CollectActiveQuestRewards(Core::Action<>::Unowned([&failures] { ++failures; }));
  network->Take().fail();
  Testing::RecordedScreens::Dialog retry = screens->TakeDialog();
  EXPECT_THAT(retry.message, ::testing::HasSubstr("Error collecting quest rewards"));
  // Accepting sends the same request once more, without the caller having to ask again.
  retry.accept();
  EXPECT_THAT(network->What(), ElementsAre("quest rewards ev q0"));
  EXPECT_EQ(failures, 0);

  network->Take().fail();
  // Declining ends the attempt: the caller's callback and RequestAbandoned both run once, and no
  // further request is queued.
  screens->TakeDialog().decline();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(abandoned, 1);
  EXPECT_THAT(network->What(), IsEmpty());
}

TEST_F(EventServices, TheRewardsReportTheirTokensAndTheEventsRewardReadsTheBalanceAgain) {
  Start();
  std::vector<std::int64_t> quests;
  std::vector<std::int64_t> events;
  service->ActiveQuestRewardsCollected.Add(&owner,
                                           [&quests](std::int64_t tokens) { quests.push_back(tokens); });
  service->EventRewardsCollected.Add(&owner, [&events](std::int64_t tokens) { events.push_back(tokens); });
  service->CollectActiveQuestRewards({});
  // The token rewards are added up, 100 + 50 = 150, and the medallion's 3 stays out of the sum.
  network->Take().answer(Reply(
      {},
      {{.type = "token", .value = 100}, {.type = "token", .value = 50}, {.type = "medallion", .value = 3}}));
  EXPECT_THAT(quests, ElementsAre(150));
  // A quest's reward alone does not read the balance again; the event's reward below does.
  EXPECT_EQ(balances->loads, 0);
  service->CollectEventRewards();
  // The event's state comes back as completed with its reward collected, and this is what ends the
  // event in the model.
  network->Take().answer(Reply({{._id = "ev", .progress = 2, .completed = true, .rewardCollected = true}},
                               {{.type = "token", .value = 100000}}));
  EXPECT_THAT(events, ElementsAre(100000));
  EXPECT_EQ(balances->loads, 1);
  EXPECT_FALSE(model->Active());
}

// As when the reward's dialog is closed before the tokens have flown into the balance.
TEST_F(EventServices, ABalanceReadAgainDuringAQuestsCollectionWaitsForItsAnswer) {
  Start();
  service->CollectActiveQuestRewards({});
  // The quest's collection is still unanswered, so the reload is put off and the count stays at 0.
  // The answer then brings the one load that was waiting.
  service->ReloadBalance();
  EXPECT_EQ(balances->loads, 0);
  network->Take().answer(Reply({}, {{.type = "token", .value = 7000}}));
  EXPECT_EQ(balances->loads, 1);
  // With no collection under way the balance is read at once.
  service->ReloadBalance();
  EXPECT_EQ(balances->loads, 2);
}

TEST_F(EventServices, AnExpiredEventCountsNothingAndTheDialogOpensOnceWhileItShows) {
  // A lifeTime of 0 makes the event expired from the start, so the spin below finds nothing to
  // count.
  Start(R"({"_id": "ev", "type": "COLLECTABLE", "shortCode": "harvest", "lifeTime": 0,
           "quests": [{"_id": "q0", "type": "COLLECTABLE", "achievements": [{"_id": "a0", "type": "SPIN", "maxProgress": 3}]}]})");
  Spin();
  EXPECT_THAT(network->What(), IsEmpty());
  int closed = 0;
  service->OpenDialog(Core::Action<>::Unowned([&closed] { ++closed; }));
  // Asking again while the dialog shows adds no second one, and this call's callback is not run
  // either: closed ends at 1, not 2. The title is the event's short code followed by "Dialog".
  service->OpenDialog(Core::Action<>::Unowned([&closed] { ++closed; }));
  Testing::RecordedScreens::Dialog dialog = screens->TakeDialog();
  EXPECT_EQ(dialog.title, "harvestDialog");
  EXPECT_THROW(screens->TakeDialog(), std::out_of_range);
  dialog.accept();
  EXPECT_EQ(closed, 1);
}

TEST_F(EventServices, TheTimeRunningOutStopsTheTickAndShowsTheDialog) {
  Start(R"({"_id": "ev", "type": "COLLECTABLE", "shortCode": "harvest", "lifeTime": 1500,
           "quests": [{"_id": "q0", "type": "COLLECTABLE", "achievements": [{"_id": "a0", "type": "SPIN", "maxProgress": 3}]}]})");
  int expired = 0;
  model->TimeExpired.Add(&owner, [&expired] { ++expired; });
  // Four seconds reach well past the lifeTime of 1500, so ticks that went on after the expiry
  // would raise the count above 1.
  StepSeconds(4);
  EXPECT_EQ(expired, 1);
  EXPECT_EQ(screens->TakeDialog().title, "harvestDialog");
  Spin();
  EXPECT_THAT(network->What(), IsEmpty());
}

}  // namespace
}  // namespace Qor::Brightwell::Achievements
