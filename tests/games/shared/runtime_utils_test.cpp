/*
 * Checks the helpers that search a node tree by name, path, component or predicate, change whole
 * subtrees, and read files. The fixture builds the same small tree for each test: Card holds Face,
 * Rank and the switched-off Hidden, and Face has a Rank of its own. The labels carry different
 * texts, so a result shows which of the two Ranks was found.
 */
#include "games/shared/runtime_utils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/label.h"
#include "support/engine/scene_test.h"

namespace Games::Shared {
namespace {

using R = RuntimeUtils;

class RuntimeUtilsTest : public Testing::SceneTest {
 protected:
  // The order of creation matters: Face comes before Card's own Rank, so a depth-first search
  // meets "first" before "second". The tests also address the children by index, with Face at 0,
  // Rank at 1 and Hidden at 2.
  RuntimeUtilsTest() {
    Engine::Node& card = scene.CreateNode("Card");
    Engine::Node& face = card.CreateChild("Face");
    face.CreateChild("Rank").Add<Engine::Label>().text = "first";
    card.CreateChild("Rank").Add<Engine::Label>().text = "second";
    Engine::Node& hidden = card.CreateChild("Hidden");
    hidden.CreateChild("Suit").Add<Engine::Label>().text = "hidden";
    hidden.SetActive(false);
    root = &card;
  }

  Engine::Node* root = nullptr;
};

TEST_F(RuntimeUtilsTest, NamesAreFoundInTheActiveSubtreeDepthFirst) {
  Engine::Node* rank = R::FindChild(root, std::string("rank"));
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->Require<Engine::Label>().text, "first");
  // The search includes the node it starts from and ignores case unless told otherwise.
  EXPECT_EQ(R::FindChild(root, std::string("CARD")), root);
  EXPECT_EQ(R::FindChild(root, std::string("Suit")), nullptr);
  // Collecting components counts the label under Hidden, although the search by name above does
  // not find its node.
  EXPECT_EQ(R::FindComponents<Engine::Label>(*root).size(), 3u);
  EXPECT_EQ(R::FindChild(root, std::string("rank"), StringComparison::Ordinal), nullptr);
  EXPECT_EQ(R::FindComponent<Engine::Label>(root, "Rank")->text, "first");
  // Face itself has no label, and the one on its child is not taken in its place.
  EXPECT_EQ(R::FindComponent<Engine::Label>(root, "Face"), nullptr);
  // The upward search begins at the node itself, so Rank finds its own label.
  EXPECT_EQ(R::FindParentComponent<Engine::Label>(R::FindChild(root, std::string("Rank")))->text, "first");
  const R::ComparePredicate<std::string> hasText = [](const Engine::Node& node, const std::string& text) {
    const auto* label = node.Get<Engine::Label>();
    return label != nullptr && label->text == text;
  };
  // The text "second" is on child 1. The path lookup only has to succeed, which also shows that a
  // path may begin with the root's own name.
  EXPECT_EQ(R::FindChild(root, std::string("second"), hasText),
            R::FindChildByPath(root, "Card/Rank") == nullptr ? nullptr : &root->Child(1));
  EXPECT_EQ(R::FindChild(root, std::string("hidden"), hasText), nullptr);
}

TEST_F(RuntimeUtilsTest, PathsSearchEachSegmentBelowTheLastAndRefuseEmptySegments) {
  EXPECT_EQ(R::FindChildByPath(root, "Card/Face/Rank")->Require<Engine::Label>().text, "first");
  EXPECT_EQ(R::FindChildByPath(root, "Face/Missing"), nullptr);
  // The error is caught by hand because its message is checked too; FAIL covers the case where
  // nothing is thrown.
  try {
    R::FindChildByPath(root, "Face//Rank");
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Message(), "String cannot be empty");
  }
  EXPECT_THROW(R::FindChild(nullptr, std::string("x")), ArgumentNullError);
  EXPECT_THROW(R::FindChild(root, std::optional<std::string>()), ArgumentNullError);
}

TEST_F(RuntimeUtilsTest, SubtreesLayersAndNames) {
  // The root stays on, while its children and their children are switched off one by one.
  R::EnableChildren(root, false);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FALSE(root->Child(0).ActiveSelf());
  EXPECT_FALSE(root->Child(0).Child(0).ActiveSelf());
  R::SetLayerRecursively(*root, 5);
  // The layer also reaches nodes below the switched-off Hidden.
  EXPECT_EQ(root->Child(2).Child(0).layer, 5);
  EXPECT_EQ(R::ConvertSortingLayerToLayerName(0), "Default");
  EXPECT_EQ(R::ConvertSortingLayerToLayerName(-3), "Background");
  EXPECT_EQ(R::ConvertSortingLayerToLayerName(-2), "Slot Background");
  EXPECT_EQ(R::CopyVector3x(4, {1, 2, 3}), Engine::Vec3(4, 2, 3));
  EXPECT_EQ(R::GetOrCreateComponent<Engine::Label>(root).text, "");
  EXPECT_THROW(R::EnableChildren(nullptr, true), ArgumentNullError);
}

TEST_F(RuntimeUtilsTest, FilesAreReadWhole) {
  const std::filesystem::path empty = dataFolder / "empty.bin";
  std::ofstream(empty).close();
  EXPECT_TRUE(R::ReadFile(empty).empty());
  const std::filesystem::path big = dataFolder / "big.bin";
  {
    // The inner scope closes the stream, so the bytes are on disk before the file is read.
    std::ofstream out(big, std::ios::binary);
    // A cycle of 251 does not line up with power-of-two buffer sizes, so data shifted by a block
    // would change the last byte, which is 99999 % 251 = 101.
    for (int i = 0; i < 100000; ++i) out.put(static_cast<char>(i % 251));
  }
  const std::vector<std::uint8_t> bytes = R::ReadFile(big);
  ASSERT_EQ(bytes.size(), 100000u);
  EXPECT_EQ(bytes[99999], 99999 % 251);
  EXPECT_THROW(R::ReadFile(dataFolder / "missing.bin"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace Games::Shared
