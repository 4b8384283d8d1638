#include <filesystem>
#include <functional>

#include "engine/device/files.h"
#include "engine/render/graphics_device.h"
#include "engine/render/line.h"
#include "engine/render/still.h"
#include "render_fixture.h"

namespace Engine {
namespace {

// Solid in its left half and clear in its right.
Core::Own<Sprite> HalfSolidSprite() {
  Pixels pixels = Pixels::Filled(32, 32, {255, 255, 255, 0});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) pixels.At(x, y).a = 255;
  }
  return Sprite::FromBitmap(Bitmap::FromPixels(std::move(pixels)));
}

TEST_F(RenderTest, OrderIsLayerThenOrderThenHierarchyWithinCanvasesAndGroups) {
  Node& popup = root.CreateChild("");
  popup.Add<Canvas>().sortingOrder = 10;
  AddImage(popup, {}, {50, 50}, kRed, "a").sortingOrder = -99;
  Node& group = root.CreateChild("");
  group.Add<SortingGroup>();
  AddImage(group, {}, {50, 50}, kGreen, "b").sortingOrder = 99;
  AddImage(group, {}, {50, 50}, kGreen, "c");
  AddImage(root, {}, {50, 50}, kGreen, "d");
  auto& nested = AddImage(popup, {}, {50, 50}, kBlue, "e").GetNode().Add<Canvas>();
  nested.sortingOrder = -1;
  EXPECT_EQ(HitsAt({}), "adbce");
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {}), "f00");

  nested.sortingLayer = SortLayer::UI;
  EXPECT_EQ(HitsAt({}), "eadbc");
  popup.Require<Canvas>().SetEnabled(false);
  EXPECT_EQ(HitsAt({}), "dbc");
}

// A caller that asks many questions in one frame has the draw order collected once; the next frame, a
// drawing or the end of the reuse sees the scene as it is.
TEST_F(RenderTest, QuestionsReuseOneCollectionOnlyUntilTheFrameEnds) {
  Image& box = AddImage(root, {}, {50, 50}, kRed, "box");
  renderer.ReuseCollectionThisFrame();
  EXPECT_EQ(HitsAt({}), "box");
  box.GetNode().SetActive(false);
  EXPECT_EQ(HitsAt({}), "box");
  Step();
  EXPECT_EQ(HitsAt({}), "");

  renderer.ReuseCollectionThisFrame();
  EXPECT_EQ(HitsAt({}), "");
  box.GetNode().SetActive(true);
  renderer.Screenshot();
  EXPECT_EQ(HitsAt({}), "box");
  box.GetNode().SetActive(false);
  renderer.StopReusingCollection();
  EXPECT_EQ(HitsAt({}), "");
  box.GetNode().SetActive(true);
  EXPECT_EQ(HitsAt({}), "box");
}

TEST_F(RenderTest, HitsFollowTransformsClipsAndGroupsWithoutADevice) {
  Node& window = AddBox(root, {}, {400, 100});
  window.Add<Clip>();
  auto& group = window.Add<Group>();
  Image& bar = AddImage(window, {100, 0}, {400, 20}, kRed, "bar");
  bar.GetNode().SetLocalAngle(90);
  AddImage(window, {100, 0}, {40, 40}, kRed, "glow").blend = Blend::Add;

  EXPECT_EQ(HitsAt({100, 0}), "bar");
  EXPECT_EQ(HitsAt({150, 0}), "");
  EXPECT_EQ(HitsAt({100, 80}), "");
  bar.clipped = false;
  EXPECT_EQ(HitsAt({100, 80}), "bar");

  group.interactable = false;
  EXPECT_FALSE(Group::IsInteractable(bar.GetNode()));
  EXPECT_EQ(HitsAt({100, 0}), "bar");
  group.blocksHits = false;
  EXPECT_EQ(HitsAt({100, 0}), "");
  EXPECT_EQ(renderer.GetWindow(), nullptr);
}

// The walk finds each node's parts by their role: every enabled graphic in order, the first enabled group,
// and a switched-off canvas hiding all below it; what a node hands down reaches through nodes that change
// nothing, and a part added, switched off or changed is seen at the next collection.
TEST_F(RenderTest, EachNodesPartsAreFoundByRoleAndWhatItHandsDownReachesAllBelow) {
  Image& first = AddImage(root, {-200, 0}, {50, 50}, kRed, "n");
  Node& node = first.GetNode();
  node.Add<Image>().color = kGreen;
  auto& off = node.Add<Image>();
  off.SetEnabled(false);
  node.Add<Image>().color = kBlue;
  EXPECT_EQ(HitsAt({-200, 0}), "nnn");
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-200, 0}), "00f");
  off.SetEnabled(true);
  EXPECT_EQ(HitsAt({-200, 0}), "nnnn");

  Node& top = AddBox(root, {200, 0}, {50, 50}, "top");
  Group& outer = top.Add<Group>();
  Node& plain = top.CreateChild("plain");
  AddImage(plain, {}, {50, 50}, kRed, "g");
  EXPECT_EQ(HitsAt({200, 0}), "g");
  outer.blocksHits = false;
  EXPECT_EQ(HitsAt({200, 0}), "");
  outer.SetEnabled(false);
  EXPECT_EQ(HitsAt({200, 0}), "g");
  plain.Add<Group>().alpha = 0.5f;
  Group& second = plain.Add<Group>();
  second.blocksHits = false;
  EXPECT_EQ(HitsAt({200, 0}), "g");
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {200, 0}), "800");

  top.Add<Canvas>();
  top.Add<Canvas>().SetEnabled(false);
  EXPECT_EQ(HitsAt({200, 0}), "");
  EXPECT_EQ(HitsAt({-200, 0}), "nnnn");
}

