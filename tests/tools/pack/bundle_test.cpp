/*
 * Packs small pieces of content and opens the result again, checking what survives the trip:
 * pixels, sound lengths, asset names, ownership and error handling. Content comes either from
 * inline text through PackYaml or, where several folders or the packed bytes themselves matter,
 * from files put down by Write and packed by Packed. The bytes are then opened through
 * Bundle::FromBytes, or through a StoredBundle whose manifest may be parsed ahead before
 * FromStored takes it over. Several tests run both ways, since the two must give the same assets.
 */
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/content/asset_store.h"
#include "pack/bitmap.h"
#include "pack/files.h"
#include "pack/packer.h"
#include "support/temp_folder.h"

namespace Testing {
namespace {

class BundleTest : public ContentTest {
 protected:
  void Write(const char* name, std::string_view text) {
    Pack::WriteFile(folder.Path() / "source" / name, text);
  }

  // Returns the bytes of the packed file, or an empty string when the output is a folder, as it is
  // for backend data. The cache lies inside the output folder, so packing to a new output starts
  // afresh, while packing to the same one again may reuse earlier work.
  std::string Packed(const std::string& name, const std::string& output) {
    const auto path = folder.Path() / output;
    Pack::PackFolder(name, {{folder.Path() / "source"}, path, path / "cache"}, types);
    return is_directory(path / name) ? "" : Pack::ReadFile(path / name);
  }

  TempFolder folder;
};

// Takes the position as fractions of the sprite's rectangle on its page, so a test need not know
// where the packer put it. Both must stay below 1, or the pixel lies outside the sprite.
Pack::Bitmap::Pixel PixelOf(const Engine::Sprite& sprite, float across, float down) {
  const auto page = Pack::Bitmap::FromPng(std::string(sprite.texture->file->Bytes()));
  return page.At(sprite.x + static_cast<int>(sprite.width * across),
                 sprite.y + static_cast<int>(sprite.height * down));
}

TEST_F(BundleTest, PicturesShareAPageAndKeepTheirPixels) {
  const auto bundle = PackYaml(R"(
pictures:
  bar: {size: [40, 80], border: [4, 6], blur: true, svg: '<rect y="30" width="40" height="20" fill="#f00"/>'}
  apple: {size: 64, emoji: 🍏}
  post: {size: [20.5, 70.5], svg: '<rect width="20" height="70"/>'}
  plain: {size: 8, density: 1, svg: '<rect width="8" height="8"/>'}
  fade: {size: 4, frames: 2, fps: 5, svg: '<rect width="4" height="4" opacity="$t"/>'}
)",
                               types);
  const auto bar = bundle->Load<Engine::Sprite>("bar");
  const auto apple = bundle->Load<Engine::Sprite>("apple");
  EXPECT_EQ(bar->texture, apple->texture);
  // The size stays in the units of the source, although the page is drawn at density 2.
  EXPECT_EQ(bar->Size(), Engine::Vec2(40, 80));
  EXPECT_EQ(bar->border, Engine::Vec4(4, 6, 4, 6));
  // The red bar covers heights 30 to 50 of 80. The middle, 40, lies inside it, while 0.33 of the
  // height, about 26, lies just above it and is clear until the blur smears colour there.
  EXPECT_EQ(PixelOf(*bar, 0.5f, 0.5f).red, 255);
  EXPECT_EQ(PixelOf(*bar, 0.5f, 0.33f).alpha, 0);
  const auto blurred = bundle->Load<Engine::Sprite>("bar_blur");
  EXPECT_GT(PixelOf(*blurred, 0.5f, 0.33f).alpha, 20);
  // A page holds pictures of one density, each from an even pixel, so that it can be halved whole; smeared
  // pictures go with the fine ones.
  EXPECT_EQ(blurred->texture, bar->texture);
  EXPECT_EQ(bar->texture->density, 2);
  const auto plain = bundle->Load<Engine::Sprite>("plain");
  EXPECT_NE(plain->texture, bar->texture);
  EXPECT_EQ(plain->texture->density, 1);
  // The sum is 0 only when both coordinates are even. At density 2, `post` measures 41 by 141
  // pixels, odd both ways, so a picture laid flush against it could start on an odd pixel.
  for (const auto& sprite : {bar, apple, blurred, bundle->Load<Engine::Sprite>("post")})
    EXPECT_EQ(sprite->x % 2 + sprite->y % 2, 0);
  EXPECT_GT(PixelOf(*apple, 0.5f, 0.6f).green, PixelOf(*apple, 0.5f, 0.6f).blue + 50);
  const auto fade = bundle->Load<Engine::FrameSequence>("fade");
  // Two frames at 5 per second last 2 / 5 = 0.4 s. The second is drawn with $t at 0.5, so its
  // alpha is half of 255, or about 128.
  EXPECT_FLOAT_EQ(fade->Length(), 0.4f);
  EXPECT_NEAR(PixelOf(*fade->frames.at(1), 0.5f, 0.5f).alpha, 128, 1);
}

TEST_F(BundleTest, AScreenWithPagesOfItsOwnSharesThemWithNoPictureItDoesNotShow) {
  const auto bundle = PackYaml(R"(
pictures:
  $item: {repeat: [apple, pear, plum, fig], size: 64, emoji: 🍏}
Welcome:
  abstract: true
  pages: welcome
  children:
    Apple: {Image: {sprite: apple}}
    Pear: {Image: {sprite: pear}}
Main:
  children:
    Hall: {children: {Plum: {Image: {sprite: plum}}, Pear: {Image: {sprite: pear}}}}
    Door: {use: Welcome}
    Cellar: {children: {Fig: {Image: {sprite: fig}}}}
)",
                               types);
  const auto texture = [&](const char* name) { return bundle->Load<Engine::Sprite>(name)->texture; };
  // The pear is shown both by Welcome and by the Hall, and still goes to Welcome's page. The plum
  // and the fig are not in Welcome, so they share another page, even though Main reaches Welcome
  // through its Door.
  EXPECT_EQ(texture("apple"), texture("pear"));
  EXPECT_NE(texture("apple"), texture("plum"));
  EXPECT_EQ(texture("plum"), texture("fig"));
  EXPECT_EQ(texture("apple")->density, 2);
}

