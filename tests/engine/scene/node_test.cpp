/*
 * Checks node lifecycle, injection, lookup, transforms, cloning and calls by name on a live scene.
 * Witness components write their hooks to a Journal kept by the current runtime, and TakeNotes
 * joins and empties it, so an assertion sees only what happened since the previous take. Because
 * nodes share that one journal, the expected strings also fix the order of hooks across nodes.
 * Some tests call TakeNotes without reading it, to drop the notes of their setup.
 */
#include "support/engine/scene_test.h"

#include <gmock/gmock.h>

#include "core/json.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/context.h"

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

struct Journal {
  Lines lines;
};

void Note(std::string line) {
  Core::Runtime::Current().Local<Journal>().lines.push_back(std::move(line));
}

// The exchange leaves an empty list behind, so a second call with nothing noted in between returns
// an empty string.
std::string TakeNotes() {
  return Core::Join(std::exchange(Core::Runtime::Current().Local<Journal>().lines, {}), " ");
}

// Unrelated to Component by inheritance, which lets the tests ask nodes for components by an
// interface alone.
class IMarked {
 public:
  virtual ~IMarked() = default;
};

// Notes each hook as NODE.HOOK, and lets a test act inside it.
class Witness final : public Component, public IMarked {
 public:
  // Authored events and delayed calls find Say and Ping by the strings given here, so a changed
  // string breaks them only at run time. The two listed fields are the ones the clone test expects
  // to be carried over.
  static void Describe(Core::TypeTable<Witness>& type) {
    type.Base<Component>()
        .Inject(&Witness::Init)
        .Field("friends", &Witness::friends)
        .Field("onPoke", &Witness::onPoke)
        .Method("Say", &Witness::Say)
        .Method("Ping", &Witness::Ping);
  }

  // The pointer is null when the container has no int, which gives "init"; with 7 bound the note
  // is "init7".
  void Init(const int* number) { See("init" + (number != nullptr ? std::to_string(*number) : "")); }
  void Say(const std::string& word) { See(word); }
  void Ping() { See("ping"); }
  // Never finishes by itself, so a ticks value that stands still means the routine was stopped
  // from outside.
  Core::Routine Tick() {
    for (;;) {
      co_await Core::NextFrame();
      ++ticks;
    }
  }

  std::vector<Core::Ref<Node>> friends;
  AuthoredEvent<std::string> onPoke;
  // One-shot actions keyed by hook name, run from inside that hook.
  std::map<std::string, std::function<void()>> during;
  bool notesUpdates = false;
  int ticks = 0;

 private:
  void OnCreate() override { See("create"); }
  void OnEnable() override { See("enable"); }
  void OnStart() override { See("start"); }
  void OnUpdate() override {
    if (notesUpdates) See("update");
  }
  void OnLateUpdate() override {
    if (notesUpdates) See("late");
  }
  void OnDisable() override { See("disable"); }
  void OnDestroy() override { See("destroy"); }

  void See(const std::string& hook) {
    Note(GetNode().name + "." + hook);
    // The note is written first, so a hook whose action throws is still recorded. Extracting the
    // entry before running it keeps the action alive during the call and stops it from firing
    // again if the same hook recurs.
    if (auto action = during.extract(hook)) action.mapped()();
  }
};

class Service final : public Core::Object, public Core::IInitializable, public Core::IDisposable {
 public:
  Service() { Note("service.made"); }
  void Initialize() override { Note("service.initialize"); }
  void Dispose() override { Note("service.dispose"); }
};

class NumberInstaller final : public InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    // Throws before anything is bound, which gives the failed installation test its error.
    if (number < 0) throw std::runtime_error("no number");
    container.BindValue(number);
    container.Bind<Service>();
  }

  int number = 7;
};