TEST_F(RenderTest, FadesAddsClipsAndFillsAlikeOnEveryDevice) {
  AddImage(root, {}, {1280, 720}, kBlue);
  Image& faded = AddImage(root, {-400, 0}, {100, 100}, kRed.WithAlpha(0.8f));
  faded.GetNode().Add<Group>().alpha = 0.5f;
  Image& glow = AddImage(root, {-180, 0}, {100, 100}, kGreen);
  glow.sprite = HalfSolidSprite();
  glow.blend = Blend::Add;
  Node& window = AddBox(root, {}, {100, 100});
  window.Add<Clip>();
  AddImage(window, {}, {400, 20}, kRed).GetNode().SetLocalAngle(45);
  Image& dial = AddImage(root, {200, 0}, {100, 100}, kGreen);
  dial.fill = Fill::Clockwise;
  dial.fillAmount = 0.3f;
  Image& bar = AddImage(root, {400, 0}, {100, 100}, kGreen);
  bar.sprite = HalfSolidSprite();
  bar.fill = Fill::Left;
  bar.fillAmount = 0.75f;
  auto& line = root.CreateChild("").Add<Line>();
  line.points = {{0, 200, 0}, {100, 200, 0}, {100, 300, 0}};
  line.progress = 0.75f;

  const std::pair<Vec2, const char*> expected[] = {
      {{-400, 0}, "609"},  {{-200, 0}, "0ff"},  {{40, 40}, "f00"},  {{60, 60}, "00f"}, {{230, 20}, "0f0"},
      {{220, -30}, "00f"}, {{180, 30}, "00f"},  {{360, 0}, "00f"},  {{385, 0}, "0f0"}, {{420, 0}, "00f"},
      {{50, 200}, "fff"},  {{100, 240}, "fff"}, {{100, 260}, "00f"}};
  for (const bool software : {false, true}) {
    renderer.OpenWindow({.offscreen = true, .software = software});
    const Pixels picture = renderer.Screenshot();
    for (const auto& [at, color] : expected) {
      EXPECT_EQ(ColorAt(picture, at), color) << at.x << "," << at.y << (software ? " in software" : "");
    }
  }
}

TEST_F(RenderTest, BordersKeepTheirSizeAndTheDesignFitsOtherScreens) {
  Pixels framed = Pixels::Filled(60, 60, {255, 0, 0, 255});
  for (int y = 20; y < 60; ++y) {
    for (int x = 20; x < 40; ++x) framed.At(x, y) = {0, 255, 0, 255};
  }
  Image& panel = AddImage(root, {}, {1280, 720}, Color::White());
  panel.sprite = Sprite::FromBitmap(Bitmap::FromPixels(framed), 2);
  panel.sprite->border = {12, 12, 12, 0};
  SetScreenSize({1024, 768});

  const Pixels picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {-635, 0}), "f00");
  EXPECT_EQ(ColorAt(picture, {-625, 0}), "0f0");
  EXPECT_EQ(ColorAt(picture, {0, 355}), "f00");
  EXPECT_EQ(ColorAt(picture, {0, -355}), "0f0");
  EXPECT_EQ(ColorAt(picture, {0, 400}), "000");
}

TEST_F(RenderTest, MasksCutByTheirShape) {
  AddImage(root, {}, {1280, 720}, kBlue);
  Image& shape = AddImage(root, {}, {200, 200}, kGreen);
  shape.sprite = HalfSolidSprite();
  auto& mask = shape.GetNode().Add<Mask>();
  AddImage(shape.GetNode(), {}, {600, 600}, kRed);
  AddImage(shape.GetNode(), {-50, 50}, {20, 20}, kRed).blend = Blend::Erase;
  const auto probe = [&] {
    const Pixels picture = renderer.Screenshot();
    return ColorAt(picture, {-50, 0}) + " " + ColorAt(picture, {50, 0}) + " " + ColorAt(picture, {200, 0}) +
           " " + ColorAt(picture, {-50, 50});
  };

  for (const bool software : {false, true}) {
    // In software the shape's quads cut, so its clear right half counts as much as its solid left half.
    const bool byPixels =
        renderer.OpenWindow({.offscreen = true, .software = software}).Device().IsPremultiplied();
    SCOPED_TRACE(byPixels ? "cut by pixels" : "cut by quads");
    mask.showShape = false;
    mask.inverted = false;
    EXPECT_EQ(probe(), byPixels ? "f00 00f 00f 00f" : "f00 f00 00f 00f");
    mask.showShape = true;
    EXPECT_EQ(probe(), byPixels ? "f00 00f 00f 0f0" : "f00 f00 00f 0f0");
    mask.showShape = false;
    mask.inverted = true;
    EXPECT_EQ(probe(), byPixels ? "00f f00 f00 00f" : "00f 00f f00 00f");
  }
}

// A dark overlay with a hole, as a mask without a shape draws it: it costs the pixels of what is drawn in it,
// not those of the screen, and looks the same as a layer over the whole screen.
TEST_F(RenderTest, AMaskWithoutAShapeCostsOnlyWhatIsDrawnInIt) {
  AddImage(root, {}, {1280, 720}, kBlue);
  Node& overlay = AddBox(root, {}, {});
  overlay.Add<Mask>();
  Image& shade = AddImage(overlay, {-200, 0}, {400, 300}, Color::Black().WithAlpha(0.5f));
  AddImage(overlay, {-200, 0}, {100, 100}, kRed).blend = Blend::Erase;
  // Two solid squares in opposite corners, in the layer or above it, look the same either way.
  std::vector<Node*> corners;
  for (const Vec2& at : {Vec2(-630, 350), Vec2(630, -350)}) {
    corners.push_back(&AddImage(overlay, at, {20, 20}, kGreen).GetNode());
    corners.push_back(&AddImage(root, at, {20, 20}, kGreen).GetNode());
  }
  const auto draw = [&](bool software, bool inLayer) {
    for (std::size_t i = 0; i < corners.size(); ++i) corners[i]->SetActive((i % 2 == 0) == inLayer);
    renderer.OpenWindow({.offscreen = true, .software = software});
    return renderer.Screenshot();
  };
  for (const bool software : {false, true}) {
    SCOPED_TRACE(software ? "in software" : "with the graphics driver");
    const Pixels wholeLayer = draw(software, true);
    EXPECT_GT(renderer.Stats().screens, 2);
    const Pixels picture = draw(software, false);
    // The screen, the shade and the layer over as much, and the squares.
    EXPECT_LT(renderer.Stats().screens, 1.35f);
    EXPECT_TRUE(picture == wholeLayer);
    EXPECT_EQ(ColorAt(picture, {-200, 0}) + ColorAt(picture, {-300, 100}) + ColorAt(picture, {100, 0}),
              "00f00700f");

    // With only the hole, nothing of the layer shows, and it is not drawn.
    overlay.SetActive(false);
    const Pixels bare = draw(software, false);
    const int bareCalls = renderer.Stats().drawCalls;
    overlay.SetActive(true);
    shade.GetNode().SetActive(false);
    EXPECT_TRUE(draw(software, false) == bare);
    EXPECT_EQ(renderer.Stats().drawCalls, bareCalls);
    shade.GetNode().SetActive(true);
  }
}