TEST_F(BundleTest, ALoopIsExactlyAsLongAsItsNotesAndAsLoudAsAsked) {
  const auto clip =
      PackYaml("sounds: {tune: {loop: true, volume: 0.5, piano: (c/8 eM)x2 g/4. r/8, drums: kick}}", types)
          ->Load<Engine::SoundClip>("tune");
  // The repeated pair gives four eighths, the dotted quarter three and the closing rest one: eight
  // eighths in 2 s. The rest must count, and no ringing tail may be added, or the loop would drift
  // out of time.
  EXPECT_FLOAT_EQ(clip->Length(), 2);
  const auto [lowest, highest] = std::ranges::minmax(clip->Decoded()->samples);
  // The trough is negated so that the larger swing of the two sides counts. Half of the 16-bit
  // full scale of 32768 is 16384.
  EXPECT_NEAR(std::max<int>(-lowest, highest), 16384, 2);
}

TEST_F(BundleTest, CopiesWhatItUsesListsOnlyItsOwnAndPacksTheSameTwice) {
  Write("common/all.yaml",
        "sounds: {ding: {bells: c6/16}}\npictures: {dot: {size: 4, emoji: ⭐}}\n"
        "Part: {Image: {sprite: dot}, Probe: {sound: ding}}");
  Write("game/all.yaml", "Main: {use: Part}\ndata: {Prices: {small: 5}}");
  const std::string bytes = Packed("game", "first");
  // The second output has a cache of its own, so equal bytes come from packing anew and not from a
  // copy. Comparing inside EXPECT_TRUE keeps a failure from printing both bundles.
  EXPECT_TRUE(bytes == Packed("game", "second"));

  const auto bundle = Engine::Bundle::FromBytes(bytes, types);
  // The Part, the picture and the sound from common are copied in for Main to use, but are not
  // listed as the game's own.
  EXPECT_THAT(bundle->AssetPaths(),
              testing::ElementsAre("assets/game/main.asset", "assets/game/prices.data"));
  EXPECT_EQ(bundle->LoadFiles().at(0)->Bytes(), R"({"small":5})");
  Engine::StoredBundle readAhead(bytes);
  readAhead.Parse();
  EXPECT_EQ(Engine::Bundle::FromStored(std::move(readAhead), types)->LoadFiles().at(0)->Bytes(),
            R"({"small":5})");
  // Main exists, but as a Template; asking for it as another type is an error and not a null
  // result.
  EXPECT_THROW(bundle->Load<Engine::Sprite>("Main"), Engine::BundleError);
  // The full listed path finds the asset as well as its short name does. The sound being there
  // shows that `ding` was copied from common along with the Part.
  EXPECT_TRUE(bundle->Load<Engine::Template>("assets/game/main.asset")->Build()->Require<Probe>().sound);

  const std::string hash = Pack::ReadFile(folder.Path() / "first/game.hash");
  Write("common/all.yaml", "Part: {}");
  Packed("game", "first");
  // Only the common folder changed, and the output and its cache are the same as before, so the
  // hash must follow the content a game uses from elsewhere too.
  EXPECT_NE(Pack::ReadFile(folder.Path() / "first/game.hash"), hash);
}

