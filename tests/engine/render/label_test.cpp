#include "render_fixture.h"

namespace Engine {
namespace {

using LabelTest = RenderTest;

TEST_F(LabelTest, KnownTagsDisappearAndEverythingElseIsShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>Big</b> <color=#FF0000>win</color><br><size=120%>now</size>", "Big win\nnow"},
      {"1<sup>st</sup> <voffset=-0.4em><sprite index=0></voffset><pos=70%>x", "1st x"},
      {"a < b > c <unknown> <color=nonsense>d</color></size> <b", "a < b > c <unknown> <color=nonsense>d <b"},
      {"café \xff", "café \ufffd"}};
  Label& label = AddLabel("", {600, 200});
  for (const auto& [text, plain] : cases) {
    label.text = text;
    EXPECT_EQ(label.PlainText(), plain);
    renderer.Draw();
  }
  label.text = "<b>name</b>";
  label.richText = false;
  EXPECT_EQ(label.PlainText(), "<b>name</b>");
}

TEST_F(LabelTest, WrapsAtBlanksAndMeasuresWhatItNeeds) {
  Label& label = AddLabel("Collect your hourly bonus", {200, 40});
  const Vec2 wanted = label.PreferredSize();
  EXPECT_GT(label.Arranged().LineCount(), 1);
  EXPECT_LE(label.Arranged().Size().x, 200);
  EXPECT_FLOAT_EQ(wanted.y, label.Arranged().Size().y);

  label.GetNode().SetSize({wanted.x, 40});
  EXPECT_EQ(label.Arranged().LineCount(), 1);
  label.GetNode().SetSize({wanted.x - 1, 40});
  EXPECT_EQ(label.Arranged().LineCount(), 2);
}

TEST_F(LabelTest, FittingShrinksANumberInsteadOfBreakingIt) {
  Label& label = AddLabel("1,284,500,000,000", {150, 200});
  label.fit = true;
  EXPECT_EQ(label.Arranged().LineCount(), 1);
  EXPECT_NEAR(label.Arranged().Size().x, 144, 6);

  label.minSize = 30;
  EXPECT_EQ(label.Arranged().FontSize(), 30);
  label.text = "5";
  EXPECT_EQ(label.Arranged().FontSize(), label.size);
}

TEST_F(LabelTest, FindsTheLinkUnderAPoint) {
  Label& label = AddLabel("Read the <link=\"https://example.com/?a=b\"><u>terms</u></link> first", {600, 50});
  const auto inside = [&](std::size_t index) { return label.CaretPosition(index) + Vec2(2, 0); };
  const std::optional<TextLink> link = label.LinkAt(inside(10));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->id, "https://example.com/?a=b");
  EXPECT_EQ(link->text, "terms");
  EXPECT_FALSE(label.LinkAt(inside(2)));
  EXPECT_FALSE(label.LinkAt(inside(10) + Vec2(0, 40)));
}

TEST_F(LabelTest, PaintsGradientOutlineAndShadowAroundCentredCapitals) {
  Label& label = AddLabel("I", {400, 400});
  label.size = 300;
  label.gradient = {kRed, kRed, kBlue, kBlue};
  label.outline = 10;
  label.outlineColor = kGreen;
  label.shadow = {200, 0};
  label.shadowColor = Color::White();
  const float top = SharedFonts().CapHeight(label.font) * 150;

  const Pixels picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {0, top - 4}), "f00");
  EXPECT_EQ(ColorAt(picture, {0, 4 - top}), "00f");
  EXPECT_EQ(ColorAt(picture, {0, top + 6}), "0f0");
  EXPECT_EQ(ColorAt(picture, {0, top + 14}), "000");
  EXPECT_EQ(ColorAt(picture, {200, 0}), "fff");
}

// Large outlined letters in many sizes fill several glyph pages within one frame; the letters drawn before
// and after the pages change are whole, in that frame and the next.
TEST_F(LabelTest, TextThatFillsSeveralGlyphPagesInOneFrameIsWholeThenAndAfter) {
  const auto addLetter = [&](Color color, Vec2 at) -> Label& {
    Label& letter = AddLabel("I", {400, 400}, at);
    letter.size = 300;
    letter.color = color;
    letter.outline = 10;
    letter.outlineColor = kGreen;
    return letter;
  };
  addLetter(kRed, {-400, -100});
  for (int step = 0; step < 8; ++step) {
    Label& line = AddLabel("ABCDEFGHKMNOPQRSUVWXYZ", {4000, 400}, {0, 250});
    line.size = 300 - 20 * static_cast<float>(step);
    line.outline = line.size / 8;
  }
  addLetter(kBlue, {400, -100});

  for (int frame = 0; frame < 2; ++frame) {
    const Pixels picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, {-400, -100}), "f00") << frame;
    EXPECT_EQ(ColorAt(picture, {400, -100}), "00f") << frame;
    EXPECT_EQ(ColorAt(picture, {400 + 24, -100}), "0f0") << frame;
    EXPECT_EQ(ColorAt(picture, {400 + 50, -100}), "000") << frame;
  }
}