// What a mask holds is drawn again only when it changes; meanwhile the layer of the frame before is laid
// over.
TEST_F(RenderTest, AMaskWhoseContentsStayTheSameIsOnlyLaidOverAgain) {
  // It changes every frame, so that nothing is kept under the mask.
  Image& backdrop = AddImage(root, {}, {1280, 720}, kBlue);
  Node& overlay = AddBox(root, {}, {});
  overlay.Add<Mask>();
  Image& shade = AddImage(overlay, {-200, 0}, {400, 300}, Color::Black().WithAlpha(0.5f));
  Image& hole = AddImage(overlay, {-200, 0}, {100, 100}, kRed);
  hole.blend = Blend::Erase;
  Image& badge = AddImage(overlay, {-300, 100}, {40, 40}, Color::White());
  badge.sprite = Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(4, 4, {0, 255, 0, 255})));
  Bitmap& badgePixels = *badge.sprite->GetBitmap();

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"a colour", [&] { shade.color = kGreen.WithAlpha(0.5f); }},
      {"a move", [&] { hole.GetNode().SetLocalPosition({-150, 20}); }},
      {"a picture's pixels", [&] { badgePixels.Write(0, 0, Pixels::Filled(4, 4, {255, 0, 0, 255})); }},
      {"one gone", [&] { badge.SetEnabled(false); }},
  };
  for (const bool software : {false, true}) {
    shade.color = Color::Black().WithAlpha(0.5f);
    hole.GetNode().SetLocalPosition({-200, 0});
    badge.SetEnabled(true);
    badgePixels.Write(0, 0, Pixels::Filled(4, 4, {0, 255, 0, 255}));
    renderer.OpenWindow({.offscreen = true, .software = software});
    bool odd = false;
    const auto draw = [&] {
      backdrop.color = (odd = !odd) ? kBlue : Color(0, 0, 0.9f);
      return renderer.Screenshot();
    };
    // The first frame finds out which pictures are solid white, and so draws the next one otherwise.
    draw();
    draw();
    for (const Change& change : changes) {
      draw();
      // Only the backdrop and the layer laid over, where drawing the layer too takes 1.27 screens.
      EXPECT_LT(renderer.Stats().screens, 1.2f) << change.what;
      change.make();
      const Pixels next = draw();
      const Pixels later = draw();
      renderer.OpenWindow({.offscreen = true, .software = software});
      odd = !odd;
      EXPECT_TRUE(draw() == later) << change.what << (software ? " in software" : "");
      renderer.OpenWindow({.offscreen = true, .software = software});
      EXPECT_TRUE(draw() == next) << change.what << (software ? " in software" : "");
      draw();
    }
  }
}

TEST_F(RenderTest, AGraphicThatIsNotMaskedShowsOutsideItsMasksShapeAndAboveWhatItCuts) {
  AddImage(root, {}, {1280, 720}, kBlue);
  Image& shape = AddImage(root, {}, {200, 200}, kGreen);
  shape.sprite = HalfSolidSprite();
  shape.GetNode().Add<Mask>();
  Node& inner = AddBox(shape.GetNode(), {}, {200, 200});
  inner.Add<Mask>();
  Image& free = AddImage(inner, {100, 0}, {100, 40}, kGreen, "free");
  AddImage(shape.GetNode(), {}, {600, 600}, kRed, "cut");
  renderer.OpenWindow({.offscreen = true});
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {130, 0}), "00f");
  free.masked = false;
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {130, 0}), "0f0");
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-50, 0}), "f00");
  EXPECT_EQ(HitsAt({130, 0}), "free");
}

TEST_F(RenderTest, BatchesAcrossLabelsButNeverThroughWhatOverlaps) {
  const Core::Own<Sprite> sprite = HalfSolidSprite();
  for (int i = 0; i < 8; ++i) {
    const Vec2 at(-525 + i * 150, 200);
    AddImage(root, at, {100, 60}, kGreen).sprite = sprite;
    AddLabel("BET", {100, 60}, at).outline = 2;
  }
  renderer.Draw();
  EXPECT_EQ(renderer.Stats().drawCalls, 2);
  EXPECT_GE(renderer.Stats().batchedShapes, 14) << "sixteen shapes in two draw calls";
  EXPECT_EQ(renderer.Stats().vertices * 6, renderer.Stats().triangles * 12)
      << "four corners to two triangles";
  EXPECT_GT(renderer.Stats().geometryBytes, renderer.Stats().vertices * 20);

  AddImage(root, {}, {100, 100}, kRed);
  AddImage(root, {}, {100, 100}, kGreen).sprite = sprite;
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-25, 0}), "0f0");

  AddImage(root, {}, {1280, 720}, kBlue);
  renderer.Draw();
  EXPECT_EQ(renderer.Stats().triangles, 2) << "what an opaque picture covers is not drawn";
  EXPECT_NEAR(renderer.Stats().screens, 1, 0.001);

  // Half the screen twice over, and a quarter of it off the screen.
  AddImage(root, {-320, 0}, {640, 720}, kRed);
  AddImage(root, {-320, 0}, {640, 720}, kGreen);
  AddImage(root, {640, 0}, {640, 720}, kRed);
  renderer.Draw();
  EXPECT_NEAR(renderer.Stats().screens, 2.25, 0.001);
}