TEST_F(BundleTest, BackendDataBecomesJson) {
  Write("backend/shop/packs.yaml", "constants: {base: 10}\npacks: [{repeat: 2, id: p$n, tokens: $(base*n)}]");
  Packed("backend", "out");
  // Here $n counts the repeats from 1, giving 10 * 1 and 10 * 2. The constants only feed the
  // expressions and do not appear in the JSON.
  EXPECT_EQ(Pack::ReadFile(folder.Path() / "out/backend/shop/packs.json"),
            R"({"packs":[{"id":"p1","tokens":10},{"id":"p2","tokens":20}]})");
}

TEST_F(BundleTest, OwnedAssetsOutliveUnloadingUnlessDestroyed) {
  for (const bool destroy : {false, true}) {
    const auto bundle = PackYaml("Main: {Image: {sprite: common/white}}", types);
    const auto main = bundle->Load<Engine::Template>("Main");
    // Either way the bundle refuses further loads. Without `destroy`, a template the test owns
    // still builds, with its sprite; with it, the asset is emptied in spite of its owner, and
    // using it must throw.
    bundle->Unload(destroy);
    EXPECT_THROW(bundle->Load("Main"), Engine::BundleError);
    if (destroy) {
      EXPECT_THROW(main->Build(), Engine::BundleError);
    } else {
      EXPECT_TRUE(main->Build()->Require<Engine::Image>().sprite);
    }
  }
}

TEST_F(BundleTest, ReleasingUnusedAssetsFreesOnlyWhatNothingElseOwnsAndLoadsItAgain) {
  const auto bundle = PackYaml("data: {kept: {text: one}, dropped: {text: two}}", types);
  const auto kept = bundle->Load<Engine::FileAsset>("kept");
  // A Ref does not keep its target alive, so it shows whether the bundle alone held the asset.
  // `kept` is an owning handle and must keep its asset through the release.
  Core::Ref<Engine::FileAsset> dropped(bundle->Load<Engine::FileAsset>("dropped").Get());
  ASSERT_TRUE(dropped) << "the bundle keeps what it loaded";
  EXPECT_GE(Engine::ReleaseUnusedAssets(), 1);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(bundle->Load<Engine::FileAsset>("kept").Get(), kept.Get()) << "one in use stays shared";
  Core::Runtime::Current().Collect();
  // A released asset is not lost: the next load reads it from the bundle again.
  EXPECT_EQ(bundle->Load<Engine::FileAsset>("dropped")->Bytes(), R"({"text":"two"})");
  bundle->Unload();
  EXPECT_NO_THROW(Engine::ReleaseUnusedAssets()) << "an unloaded bundle has nothing left to release";
}

