/*
 * Checks the helpers that name, find, wake, copy and alter nodes in a scene, choose a camera, and
 * locate the sources a HUD points at. Most tests start from the fixture's chain A > B > C and add
 * what they need. Several switch nodes off on purpose, because the searches differ in whether they
 * still see such nodes. The name cache and the list of locators are reached through static calls,
 * so the tests that fill them also empty them again.
 */
#include "games/shared/scene_helper.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/shared/hud_source_locator.h"
#include "support/engine/scene_test.h"

namespace Games::Shared {
namespace {

using Stm::V1_1::SceneHelper;

// Counts the times it wakes.
class Waking final : public Engine::Component {
 public:
  int enabled = 0;

 private:
  void OnEnable() override { ++enabled; }
};

class SceneHelperTest : public Testing::SceneTest {
 protected:
  SceneHelperTest() {
    a = &scene.CreateNode("A");
    b = &a->CreateChild("B");
    c = &b->CreateChild("C");
  }

  Engine::Node* a = nullptr;
  Engine::Node* b = nullptr;
  Engine::Node* c = nullptr;
};

TEST_F(SceneHelperTest, PathNamesRunFromTheTopOrFromBelowTheGivenRoot) {
  EXPECT_EQ(SceneHelper::FullPathName(c), "A.B.C");
  EXPECT_EQ(SceneHelper::FullPathName(a), "A");
  // This form joins with slashes and leaves out the root, whereas the full name uses dots and
  // starts at the top.
  EXPECT_EQ(SceneHelper::GetSearchablePathName(c, a), "B/C");
  EXPECT_EQ(SceneHelper::GetSearchablePathName(a, a), std::nullopt);
  EXPECT_EQ(SceneHelper::GetSearchablePathName(nullptr, a), std::nullopt);
  Engine::Node& elsewhere = scene.CreateNode("Elsewhere");
  // A root that is not above the node is ignored and the path runs from the top.
  EXPECT_EQ(SceneHelper::GetSearchablePathName(c, &elsewhere), "A/B/C");
  EXPECT_EQ(SceneHelper::GetRootObject(c), a);
}

TEST_F(SceneHelperTest, PathsMatchEveryChainOfNamesCaseByCaseAndKeepEmptyParts) {
  Engine::Node& second = scene.CreateNode("A");
  Engine::Node& secondB = second.CreateChild("B");
  // An empty name is a real path part: "A//B" means a B below an unnamed child of A.
  Engine::Node& unnamed = a->CreateChild("");
  Engine::Node& deep = unnamed.CreateChild("B");
  b->SetActive(false);
  // b is found although it is switched off.
  EXPECT_EQ(SceneHelper::FindGameObjectsByPath("A/B"), (std::vector<Engine::Node*>{b, &secondB}));
  EXPECT_EQ(SceneHelper::FindGameObjectsByPath("A//B"), (std::vector<Engine::Node*>{&deep}));
  EXPECT_TRUE(SceneHelper::FindGameObjectsByPath("a/B").empty());
  EXPECT_TRUE(SceneHelper::FindGameObjectsByPath("").empty());
  EXPECT_TRUE(SceneHelper::FindGameObjectsByPath(std::nullopt).empty());
  // With given roots the first part must match one of them, so the B under the other A is left
  // out.
  std::vector<Engine::Node*> roots{&second};
  EXPECT_EQ(SceneHelper::FindGameObjectsByPath("A/B", &roots), (std::vector<Engine::Node*>{&secondB}));
}

TEST_F(SceneHelperTest, TheSceneSearchFindsSwitchedOffNodesButNoneOutsideTheScene) {
  b->SetActive(false);
  Engine::Node& unnamed = a->CreateChild("");
  // It has the right name but is in no scene, so it must be dropped from the candidates, as must
  // the null entry.
  Core::Own<Engine::Node> unplaced = Core::Make<Engine::Node>("C");
  std::vector<Engine::Node*> candidates{c, unplaced.Get(), nullptr};
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene("C", false), (std::vector<Engine::Node*>{c}));
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene("C", false, &candidates), (std::vector<Engine::Node*>{c}));
  // An empty name matches unnamed nodes only, whereas an absent name matches any node. With true
  // as the second argument the search is limited to top-level nodes, which is why C is not found
  // below.
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene("", false), (std::vector<Engine::Node*>{&unnamed}));
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene(std::nullopt, true), (std::vector<Engine::Node*>{a}));
  EXPECT_TRUE(SceneHelper::GetAllObjectsInScene("C", true).empty());
  // The caches stay absent unless filled, and the search scans afresh.
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene_AutoCached("C", false), (std::vector<Engine::Node*>{c}));
  EXPECT_FALSE(SceneHelper::Cached().nameToGameObjectsCached.has_value());
  // Creating the map switches the caching on. The next search fills it, and the one after the
  // rename still gives c under its old name until the cache is cleared.
  SceneHelper::Cached().nameToGameObjectsCached.emplace();
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene_AutoCached("C", false), (std::vector<Engine::Node*>{c}));
  c->SetParent(nullptr);
  c->name = "Moved";
  EXPECT_EQ(SceneHelper::GetAllObjectsInScene_AutoCached("C", false), (std::vector<Engine::Node*>{c}));
  SceneHelper::ClearAutoCache();
  EXPECT_TRUE(SceneHelper::GetAllObjectsInScene_AutoCached("C", false).empty());
}