TEST_F(RenderTest, WhatShowsNothingOfItsPictureIsLeftOutUntilThePictureChanges) {
  // Clear but for one solid column.
  Pixels pixels = Pixels::Filled(64, 64, {});
  for (int y = 0; y < 64; ++y) pixels.At(15, y) = {255, 0, 0, 255};
  const auto bitmap = Bitmap::FromPixels(std::move(pixels));
  AddImage(root, {}, {1280, 720}, kBlue);
  struct Case {
    int left;
    bool leftOut;
  };
  // Smoothing reads one pixel beyond the part shown.
  for (const auto& [left, leftOut] : {Case{0, false}, Case{16, false}, Case{32, true}}) {
    Image& image = AddImage(root, {}, {200, 200}, Color::White());
    image.sprite = Sprite::FromBitmap(bitmap);
    image.sprite->x = left;
    image.sprite->width = 64 - left;
    // The first drawing reads the picture.
    renderer.Draw();
    renderer.Draw();
    EXPECT_EQ(renderer.Stats().triangles, leftOut ? 2 : 4) << left;
    image.GetNode().DestroyNow();
  }

  Image& image = AddImage(root, {}, {200, 200}, Color::White());
  image.sprite = Sprite::FromBitmap(bitmap);
  image.sprite->x = image.sprite->width = 32;
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-25, 0}), "00f");
  bitmap->Write(40, 0, Pixels::Filled(8, 64, {255, 0, 0, 255}));
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-25, 0}), "f00");
}

// Only a device that multiplies colours exactly takes the plain colour; the software renderer keeps the
// picture, and the screen is the same either way.
TEST_F(RenderTest, SolidWhitePicturesAreDrawnAsPlainColour) {
  const bool exact = renderer.OpenWindow({.offscreen = true}).Device().IsPremultiplied();
  // White in its left half and red in its right.
  Pixels pixels = Pixels::Filled(32, 32, {255, 0, 0, 255});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) pixels.At(x, y) = {255, 255, 255, 255};
  }
  const auto bitmap = Bitmap::FromPixels(std::move(pixels));
  AddImage(root, {-300, 0}, {100, 100}, kBlue);
  Image& image = AddImage(root, {300, 0}, {400, 400}, kGreen);
  image.sprite = Sprite::FromBitmap(bitmap);
  // Smoothing reads one pixel beyond the part shown.
  for (const auto& [width, drawCalls] : {std::pair{15, exact ? 1 : 2}, {16, 2}}) {
    image.sprite->width = width;
    renderer.Draw();
    const Pixels picture = renderer.Screenshot();
    EXPECT_EQ(renderer.Stats().drawCalls, drawCalls) << width;
    EXPECT_EQ(ColorAt(picture, {300, 0}) + ColorAt(picture, {-300, 0}), "0f000f") << width;
  }
}

TEST_F(RenderTest, CamerasDrawTheirLayersAndAgreeWithTheirConversions) {
  Node& eye = root.CreateChild("");
  eye.SetLocalPosition(Vec3(100, 0, -500));
  auto& camera = eye.Add<Camera>();
  camera.cullingMask = 1 << 3;
  camera.viewport = {0.5f, 0, 0.5f, 1};
  Node& seen = AddImage(root, {150, 80}, {20, 20}, kRed, "seen").GetNode();
  seen.layer = 3;
  AddImage(root, {150, 80}, {20, 20}, kGreen, "unseen");
  AddImage(root, {-300, 0}, {20, 20}, kBlue, "canvas").GetNode().Add<Canvas>();

  for (const bool orthographic : {true, false}) {
    camera.orthographic = orthographic;
    const Vec3 screen = camera.WorldToScreen(seen.Position());
    const Vec2 design = Vec2(screen) - ScreenSize() / 2.f;
    EXPECT_NEAR(design.y, orthographic ? 80 : 80 * 623.54f / 500, 0.01f);
    EXPECT_LT(glm::distance(camera.ScreenToWorld(screen), seen.Position()), 0.01f);
    EXPECT_LT(glm::distance(renderer.ScreenToWorld(seen, Vec2(screen)), seen.Position()), 0.01f);
    EXPECT_EQ(HitsAt(design) + HitsAt({-300, 0}), "seencanvas");
    const Pixels picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, design) + ColorAt(picture, {-300, 0}), "f0000f");
  }
}

// A camera that leaves the canvases to the one before it lays what it sees over them, in its own corner.
TEST_F(RenderTest, ACameraThatTakesNoCanvasesDrawsOverThem) {
  Node& main = root.CreateChild("main");
  main.SetLocalPosition(Vec3(0, 0, -500));
  main.Add<Camera>().cullingMask = ~(1 << 3);
  Node& eye = root.CreateChild("eye");
  eye.SetLocalPosition(Vec3(1000, 0, -500));
  auto& lent = eye.Add<Camera>();
  lent.depth = 1;
  lent.cullingMask = 1 << 3;
  lent.viewport = {0.5f, 0, 0.5f, 1};
  lent.takesCanvases = false;
  AddImage(root, {1000, 0}, {4000, 4000}, kGreen, "effect").GetNode().layer = 3;
  AddImage(root, {0, 0}, {4000, 4000}, kRed, "machine").GetNode().Add<Canvas>();

  const Vec2 left{-300, 0};
  const Vec2 right{300, 0};
  Pixels picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, left) + ColorAt(picture, right), "f000f0");
  EXPECT_EQ(HitsAt(right), "effectmachine");

  lent.takesCanvases = true;
  picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, left) + ColorAt(picture, right), "f00f00");
}