TEST_F(BundleTest, AFileOutlivesItsBundle) {
  // Declared outside the block so that the file is the only thing held once the bundle is gone.
  // Its bytes must therefore not depend on the bundle still being there.
  Core::Own<Engine::FileAsset> file;
  {
    const auto bundle = PackYaml("data: {note: {text: hello}}", types);
    file = bundle->Load<Engine::FileAsset>("note");
  }
  Core::Runtime::Current().Collect();
  EXPECT_EQ(file->Bytes(), R"({"text":"hello"})");
}

// A manifest is read ahead on another thread when a game opens, and a record at a time elsewhere.
TEST_F(BundleTest, AManifestReadAheadOrAsNeededGivesTheSameAssets) {
  Write("game/all.yaml", R"(
sounds: {ding: {bells: c6/16}}
Reels: {type: ReelsModule, reels: 5, symbol: Main}
Game: {type: Module, ids: [g], parts: [{ids: [same]}, {ids: [same]}, Reels]}
Main: {tag: root, Probe: {count: 3, sound: ding}, children: {Box: {tag: box}}}
data: {note: {text: hello}}
)");
  const std::string bytes = Packed("game", "out");
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "read ahead" : "read as needed");
    Engine::StoredBundle stored(bytes);
    // This is the only difference between the two rounds; everything checked below must hold in
    // both.
    if (ahead) stored.Parse();
    const auto bundle = Engine::Bundle::FromStored(std::move(stored), types);
    EXPECT_EQ(bundle->Name(), "game");
    EXPECT_THAT(bundle->AssetPaths(),
                testing::UnorderedElementsAre("assets/game/ding.sound", "assets/game/reels.asset",
                                              "assets/game/game.asset", "assets/game/main.asset",
                                              "assets/game/note.data"));
    ASSERT_EQ(bundle->LoadFiles().size(), 1u);
    EXPECT_EQ(bundle->LoadFiles().at(0)->Bytes(), R"({"text":"hello"})");

    Core::Ref<Module> first;
    {
      const auto game = bundle->Load<Module>("Game");
      first = game.Get();
      // Two parts are written in place and the third names the Reels record, so references by name
      // and nested records are read in one list.
      ASSERT_EQ(game->parts.size(), 3u);
      EXPECT_NE(game->parts[0], game->parts[1]) << "equal records still make an asset each";
      EXPECT_THAT(game->parts[1]->ids, testing::ElementsAre("same"));
      // The list holds plain Modules; the cast succeeds only if the record's own type was used to
      // make the part. Its `symbol` must in turn lead to the Main template.
      const auto reels = game->parts[2].As<ReelsModule>();
      EXPECT_EQ(reels->reels, 5);
      const Core::Own<Engine::Node> built = reels->symbol->Build();
      EXPECT_EQ(built->tag, "root");
      EXPECT_EQ(built->Require<Probe>().count, 3);
      EXPECT_TRUE(built->Require<Probe>().sound);
      EXPECT_EQ(built->Find("Box")->tag, "box");
      EXPECT_THROW(bundle->Load("Missing"), Engine::BundleError);
    }
    // Once nothing holds them, the game's assets are made again from their records.
    bundle->ReleaseUnused();
    Core::Runtime::Current().Collect();
    ASSERT_FALSE(first);
    const auto again = bundle->Load<Module>("Game");
    EXPECT_THAT(again->ids, testing::ElementsAre("g"));
    EXPECT_THAT(again->parts.at(0)->ids, testing::ElementsAre("same"));
  }
}

