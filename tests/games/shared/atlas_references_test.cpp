/*
 * Checks that an atlas reference component redirects one atlas to another from its activation
 * until its destruction. For sprites the effect is seen through an image, which finds its sprite
 * by name in whatever atlas currently stands in for its own. The second test covers the limits: a
 * component lacking a replacement, and one whose redirection has since been overridden.
 */
#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "games/shared/atlas_references.h"
#include "support/engine/scene_test.h"

namespace Games::Shared {
namespace {

Core::Own<Engine::Sprite> Named(const std::string& name) {
  Core::Own<Engine::Sprite> sprite = Core::Make<Engine::Sprite>();
  sprite->SetAssetName(name);
  return sprite;
}

class AtlasReferences : public Testing::SceneTest {
 protected:
  AtlasReferences() {
    // Both atlases hold a sprite of the same name but a different object, so comparing pointers
    // tells which atlas the image was served from.
    placeholder->sprites = {Named("cell")};
    loaded->sprites = {Named("cell")};
  }

  Core::Own<Engine::SpriteAtlas> placeholder = Core::Make<Engine::SpriteAtlas>();
  Core::Own<Engine::SpriteAtlas> loaded = Core::Make<Engine::SpriteAtlas>();
};

TEST_F(AtlasReferences, TheReplacementStandsInForTheReferenceWhileTheComponentLives) {
  Engine::Image& image = scene.CreateNode("Cell").Add<Engine::Image>();
  image.atlas = placeholder;
  image.spriteName = "cell";
  // Its fields are set before it is created, as a scene's are.
  Engine::Node& holder = scene.CreateNode("Atlases");
  holder.SetActive(false);
  auto& reference = holder.Add<UIAtlasReference>();
  reference.referenceAtlas = placeholder;
  reference.replacementAtlas = loaded;
  // Adding the component to an inactive node has redirected nothing yet; activating the node does.
  EXPECT_EQ(image.Shown(), placeholder->sprites[0].Get());
  holder.SetActive(true);
  EXPECT_EQ(image.Shown(), loaded->sprites[0].Get());
  holder.DestroyNow();
  EXPECT_EQ(image.Shown(), placeholder->sprites[0].Get());
}

TEST_F(AtlasReferences, OneWithoutItsReplacementRedirectsNothingAndLeavesAnotherRedirectionInPlace) {
  const Core::Own<Engine::FontAtlas> font = Core::Make<Engine::FontAtlas>();
  Engine::Node& holder = scene.CreateNode("Fonts");
  holder.SetActive(false);
  holder.Add<UIAtlasFontReference>().referenceAtlas = font;
  holder.SetActive(true);
  EXPECT_EQ(font->Replacement(), nullptr);
  holder.DestroyNow();

  const Core::Own<Engine::SpriteAtlas> other = Core::Make<Engine::SpriteAtlas>();
  Engine::Node& second = scene.CreateNode("Atlases");
  second.SetActive(false);
  auto& reference = second.Add<UIAtlasReference>();
  reference.referenceAtlas = placeholder;
  reference.replacementAtlas = loaded;
  second.SetActive(true);
  // This overrides the component's own redirection to the loaded atlas. On destruction the
  // component must see that the current replacement is not the one it set, and leave it alone.
  placeholder->Redirect(other.Get());
  second.DestroyNow();
  EXPECT_EQ(placeholder->Replacement(), other.Get());
}

}  // namespace
}  // namespace Games::Shared