TEST_F(SceneHelperTest, UpwardSearchesFindTheNearestTheHighestAndStopWhereAsked) {
  a->Add<Engine::Label>().text = "a";
  b->Add<Engine::Label>().text = "b";
  EXPECT_EQ(SceneHelper::SearchUpwardsFor<Engine::Label>(c)->text, "b");
  EXPECT_EQ(SceneHelper::SearchUpwardsForHighest<Engine::Label>(c)->text, "a");
  // The stop node is itself the last one looked at, so the search ends at c and never gets to b.
  EXPECT_EQ(SceneHelper::SearchUpwardsFor<Engine::Label>(c, c), nullptr);
  Engine::Node& elsewhere = scene.CreateNode("Elsewhere");
  // A stop node that is not on the way up has no effect.
  EXPECT_EQ(SceneHelper::SearchUpwardsFor<Engine::Label>(c, &elsewhere)->text, "b");
  // This adds a third label, which the counts at the end of the test rely on.
  EXPECT_EQ(&SceneHelper::GetOrAddComponent<Engine::Label>(c)->GetNode(), c);
  EXPECT_EQ(SceneHelper::GetOrAddComponent<Engine::Label>(a)->text, "a");
  b->SetActive(false);
  // With b switched off the fast search gives nothing, while the next one finds the label on b
  // itself.
  EXPECT_EQ(SceneHelper::FastGetComponentInChildren<Engine::Label>(b), nullptr);
  EXPECT_EQ(SceneHelper::GetComponentInChildrenIncludingDisabled<Engine::Label>(b)->text, "b");
  EXPECT_EQ(SceneHelper::GetComponentsInChildrenIncludingEditorPrefabs<Engine::Label>(a, true).size(), 3u);
  // Only the label on a counts here, since b is off and c lies below it.
  EXPECT_EQ(SceneHelper::GetComponentsInChildrenIncludingEditorPrefabs<Engine::Label>(a, false).size(), 1u);
}

TEST_F(SceneHelperTest, WakingANodeUnderSwitchedOffParentsRunsItsComponentsOnce) {
  Waking& waking = c->Add<Waking>();
  // Adding the component to an active node may already have woken it, so only the difference is
  // checked.
  const int before = waking.enabled;
  a->SetActive(false);
  c->SetActive(false);
  // Waking c needs its parents on for a moment. Afterwards each node has its own earlier state
  // again: a and c off, b on.
  SceneHelper::EnsureInitialized(c);
  EXPECT_EQ(waking.enabled, before + 1);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(c->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  SceneHelper::ActivateIncludingParents(c);
  EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(SceneHelperTest, CopiesLayersGraphicsAndStaticPlacement) {
  b->SetLocalPosition(Engine::Vec3(10, 20, 0));
  b->SetLocalScale(2);
  Engine::Node* copy = SceneHelper::DuplicateInHierarchy(b);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), a);
  // The copy keeps its parent, local position, scale and children, unlike Duplicate below, which
  // is given a position.
  EXPECT_EQ(copy->LocalPosition(), Engine::Vec3(10, 20, 0));
  EXPECT_EQ(copy->LocalScale(), Engine::Vec3(2));
  EXPECT_EQ(copy->Find("C")->name, "C");
  EXPECT_EQ(SceneHelper::Duplicate(a, Engine::Vec3(5, 0, 0))->Position(), Engine::Vec3(5, 0, 0));
  EXPECT_EQ(SceneHelper::DuplicateInHierarchy(nullptr), nullptr);

  SceneHelper::SetLayerRecursively(b, 7);
  EXPECT_EQ(c->layer, 7);
  // The layer spreads downwards only.
  EXPECT_EQ(a->layer, 0);
  Engine::Image& image = c->Add<Engine::Image>();
  SceneHelper::EnableRenderersRecursively(a, false);
  EXPECT_FALSE(image.Enabled());
  SceneHelper::ToggleRenderersRecursively(&image);
  EXPECT_TRUE(image.Enabled());

  EXPECT_FALSE(SceneHelper::IsObjectStaticallyPlaced(c));
  // The tag on the topmost node is enough to make c count as static.
  a->tag = "StaticRoot";
  EXPECT_TRUE(SceneHelper::IsObjectStaticallyPlaced(c));
}