// A game opened again in the same run takes the manifest read at its last opening instead of reading it
// again.
TEST_F(BundleTest, AManifestKeptBetweenOpeningsIsSharedWithinItsBudget) {
  Write("game/all.yaml", "data: {note: {text: hello}}\nMain: {tag: root}");
  const auto bytes = std::make_shared<const std::string>(Packed("game", "out"));
  const auto open = [&](std::shared_ptr<Engine::Manifest> known) {
    return Engine::StoredBundle(*bytes, bytes, false, std::move(known));
  };
  Engine::StoredBundle first = open(nullptr);
  const std::shared_ptr<Engine::Manifest> manifest = first.GetManifest();
  // The budget has room for exactly two manifests of this size. The same manifest is kept under
  // several names below, and each name counts in full.
  Engine::ManifestCache cache(manifest->TextSize() * 2);
  cache.Keep("a", manifest);
  EXPECT_EQ(cache.Find("a"), nullptr) << "only a manifest read ahead is kept, since no other stays as it is";
  first.Parse();
  cache.Keep("a", manifest);
  ASSERT_EQ(cache.Find("a"), manifest);

  Engine::StoredBundle again = open(cache.Find("a"));
  // The very same object must come back, not an equal one: that is what shows the manifest was not
  // read again.
  EXPECT_EQ(again.GetManifest(), manifest);
  const auto bundle = Engine::Bundle::FromStored(std::move(again), types);
  EXPECT_EQ(bundle->Name(), "game");
  EXPECT_EQ(bundle->Load<Engine::FileAsset>("note")->Bytes(), R"({"text":"hello"})");
  EXPECT_EQ(bundle->Load<Engine::Template>("Main")->Build()->tag, "root");

  // Past the budget the least lately used goes; one alone stays whatever its size.
  cache.Keep("b", manifest);
  // This lookup is also a use: it makes "b" the least lately used, so keeping "c" pushes out "b"
  // and leaves "a" and "c", two manifests' worth.
  ASSERT_EQ(cache.Find("a"), manifest);
  cache.Keep("c", manifest);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(cache.Find("a"), manifest);
  EXPECT_EQ(cache.KeptBytes(), manifest->TextSize() * 2);
  cache.Forget("a");
  cache.Forget("c");
  EXPECT_EQ(cache.KeptBytes(), 0u);
  // With a budget of one byte the manifest is far too large, yet it stays because it is the only
  // one.
  Engine::ManifestCache small(1);
  small.Keep("a", manifest);
  EXPECT_EQ(small.Find("a"), manifest);
}

TEST_F(BundleTest, DamageAnywhereIsAnErrorOrHarmless) {
  Write("game/all.yaml", "data: {note: hello}");
  const std::string sound = Packed("game", "out");
  // Each byte in turn is damaged and also used as a cut-off point, which opens the bundle four
  // times per byte. Keep the content tiny, as the time grows with the square of its size.
  for (std::size_t at = 0; at < sound.size(); ++at) {
    std::string damaged = sound;
    // The mask is not zero, so the byte always changes. The bundle must then either give the exact
    // text or throw a BundleError; any other exception escapes the handlers and fails the test.
    damaged[at] ^= 0x55;
    try {
      EXPECT_EQ(Engine::Bundle::FromBytes(damaged, types)->Load<Engine::FileAsset>("note")->Bytes(),
                "\"hello\"");
    } catch (const Engine::BundleError&) {
      // Refusing the file is the other right answer.
    }
    // Read as it comes, and tested whole first, after which its entries are not tested again one by one.
    for (const bool verify : {false, true}) {
      try {
        Engine::StoredBundle stored(damaged);
        if (verify) stored.Verify();
        stored.Parse();
        EXPECT_EQ(
            Engine::Bundle::FromStored(std::move(stored), types)->Load<Engine::FileAsset>("note")->Bytes(),
            "\"hello\"");
      } catch (const Engine::BundleError&) {
      }
    }
    // A shortened file gets no such choice: every proper prefix, from the empty one to all but the
    // last byte, must be refused on opening, before an asset is loaded.
    EXPECT_THROW(Engine::Bundle::FromBytes(sound.substr(0, at), types), Engine::BundleError);
  }
}

}  // namespace
}  // namespace Testing