// The scene's list of cameras follows every way a camera switches on and off, in the order of a search.
TEST_F(RenderTest, TheScenesCamerasAreThoseOnInTheOrderOfASearch) {
  const auto names = [this] {
    std::string listed;
    for (const Camera* camera : scene.Cameras()) listed += camera->GetNode().name;
    std::string searched;
    for (const Camera* camera : scene.FindAll<Camera>()) {
      if (camera->IsActiveAndEnabled()) searched += camera->GetNode().name;
    }
    EXPECT_EQ(listed, searched);
    return listed;
  };
  Node& group = root.CreateChild("");
  auto& a = group.CreateChild("a").Add<Camera>();
  Node& b = root.CreateChild("b");
  b.Add<Camera>();
  group.CreateChild("c").Add<Camera>();
  EXPECT_EQ(names(), "acb");

  a.SetEnabled(false);
  EXPECT_EQ(names(), "cb");
  a.SetEnabled(true);
  b.SetSiblingIndex(0);
  EXPECT_EQ(names(), "bac");
  group.SetActive(false);
  EXPECT_EQ(names(), "b");
  group.SetActive(true);
  b.DestroyNow();
  EXPECT_EQ(names(), "ac");
  a.DestroyComponent();
  Step();
  EXPECT_EQ(names(), "c");
}

TEST_F(RenderTest, TargetsShowWhatACameraSeesAndSnapshotsStayAsTaken) {
  Image& subject = AddImage(root, {0, 30}, {40, 40}, kRed);
  auto& camera = root.CreateChild("").Add<Camera>();
  camera.target = Sprite::Target(128, 128);
  AddImage(root, {300, 0}, {128, 128}, Color::White()).sprite = camera.target;
  renderer.Draw();
  AddImage(root, {-300, 0}, {1280, 720}, Color::White()).sprite = renderer.Snapshot(subject.GetNode());

  subject.color = kGreen;
  const Pixels picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {300, 30}), "0f0");
  EXPECT_EQ(ColorAt(picture, {300, -30}), "000");
  EXPECT_EQ(ColorAt(picture, {-300, 30}), "f00");
}

// A frame decodes no more than a quarter of a million pixels itself, so the large picture and its gray twin
// come a frame later, while the small one comes at once.
TEST_F(RenderTest, LargePicturesAreDecodedInTheBackgroundAndDrawnFromTheNextFrame) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "renderer_test_large.png";
  Pixels::Filled(600, 600, {0, 255, 0, 255}).SavePng(file);
  auto bytes = std::make_shared<std::string>(*ReadFile(file));
  std::filesystem::remove(file);
  const auto picture = [&] { return Bitmap::FromEncoded(*bytes, bytes, 600, 600); };
  AddImage(root, {-200, 0}, {100, 100}, Color::White()).sprite = Sprite::FromBitmap(picture());
  Image& gray = AddImage(root, {200, 0}, {100, 100}, Color::White());
  gray.sprite = Sprite::FromBitmap(picture());
  gray.grayscale = true;
  AddImage(root, {}, {50, 50}, kRed).sprite = HalfSolidSprite();

  const auto colors = [&] {
    const Pixels shown = renderer.Screenshot();
    return ColorAt(shown, {-200, 0}) + " " + ColorAt(shown, {200, 0}) + " " + ColorAt(shown, {-10, 0});
  };
  EXPECT_EQ(colors(), "000 000 f00");
  runtime.WaitForBackgroundWork();
  Step();
  EXPECT_EQ(colors(), "0f0 999 f00");
}

// A popup, or a screen, that comes while its pictures are decoded in the background shows nothing of itself
// until they are there, so that its texts and buttons never show without its frame; the rest of the screen
// is drawn meanwhile, and one that is already showing shows a new picture when it comes.
TEST_F(RenderTest, ACanvasComesWholeOnceThePicturesOnItAreDecoded) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "renderer_test_popup.png";
  Pixels::Filled(600, 600, {0, 255, 0, 255}).SavePng(file);
  auto bytes = std::make_shared<std::string>(*ReadFile(file));
  std::filesystem::remove(file);
  const auto picture = [&] { return Sprite::FromBitmap(Bitmap::FromEncoded(*bytes, bytes, 600, 600)); };
  AddImage(root, {}, {1280, 720}, kRed);
  Node& popup = AddBox(root, {}, {1280, 720});
  popup.Add<Canvas>();
  AddImage(popup, {-200, 0}, {100, 100}, Color::White()).sprite = picture();
  AddImage(popup, {200, 0}, {100, 100}, kBlue);
  AddBox(popup, {0, 200}, {400, 80}).Add<Label>().text = "YOU WON";
  const auto colors = [&] {
    const Pixels shown = renderer.Screenshot();
    return ColorAt(shown, {-200, 0}) + " " + ColorAt(shown, {200, 0}) + " " + ColorAt(shown, {400, -200});
  };

  EXPECT_EQ(colors(), "f00 f00 f00");
  EXPECT_TRUE(renderer.VisibleLabels().empty());
  runtime.WaitForBackgroundWork();
  Step();
  // In a frame that is not drawn, nothing is held.
  EXPECT_EQ(renderer.VisibleLabels().size(), 1u);
  EXPECT_EQ(colors(), "0f0 00f f00");

  Image& added = AddImage(popup, {400, -200}, {100, 100}, Color::White());
  added.sprite = picture();
  EXPECT_EQ(colors(), "0f0 00f f00");
  runtime.WaitForBackgroundWork();
  Step();
  EXPECT_EQ(colors(), "0f0 00f 0f0");
}

