/*
 * Drives the debug panel that lists a collectable event in the console and sends progress changes
 * from its buttons. The fixture joins a real event model, a recording quest service and the panel.
 * A test changes the model, opens the console so that the panel builds its options, then reads
 * them or presses them by label. The set of options follows the model only at an opening, while
 * their texts and deltas are worked out when asked for.
 */
#include "app/events/event_debug_panel.h"

#include <gmock/gmock.h>

#include "core/json.h"
#include "support/engine/scene_test.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Engine::Debug::Console;
using Engine::Debug::Option;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first quest's achievement has come 5 of 5; the second quest's 0 of 40, and the third has none.
constexpr char kHarvestEvent[] = R"({
  "_id": "ev", "type": "COLLECTABLE", "shortCode": "harvest", "lifeTime": 600000, "progress": 0,
  "quests": [
    {"_id": "q0", "type": "COLLECTABLE", "achievements": [{"_id": "a0", "type": "SPIN", "maxProgress": 5, "progress": 5}]},
    {"_id": "q1", "type": "COLLECTABLE", "achievements": [{"_id": "a1", "type": "SPIN", "maxProgress": 40}]},
    {"_id": "q2", "type": "COLLECTABLE", "achievements": []}
  ]})";

// Notes each progress change as "event/quest/achievement delta" and applies none of them. The
// model therefore keeps the progress a test gave it, however many buttons are pressed.
class RecordingQuestService final : public Core::Object, public IQuestEventService<CollectableEvent> {
 public:
  void OpenDialog(Core::Action<>) override {}
  void UpdateModel(Core::Own<CollectableEvent>) override {}
  void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                 const std::string& achievementId, std::int64_t progressDelta) override {
    sent.push_back(eventId + "/" + questId + "/" + achievementId + " " + std::to_string(progressDelta));
  }
  void CollectActiveQuestRewards(Core::Action<>) override {}
  void ReloadBalance() override {}
  void UpdateEventProgress() override {}
  void CollectEventRewards() override {}

  std::vector<std::string> sent;
};

class EventDebugPanel : public Testing::SceneTest {
 protected:
  EventDebugPanel() { panel->Initialize(); }

  void SetEvent() { model.SetData(ReadCollectableEvent(Core::ParseJson(kHarvestEvent))); }
  void Open() {
    // Hiding first makes the next call a real change from hidden to shown, even if the console was
    // already open.
    console.SetVisible(false);
    console.SetVisible(true);
  }
  std::vector<const Option*> Listed() const { return console.OptionsOf("harvest"); }
  static std::vector<std::string> Labels(const std::vector<const Option*>& options) {
    std::vector<std::string> labels;
    for (const Option* option : options) labels.push_back(option->label);
    return labels;
  }

  Console& console = *Console::Shared();
  CollectableEventModel model;
  RecordingQuestService service;
  // Declared after the model and the service because it is constructed from them, and so it is
  // also released before them.
  Core::Own<CollectableEventDebugPanel> panel = Core::Make<CollectableEventDebugPanel>(model, service);
};

TEST_F(EventDebugPanel, ShowsTheEventAndTheActiveQuestsAchievementsWhenTheConsoleOpens) {
  SetEvent();
  // Setting the event lists nothing by itself; the options appear at the next opening.
  EXPECT_THAT(console.Categories(), IsEmpty());
  Open();
  EXPECT_THAT(Labels(Listed()), ElementsAre("Event Id: ev", "Reset Lifetime (30 sec)", "Achievement Id: a0",
                                            "+1", "+10", "+10%", "+50%", "Max", "Reset"));
  // The event's maximum is its number of quests, three, and not a figure from an achievement.
  EXPECT_EQ(Listed()[0]->text(), "progress: 0 | maxProgress: 3");
  EXPECT_EQ(Listed()[2]->text(), "maxProgress: 5");
  model.Data()->Progress = 2;
  // The same option shows the new progress without another opening, so its text is computed on
  // each read.
  EXPECT_EQ(Listed()[0]->text(), "progress: 2 | maxProgress: 3");
}

TEST_F(EventDebugPanel, RebuildsOnlyWhatHasChangedSinceItWasLastShown) {
  SetEvent();
  Open();
  const std::vector<const Option*> first = Listed();
  Open();
  // This compares pointers, not labels: the very same option objects must still be there, which a
  // rebuild with equal labels would not satisfy.
  EXPECT_EQ(Listed(), first);

  // Progress moves the event on to its second quest: both parts are built again.
  model.Data()->Progress = 1;
  Open();
  const std::vector<const Option*> second = Listed();
  EXPECT_NE(second[0], first[0]);
  EXPECT_EQ(second[2]->label, "Achievement Id: a1");

  // The third quest has no achievements, and there is no quest once all are done.
  model.Data()->Progress = 2;
  Open();
  EXPECT_THAT(Labels(Listed()), ElementsAre("Event Id: ev", "Reset Lifetime (30 sec)"));
  model.Data()->Progress = 3;
  Open();
  EXPECT_THAT(Labels(Listed()), ElementsAre("Event Id: ev", "Reset Lifetime (30 sec)"));

  // Without an event nothing is listed.
  model.SetData(nullptr);
  Open();
  EXPECT_THAT(console.Categories(), IsEmpty());
}

TEST_F(EventDebugPanel, EachButtonSendsItsDeltaForTheActiveQuestsAchievement) {
  SetEvent();
  Open();
  // 5 of 5: a tenth of the maximum is 0 and what is left to the maximum is 0.
  for (const char* label : {"+1", "+10", "+10%", "+50%", "Max", "Reset"}) console.Press(label);
  model.Data()->Progress = 1;
  Open();
  // The progress changes after the options were built, and Max still sends 40 - 7 = 33, so a delta
  // is computed at the press.
  model.Data()->Quests[1]->Achievements[0]->Progress = 7;
  for (const char* label : {"+10%", "+50%", "Max"}) console.Press(label);
  // Percentages are taken of the maximum and cut to whole numbers: half of 5 is sent as 2, while a
  // tenth and a half of 40 are 4 and 20.
  EXPECT_THAT(service.sent, ElementsAre("ev/q0/a0 1", "ev/q0/a0 10", "ev/q0/a0 0", "ev/q0/a0 2", "ev/q0/a0 0",
                                        "ev/q0/a0 -1", "ev/q1/a1 4", "ev/q1/a1 20", "ev/q1/a1 33"));
}

TEST_F(EventDebugPanel, AResetLifetimeLetsTheEventRunOutThirtySecondsLater) {
  SetEvent();
  Open();
  console.Press("Reset Lifetime (30 sec)");
  // The event came with a lifetime of 600000 ms, ten minutes, so ending between second 29 and
  // second 31 can only be the button's doing.
  StepSeconds(29);
  EXPECT_TRUE(model.Active());
  StepSeconds(2);
  EXPECT_FALSE(model.Active());
  // A completed event whose reward waits stays active whatever its time.
  model.Data()->Completed = true;
  EXPECT_TRUE(model.Active());
}

}  // namespace
}  // namespace Qor::Brightwell::Achievements
