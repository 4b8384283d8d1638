// Images and labels that draw from an atlas follow it to whatever stands in for it.
#include <gmock/gmock.h>

#include "engine/register.h"
#include "render_fixture.h"
#include "support/engine/content.h"

namespace Engine {
namespace {

// Loads its atlases from a bundle packed in memory. Placeholder has a red cell; Sharp has a cell
// and a spare, both green, known without their hi_ prefix. The blue sheet behind everything makes
// an image that draws nothing read as 00f.
class AtlasTest : public RenderTest {
 protected:
  AtlasTest() {
    Register(types);
    bundle = Testing::PackYaml(R"(
pictures:
  cell: {size: 8, svg: <rect width="8" height="8" fill="#f00"/>}
  hi_cell: {size: 8, svg: <rect width="8" height="8" fill="#0f0"/>}
  hi_spare: {size: 8, svg: <rect width="8" height="8" fill="#0f0"/>}
Placeholder: {type: SpriteAtlas, sprites: [cell]}
Sharp: {type: SpriteAtlas, prefix: hi_, sprites: [hi_*]}
Plain: {type: FontAtlas, font: Regular}
Fancy: {type: FontAtlas, font: Script}
)",
                               types);
    placeholder = bundle->Load<SpriteAtlas>("Placeholder");
    sharp = bundle->Load<SpriteAtlas>("Sharp");
    AddImage(root, {}, {1280, 720}, kBlue);
  }

  Image& AddAtlasImage(Vec2 at, std::string name) {
    Image& image = AddImage(root, at, {100, 100}, Color::White());
    image.atlas = placeholder;
    image.spriteName = std::move(name);
    return image;
  }

  // Declared before the bundle and the atlases, and so destroyed after them, since the bundle was
  // packed with these types.
  Core::TypeRegistry types;
  Core::Own<Bundle> bundle;
  Core::Own<SpriteAtlas> placeholder;
  Core::Own<SpriteAtlas> sharp;
};

TEST_F(AtlasTest, ImagesDrawTheNamedPictureOfTheAtlasThatStandsInForTheirs) {
  AddAtlasImage({-200, 0}, "cell");
  // The capital is deliberate: sprite names are found whatever their case.
  AddAtlasImage({200, 0}, "Spare");
  // Joins the colours at the left and right image, so "f0000f" is red beside the blue background
  // and "0f00f0" is green twice.
  const auto shown = [&] {
    return ColorAt(renderer.Screenshot(), {-200, 0}) + ColorAt(renderer.Screenshot(), {200, 0});
  };

  // The placeholder has no spare: that image shows nothing, not a plain rectangle.
  EXPECT_EQ(shown(), "f0000f");
  placeholder->Redirect(sharp.Get());
  EXPECT_EQ(placeholder->Find("spare"), sharp->Find("spare"));
  EXPECT_EQ(shown(), "0f00f0");
  placeholder->Redirect(nullptr);
  EXPECT_EQ(shown(), "f0000f");
}

TEST_F(AtlasTest, ARedirectionThatLeadsBackIsRefusedAndOneThatRunsOnIsFollowed) {
  const Core::Own<SpriteAtlas> third = Core::Make<SpriteAtlas>();
  placeholder->Redirect(sharp.Get());
  sharp->Redirect(third.Get());
  EXPECT_EQ(&placeholder->Effective(), third.Get());
  // The chain already runs from the placeholder over sharp to third, so this link would close a
  // circle and Effective would have no end to reach.
  EXPECT_THROW(third->Redirect(placeholder.Get()), std::invalid_argument);
  EXPECT_THROW(placeholder->Redirect(placeholder.Get()), std::invalid_argument);
  // The refused call has left no trace.
  EXPECT_EQ(third->Replacement(), nullptr);
}

TEST_F(AtlasTest, UnloadedPagesLeaveMemoryAndAreReadAgainAtTheNextDraw) {
  AddAtlasImage({}, "cell");
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {}), "f00");
  // A weak pointer does not keep the page alive, so its expiry shows that nothing else holds the
  // bitmap.
  const std::weak_ptr<Bitmap> page = placeholder->Find("cell")->GetBitmap()->shared_from_this();
  placeholder->UnloadTextures();
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {}), "f00");
}

TEST_F(AtlasTest, LabelsDrawWithTheFaceOfTheFontThatStandsInForTheirs) {
  Label& label = AddLabel("Bingo", {400, 100});
  const Core::Own<FontAtlas> plain = bundle->Load<FontAtlas>("Plain");
  const Core::Own<FontAtlas> fancy = bundle->Load<FontAtlas>("Fancy");
  // The label's own font gives way to the atlas while one is set and counts again once the atlas
  // is cleared. The three widths must differ from one another to tell Regular, Script and Black
  // apart.
  label.font = Font::Black;
  label.fontAtlas = plain;
  const float regularWidth = label.PreferredSize().x;
  plain->Redirect(fancy.Get());
  const float scriptWidth = label.PreferredSize().x;
  label.fontAtlas = {};
  const float blackWidth = label.PreferredSize().x;
  EXPECT_NE(regularWidth, scriptWidth);
  EXPECT_NE(scriptWidth, blackWidth);
  EXPECT_NE(regularWidth, blackWidth);
}

}  // namespace
}  // namespace Engine
