// Bundles that are shipped with the app are put into the cache at start-up, as if they had been downloaded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/loading_status.h"

namespace Qor::Modules::PrepackagedBundles {

class IPrepackagedBundles {
 public:
  virtual ~IPrepackagedBundles() = default;

  // A bundle that fails is logged and skipped.
  virtual void UnPackPrepackagedBundles(Core::Action<> onCompleteCallback) = 0;
};

// Unpacks the bundles that "PrepackagedBundles.data" lists, one to a line.
class PrepackagedBundles final : public Core::Object, public IPrepackagedBundles {
 public:
  PrepackagedBundles(Plinth::AssetLoading::IAssetLoadingService& assets, Engine::Device& device);

  void UnPackPrepackagedBundles(Core::Action<> onCompleteCallback) override {
    UnpackFrom(0, onCompleteCallback);
  }

 private:
  void UnpackFrom(std::size_t index, const Core::Action<>& onComplete);

  Plinth::AssetLoading::IAssetLoadingService& assets;
  std::vector<std::string> bundleIds;
};

// Aborted while it unpacks, it completes when the unpacking ends.
class UnpackPrepackagedBundlesTask final : public Plinth::Orchestration::TimedAbstractTask,
                                           public Plinth::Orchestration::IAbortable {
 public:
  UnpackPrepackagedBundlesTask(IPrepackagedBundles& bundles,
                               Plinth::ScreenManagement::IInfoLoadingService& info)
      : bundles(bundles), info(info) {}

  void Execute() override;
  void Complete() override;
  void Abort() override;

 private:
  IPrepackagedBundles& bundles;
  Plinth::ScreenManagement::IInfoLoadingService& info;
  bool pending = false;
};

class PrepackagedBunglesInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<PrepackagedBundles>().As<IPrepackagedBundles>();
  }
};

}  // namespace Qor::Modules::PrepackagedBundles
