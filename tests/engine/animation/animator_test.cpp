/*
 * Runs animators and clip players in small scenes. A test loads the template Thing from YAML, sets
 * parameters or triggers or plays something by name, steps some frames, then looks at the current
 * state, the driven fields or the notes taken. Load must come first, as it fills the node and
 * animator that the helpers use. Diary collects notes and counts, and Witness reports to the Diary
 * on its animator's node. The expected values fit steps of a sixtieth of a second, often with a
 * first frame spent entering the state.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/register.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what happens to an animator.
class Diary final : public Component {
 public:
  static void Describe(Core::TypeTable<Diary>& type) {
    type.Base<Component>().Method("Note", &Diary::Note).Method("Count", &Diary::Count);
  }

  void Note(const std::string& line) { lines.push_back(line); }
  void Count(int amount) { total += amount; }

  std::vector<std::string> lines;
  int total = 0;
};

// Writes "+" and "-" with a state's name as it is entered and left, and "[" and "]" with its mark
// for a whole machine, so that one list shows how the two interleave.
class Witness : public StateBehaviour {
 public:
  static void Describe(Core::TypeTable<Witness>& type) { type.Field("mark", &Witness::mark); }

  void OnStateEnter(Animator& animator, const StateInfo& state, int) override {
    Note(animator, "+", state.name);
  }
  void OnStateExit(Animator& animator, const StateInfo& state, int) override {
    Note(animator, "-", state.name);
  }
  void OnStateMachineEnter(Animator& animator, std::int32_t) override { Note(animator, "[", mark); }
  void OnStateMachineExit(Animator& animator, std::int32_t) override { Note(animator, mark, "]"); }

  std::string mark;

 private:
  static void Note(Animator& animator, std::string_view first, std::string_view second) {
    animator.GetNode().Require<Diary>().Note(std::string(first) + std::string(second));
  }
};

// Adds nothing, so a test can set the inherited mark under this name and find the behaviour as a
// Witness.
class SpecialWitness final : public Witness {};

void RegisterAnimationProbes(Core::TypeRegistry& registry) {
  Register(registry);
  // The YAML refers to these classes by name, so they have to be registered before a text is
  // packed.
  registry.Add<Diary, Witness, SpecialWitness>();
}

class AnimatorTest : public Testing::SceneTest {
 protected:
  AnimatorTest() : SceneTest({.registerTypes = RegisterAnimationProbes}) {}

  // Instantiates the template `Thing` of the text.
  void Load(std::string_view yaml) {
    node = Testing::PackYaml(yaml, app.Types())->Load<Template>("Thing")->Instantiate(nullptr, &container);
    animator = node->Get<Animator>();
  }
  std::vector<std::string> TakeLines() { return std::exchange(node->Require<Diary>().lines, {}); }
  std::string_view State(int layer = 0) const { return animator->CurrentState(layer).name; }

  Core::Ref<Node> node;
  Core::Ref<Animator> animator;
};

TEST_F(AnimatorTest, TriggersWaitForTheUpdateAndForAStateThatTakesThem) {
  Load(R"(
Thing:
  Diary:
  Animator:
    Idle: {on: {Open: Intro}}
    Intro: {seconds: 0.5, behaviours: Witness, then: Shown}
    Shown: {on: {Close | Skip: Idle}}
)");
  // Idle takes Open at the next update. Close has no use in Idle or Intro and stays pending until
  // Shown, which takes it; a name nobody declared is ignored.
  animator->SetTrigger("Open");
  animator->SetTrigger(NameHash("Close"));
  animator->SetTrigger("Undeclared");
  EXPECT_THAT(TakeLines(), IsEmpty());
  // A waiting trigger that the current state can take already counts as a transition.
  EXPECT_TRUE(animator->IsInTransition());

  // One frame enters Intro and fifteen more make 0.25 of its 0.5 seconds; the next fifteen
  // complete it.
  Step(16);
  EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5, 0.001);
  Step(15);
  EXPECT_EQ(State(), "Shown");
  EXPECT_THAT(TakeLines(), ElementsAre("+Intro", "-Intro"));
  Step(2);
  EXPECT_EQ(State(), "Idle");

  animator->SetTrigger("Open");
  // Taken back before an update has seen it, the trigger leads nowhere.
  animator->ResetAllTriggers();
  Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AConditionAtTheTopFiresOncePerChange) {
  Load(R"(
Thing:
  Animator:
    Hidden:
    Intro: {then: {Tier >= 2 & not Quiet: Big, else: Small}}
    Big:
    Small:
    Outro:
    when: {Show: Intro, not Show: Outro}
)");
  // Five frames are enough to pass through Intro, which has no length, and reach the state behind
  // it.
  const auto settle = [&](bool show) {
    animator->SetBool("Show", show);
    Step(5);
    return State();
  };
  // "not Show" has held since the start, and without a change it does not fire, so the animator
  // stays in Hidden.
  EXPECT_EQ(settle(false), "Hidden");
  EXPECT_EQ(settle(true), "Small");
  animator->SetInt("Tier", 2);
  // Tier now suits Big, but Show has not changed, so Intro is not entered again. Only after Show
  // has gone off and on does its choice fall on Big.
  EXPECT_EQ(settle(true), "Small");
  EXPECT_EQ(settle(false), "Outro");
  EXPECT_EQ(settle(true), "Big");
  EXPECT_EQ(animator->FindParameter("Tier")->kind, ParameterKind::Int);
}

// An animator that has settled does not weigh its transitions again until something they wait on changes:
// a parameter, a trigger or the end of a pass is still taken at the very next update.
TEST_F(AnimatorTest, ASettledAnimatorStillChangesAtTheNextUpdateAfterWhatItWaitsOn) {
  Load(R"(
Thing:
  Animator:
    Idle: {on: {Go: Run}}
    Run: {seconds: 0.5, then: Idle}
    Work: {seconds: 0.2, then: {Done: Idle}}
    when: {Busy: Work}
)");
  // These idle frames let the animator settle, so that what follows has to wake it.
  Step(30);
  animator->SetBool("Busy", true);
  Step();
  EXPECT_EQ(State(), "Work");
  Step(3);
  // Work lasts 0.2 seconds, or twelve frames. Its way out waits for the end of the pass even
  // though Done is set after three.
  animator->SetBool("Done", true);
  Step();
  EXPECT_EQ(State(), "Work");
  Step(10);
  EXPECT_EQ(State(), "Idle");

  // At its end, with nothing due, until what its way out waits on changes.
  animator->SetBool("Busy", false);
  animator->SetBool("Done", false);
  Step();
  animator->SetBool("Busy", true);
  // Work runs past its end while Done is still false and stays there; setting Done later must be
  // enough to leave.
  Step(30);
  EXPECT_EQ(State(), "Work");
  animator->SetBool("Done", true);
  Step();
  EXPECT_EQ(State(), "Idle");

  // Set and put back within a frame, nothing has changed.
  Step(30);
  animator->SetBool("Busy", false);
  animator->SetBool("Busy", true);
  Step();
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("Go");
  Step();
  EXPECT_EQ(State(), "Run");
  // Run takes thirty frames: after 28 it is still running, and three more carry it over the end.
  Step(28);
  EXPECT_EQ(State(), "Run");
  Step(3);
  EXPECT_EQ(State(), "Idle");

  // Busy was already true before this, so Rewind must let the condition at the top fire anew.
  animator->Rewind();
  animator->SetBool("Busy", true);
  Step();
  EXPECT_EQ(State(), "Work");
}

TEST_F(AnimatorTest, AMachineReportsItselfAndItsStatesAndEachCopyHasItsOwnBehaviours) {
  Load(R"(
Thing:
  Diary:
  Animator:
    Idle: {on: {Go: Bonus}}
    Bonus:
      behaviours: {SpecialWitness: {mark: bonus}}
      on: {Stop: Idle}
      states: {In: {then: Spin}, Spin: }
)");
  // The machine reports before its first state enters and after its last one leaves. Stop belongs
  // to the machine Bonus, yet it works from the inner state Spin.
  animator->SetTrigger("Go");
  Step(3);
  animator->SetTrigger("Stop");
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("[bonus", "+In", "-In", "+Spin", "-Spin", "bonus]"));

  // The copied animator must get its own behaviour object with the authored mark, not share the
  // first one's.
  const Witness* copied = Clone(*node).Require<Animator>().Behaviour<Witness>();
  EXPECT_NE(copied, animator->Behaviour<Witness>());
  EXPECT_EQ(copied->mark, "bonus");
}

TEST_F(AnimatorTest, TracksDriveEveryKindOfField) {
  Load(R"(
pictures:
  face_$i: {repeat: 2, size: 4, svg: <rect width="4" height="4"/>}
Thing:
  at: [5, 100]
  children:
    Art: {Image: {}, children: {Title: {Label: {}}}}
  Animator:
    Show:
      seconds: 1
      scale: [0, 2]
      y+: {0: 0, 0.5: 40, end: 0, ease: [InQuad, Linear]}
      alpha: {keys: [0, 1], from: 0.5}
      Art.color: ["#000", "#fff"]
      Art.sprite: [face_*]
      Title.text: {0: A, 0.5: B}
      Art/Title.active: [true, false]
      Title:Label.color.a: [now, 0]
)");
  const Image& image = *node->GetInChildren<Image>();
  Label& label = *node->GetInChildren<Label>();
  // The first frame enters Show at time 0, where scale is 0.
  Step();
  EXPECT_EQ(node->LocalScale(), Vec3(0));

  // Now at 0.25 seconds. The "y+" track adds to the authored 100: halfway to its key at 0.5,
  // InQuad gives a quarter of 40, hence 110. Alpha still holds its first key because its track
  // starts at 0.5, and "now" fades the label from its present alpha of 1 down to 0.75.
  Step(15);
  EXPECT_NEAR(node->LocalScale().y, 0.5, 0.001);
  EXPECT_NEAR(node->LocalPosition().y, 110, 0.01);
  EXPECT_EQ(node->Require<Group>().alpha, 0);
  EXPECT_NEAR(image.color.g, 0.25, 0.001);
  EXPECT_NEAR(label.color.a, 0.75, 0.001);
  // Two pictures match face_*, so each gets half of the second. Text and active are not blended
  // either but hold a key until the next one.
  EXPECT_EQ(image.sprite->AssetName(), "face_0");
  EXPECT_EQ(label.text, "A");
  EXPECT_TRUE(label.GetNode().ActiveSelf());

  // At the end "y+" is back to 0, which leaves the authored position.
  Step(45);
  EXPECT_EQ(node->LocalPosition(), Vec3(5, 100, 0));
  EXPECT_EQ(node->Require<Group>().alpha, 1);
  EXPECT_EQ(image.sprite->AssetName(), "face_1");
  EXPECT_EQ(label.text, "B");
  EXPECT_FALSE(label.GetNode().ActiveSelf());
}

TEST_F(AnimatorTest, AStateThatIsCutShortLeavesNoFieldHalfway) {
  Load(R"(
Thing:
  Animator:
    Idle:
    Slide: {seconds: 1, x: [0, 100]}
    Pulse: {seconds: 1, loop: PingPong, scale: [2, 3]}
    Still:
)");
  // Each state is cut off after ten frames. Slide's x then takes its end value of 100, while the
  // looping Pulse gives scale back its earlier 1.
  for (const char* state : {"Slide", "Pulse", "Still"}) {
    animator->Play(state);
    Step(10);
  }
  EXPECT_EQ(node->LocalPosition().x, 100);
  EXPECT_EQ(node->LocalScale(), Vec3(1));

  // Returning to Idle puts x back to 0, but a scale set from outside in the meantime is kept.
  node->SetLocalScale(4);
  animator->Play("Idle");
  Step();
  EXPECT_EQ(node->LocalPosition().x, 0);
  EXPECT_EQ(node->LocalScale(), Vec3(4)) << "what code has set is not the animator's to restore";
}

TEST_F(AnimatorTest, CallsRunOncePerPassEvenInALongFrame) {
  Load(R"(
Thing:
  Diary:
  children: {Glow: }
  Animator:
    Beat: {seconds: 0.1, loop: true, calls: {0: Count(1), end: [Diary.Count(100), Glow.SetActive(false)]}}
    Leave: {calls: {0: Note(7), 0.1: SetActive(false), 0.2: Note(late)}}
)");
  // Entering counts 1. The long frame then passes the end twice and starts again twice, adding 100
  // + 1 + 100 + 1, which makes 203.
  Step();
  app.Step(0.25);
  EXPECT_EQ(node->Require<Diary>().total, 203);
  EXPECT_FALSE(node->Find("Glow")->ActiveSelf());

  // The argument 7 reaches Note as text. The call at 0.1 switches the node off, so the one at 0.2
  // must not run, although the same long frame covers it.
  animator->Play("Leave");
  Step();
  app.Step(0.3);
  EXPECT_THAT(TakeLines(), ElementsAre("7"));
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingRewinds) {
  Load(R"(
Thing:
  Diary:
  Animator:
    Idle: {when: {Busy: Work}}
    Work: {seconds: 1, x: [0, 60], behaviours: Witness}
)");
  animator->SetBool("Busy", true);
  animator->speed = 2;
  // One frame enters Work and five at double speed make ten sixtieths of a second. The thirty
  // disabled frames add nothing and five more frames make twenty sixtieths, so x is a third of 60.
  Step(6);
  animator->SetEnabled(false);
  Step(30);
  animator->SetEnabled(true);
  Step(5);
  EXPECT_NEAR(node->LocalPosition().x, 20, 0.01);

  // With keepState the animator resumes in Work after the node was off; without it, it starts over
  // in Idle. The single "+Work" shows that neither case reports entering or leaving.
  for (const bool keep : {true, false}) {
    animator->keepState = keep;
    node->SetActive(false);
    node->SetActive(true);
    Step();
    EXPECT_EQ(State(), keep ? "Work" : "Idle");
  }
  EXPECT_EQ(node->LocalPosition().x, 0);
  EXPECT_THAT(TakeLines(), ElementsAre("+Work"));
}

TEST_F(AnimatorTest, ASharedAnimatorIsExtendedAndLayersRunAlongside) {
  // Thing replaces the shared time of 5 seconds with 0.1, so Intro is over within ten frames; at 5
  // it would still be running. Its own Idle only adds a tag to the shared one.
  Load(R"(
PopIn:
  abstract: true
  params: {time: 5}
  Intro: {seconds: $time, scale: [0, 1], then: Idle}
  Idle:
Thing:
  Animator:
    use: PopIn
    time: 0.1
    Idle: {tag: resting}
    layers: {Lights: {weight: 0, Lit: {x: 10}}}
)");
  Step(10);
  EXPECT_TRUE(animator->CurrentState().IsTag("resting"));
  EXPECT_EQ(State(1), "Lit");
  // The layer runs even at weight 0, and its x of 10 counts in proportion. Going back to 0 at the
  // end shows that its share is taken away again.
  for (const float weight : {0.f, 0.5f, 1.f, 0.f}) {
    animator->SetLayerWeight(animator->LayerIndex("Lights"), weight);
    Step();
    EXPECT_EQ(node->LocalPosition().x, 10 * weight);
  }
}

TEST_F(AnimatorTest, AClipPlayerPlaysAuthoredAndBuiltClips) {
  // PopIn names a clip defined elsewhere in the text, while PopOut is written in place.
  Load(R"(
Grow: {type: AnimationClip, seconds: 0.5, scale: [0, 1]}
Thing:
  Diary:
  Animator:
  ClipPlayer:
    playOnEnable: PopIn
    PopIn: Grow
    PopOut: {seconds: 0.5, scale: [1, 0]}
)");
  auto& player = node->Require<ClipPlayer>();
  // Finished passes the clip's name on to Note, so the diary lists the clips in the order they
  // end.
  player.Finished.Add(&node->Require<Diary>(), &Diary::Note);
  // Here the first frame already counts: fifteen frames are 0.25 of the clip's 0.5 seconds.
  Step(15);
  EXPECT_NEAR(node->LocalScale().x, 0.5, 0.001);
  Step(15);
  EXPECT_FALSE(player.IsPlaying());

  const auto clip = Core::Make<AnimationClip>();
  // The curve moves component 1 of "at", which is y, from 0 to 80 within a second. The call at 0.9
  // therefore comes before the clip's own end.
  clip->motion.SetCurve("", "at", 1, Curve::EaseInOut(0, 0, 1, 80));
  clip->motion.AddCall({.time = 0.9f, .method = "Note", .argument = "nearly"});
  player.AddClip("Rise", clip);
  player.Play("Rise");
  Step(60);
  EXPECT_EQ(node->LocalPosition(), Vec3(0, 80, 0));
  EXPECT_THAT(TakeLines(), ElementsAre("PopIn", "nearly", "Rise"));
  EXPECT_FALSE(player.Play("Missing"));
}

// Named clips such as coin stacks tell their length and call back at their end, once.
TEST_F(AnimatorTest, AClipPlayerGivesLengthsAndCallsBackAtTheEnd) {
  Load(R"(
Thing:
  Diary:
  ClipPlayer:
    coins_1: {seconds: 0.5, scale: [0, 1]}
    coins_2: {seconds: 1, scale: [0, 1]}
    Glint: {seconds: 0.25, loop: true, alpha: [0, 1, 0]}
)");
  auto& player = node->Require<ClipPlayer>();
  auto& diary = node->Require<Diary>();
  EXPECT_FLOAT_EQ(player.Length("coins_2"), 1);
  // Without a name the length is that of coins_1, the first clip; an unknown name has length 0.
  EXPECT_FLOAT_EQ(player.Length(), 0.5);
  EXPECT_FLOAT_EQ(player.Length("coins_9"), 0);

  player.Play("coins_2", {&diary, [&] { diary.Note("stacked"); }});
  Step(30);
  EXPECT_TRUE(diary.lines.empty());
  Step(31);
  EXPECT_THAT(diary.lines, ElementsAre("stacked"));

  // Replaced before its end, a clip's callback is dropped; a loop calls back after its first pass only.
  player.Play("coins_1", {&diary, [&] { diary.Note("dropped"); }});
  player.Play("Glint", {&diary, [&] { diary.Note("glinted"); }});
  Step(60);
  EXPECT_THAT(diary.lines, ElementsAre("stacked", "glinted"));
  EXPECT_TRUE(player.IsPlaying("Glint"));

  // Play answers false for an unknown clip but still runs the callback at once, so whoever waits
  // for the end is not left waiting.
  EXPECT_FALSE(player.Play("coins_9", {&diary, [&] { diary.Note("missing"); }}));
  EXPECT_THAT(diary.lines, ElementsAre("stacked", "glinted", "missing"));
}

TEST_F(AnimatorTest, MistakesFailThePackerAtTheirLine) {
  // Each pair is a faulty line and a part of the message it must cause. Some are wrong only in
  // context: Go is already a trigger in the fixed text, and a key at 2 lies beyond the state's one
  // second.
  const std::pair<const char*, const char*> mistakes[] = {
      {"then: Nowhere", "unknown state 'Nowhere'"},
      {"behaviours: [Diary]", "unknown behaviour 'Diary'"},
      {"behaviours: {Witness: {colour: 1}}", "unknown field 'colour'"},
      {"Nobody.scale: 1", "Nobody"},
      {"Art.wobble: 1", "unknown field 'wobble'"},
      {"Art.sprite: nothing", "unknown picture"},
      {"x: [0, far]", "number"},
      {"at: [0, 40]", "a list of its own"},
      {"x: {2: 0}", "lies outside"},
      {"x: {keys: [0, 1], ease: Wavy}", "Wavy"},
      {"calls: Art.Explode", "unknown method 'Explode'"},
      {"calls: Count(many)", "wrong argument"},
      {"when: {Go: Idle}", "used as"},
      {"when: {Tier > high: Idle}", "expected a number"},
  };
  for (const auto& [line, problem] : mistakes) {
    const std::string yaml = std::string(R"(Thing:
  Diary:
  children: {Art: {Image: }}
  Animator:
    Idle:
      seconds: 1
      on: {Go: Idle}
      )") + line;
    EXPECT_THAT([&] { Testing::PackYaml(yaml, app.Types()); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("test.yaml:8"), testing::HasSubstr(problem))))
        << line;
  }
}

}  // namespace
}  // namespace Engine
