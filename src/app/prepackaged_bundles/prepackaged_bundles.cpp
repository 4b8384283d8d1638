/*
 * Reads the bundle names from a manifest on construction, then unpacks them strictly one after
 * another. UnpackFrom starts one bundle, and both its success and its failure callback call it
 * again with the next index, so a failed bundle does not stop the rest. The task runs this as one
 * step of a flow.
 */
#include "app/prepackaged_bundles/prepackaged_bundles.h"

#include "core/text.h"
#include "engine/device/files.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::PrepackagedBundles {

PrepackagedBundles::PrepackagedBundles(Plinth::AssetLoading::IAssetLoadingService& assets,
                                       Engine::Device& device)
    : assets(assets) {
  const std::string manifest =
      Engine::ReadFile(device.PackageFolder() / "PrepackagedBundles.data").value_or("");
  // Copes with both line endings: "a\r\nb" becomes "a\n\nb", and dropping the empty part leaves a
  // and b. A missing manifest gives no names.
  bundleIds = Core::Split(Core::Replace(manifest, "\r", "\n"), '\n', Core::EmptyParts::Drop);
}

void PrepackagedBundles::UnpackFrom(std::size_t index, const Core::Action<>& onComplete) {
  using Plinth::QorLog;
  // Also met at once when the list is empty, so onComplete then runs inside the first call.
  if (index == bundleIds.size()) {
    onComplete();
    return;
  }
  const std::string id = bundleIds[index];
  const auto unpacked = [=, this] {
    QorLog::LogDebug("Unpacking of prepackaged bundle '" + id + "' completed");
    assets.UnloadBundle(id, false);
    UnpackFrom(index + 1, onComplete);
  };
  const auto failed = [=, this](const std::string& error) {
    QorLog::LogError("Unable to unpack prepackaged bundle '" + id + "'. Error: " + error);
    UnpackFrom(index + 1, onComplete);
  };
  QorLog::LogDebug("Unpacking prepackaged bundle '" + id + "'");
  assets.LoadPrepackagedBundle(id, {this, unpacked}, {this, failed});
}

void UnpackPrepackagedBundlesTask::Execute() {
  TimedAbstractTask::Execute();
  // Set before the call, because an empty list can complete within it, and Complete must have the
  // last word on the flag.
  pending = true;
  bundles.UnPackPrepackagedBundles({this, &UnpackPrepackagedBundlesTask::Complete});
}

void UnpackPrepackagedBundlesTask::Complete() {
  pending = false;
  TimedAbstractTask::Complete();
  info.SetLoadingStatus("");
}

void UnpackPrepackagedBundlesTask::Abort() {
  if (!pending) Complete();
}

}  // namespace Qor::Modules::PrepackagedBundles
