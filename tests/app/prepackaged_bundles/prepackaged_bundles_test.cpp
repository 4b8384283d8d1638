/*
 * Unpacks bundles shipped with the app into the cache, where loading finds them without asking the
 * backend.
 */
#include "app/prepackaged_bundles/prepackaged_bundles.h"

#include "engine/device/files.h"
#include "support/plinth/screens_test.h"

namespace {

using namespace Qor::Modules::PrepackagedBundles;
using PrepackagedBundlesTest = Testing::ScreensTest;

TEST_F(PrepackagedBundlesTest, AShippedBundleNeedsNoDownloadAndAMissingOneStopsNothing) {
  StartScreens();
  Publish("shipped", "Sign: {use: GreenButton}");
  // The files are moved, not copied, so the backend folder no longer holds them.
  for (const char* file : {"shipped", "shipped.hash"})
    rename(backend.BundleFolder() / file, PackageFolder() / file);
  // The missing bundle comes first, to show that its failure doesn't stop the next; mixed line
  // ends and a blank line must be tolerated.
  Engine::WriteFileAtomically(PackageFolder() / "PrepackagedBundles.data", "absent\r\n\r\nshipped\n");
  container.Install<PrepackagedBunglesInstaller>();

  Run(container.Create<UnpackPrepackagedBundlesTask>());
  EXPECT_TRUE(TakeError("Unable to unpack prepackaged bundle 'absent'"));
  EXPECT_TRUE(TakeError("hash file for bundle 'absent'"));
  EXPECT_TRUE(Assets().IsBundleInCache("shipped"));
  EXPECT_FALSE(Assets().BundleIsLoaded("shipped"));
  Await([&](Core::Action<> done) { Assets().LoadBundle("shipped", done); });
  EXPECT_TRUE(backend.Requests("shipped").empty());
}

}  // namespace