// A picture kept at half its size is read whole when decoded, so it is decoded in the frame only while the
// whole file is within what a frame decodes.
TEST_F(RenderTest, AHalvedPictureCountsTheWholeFileAgainstTheFramesDecoding) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "renderer_test_halved.png";
  Pixels::Filled(800, 800, {0, 255, 0, 255}).SavePng(file);
  auto bytes = std::make_shared<std::string>(*ReadFile(file));
  std::filesystem::remove(file);
  AddImage(root, {}, {1280, 720}, kRed);
  AddImage(root, {-200, 0}, {100, 100}, Color::White()).sprite =
      Sprite::FromBitmap(Bitmap::FromEncoded(*bytes, bytes, 800, 800, true));
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-200, 0}), "f00");
  runtime.WaitForBackgroundWork();
  Step();
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-200, 0}), "0f0");
}

// An opaque picture over the whole screen drops what was drawn before it from the frame, which must not hide
// it from the wait for pictures being decoded: a screenshot shows it, even the first.
TEST_F(RenderTest, AScreenshotWaitsForAPictureThatCoversTheWholeScreen) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "renderer_test_backdrop.png";
  Pixels::Filled(600, 600, {0, 255, 0, 255}).SavePng(file);
  auto bytes = std::make_shared<std::string>(*ReadFile(file));
  AddImage(root, {}, {100, 100}, kRed);
  Core::Own<Sprite> backdrop = Sprite::FromBitmap(Bitmap::FromEncoded(*bytes, bytes, 600, 600));
  backdrop->opaque = true;
  AddImage(root, {}, {1280, 720}, Color::White()).sprite = std::move(backdrop);
  AddImage(root, {300, 0}, {100, 100}, kBlue);

  renderer.SaveScreenshot(file);
  const Pixels shot = Pixels::Decode(*ReadFile(file));
  std::filesystem::remove(file);
  EXPECT_EQ(ColorAt(shot, {}) + " " + ColorAt(shot, {300, 0}), "0f0 00f");
  EXPECT_FALSE(renderer.AwaitedPictures());
}

// Of what lies behind it, while a picture there is still being decoded: what it covers is drawn until the
// picture is there, and the still is then taken once.
TEST_F(RenderTest, AStillBehindWaitsForThePicturesBehindItAndIsTakenOnce) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "renderer_test_behind.png";
  Pixels::Filled(600, 600, {0, 255, 0, 255}).SavePng(file);
  auto bytes = std::make_shared<std::string>(*ReadFile(file));
  std::filesystem::remove(file);
  AddImage(root, {}, {1280, 720}, kRed);
  renderer.Draw();
  AddImage(root, {-200, 0}, {100, 100}, Color::White()).sprite =
      Sprite::FromBitmap(Bitmap::FromEncoded(*bytes, bytes, 600, 600));
  Node& shade = AddBox(root, {}, {1280, 720});
  Image& still = shade.Add<Image>();
  shade.Add<StillBehind>().Init(renderer);
  Step();
  EXPECT_FALSE(still.Enabled());
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-200, 0}), "f00");
  runtime.WaitForBackgroundWork();
  Step();
  EXPECT_TRUE(still.Enabled());
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-200, 0}), "0f0");
  const Sprite* taken = still.sprite.Get();
  Step();
  EXPECT_EQ(still.sprite.Get(), taken);
}

TEST_F(RenderTest, APictureInTilesLeavesOutItsClearTilesAndLooksTheSame) {
  // Solid in its first quarter, which its second tile reaches when smoothing.
  Pixels pixels = Pixels::Filled(64, 64, {255, 255, 255, 0});
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 16; ++x) pixels.At(x, y).a = 255;
  }
  Image& image = AddImage(root, {}, {1280, 720}, kRed);
  image.sprite = Sprite::FromBitmap(Bitmap::FromPixels(std::move(pixels)));
  renderer.Draw();
  const Pixels whole = renderer.Screenshot();
  const float wholeScreens = renderer.Stats().screens;
  image.tiles = 4;
  const Pixels tiled = renderer.Screenshot();
  for (const Vec2& at : {Vec2(-500, 100), Vec2(-300, -200), Vec2(20, 0), Vec2(300, -100)})
    EXPECT_EQ(ColorAt(tiled, at), ColorAt(whole, at)) << at.x << " " << at.y;
  EXPECT_NEAR(renderer.Stats().screens, wholeScreens / 2, 0.01f);
}

TEST_F(RenderTest, AStillBehindShowsWhatItCoversAsItWasAndSparesDrawingIt) {
  Image& backdrop = AddImage(root, {}, {1280, 720}, kRed);
  Image& mark = AddImage(root, {-300, 0}, {100, 100}, kGreen);
  Node& shade = AddBox(root, {}, {1280, 720});
  shade.Add<Image>();
  auto& still = shade.Add<StillBehind>();
  still.Init(renderer);
  Image& above = AddImage(root, {300, 0}, {100, 100}, kBlue);
  renderer.Draw();
  Step();

  backdrop.color = kBlue;
  mark.color = kRed;
  Pixels picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {-300, 0}) + ColorAt(picture, {0, 0}) + ColorAt(picture, {300, 0}), "0f0f0000f");
  // What is drawn over the still is not in it.
  above.GetNode().SetLocalPosition({300, 200});
  picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {300, 0}) + ColorAt(picture, {300, 200}), "f0000f");
  // The still and the square above it; nothing under the still.
  EXPECT_LT(renderer.Stats().screens, 1.1f);

  shade.SetActive(false);
  picture = renderer.Screenshot();
  EXPECT_EQ(ColorAt(picture, {-300, 0}) + ColorAt(picture, {0, 0}), "f0000f");
  shade.SetActive(true);
  Step();
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {-300, 0}), "f00");
}

