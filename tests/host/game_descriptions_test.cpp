#include <gtest/gtest.h>

#include "engine/device/files.h"
#include "host/compressed_game.h"
#include "host/feature_analytics_event.h"
#include "support/temp_folder.h"

namespace Qor::Modules::Games {
namespace {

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
  Engine::WriteFileAtomically(data / "www/gp-1.2/ASSETSREADY.dat", "");
  EXPECT_TRUE(game.IsAvailable());
  EXPECT_THROW(builder.Build(), AssetHandling::CompressedGameDescriptorBuilderException);
}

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