// A word whose letters were made on two glyph pages is drawn from one, with the same pixels and in as few
// calls as with a fresh atlas.
TEST_F(LabelTest, ALabelWhoseLettersLieOnTwoGlyphPagesIsDrawnFromOneLikeAFreshOne) {
  const auto addWord = [&](std::string text, Vec2 at) -> Label& {
    Label& word = AddLabel(std::move(text), {600, 120}, at);
    word.size = 60;
    word.outline = 4;
    word.outlineColor = kGreen;
    word.shadow = {3, -3};
    word.shadowColor = kBlue;
    return word;
  };
  addWord("WIN", {0, 200});
  renderer.Draw();
  // Letters in other sizes fill the first page and start the next, then go.
  std::vector<Node*> filler;
  for (int step = 0; step < 3; ++step) {
    Label& line = AddLabel("ABCDEFGHKMOPQRSUVXYZ", {4000, 300}, {0, -200});
    line.size = 130 - 9 * static_cast<float>(step);
    line.outline = 6;
    filler.push_back(&line.GetNode());
  }
  renderer.Draw();
  for (Node* node : filler) node->DestroyNow();
  addWord("WINNERS TAKE ALL", {0, -100});

  const Pixels first = renderer.Screenshot();
  const int firstCalls = renderer.Stats().drawCalls;
  const Pixels next = renderer.Screenshot();
  Renderer fresh{scene};
  const Pixels freshPicture = fresh.Screenshot();
  // In the first frame the short word still lies on the old page, and each word is drawn in one call.
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(renderer.Stats().drawCalls, fresh.Stats().drawCalls);
  EXPECT_TRUE(first == freshPicture);
  EXPECT_TRUE(next == freshPicture);
}

using GlyphAtlasTest = Testing::RuntimeTest;

// The opacity of a glyph where it lies on its page, row by row.
std::vector<std::uint8_t> OpacityOf(const AtlasGlyph& glyph) {
  const Vec2 side(glyph.page->Width(), glyph.page->Height());
  const Vec2 min = glyph.uv.Min() * side;
  const Vec2 extent = glyph.uv.Size() * side;
  std::vector<std::uint8_t> bytes;
  for (int row = 0; row < static_cast<int>(extent.y); ++row) {
    const auto line = glyph.page->OpacityAt(static_cast<int>(min.x), static_cast<int>(min.y) + row);
    bytes.insert(bytes.end(), line.begin(), line.begin() + static_cast<int>(extent.x));
  }
  return bytes;
}

// A run whose glyphs lie on two pages is gathered onto the newest, and the glyphs moved keep their pixels;
// pages that nothing draws from are let go, and never more than three are kept.
TEST_F(GlyphAtlasTest, PagesLeftBehindByMovedGlyphsAreLetGo) {
  GlyphAtlas atlas;
  Fonts& fonts = SharedFonts();
  const auto find = [&](std::u32string_view text, int size) {
    for (const char32_t character : text) atlas.Add(fonts, {.character = character, .size = size});
    atlas.Gather();
    std::vector<AtlasGlyph> found;
    for (std::size_t i = 0; i < atlas.RunSize(); ++i) found.push_back(atlas.RunGlyph(i));
    return found;
  };
  const AtlasGlyph early = find(U"WIN", 48)[0];
  // Each alone, so that nothing is moved.
  for (int size = 60; atlas.PageCount() < 2; ++size) {
    for (const char32_t letter : std::u32string_view(U"ABCDEFGHKMOPQRSUVXYZ")) find({&letter, 1}, size);
  }
  atlas.Trim();
  const std::vector<AtlasGlyph> gathered = find(U"WINNERS", 48);
  EXPECT_TRUE(
      std::ranges::all_of(gathered, [&](const AtlasGlyph& glyph) { return glyph.page == gathered[3].page; }));
  for (int frame = 0; frame < 150; ++frame) {
    atlas.Trim();
    find(U"WINNERS", 48);
  }
  EXPECT_EQ(atlas.PageCount(), 1);
  const AtlasGlyph moved = find(U"W", 48)[0];
  EXPECT_NE(moved.page, early.page);
  GlyphAtlas fresh;
  fresh.Add(fonts, {.character = 'W', .size = 48});
  fresh.Gather();
  EXPECT_EQ(OpacityOf(moved), OpacityOf(fresh.RunGlyph(0)));

  for (int size = 100; atlas.PageCount() < 5; size += 4) {
    for (const char32_t letter : std::u32string_view(U"ABCDEFGHKMOPQRSUVXYZ")) find({&letter, 1}, size);
  }
  atlas.Trim();
  EXPECT_EQ(atlas.PageCount(), 3);
}

TEST_F(LabelTest, APictureInTheTextTakesItsPlaceAtItsSizeAndTheNumberFollowsIt) {
  Label& label = AddLabel("<size=60><sprite index=0></size>12,500", {400, 100});
  label.size = 40;
  label.sprites.push_back(Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(16, 16, {0, 255, 0, 255}))));
  EXPECT_EQ(label.PlainText(), "12,500");
  const float pictureStart = label.CaretPosition(0).x;
  const float numberStart = label.CaretPosition(1).x;
  EXPECT_GT(numberStart - pictureStart, 45);
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {(pictureStart + numberStart) / 2, label.CaretPosition(0).y}),
            "0f0");

  // Without a picture at that index the place stays empty.
  label.sprites.clear();
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {(pictureStart + numberStart) / 2, label.CaretPosition(0).y}),
            "000");
}

TEST_F(LabelTest, OnlyLabelsThatCanBeSeenAreListed) {
  Label& shown = AddLabel("shown", {100, 40});
  AddLabel("faded", {100, 40}).GetNode().Add<Group>().alpha = 0;
  AddLabel("off the screen", {100, 40}, {900, 0});
  AddLabel("inactive", {100, 40}).GetNode().SetActive(false);
  AddLabel("flat", {100, 40}).GetNode().SetLocalScale(0.f);
  EXPECT_EQ(renderer.VisibleLabels(), std::vector{&shown});
}

}  // namespace
}  // namespace Engine
