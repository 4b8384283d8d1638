/*
 * Checks the descriptions that the host makes of a game: the paths of a downloaded game, the
 * folder for its videos and the text of a feature's analytics event. Real temporary folders stand
 * behind the path tests, so availability depends on a file that is there. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "host/compressed_game.h"
#include "host/feature_analytics_event.h"
#include "host/game_shell.h"
#include "support/temp_folder.h"

namespace Qor::Modules::Games {
namespace {

// The first build is refused because the data path is not given yet; the empty title counts as
// given. The unpacked folder is named prefix-version, so "gp" and "1.2" give www/gp-1.2.
TEST(CompressedGameTest, DerivesItsPathsOnceEveryValueIsGiven) {
  const Testing::TempFolder data;
  AssetHandling::CompressedGameDescriptorBuilder builder;
  builder.WithGameId("g").WithGameTitle("").WithGamePrefix("gp").WithVersion("1.2").WithLaunchFile(
      "dev.html");
  builder.WithProdLaunchFile("index.html").WithArchiveFileName("g.zip").WithSpinServiceGameId("s");
  builder.WithCacheFolder("/c").WithArchiveId("overwritten");
  EXPECT_THROW(builder.Build(), AssetHandling::CompressedGameDescriptorBuilderException);

  const auto game = builder.WithPersistentDataPath(data.Path()).Build();
  EXPECT_EQ(game.ArchivePath, "/c/g.zip");
  EXPECT_EQ(game.ProdLaunchPath, data / "www/gp-1.2/index.html");
  EXPECT_FALSE(game.IsAvailable());
  // Even an empty marker file makes the game available, and the descriptor made earlier sees it,
  // so the disk is looked at on each call.
  Engine::WriteFileAtomically(data / "www/gp-1.2/ASSETSREADY.dat", "");
  EXPECT_TRUE(game.IsAvailable());
  // A successful build uses up the values, so the same builder cannot build twice.
  EXPECT_THROW(builder.Build(), AssetHandling::CompressedGameDescriptorBuilderException);
}

// The values are all strings, so two swapped parameters would still compile. Each one has a
// distinct text to show such a swap.
TEST(CompressedGameTest, TakesItsFifteenValuesInTheirOwnOrder) {
  const AssetHandling::CompressedGameDescriptor game("id", "title", "launch path", "version", "prefix",
                                                     "archive path", "archive id", "archive file",
                                                     "prod launch file", "validation path", "launch file",
                                                     "root", "prod launch path", "unpacked", "spin id");
  EXPECT_EQ(game.LaunchPath, "launch path");
  EXPECT_EQ(game.GamePrefix, "prefix");
  EXPECT_EQ(game.ArchiveId, "archive id");
  EXPECT_EQ(game.ProdLaunchFile, "prod launch file");
  EXPECT_EQ(game.LaunchFile, "launch file");
  EXPECT_EQ(game.DecompressionRoot, "root");
  EXPECT_EQ(game.DecompressionPath, "unpacked");
  EXPECT_EQ(game.SpinServiceGameId, "spin id");
  // The two folders that the constructor does not take stay empty; joining them checks both at
  // once.
  EXPECT_EQ(game.CacheFolder + game.PersistentDataPath, "");
}

TEST(IntegrationFolderResolverTest, FindsVideosWithThePlayersDataOnThePhoneAndWithTheAppElsewhere) {
  const Core::Runtime runtime;
  const Testing::TempFolder data;
  const Testing::TempFolder package;
  // The resolver is made before either device, so it has to look the folder up when asked, not
  // when constructed.
  const IntegrationFolderResolver resolver("games/reels");
  for (const auto [platform, expected] :
       {std::pair{Engine::Platform::Android, &data}, std::pair{Engine::Platform::Other, &package}}) {
    const Engine::Device device(
        {.dataFolder = data.Path(), .packageFolder = package.Path(), .platform = platform});
    EXPECT_EQ(resolver.CacheFolder(), expected->Path());
  }
}

// The data is added after Serialize, yet the earlier value shows it, so both hold the same map.
// The second "prize" is ignored and 5 stays.
TEST(FeatureAnalyticsEventTest, KeepsTheFirstValueOfAKeyAndSharesItsData) {
  Features::FeatureAnalyticsEvent event("bonus", "wheel");
  const Core::Value sent = event.Serialize();
  event.AddData("prize", 5);
  event.AddData("prize", 6);
  EXPECT_EQ(sent["data"]["prize"], Core::Value(5));
  EXPECT_EQ(event.ToString(), R"(Analytic[bonus/wheel/Open]: {"prize":5})");
}

}  // namespace
}  // namespace Qor::Modules::Games
