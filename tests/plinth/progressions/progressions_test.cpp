/*
 * Tests the progression model with hand-made updates and the services against a fake backend, from
 * contributing and levelling up to failed loads. SignInAndListen turns the model's events into
 * words in one string and keeps the rewards of the latest level-up. Tests compare that string to
 * see which events came and in what order, and check the inventory for the machine a level brings.
 */
#include "plinth/inventory/inventory_service.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "support/plinth/account_test.h"

namespace Plinth::Progressions {
namespace {

constexpr char kLevel[] = "global-bw3";

class ProgressionsTest : public Testing::AccountTest {
 protected:
  void SetUp() override {
    // The player starts at level 1, so a single level-up is enough to unlock this machine.
    backend.AddMachine({.gameId = "second", .name = "Second", .unlockLevel = 2});
    backend.AllowDebugTools();  // for the overwrite
  }
  void SignInAndListen() {
    // Signing in comes first, so that events raised during it stay out of the string.
    SignIn();
    Model().ProgressionUpdated.Add(&owner, [this] { events += "updated"; });
    Model().ProgressionLevelUp.Add(&owner, [this](const std::string&, const Rewards::RewardList& given) {
      events += " up";
      rewards = given;
    });
    Model().ProgressionLevelDown.Add(&owner, [this] { events += " down"; });
    Model().MaxLevelReached.Add(&owner, [this] { events += " max"; });
  }
  IProgressionsModel& Model() { return Get<IProgressionsModel>(); }
  IProgressionsService& Service() { return Get<IProgressionsService>(); }

  std::string events;
  Rewards::RewardList rewards;
};

TEST_F(ProgressionsTest, TheActionDecidesWhichEventsFollow) {
  SignInAndListen();
  // The rows build on one another, so their order matters. Completed with isLast is a plain update
  // right after done, which has already announced the level-up, but gives up and max after Up. The
  // capitalised Up is itself no level-up, because the action is matched by case.
  const struct {
    const char* action;
    bool isLast;
    const char* events;
  } steps[] = {{"done", false, "updated up"},  {"completed", true, "updated"},
               {"up", true, "updated up max"}, {"down", true, "updated down"},
               {"Up", false, "updated"},       {"completed", true, "updated up max"}};
  for (const auto& step : steps) {
    Model().SetProgression("ladder", {.Action = step.action, .IsLast = step.isLast}, true, {});
    EXPECT_EQ(std::exchange(events, ""), step.events) << step.action;
  }
}

TEST_F(ProgressionsTest, ALevelUpBringsItsMachineIntoTheInventory) {
  SignInAndListen();
  auto& inventory = Get<Inventory::IInventoryService>();
  EXPECT_FALSE(Model().GetDefaultProgression());
  Run(container.Create<FetchProgressionsTask>());
  Run(container.Create<FetchProgressionMapsTask>());
  EXPECT_EQ(Model().GetDefaultProgression()->Level, 1);
  EXPECT_EQ(events, "");
  EXPECT_EQ(Get<IProgressionMapsModel>().GetMap(kLevel)->GetLevel("machine.second"), 2);
  // A reward that the map does not hold has level -1.
  EXPECT_EQ(Get<IProgressionMapsModel>().GetMap(kLevel)->GetLevel("none"), -1);

  // A contribution of zero calls back without sending a request.
  Await([&](auto done) { Service().ContributeProgression(kLevel, 0, done); });
  EXPECT_TRUE(backend.Requests("PUT /progression").empty());
  // Adding the full size of the current level is sure to reach the next one.
  const std::int64_t levelSize = Model().GetDefaultProgression()->Max;
  Await([&](auto done) { Service().ContributeProgression(kLevel, levelSize, done); });
  EXPECT_EQ(events, "updated up");
  EXPECT_TRUE(
      std::ranges::any_of(rewards, [](const auto& reward) { return reward.Product->Sku() == "second"; }));
  // The machine may arrive after the contribution has called back, so the test steps until the
  // inventory shows it.
  StepUntil([&] { return inventory.IsInventoryItemContains("second"); });

  // This call takes no callback, so the steps after it give it time before the level is
  // overwritten. Going back to level 1 then takes the machine away again.
  Service().DeassignAllRewards(kLevel);
  Step(2);
  Await([&](auto done) { Service().OverwriteProgression(kLevel, 1, 0, true, false, done); });
  EXPECT_EQ(Model().GetDefaultProgression()->Level, 1);
  StepUntil([&] { return !inventory.IsInventoryItemContains("second"); });
}

TEST_F(ProgressionsTest, AReplyWithoutDataFailsAndKeepsTheOldProgressions) {
  SignInAndListen();
  Run(container.Create<FetchProgressionsTask>());
  EXPECT_TRUE(Model().ProgressionsLoaded());

  // A 204 is a success status but brings no data, so the load ends in its failure callback. The
  // loaded flag drops, while the old default progression can still be read.
  backend.Garble("user/me", "", 1, 204);
  Await([&](auto failed) { Service().LoadProgressions({}, failed); });
  EXPECT_FALSE(Model().ProgressionsLoaded());
  EXPECT_TRUE(Model().GetDefaultProgression());
  EXPECT_TRUE(TakeError("Progression load failed"));
  errors.clear();
}

TEST_F(ProgressionsTest, AnUnreadableRewardStaysWithoutItsProduct) {
  SignInAndListen();
  // The price amount is text where a number belongs. That costs the first reward its product but
  // not its place in the list, and the second reward is read as usual.
  backend.Garble("PUT /progression",
                 R"({"progressions": {"global-bw3": {"level": 2, "action": "up", "rewards": [
      {"rewardId": "odd", "product": {"prices": [{"amount": "much"}]}}, {"product": {"_id": "fine"}}]}}})");
  Await([&](auto done) { Service().ContributeProgression(kLevel, 5, done); });
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].Product, nullptr);
  EXPECT_EQ(rewards[1].Product->Sku(), "fine");
  EXPECT_TRUE(TakeError("Reward Product was not in the correct format"));
}

TEST_F(ProgressionsTest, MapsLoadInOrderUpToTheFirstFailure) {
  // The first reply calls itself actual, and the map is stored under that name rather than the
  // requested one. Its first level gives no number and counts as level 1. Loading stops when
  // unknown fails, so the third id is never requested and two requests remain.
  installer.ProgressionMapsConfiguration.SupportedIds = {"renamed", "unknown", kLevel};
  SignIn();
  backend.Garble("read/renamed", R"({"type": "actual", "levels": [{"rewards": ["a"]}, {"level": 2}]})");
  Await([&](auto failed) { Service().LoadProgressionMaps({}, failed); });
  EXPECT_EQ(Get<IProgressionMapsModel>().GetMap("actual")->GetLevel("a"), 1);
  EXPECT_EQ(backend.Requests("progression/read").size(), 2u);
  EXPECT_TRUE(TakeError("Load progression map failed"));
  errors.clear();
}

}  // namespace
}  // namespace Plinth::Progressions