TEST_F(SceneHelperTest, CamerasAreChosenByDepthAndByTheLayersTheyDraw) {
  Engine::Camera& low = scene.CreateNode("Low").Add<Engine::Camera>();
  Engine::Camera& high = scene.CreateNode("High").Add<Engine::Camera>();
  low.depth = 1;
  high.depth = 5;
  // Only bit 1 is set, so this camera draws layer 1 and nothing else.
  high.cullingMask = 1 << 1;
  // True means that the camera leaves the layer out, which is also the answer for a null camera.
  EXPECT_TRUE(SceneHelper::CameraCulls(&high, 0));
  // Layer 33 uses bit 33 modulo 32 = 1, which this camera draws.
  EXPECT_FALSE(SceneHelper::CameraCulls(&high, 33));
  EXPECT_TRUE(SceneHelper::CameraCulls(nullptr, 0));
  EXPECT_EQ(SceneHelper::GetTopmostCamera(), &high);
  // The other camera has the greater depth but does not draw layer 0, so it is passed over.
  EXPECT_EQ(SceneHelper::GetMainCamera(0, false), &low);
  EXPECT_EQ(SceneHelper::GetMainCamera(1, false), &high);
  low.cullingMask = 0;
  EXPECT_EQ(SceneHelper::GetMainCamera(0, false), nullptr);
  // No camera draws layer 0 now, yet with true as the second argument one is returned all the
  // same.
  EXPECT_EQ(SceneHelper::GetMainCamera(0, true), &low);
  // The camera tagged as the main one wins while it draws the layer.
  low.cullingMask = -1;
  low.GetNode().tag = "MainCamera";
  EXPECT_EQ(SceneHelper::GetMainCamera(0, false), &low);
}

TEST_F(SceneHelperTest, TheHudFindsTheNearestLocatorOfAKindInFrontOfItsCamera) {
  EXPECT_EQ(GlobalHud::HudSourceLocator::GetViewPosition("tokens"), std::nullopt);
  // The camera has to exist before the locators, because they look for it when they are switched
  // on.
  Engine::Camera& camera = scene.CreateNode("Camera").Add<Engine::Camera>();
  Engine::Node& far = scene.CreateNode("Far");
  far.SetLocalPosition(Engine::Vec3(0, 0, 300));
  auto& farLocator = far.Add<GlobalHud::HudSourceLocator>();
  Engine::Node& behind = scene.CreateNode("Behind");
  // This one is nearer than the one at 300 but lies behind the camera, so it must not be chosen.
  behind.SetLocalPosition(Engine::Vec3(0, 0, -10));
  behind.Add<GlobalHud::HudSourceLocator>();
  Engine::Node& gems = scene.CreateNode("Gems");
  gems.SetLocalPosition(Engine::Vec3(0, 0, 50));
  gems.Add<GlobalHud::HudSourceLocator>().type = "gems";
  // Each found the scene's camera when it was switched on.
  EXPECT_EQ(farLocator.camera.Get(), &camera);
  // A shortened text in other letter case still finds the kind.
  EXPECT_EQ(GlobalHud::HudSourceLocator::GetLocator("TOK"), &farLocator);
  // Without a kind all locators compete, and 50 is nearer than 300.
  EXPECT_EQ(GlobalHud::HudSourceLocator::GetLocator(std::nullopt)->GetNode().name, "Gems");
  const std::optional<Engine::Vec2> at = GlobalHud::HudSourceLocator::GetViewPosition("tokens");
  ASSERT_TRUE(at.has_value());
  // The node lies straight ahead of the camera, which is the middle of the view.
  EXPECT_FLOAT_EQ(at->x, 0.5f);
  far.SetActive(false);
  EXPECT_EQ(GlobalHud::HudSourceLocator::GetLocator("tokens"), nullptr);
  behind.SetActive(false);
  gems.SetActive(false);
  // The list itself goes away once the last locator is switched off.
  EXPECT_FALSE(GlobalHud::HudSourceLocator::Locators().has_value());
}

}  // namespace
}  // namespace Games::Shared
