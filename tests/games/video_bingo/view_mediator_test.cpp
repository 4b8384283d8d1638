/*
 * Checks how a view is given its mediator and what the mediator is told afterwards. An installer
 * has a binder fill its map from view types to mediator types; a view placed in the scene searches
 * from its own node upwards for a binder that maps its exact type, and the mediator made is
 * injected and then follows the view's life. Mediators and views write to one Diary in the
 * fixture's container, so the tests can compare the order of events as text. Trees are built
 * first, then instantiated under that container, then stepped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "games/video_bingo/injection/installer.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::injection {
namespace {

// Where the mediators say what happens to them.
class Diary final : public Core::Object {
 public:
  std::string text;
  void Note(const std::string& line) { text += line + " "; }
};

class BalanceView : public View {
 public:
  // The diary is set by the mediator's Init, so a view that never got a mediator has none and
  // notes nothing.
  void Cleanup() override {
    if (diary != nullptr) diary->Note("view.cleanup");
  }
  Diary* diary = nullptr;
};
// Left without a mapping on purpose: the one for BalanceView must not serve a subclass.
class ChildBalanceView final : public BalanceView {};
class OtherView final : public View {};

class BalanceMediator : public Mediator {
 public:
  // Names Init as the method to inject. Its parameters are filled by type, the diary from the
  // container and the view from the one being served.
  static void Describe(Core::TypeTable<BalanceMediator>& type) {
    type.Base<Mediator>().Inject(&BalanceMediator::Init);
  }
  void Init(Diary& newDiary, BalanceView& newView) {
    diary = &newDiary;
    view = &newView;
    newView.diary = &newDiary;
    // Adds ".placed" only if the mediator already has its node, which shows that placing comes
    // before injection.
    diary->Note(std::string("init") + (gameObject ? ".placed" : ""));
  }
  void OnInit() override { diary->Note(Name() + ".oninit"); }
  void OnRegister() override { diary->Note(Name() + ".register"); }
  void OnRemove() override { diary->Note(Name() + ".remove"); }
  void Cleanup() override { diary->Note(Name() + ".cleanup"); }
  void OnEnable() override { diary->Note(Name() + ".enable"); }
  void OnDisable() override { diary->Note(Name() + ".disable"); }
  // Tells which mediator class was made, both in the diary and to the tests that ask for it.
  virtual std::string Name() const { return "outer"; }

  Diary* diary = nullptr;
  BalanceView* view = nullptr;
};
// Describes nothing of its own: it is injected through the base's Init.
class InnerBalanceMediator final : public BalanceMediator {
 public:
  std::string Name() const override { return "inner"; }
};
// Needs nothing of its view.
class OtherMediator final : public Mediator {};

class OuterBinder final : public ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override {
    BindViewMediator<BalanceView, BalanceMediator>();
    BindViewMediator<BalanceView, InnerBalanceMediator>();  // ignored: the first mapping wins
    BindViewMediator<OtherView, OtherMediator>();
  }
};
class InnerBinder final : public ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override { BindViewMediator<BalanceView, InnerBalanceMediator>(); }
};
// Maps nothing, so a search has to pass over it to the next binder up.
class EmptyBinder final : public ViewMediatorBinder {};

// Notes its steps, and fills the binder's map.
class StepInstaller final : public VBMonoInstaller<StepInstaller> {
 public:
  std::string steps;
  // Set when the installer has uninstalled, since by the time a test looks it may have been freed.
  bool* forgotParent = nullptr;

 protected:
  // The base must go first, as it is what drops the parent. Checked before that call, the parent
  // would still be there.
  void UninstallBindings() override {
    VBMonoInstaller::UninstallBindings();
    if (forgotParent != nullptr) *forgotParent = ParentContainer == nullptr;
  }
  void InstallModels() override { steps += "models "; }
  void InstallSignals() override { steps += "signals "; }
  void InstallCommands() override { steps += "commands "; }
  void InstallViewMediatorBindings() override {
    steps += "pairs ";
    // The base step has the binder fill its map. Without this call the views would find no
    // mapping.
    VBMonoInstaller::InstallViewMediatorBindings();
  }
  void PostBindings() override { steps += "post"; }
};

class ViewMediatorTest : public Testing::SceneTest {
 protected:
  // Bound in the outermost container, so the mediators of every context below it share one diary.
  ViewMediatorTest() { container.Bind<Diary>(); }
  std::string& Notes() { return container.Resolve<Diary>().text; }

  // A context with its binder, and an installer that fills the binder.
  template <class Binder>
  Engine::Node& AddContext(Engine::Node& node) {
    node.Add<VBGameObjectContext>();
    auto& binder = node.Add<Binder>();
    // The installer has to be handed the binder, even though both sit on the same node.
    node.Add<StepInstaller>().viewMediatorBinder = &binder;
    return node;
  }
};

// The tree puts the outer binder on root, the empty one on middle and the inner one below that.
// Each view sits where a different binder should win.
TEST_F(ViewMediatorTest, TheNearestBinderThatMapsTheExactTypeMakesTheMediator) {
  auto root = Core::Make<Engine::Node>("root");
  AddContext<OuterBinder>(*root);
  Engine::Node& middle = AddContext<EmptyBinder>(root->CreateChild("middle"));
  auto& passedOver = middle.CreateChild("outerOnly").Add<BalanceView>();
  Engine::Node& inner = AddContext<InnerBinder>(middle.CreateChild("inner"));
  auto& nearest = inner.CreateChild("deep").Add<BalanceView>();
  auto& onItsOwnNode = root->CreateChild("binderHere").Add<BalanceView>();
  // No installer sits on this node, so the binder is filled by hand. It is on the view's own node
  // and therefore comes before the one on root.
  onItsOwnNode.GetNode().Add<InnerBinder>().InstallViewMediatorBindings();
  // The nearest binder maps only BalanceView, so the search for this type goes on past it and the
  // empty one up to root.
  auto& other = inner.CreateChild("other").Add<OtherView>();
  Engine::Instantiate(std::move(root), nullptr, &container);
  Step();

  // "outer" also shows that the second mapping of BalanceView in OuterBinder was ignored.
  EXPECT_EQ(dynamic_cast<BalanceMediator&>(*passedOver.Mediator()).Name(), "outer");
  EXPECT_EQ(dynamic_cast<BalanceMediator&>(*nearest.Mediator()).Name(), "inner");
  EXPECT_EQ(dynamic_cast<BalanceMediator&>(*onItsOwnNode.Mediator()).Name(), "inner");
  EXPECT_TRUE(other.IsInitComplete());
  EXPECT_EQ(&*other.Mediator()->gameObject, &other.GetNode());
  EXPECT_EQ(dynamic_cast<BalanceMediator&>(*nearest.Mediator()).view, &nearest);
}

TEST_F(ViewMediatorTest, AMediatorIsPlacedFilledAndRegisteredOnceThenFollowsItsView) {
  auto root = Core::Make<Engine::Node>("root");
  AddContext<OuterBinder>(*root);
  auto& view = root->CreateChild("balance").Add<BalanceView>();
  Engine::Node& node = Engine::Instantiate(std::move(root), nullptr, &container);
  Step();
  // Neither the first enabling nor any second initialisation is noted.
  EXPECT_EQ(Notes(), "init.placed outer.oninit outer.register ");

  Notes().clear();
  view.GetNode().SetActive(false);
  view.GetNode().SetActive(true);
  node.Destroy();
  Step();
  // Destroying an active view disables the mediator first, then removes it, and the view cleans up
  // last. The mediator's own Cleanup is not called on this path.
  EXPECT_EQ(Notes(), "outer.disable outer.enable outer.disable outer.remove view.cleanup ");
}

TEST_F(ViewMediatorTest, AnUnmappedSubclassFailsWithItsOwnFullName) {
  auto root = Core::Make<Engine::Node>("root");
  AddContext<OuterBinder>(*root);
  auto& view = root->CreateChild("child").Add<ChildBalanceView>();
  Engine::Instantiate(std::move(root), nullptr, &container);
  Step();
  // The error names the subclass with its namespaces, not the base that is mapped.
  EXPECT_TRUE(
      TakeError("Failed to find the mediator for the view:com::qorgames::videobingo::injection::"
                "(anonymous namespace)::ChildBalanceView"));
  EXPECT_FALSE(view.IsInitComplete());
  EXPECT_EQ(view.Mediator(), nullptr);
}

TEST_F(ViewMediatorTest, TheInstallerRunsItsStepsInOrderAndForgetsItsParentWhenDestroyed) {
  auto root = Core::Make<Engine::Node>("root");
  AddContext<OuterBinder>(*root);
  auto& installer = root->Require<StepInstaller>();
  // This node has no context to run the installer, so its steps stay empty.
  auto& unbound = root->CreateChild("noBinder").Add<StepInstaller>();
  Engine::Node& node = Engine::Instantiate(std::move(root), nullptr, &container);
  // No Step is needed before this: the bindings are installed while the tree is instantiated.
  EXPECT_EQ(installer.steps, "models signals commands pairs post");
  EXPECT_EQ(installer.ParentContainer, &container);
  EXPECT_EQ(unbound.steps, "");

  bool forgot = false;
  // Points to a local variable, which outlives the installer and can be read after the node is
  // gone.
  installer.forgotParent = &forgot;
  node.Destroy();
  Step();
  EXPECT_TRUE(forgot);
}

TEST_F(ViewMediatorTest, AnInstallerWithoutAParentOrABinderStillRunsEveryStep) {
  auto container2 = Core::Make<Core::Container>();
  auto node = Core::Make<Engine::Node>("lone");
  auto& installer = node->Add<StepInstaller>();
  // Called directly, with no context and no binder set. The pairs step has to cope with the
  // missing binder, and since the container given has no parent, none is recorded.
  installer.InstallBindings(*container2);
  EXPECT_EQ(installer.steps, "models signals commands pairs post");
  EXPECT_EQ(installer.ParentContainer, nullptr);
}

}  // namespace
}  // namespace com::qorgames::videobingo::injection