// A parent "a" with a child "b", outside the scene.
Core::Own<Node> MakePair() {
  // Adding a Witness to a detached node notes nothing; hooks begin once Instantiate brings the
  // pair into a scene.
  Core::Own<Node> root = Core::Make<Node>("a");
  root->Add<Witness>();
  root->CreateChild("b").Add<Witness>();
  return root;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

using Lifecycle = Testing::SceneTest;
using Hierarchy = Testing::SceneTest;
using CallsByName = Testing::SceneTest;

TEST_F(Lifecycle, InjectionComesFirstAndStartWaitsForTheFirstUpdate) {
  Core::Own<Node> pair = MakePair();
  // An inactive node is still injected, but gets neither create nor enable.
  pair->CreateChild("off").Add<Witness>().GetNode().SetActive(false);
  Node& root = Instantiate(pair, nullptr, &container);
  EXPECT_EQ(TakeNotes(), "a.init b.init off.init a.create b.create a.enable b.enable");

  root.Require<Witness>().notesUpdates = true;
  Step();
  EXPECT_EQ(TakeNotes(), "a.start b.start a.update a.late");

  root.SetActive(false);
  Step();
  // Switching on twice between steps must neither repeat start nor double the update.
  root.SetActive(true);
  root.SetActive(false);
  root.SetActive(true);
  TakeNotes();
  Step();
  EXPECT_EQ(TakeNotes(), "a.update a.late");
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndMayCascade) {
  const Core::Ref<Node> first = Instantiate(MakePair());
  const Core::Ref<Node> second = scene.CreateNode("c").Add<Witness>().GetNode();
  // Runs while the first node is being torn down, so c has to be destroyed within the same step.
  first->Require<Witness>().during["destroy"] = [&] { second->Destroy(); };
  Step();
  TakeNotes();

  first->Destroy();
  // The second call must change nothing: the notes hold a single disable and destroy per node.
  first->Destroy();
  EXPECT_TRUE(first && first->Child(0).IsBeingDestroyed());
  Step();
  EXPECT_EQ(TakeNotes(), "a.disable b.disable a.destroy b.destroy c.disable c.destroy");
  EXPECT_FALSE(first || second);
  EXPECT_EQ(scene.Root().ChildCount(), 0);
}

TEST_F(Lifecycle, HooksMayThrowOrUndoTheActivation) {
  const Core::Own<Node> pair = MakePair();
  // Deactivating inside a's create stops the activation there: b is not created and neither node
  // is enabled. The later activation resumes with b.create and does not create a again.
  pair->Require<Witness>().during["create"] = [&] { pair->SetActive(false); };
  pair->Require<Witness>().during["start"] = [] { throw std::runtime_error("broken start"); };
  // No container is passed, so no init is noted.
  Instantiate(pair);
  Step();
  EXPECT_EQ(TakeNotes(), "a.create");

  pair->SetActive(true);
  Step();
  EXPECT_EQ(TakeNotes(), "b.create a.enable b.enable a.start b.start");
  // The exception from a's start did not keep b from starting; it was collected for the test to
  // take.
  EXPECT_TRUE(TakeError("broken start"));

  pair->Require<Witness>().DestroyComponent();
  Step();
  EXPECT_EQ(TakeNotes(), "a.disable a.destroy");
  EXPECT_EQ(pair->Get<Witness>(), nullptr);
}

TEST_F(Lifecycle, RoutinesStopWithTheNodeButNotWithTheComponent) {
  Node& root = Instantiate(MakePair());
  auto& witness = root.Child(0).Require<Witness>();
  witness.StartRoutine(witness.Tick());
  // Disabling the component leaves its routine running, while deactivating the parent node below
  // ends it for good: ticks stays the same after reactivation.
  witness.SetEnabled(false);
  Step(3);
  const int ticks = witness.ticks;
  EXPECT_GT(ticks, 0);

  root.SetActive(false);
  EXPECT_FALSE(witness.StartRoutine(witness.Tick()).IsActive());
  root.SetActive(true);
  Step(3);
  EXPECT_EQ(witness.ticks, ticks);
}

TEST_F(Lifecycle, AContextGivesItsSubtreeAContainerForAsLongAsItLives) {
  // The outer container gives a the value 1; the installer beside the Context on b binds 7, which
  // wins for b.
  container.BindValue(1);
  const Core::Own<Node> game = MakePair();
  game->Child(0).Add<NumberInstaller>();
  auto& context = game->Child(0).Add<Context>();
  Instantiate(game, nullptr, &container);
  EXPECT_EQ(TakeNotes(), "a.init1 b.init7 service.made a.create b.create a.enable b.enable");
  Step();
  EXPECT_EQ(TakeNotes(), "service.initialize a.start b.start");
  // With no parent given, the new node lands under the node that owns the container's context,
  // here b.
  EXPECT_EQ(Instantiate(Core::Make<Node>("pool"), nullptr, &context.GetContainer()).Path(), "a/b/pool");

  game->Destroy();
  Step();
  EXPECT_EQ(TakeNotes(), "a.disable b.disable a.destroy b.destroy service.dispose");
}

TEST_F(Lifecycle, AFailedInstallationLeavesNothingBehind) {
  Core::Own<Node> game = MakePair();
  game->Add<Context>();
  game->Add<NumberInstaller>().number = -1;
  EXPECT_THROW(Instantiate(std::move(game), nullptr, &container), std::runtime_error);
  Step();
  // Not even a.init is noted, so the installer fails before injection reaches the Witness.
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_EQ(scene.Root().ChildCount(), 0);
}

TEST_F(Lifecycle, LoadingASceneKeepsOnlyMarkedNodes) {
  scene.CreateNode("Splash");
  // Only Inner is marked, yet Host must survive too, as the parent that holds it.
  scene.CreateNode("Host").CreateChild("Inner").KeepAcrossScenes();
  scene.Load(scene.AddContents({&owner, [&] { scene.CreateNode("Main"); }}));
  Step();
  EXPECT_EQ(robot.Tree(), "Host\n  Inner\nMain\n");
}

TEST_F(Hierarchy, SearchesByTypeNameAndTag) {
  Node& root = Instantiate(MakePair());
  Node& hidden = root.CreateChild("hidden");
  hidden.Add<Witness>();
  hidden.tag = root.Child(0).tag = "Girl";
  hidden.SetActive(false);
  // Puts hidden at index 0 and b at index 1, so FindByTag and FindByName meet the inactive node
  // first and must pass over it.
  hidden.MoveToBack();

  EXPECT_EQ(root.GetAllInChildren<IMarked>().size(), 2u);
  EXPECT_EQ(scene.FindAll<IMarked>(Inactive::Include).size(), 3u);
  EXPECT_EQ(hidden.CreateChild("leaf").GetInParents<Witness>(), hidden.Get<Witness>());
  EXPECT_EQ(root.Find("b/../hidden/leaf"), &hidden.Child(0));
  EXPECT_EQ(scene.FindByTag("Girl"), &root.Child(1));
  EXPECT_EQ(scene.FindByName("a/b"), &root.Child(1));
  EXPECT_EQ(scene.FindByName("leaf"), nullptr);
  // The new parent is root's own child, which would close a loop.
  EXPECT_THROW(root.SetParent(&hidden), std::invalid_argument);
}

TEST_F(Hierarchy, LookupsByKindFindEachNodesOwnComponentEveryTime) {
  Node& root = Instantiate(MakePair());
  Node& child = root.Child(0);
  // Alternating between nodes over several rounds would expose a remembered lookup answering for
  // the wrong node, and the destroyed component below would expose a stale one.
  for (int round = 0; round < 3; ++round) {
    for (Node* node : {&root, &child}) {
      IMarked* marked = &node->Require<Witness>();
      EXPECT_EQ(node->Get<IMarked>(), marked);
      EXPECT_EQ(node->Get<NumberInstaller>(), nullptr);
      EXPECT_EQ(node->GetAll<IMarked>(), std::vector<IMarked*>{marked});
      std::vector<IMarked*> visited;
      node->ForEach<IMarked>([&](IMarked& each) { visited.push_back(&each); });
      EXPECT_EQ(visited, std::vector<IMarked*>{marked});
      EXPECT_TRUE(node->GetAll<NumberInstaller>().empty());
    }
  }
  child.Require<Witness>().DestroyComponent();
  Step();
  EXPECT_EQ(child.Get<IMarked>(), nullptr);
  EXPECT_EQ(child.GetInParents<IMarked>(), root.Get<IMarked>());
}

TEST_F(Hierarchy, TransformsComposeAndSurviveReparenting) {
  Node& drum = scene.CreateNode("drum");
  Node& tile = drum.CreateChild("tile");
  tile.SetLocalPosition(Vec3(0, 0, -100));
  ExpectNear(tile.Position(), {0, 0, -100});
  drum.SetLocalEuler({90, 0, 0});
  drum.SetLocalScale(2);
  drum.SetLocalPosition(Vec2(10, 0));
  // Scaling by 2 gives z = -200, the quarter turn about x carries it to y = 200, and the offset
  // adds 10 to x.
  ExpectNear(tile.Position(), {10, 200, 0});

  Node& other = scene.CreateNode("other");
  other.SetLocalEuler({10, 20, 30});
  other.SetLocalScale(0.5f);
  // Taken before the move, because Keep::World must choose a new local transform that leaves this
  // point where it was.
  const Vec3 corner = tile.LocalToWorld({1, 2, 3});
  tile.SetParent(&other, Keep::World);
  ExpectNear(tile.LocalToWorld({1, 2, 3}), corner);
  ExpectNear(tile.WorldToLocal(corner), {1, 2, 3});
}

TEST_F(Hierarchy, AnchoredRectanglesFollowTheScreen) {
  Node& bar = scene.CreateNode("screen").CreateChild("bar");
  Core::ReadValue(
      Core::TypeOf<Node>(), &bar,
      Core::ParseJson(R"({"anchorMin": [0, 1], "anchorMax": 1, "pivot": [0.5, 1], "size": [-20, 80]})"));
  Node& button = bar.CreateChild("button");
  button.SetAnchors({1, 0.5f}, {1, 0.5f});
  button.SetAnchoredPosition({-30, 0});
  // The screen is 1280 by 720 with its origin in the centre: width 1280 - 20 = 1260, left edge
  // -630, and the top at 360 less the height 80 gives 280.
  EXPECT_EQ(bar.WorldRect(), (Rect{-630, 280, 1260, 80}));
  ExpectNear(button.Position(), {600, 320, 0});

  app.Resize({1024, 768});
  // The layout keeps its width of 1280, so the height becomes 1280 * 768 / 1024 = 960. The top is
  // then 480 and the bar's middle 440, while x stays 630 - 30 = 600.
  ExpectNear(button.Position(), {600, 440, 0});
}

TEST_F(Hierarchy, ACloneRefersToItsOwnPartsAndHasNoSubscribers) {
  Node& outside = scene.CreateNode("outside");
  Node& original = Instantiate(MakePair());
  auto& witness = original.Require<Witness>();
  witness.friends = {original.Child(0), outside};
  witness.onPoke.calls = {{original.Child(0).Get<Witness>(), "Say"}};
  witness.onPoke.Add(&owner, [] { Note("subscriber"); });
  original.Child(0).Require<Witness>().SetEnabled(false);

  Node& clone = Clone(original);
  // Renaming the cloned child shows which one the copied call reaches: "copy.hello" rather than
  // "b.hello".
  clone.Child(0).name = "copy";
  // References inside the cloned subtree move to the copies; those pointing outside it stay.
  EXPECT_THAT(clone.Require<Witness>().friends, testing::ElementsAre(&clone.Child(0), &outside));
  EXPECT_FALSE(clone.Child(0).Require<Witness>().Enabled());
  TakeNotes();
  clone.Require<Witness>().onPoke.Raise("hello");
  EXPECT_EQ(TakeNotes(), "copy.hello");
}

TEST_F(CallsByName, AnAuthoredEventCallsItsTargetsAndThenItsSubscribers) {
  Node& root = Instantiate(MakePair());
  AuthoredEvent<std::string> event;
  // A fixed argument replaces the raised one, and Ping ignores it. A target may be a component or
  // a node, whose own methods, such as SetActive, can be called as well as those of its
  // components.
  event.calls = {{root.Get<Witness>(), "Say", "fixed"},
                 {root, "Say"},
                 {root, "Ping"},
                 {root.Child(0), "SetActive", false}};
  event.Add(&owner, Note);
  TakeNotes();
  event.Raise("given");
  EXPECT_EQ(TakeNotes(), "a.fixed a.given a.ping b.disable given");

  event.calls = {{root, "Missing"}};
  // An unknown method is reported when the event is raised, not when the call is assigned.
  EXPECT_THROW(event.Raise(""), std::logic_error);
}

TEST_F(CallsByName, DelayedCallsRepeatUntilCancelledEvenOnAnInactiveNode) {
  auto& witness = scene.CreateNode("a").Add<Witness>();
  witness.GetNode().SetActive(false);
  TakeNotes();
  // Within the first second the calls fall at 0.5, 0.7 and 0.9, hence three pings. The next, at
  // 1.1, cancels the series from inside its own call.
  witness.CallRepeatedly("Ping", 0.5, 0.2);
  StepSeconds(1);
  EXPECT_EQ(TakeNotes(), "a.ping a.ping a.ping");

  witness.during["ping"] = [&] { witness.CancelCalls("Ping"); };
  StepSeconds(1);
  EXPECT_EQ(TakeNotes(), "a.ping");
  EXPECT_FALSE(witness.IsCallPending());
  EXPECT_THROW(witness.CallLater("Missing", 1), std::invalid_argument);
}

TEST(Colors, AreReadFromTextOrLists) {
  EXPECT_EQ(Core::FromValue<Color>("#f80").ToHex(), "#ff8800ff");
  EXPECT_EQ(Core::FromValue<Color>("12345678").ToHex(), "#12345678");
  EXPECT_EQ(Core::FromValue<Color>(Core::Value::Array({0, 1, 0})).ToHex(), "#00ff00ff");
  // The last text has six characters after the hash, so its length fits; it must fail because a
  // minus sign is not a hex digit.
  for (const char* text : {"", "#12", "#12345", "#ggg", "#-1-1-1"}) EXPECT_FALSE(Color::Parse(text)) << text;
}

}  // namespace
}  // namespace Engine
