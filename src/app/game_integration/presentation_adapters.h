// The framework's screens, assets, sound and state machine behind the interfaces that games know.
#pragma once

#include <string>
#include <utility>

#include "host/common.h"
#include "host/presentation_services.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/audio/audio_manager_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Services {
namespace ScreenManagerService {

// Serves two game interfaces with one object, because games see screen state and screen actions
// apart while the framework splits them in three: state comes from the model, the spinner and
// loading screen from the manager, dialogs from the popup service.
class ScreenManagerModel final : public Core::Object, public IScreenModel, public IScreenManager {
 public:
  ScreenManagerModel(Plinth::ScreenManagement::IScreenModel& model,
                     Plinth::ScreenManagement::IScreenManager& manager,
                     Plinth::ScreenManagement::IPopupService& popups);

  bool ModalState() const override { return model.ModalState(); }
  bool IsRetina() const override { return model.IsRetina(); }
  bool IsTablet() const override { return model.IsTablet(); }

  void ShowMessageDialog(const std::string& title, const std::string& message, const std::string& buttonText,
                         Core::Action<> onClose, Core::Action<> dialogShownCallback) override;
  void ShowYesNoDialog(const std::string& title, const std::string& message, const std::string& yesButtonText,
                       const std::string& noButtonText, Core::Action<> yesCallback, Core::Action<> noCallback,
                       Core::Action<> dialogShownCallback) override;
  void ShowSpinner(const std::string& text) override { manager.ShowSpinner(text); }
  void HideSpinner() override { manager.HideSpinner(); }
  void HideLoadingScreen() override { manager.HideLoadingScreen(); }

 private:
  // The constructor also subscribes to this model's ModalStateChanged, so listeners of the adapter
  // hear a change without knowing the framework's model.
  Plinth::ScreenManagement::IScreenModel& model;
  Plinth::ScreenManagement::IScreenManager& manager;
  Plinth::ScreenManagement::IPopupService& popups;
};

}  // namespace ScreenManagerService

namespace Assets {

// Hands asset requests to the framework's loader. It keeps no record of bundles or instances, so
// pairing a load with its unload, and an instance with DestroyInstance, is left to the caller.
class AssetLoadingService final : public Core::Object, public IAssetLoadingService {
 public:
  explicit AssetLoadingService(Plinth::AssetLoading::IAssetLoadingService& assets) : assets(assets) {}

  void LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                  Core::Action<> errorCallback) override {
    assets.LoadBundle(bundleId, completeCallback, {this, errorCallback});
  }
  void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) override {
    assets.UnloadBundle(bundleId, unloadAllLoadedObjects);
  }
  void InstantiatePrefab(const std::string& id, Engine::Node* parent, InstanceCallback callback,
                         InstanceCallback onInstantiation) override {
    assets.InstantiatePrefab(id, parent, callback, onInstantiation);
  }
  // Differs from InstantiatePrefab in the container, which the caller supplies and which is passed
  // on by reference.
  void InstantiatePrefabInContext(Core::Container& container, const std::string& id, Engine::Node* parent,
                                  InstanceCallback callback, InstanceCallback onInstantiation) override {
    assets.InstantiatePrefabInContext(container, id, parent, callback, onInstantiation);
  }
  void DestroyInstance(Engine::Node& instance) override { assets.DestroyInstance(instance); }
  bool AssetExists(const std::string& id) const override { return assets.AssetExists(id); }
  std::string GetPathToCachedFile(const std::string& fileId) const override {
    return assets.GetPathToCachedFile(fileId);
  }

 private:
  // Private here because it is reached through the interface, which declares it. It asks the
  // loader for a plain Engine::Asset, so a caller that needs a narrower type has to get there from
  // that.
  void LoadAsset(const std::string& id, AssetCallback callback) override {
    assets.Instantiate<Engine::Asset>(id, callback);
  }

  Plinth::AssetLoading::IAssetLoadingService& assets;
};

}  // namespace Assets

namespace AudioManager {

// Narrows the framework's audio service to the lookup of a mixer group by name. Whatever the
// framework returns for a name reaches the game unchanged.
class AudioManagerService final : public Core::Object, public IAudioManagerService {
 public:
  explicit AudioManagerService(Plinth::AudioManager::IAudioManagerService& audio) : audio(audio) {}

  Core::Ref<Engine::MixerGroup> GetAudioMixerGroup(const std::string& groupName) const override {
    return audio.GetAudioMixerGroup(groupName);
  }

 private:
  Plinth::AudioManager::IAudioManagerService& audio;
};

}  // namespace AudioManager
}  // namespace Qor::Services

namespace Qor::Modules::UI::GenericLoading {

// Holds the progress that a loading game reports.
class LoadingProgressPresenter final : public Core::Object,
                                       public ILoadingProgressPresenter,
                                       public ILoadingProgressService {
 public:
  float Progress() const override { return current; }
  float NextProgress() const override { return next; }
  float EstimatedSeconds() const override { return seconds; }
  // The only writer of the three values below, which therefore belong to the same report.
  // ProgressChanged carries just the progress; a listener that wants the other two reads them from
  // the getters.
  void SetBar(float progress, float nextProgress, float estimatedSeconds) override;

 private:
  // Starts at 0, so a first report of 0 counts as no change and raises no event.
  float current = 0;
  float next = 0;
  // The estimate that is given out until the first SetBar replaces it.
  float seconds = 20;
};

}  // namespace Qor::Modules::UI::GenericLoading

namespace Qor::Common::Orchestration {

// Lets games fire app triggers by enum, where the framework's orchestrator takes names. It adds
// one piece of state of its own, the trigger point.
class AppOrchestrator final : public Core::Object, public IOrchestrator {
 public:
  explicit AppOrchestrator(Plinth::Orchestration::IOrchestrator& orchestrator) : orchestrator(orchestrator) {}

  void Fire(AppTrigger trigger, const std::string& location, const std::string& destination,
            const Core::Value& payload, const std::string& triggerPoint) override;
  // Comes from the framework, whereas the trigger point is kept here, because Fire does not hand
  // it to the framework's orchestrator.
  std::string LastLocation() const override { return orchestrator.LastLocation(); }
  std::string TriggerPoint() const override { return lastTriggerPoint; }
  // Changes the trigger point without firing anything. The value lasts until the next call, or
  // until a Fire that goes through overwrites it with its own.
  void SetTriggerPoint(std::string point) override { lastTriggerPoint = std::move(point); }

 private:
  Plinth::Orchestration::IOrchestrator& orchestrator;
  // Empty until the first accepted Fire or SetTriggerPoint.
  std::string lastTriggerPoint;
};

}  // namespace Qor::Common::Orchestration