// What a still covers is drawn the same meanwhile, so that once the still has gone it is kept again at once,
// all in one frame, rather than drawn whole until it has lasted and then joining the picture a part a frame.
TEST_F(RenderTest, WhatAStillCoveredIsKeptAgainAsSoonAsItHasGone) {
  AddImage(root, {}, {1280, 720}, kRed);
  AddImage(root, {}, {1280, 720}, kGreen.WithAlpha(0.5f)).sprite = HalfSolidSprite();
  AddImage(root, {-300, 0}, {100, 100}, kBlue);
  Node& shade = AddBox(root, {}, {1280, 720});
  shade.Add<Image>();
  shade.Add<StillBehind>().Init(renderer);
  for (int frame = 0; frame < 6; ++frame) {
    renderer.Draw();
    Step();
  }
  shade.SetActive(false);
  renderer.Draw();
  const Pixels shown = renderer.Screenshot();
  // The copy alone, where drawing what it holds takes 1.5 screens.
  EXPECT_LT(renderer.Stats().screens, 1.05f);
  renderer.OpenWindow({.offscreen = true});
  EXPECT_TRUE(shown == renderer.Screenshot());
}

// What has stayed the same for some frames under all that changes is drawn once and then copied: the screen
// looks the same as when all is drawn, and a change to what was kept shows at once.
TEST_F(RenderTest, WhatStaysTheSameIsDrawnOnceAndWhatChangesShowsAtOnce) {
  Image& backdrop = AddImage(root, {}, {1280, 720}, kRed);
  backdrop.sprite = Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(8, 8, {255, 255, 255, 255})));
  Image& veil = AddImage(root, {}, {1280, 720}, kGreen.WithAlpha(0.5f));
  veil.sprite = HalfSolidSprite();
  Image& mover = AddImage(root, {-300, 0}, {100, 100}, kBlue);
  // Over the square that moves, so drawn after it every frame.
  AddImage(root, {-300, 0}, {40, 40}, Color::White());
  // Of glyphs, which are written into their page as they are first shown.
  AddLabel("12:00", {300, 80}, {300, 200});

  for (const bool software : {false, true}) {
    renderer.OpenWindow({.offscreen = true, .software = software});
    const Pixels allDrawn = renderer.Screenshot();
    const float allScreens = renderer.Stats().screens;
    for (int frame = 0; frame < 4; ++frame) {
      mover.GetNode().SetLocalPosition({-300.f + frame * 10, 0});
      renderer.Draw();
    }
    mover.GetNode().SetLocalPosition({-300, 0});
    const Pixels copied = renderer.Screenshot();
    EXPECT_TRUE(copied == allDrawn) << (software ? "in software" : "");
    // The copy and what lies over the square.
    EXPECT_LT(renderer.Stats().screens, 1.1f);
    EXPECT_GT(allScreens, 2);

    backdrop.color = kBlue;
    veil.color = Color::Clear();
    Pixels picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, {-500, 0}) + ColorAt(picture, {-300, 0}), "00ffff");
    for (int frame = 0; frame < 3; ++frame) renderer.Draw();
    picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, {-500, 0}) + ColorAt(picture, {300, 0}), "00f00f");
    backdrop.color = kRed;
    veil.color = kGreen.WithAlpha(0.5f);
  }
}

// The kept picture is redrawn only where something changed; each frame matches a full drawing of it.
TEST_F(RenderTest, AChangeUnderWhatStaysIsRedrawnInPlaceAndLooksAsIfAllWereDrawn) {
  AddImage(root, {}, {1280, 720}, kRed).sprite =
      Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(8, 8, {255, 255, 255, 255})));
  AddImage(root, {}, {1280, 720}, kGreen.WithAlpha(0.5f)).sprite = HalfSolidSprite();
  Image& lamp = AddImage(root, {}, {61, 61}, kBlue);
  lamp.sprite = HalfSolidSprite();
  // Over the lamp, so that it leaves the picture with it, and beside it.
  Image& bar = AddImage(root, {-300, 0}, {200, 12}, Color::White().WithAlpha(0.7f));
  AddImage(root, {300, -200}, {90, 90}, kGreen);
  Image& badge = AddImage(root, {450.6f, 250}, {80, 40}, kBlue);
  Label& clock = AddLabel("", {300, 80}, {300, 80});
  // Far apart, but for two.
  std::vector<Image*> spots;
  for (const Vec2& at : {Vec2(-600, -320), Vec2(600, -320), Vec2(-600, 320), Vec2(600, 320), Vec2(560, 320)})
    spots.push_back(&AddImage(root, at, {20, 20}, kBlue));

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a colour", [&] { lamp.color = kGreen; }},
      {"a move", [&] { lamp.GetNode().SetLocalPosition({-280.4f, 30.3f}); }},
      {"one gone", [&] { lamp.SetEnabled(false); }},
      {"one back", [&] { lamp.SetEnabled(true); }},
      {"new glyphs", [&] { clock.text = "34:56"; }},
      {"one over the others", [&] { bar.GetNode().SetLocalAngle(-20); }},
      {"one new, which joins once it has lasted", [&] { badge.SetEnabled(true); }},
      {"five far apart",
       [&] {
         for (Image* spot : spots) spot->color = kGreen;
       }},
  };
  for (const bool software : {false, true}) {
    lamp.color = kBlue;
    lamp.GetNode().SetLocalPosition({-300.3f, 10.25f});
    bar.GetNode().SetLocalAngle(30);
    clock.text = "12:00";
    badge.SetEnabled(false);
    for (Image* spot : spots) spot->color = kBlue;
    renderer.OpenWindow({.offscreen = true, .software = software});
    for (const Change& change : changes) {
      for (int frame = 0; frame < 4; ++frame) renderer.Draw();
      change.make();
      // The very next frame, and one after the change has lasted.
      const Pixels next = renderer.Screenshot();
      // The software renderer, which also draws where there is no graphics driver, redraws the picture whole.
      if (renderer.GetWindow()->Device().Name() != "software")
        EXPECT_LT(renderer.Stats().screens, 1.2f) << change.what;
      for (int frame = 0; frame < 4; ++frame) renderer.Draw();
      const Pixels later = renderer.Screenshot();
      renderer.OpenWindow({.offscreen = true, .software = software});
      const Pixels allDrawn = renderer.Screenshot();
      EXPECT_TRUE(next == allDrawn) << change.what << (software ? " in software" : "");
      EXPECT_TRUE(later == allDrawn) << change.what << (software ? " in software" : "");
    }
  }
}

