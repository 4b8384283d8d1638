/*
 * Runs bundle loads, unloads and cache cleaning as steps of a flow. A load goes from Execute to
 * the loading service and comes back through Complete, OnFailed or OnProgression; OnFailed hands a
 * failure to the subclass's OnError, which offers another Execute or completes the task. The
 * pending and aborted flags, shared by these methods, decide whether a finished load is kept or
 * given back. The unload and cleaning tasks do their work inside Execute itself.
 */
#include "plinth/assets/bundle_tasks.h"

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"

namespace Plinth::AssetLoading {
namespace {

constexpr char kDownloadSnagTitle[] = "We hit a snag!";
constexpr char kDownloadSnagMessage[] = "We're experiencing troubles downloading some assets";

struct LoadBundleDuringInfoScreenTaskException
    : Networking::ReportedError<"LoadBundleDuringInfoScreenTaskException:{0}"> {
  LoadBundleDuringInfoScreenTaskException(const std::string& bundleId, const std::string& error)
      : ReportedError(bundleId + " ERROR: " + error) {}
};
struct LoadBundleWithRetryTaskException : Networking::ReportedError<"LoadBundleWithRetryTaskException:{0}"> {
  using ReportedError::ReportedError;
};
struct LoadBundleWithRetryOrCancelTaskException
    : Networking::ReportedError<"LoadBundleWithRetryOrCancelTaskException:{0}"> {
  using ReportedError::ReportedError;
};

bool IsBundleFeatureOn(const FeatureConfig::IFeatureConfigModel& model,
                       const FeatureConfig::FeatureConfig& feature) {
  // The result of the lookup is not checked, so a feature counts as off when the model leaves this
  // value untouched.
  bool isOn = false;
  model.TryGetConfigValueAsBool(feature.Name, isOn);
  return isOn;
}

}  // namespace

// A run that begins while an aborted one still waits takes over that load.
void AbortableBundleTask::Execute() {
  TimedAbstractTask::Execute();
  // Clearing this before the check below matters: when the load in flight ends, Complete then
  // keeps the bundle for this run instead of unloading it.
  aborted = false;
  if (pending) return;
  if (!IsWanted()) {
    Complete();
    return;
  }
  // Set before the call, so that a callback made from inside LoadBundle already finds it.
  pending = true;
  assets.LoadBundle(bundleId, {this, &AbortableBundleTask::Complete}, {this, &AbortableBundleTask::OnFailed},
                    {this, &AbortableBundleTask::OnProgression});
}

void AbortableBundleTask::Complete() {
  // Both flags are read before the base class completes, so a new run started by that completion
  // cannot change what is decided below.
  const bool hasLoaded = std::exchange(pending, false);
  const bool wasAborted = aborted;
  TimedAbstractTask::Complete();
  // Nothing was loaded if the bundle was not wanted, the load failed, or the abort came with no
  // load in flight.
  if (!hasLoaded) return;
  if (wasAborted) {
    assets.UnloadBundle(bundleId, false);
  } else {
    QorLog::LogDebug("Bundle {0} loaded in {1} ms", bundleId, LastExecutionMiliseconds);
  }
}

void AbortableBundleTask::Abort() {
  aborted = true;
  // A load in flight is not stopped; Complete or OnFailed ends the task later. With none, as while
  // a retry dialog is open, it ends here.
  if (!pending) Complete();
}

void AbortableBundleTask::OnFailed(const std::string& error) {
  // Cleared first, so that Complete does not take the failure for a loaded bundle and a retry
  // through Execute sends a new load.
  pending = false;
  if (aborted) {
    Complete();
  } else {
    OnError(error);
  }
}

void BaseAbortableLoadBundleTask::Complete() {
  AbortableBundleTask::Complete();
  info.SetLoadingStatus("");
}

void BaseAbortableLoadBundleTask::OnProgression(float progress) {
  // The fraction is cut, not rounded: 0.427 shows as 42%.
  info.SetLoadingStatus(Core::Format("Downloading assets: {0}%", static_cast<std::int32_t>(progress * 100)));
}

void LoadBundleDuringInfoScreenTask::OnError(const std::string& error) {
  QorLog::LogHandledException(LoadBundleDuringInfoScreenTaskException(bundleId, error));
  badNetwork.ShowBadNetworkInfo({this, &AbortableBundleTask::Execute}, ErrorMessage);
}

void LoadBundleWithRetryTask::OnError(const std::string&) {
  QorLog::LogHandledException(LoadBundleWithRetryTaskException(bundleId));
  popups.ShowMessageDialog(kDownloadSnagTitle, kDownloadSnagMessage,
                           {.buttonText = "RETRY", .onClose = {this, &AbortableBundleTask::Execute}});
}

void LoadBundleWithRetryOrCancelTask::OnError(const std::string&) {
  QorLog::LogHandledException(LoadBundleWithRetryOrCancelTaskException(bundleId));
  // Cancel aborts the flow, not this task. If the flow then aborts the task too, it completes at
  // once, since no load is pending.
  popups.ShowYesNoDialog(kDownloadSnagTitle, kDownloadSnagMessage, "Retry", "Cancel",
                         {.yesCallback = {this, &AbortableBundleTask::Execute},
                          .noCallback = {flow.Get(), &Orchestration::IAbortable::Abort}});
}

bool LoadFeatureBundleTask::IsWanted() const {
  return IsBundleFeatureOn(featureConfig, feature);
}

void LoadFeatureBundleTask::OnError(const std::string& error) {
  QorLog::LogError("The bundle {0} of the feature {1} was not loaded: {2}", bundleId, feature.Name, error);
  // OnFailed has already cleared pending, so this completes without unloading or logging a load.
  Complete();
}

void UnloadBundleTask::Execute() {
  TimedAbstractTask::Execute();
  assets.UnloadBundle(bundleId, UnloadAllLoadedObjects);
  Complete();
}

void UnloadFeatureBundleTask::Execute() {
  TimedAbstractTask::Execute();
  if (IsBundleFeatureOn(featureConfig, feature)) assets.UnloadBundle(bundleId, false);
  Complete();
}

void AssetBundleConfig::Describe(Core::TypeTable<AssetBundleConfig>& type) {
  type.Field("expireDelayInMinutes", &AssetBundleConfig::expireDelayInMinutes);
}

void CleanLegacyBundlesTask::Execute() {
  TimedAbstractTask::Execute();
  try {
    DeleteExpiredBundles();
  } catch (const std::exception& error) {
    // Text that cannot be parsed as JSON also ends here, before anything is deleted, because the
    // expiry is read first.
    QorLog::LogError(" Cleaning Bundle failed with exception: {0}", error.what());
  }
  Complete();
}

std::int32_t CleanLegacyBundlesTask::ReadExpiryMinutes() const {
  std::string text;
  const bool isAvailable = featureConfig.TryGetConfigValueAsString(ASSET_BUNDLE_CONFIG_KEY, text);
  AssetBundleConfig config;
  // Blank text keeps the default delay. The availability result is only logged; the text alone
  // decides.
  if (!Core::IsBlank(text)) config = Core::FromJson<AssetBundleConfig>(text, Core::JsonNulls::Ignore);
  QorLog::LogDebug(" AssetBundleConfig Available {0} with ExpireDelay {1}", isAvailable,
                   config.expireDelayInMinutes);
  return config.expireDelayInMinutes;
}

void CleanLegacyBundlesTask::DeleteExpiredBundles() {
  const std::int32_t expiryMinutes = ReadExpiryMinutes();
  std::vector<std::string> expired;
  for (const BundleMetaData& entry : downloadedBundles.GetLoadedBundlesMetaData()) {
    const Core::TimeSpan age = Core::UtcNow() - entry.lastUsedDateTime.ToUniversalTime();
    // With the default of 43200 minutes, a bundle last used exactly 30 days ago is deleted, and
    // one used 29 days ago (41760 minutes) stays.
    if (age.TotalMinutes() >= expiryMinutes) expired.push_back(entry.bundleId);
  }
  if (expired.empty()) return;
  // The records go last: if deleting the files throws, the entries remain for the next run to
  // find.
  assets.DeleteBundles(expired);
  downloadedBundles.RemoveBundles(expired);
}

}  // namespace Plinth::AssetLoading
