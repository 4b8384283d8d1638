/*
 * Checks how signals of the game reach its views through their mediators, and how a stack orders
 * its cells. The fixture builds a small game whose installer binds the signals and whose binder
 * pairs views with mediators. A dispatched signal goes through the mediators to the views, which
 * append to one shared journal, so a single string shows who reacted and in which order.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/video_bingo/injection/installer.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/view_bases.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// Shared by all views and mediators here, so the fixture clears it before building. Each entry
// ends in a space, which the expected texts must include.
std::string journal;

// Puts its node's name before each entry, so that two views of this type can be told apart.
class PanelView final : public VBSceneView {
 public:
  void PauseView() override { journal += Name() + ".pause "; }
  void ResetView(const ResetViewVO& vo) override {
    journal += Name() + (vo.isPhone ? ".reset-phone " : ".reset ");
  }
  void OnToggle(bool value) override { journal += Name() + (value ? ".on " : ".off "); }
  std::string Name() const { return GetNode().name; }
};
class PanelMediator final : public VBSceneMediator {};

class PlainView final : public VBView {
 public:
  void ResetView() override { journal += "plain.reset "; }
};
class PlainMediator final : public VBMediator {
 public:
  void OnInit() override {
    VBMediator::OnInit();
    journal += "plain.init ";
  }
};

class Binder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override {
    BindViewMediator<PanelView, PanelMediator>();
    BindViewMediator<PlainView, PlainMediator>();
  }
};

// Binds the five signals, as the common game does.
class SignalsInstaller final : public injection::VBMonoInstaller<SignalsInstaller> {
 protected:
  void InstallSignals() override {
    Container().Bind<PauseViewSignal>();
    Container().Bind<ResumeViewSignal>();
    Container().Bind<ResetViewSignal>();
    Container().Bind<ResetViewPositionSignal>();
    Container().Bind<ToggleInteraction>();
  }
};

class ViewBasesTest : public Testing::SceneTest {
 protected:
  ViewBasesTest() {
    journal.clear();
    auto root = Core::Make<Engine::Node>("game");
    root->Add<injection::VBGameObjectContext>();
    root->Add<SignalsInstaller>().viewMediatorBinder = &root->Add<Binder>();
    wager = &root->CreateChild("wager").Add<PanelView>();
    // The id is a set of bits: 48 is 16 + 32. The idle view keeps its default id.
    wager->SetUIObjectId(48);
    idle = &root->CreateChild("idle").Add<PanelView>();
    plain = &root->CreateChild("plain").Add<PlainView>();
    // Hands the tree over. The view pointers taken above stay usable because these same nodes are
    // placed in the scene.
    game = &Engine::Instantiate(std::move(root), nullptr, &container);
    Step();
  }
  Core::Container& Game() { return game->Require<injection::VBGameObjectContext>().GetContainer(); }

  Engine::Node* game;
  PanelView* wager;
  PanelView* idle;
  PlainView* plain;
};

TEST_F(ViewBasesTest, TheGameWideSignalsReachEveryView) {
  // The plain mediator's OnInit runs twice for its one view, whereas a scene mediator refuses a
  // second run.
  EXPECT_EQ(journal, "plain.init plain.init ");
  journal.clear();
  // Only the panels note a pause. The reset reaches all three views, but the plain one is not told
  // whether the device is a phone.
  Game().Resolve<PauseViewSignal>().Dispatch();
  Game().Resolve<ResetViewSignal>().Dispatch(ResetViewVO{true});
  EXPECT_EQ(journal, "wager.pause idle.pause wager.reset-phone idle.reset-phone plain.reset ");
}

TEST_F(ViewBasesTest, AViewReactsToAToggleOnlyWhenTheMaskHoldsAllOfItsBits) {
  auto& toggle = Game().Resolve<ToggleInteraction>();
  // 63 holds both bits of 48, so both panels react. 16 holds only one of them, so wager stays
  // silent. Idle reacts even to 0, since its id asks for no bits.
  toggle.Dispatch({63, false});
  toggle.Dispatch({16, true});
  toggle.Dispatch({0, true});
  EXPECT_EQ(journal, "plain.init plain.init wager.off idle.off idle.on idle.on ");
}

TEST_F(ViewBasesTest, ASceneMediatorInitialisesOnceAndCleansUpOnRemoval) {
  auto& mediator = dynamic_cast<PanelMediator&>(*wager->Mediator());
  // The mediator was initialised when its view was placed, so this call is the second one.
  EXPECT_THROW(mediator.OnInit(), LogException);
  EXPECT_TRUE(TakeError("Mediator initialized more than once"));

  wager->GetNode().Destroy();
  plain->GetNode().Destroy();
  Step();
  journal.clear();
  // The destroyed views must no longer be listening: only idle answers.
  Game().Resolve<PauseViewSignal>().Dispatch();
  EXPECT_EQ(journal, "idle.pause ");
}

TEST(StackView, StacksFrontToBackByDescendingId) {
  Core::Runtime runtime;
  class Cell final : public Engine::Component, public ICustomGridElement {};
  {
    // The node lives in an inner block so that it is released before the runtime collects.
    auto node = Core::Make<Engine::Node>("stack");
    auto& stack = node->Add<StackView>();
    stack.row = 2;
    stack.col = 3;
    // Adds the cells out of order, so the order checked below can only come from updateZOrder.
    for (int id : {2, 0, 5, 1, 4, 3}) node->CreateChild("c" + std::to_string(id)).Add<Cell>().id = id;
    stack.updateZOrder();
    std::string order;
    for (const auto& child : node->Children()) order += child->name + " ";
    EXPECT_EQ(order, "c5 c4 c3 c2 c1 c0 ");
    EXPECT_EQ(stack.getChildById(4)->name, "c4");
    // An id that no child has gives null, and a node without a grid element has the id -1.
    EXPECT_EQ(stack.getChildById(9), nullptr);
    EXPECT_EQ(CustomGrid::getIdFromTransform(*node), -1);
  }
  runtime.Collect();
}

}  // namespace
}  // namespace com::qorgames::videobingo