// A frame round what changes stays in the kept picture, since nothing changes under its sides; and it joins
// the picture by its sides, which are all that is redrawn there, rather than all that they surround.
TEST_F(RenderTest, AFrameRoundWhatChangesStaysKeptAndJoinsByItsSides) {
  AddImage(root, {}, {1280, 720}, kRed).sprite =
      Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(8, 8, {255, 255, 255, 255})));
  Image& mover = AddImage(root, {}, {100, 100}, kBlue);
  // Sides 60 pixels wide round a middle that is clear, with the pixels that smoothing reads beside it.
  Pixels sides = Pixels::Filled(64, 64, {255, 255, 255, 255});
  for (int y = 12; y < 52; ++y) {
    for (int x = 12; x < 52; ++x) sides.At(x, y).a = 0;
  }
  Image& frame = AddImage(root, {}, {1200, 700}, kGreen);
  frame.sprite = Sprite::FromBitmap(Bitmap::FromPixels(std::move(sides)), 24.f / 60);
  frame.sprite->border = Vec4(60);

  for (const bool software : {false, true}) {
    frame.SetEnabled(false);
    renderer.OpenWindow({.offscreen = true, .software = software});
    int moves = 0;
    const auto drawMoving = [&] {
      mover.GetNode().SetLocalPosition({++moves % 20 * 10.f, 0});
      renderer.Draw();
    };
    for (int i = 0; i < 4; ++i) drawMoving();
    frame.SetEnabled(true);
    // Its first drawing finds which of its parts are clear.
    drawMoving();
    float most = 0;
    for (int i = 0; i < 6; ++i) {
      drawMoving();
      most = std::max(most, renderer.Stats().screens);
    }
    // The copy and the square; drawing the sides too would add 0.23 screens.
    EXPECT_LT(renderer.Stats().screens, 1.05f) << (software ? "in software" : "");
    // The copy, and the backdrop and the sides redrawn where they join; what they surround, redrawn too,
    // would make 2.2 screens.
    if (renderer.GetWindow()->Device().Name() != "software") EXPECT_LT(most, 1.6f);
    const Pixels kept = renderer.Screenshot();
    renderer.OpenWindow({.offscreen = true, .software = software});
    EXPECT_TRUE(kept == renderer.Screenshot()) << (software ? "in software" : "");
  }
}

// A button pressed a moment ago stays out of the kept picture for a while, in case it goes on changing; but
// not under a shade that comes over the screen, such as a popup's, which it would keep out with it: the
// copy alone is drawn once both have lasted.
TEST_F(RenderTest, WhatChangedAMomentAgoUnderAShadeJoinsTheKeptPictureWithIt) {
  AddImage(root, {}, {1280, 720}, kRed).sprite =
      Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(8, 8, {255, 255, 255, 255})));
  Image& button = AddImage(root, {0, 300}, {100, 60}, kBlue);
  button.sprite = HalfSolidSprite();
  Image& shade = AddImage(root, {}, {1280, 720}, kGreen.WithAlpha(0.5f));

  for (const bool software : {false, true}) {
    shade.SetEnabled(false);
    renderer.OpenWindow({.offscreen = true, .software = software});
    for (int frame = 0; frame < 4; ++frame) renderer.Draw();
    // Pressed and let go.
    for (const float y : {296.f, 300.f}) {
      button.GetNode().SetLocalPosition({0, y});
      for (int frame = 0; frame < 3; ++frame) renderer.Draw();
    }
    shade.SetEnabled(true);
    for (int frame = 0; frame < 6; ++frame) renderer.Draw();
    // The shade and the button drawn over the copy would make two screens.
    EXPECT_LT(renderer.Stats().screens, 1.05f) << (software ? "in software" : "");
    const Pixels kept = renderer.Screenshot();
    renderer.OpenWindow({.offscreen = true, .software = software});
    EXPECT_TRUE(kept == renderer.Screenshot()) << (software ? "in software" : "");
  }
}

// A large change is redrawn in its place while that draws much less than redrawing the whole kept picture.
TEST_F(RenderTest, ALargeChangeOverLittleIsRedrawnInPlace) {
  AddImage(root, {}, {1280, 720}, kRed);
  // Much drawn over one another on the right.
  for (int i = 0; i < 12; ++i) AddImage(root, {420, 0}, {400, 700}, kBlue.WithAlpha(0.2f));
  // Over 0.6 of the screen.
  Image& panel = AddImage(root, {-240, 0}, {800, 700}, kGreen.WithAlpha(0.6f));
  renderer.OpenWindow({.offscreen = true});
  for (int frame = 0; frame < 4; ++frame) renderer.Draw();
  panel.color = kBlue.WithAlpha(0.6f);
  const Pixels next = renderer.Screenshot();
  // The copy, and the panel's area cleared and redrawn with what lies under it: 2.8 screens; the whole
  // picture redrawn would be 6.2. The software renderer redraws the picture whole.
  if (renderer.GetWindow()->Device().Name() != "software") EXPECT_LT(renderer.Stats().screens, 3.2f);
  renderer.OpenWindow({.offscreen = true});
  EXPECT_TRUE(next == renderer.Screenshot());
}

TEST_F(RenderTest, ADamagedPictureIsReportedOnceAndTheRestIsDrawn) {
  AddImage(root, {}, {50, 50}, kRed).sprite =
      Sprite::FromBitmap(Bitmap::FromEncoded("not a picture", std::make_shared<int>(), 8, 8));
  AddImage(root, {100, 0}, {50, 50}, kGreen);
  renderer.Draw();
  EXPECT_TRUE(TakeError("Cannot read the picture"));
  EXPECT_EQ(ColorAt(renderer.Screenshot(), {100, 0}), "0f0");
}

}  // namespace
}  // namespace Engine
