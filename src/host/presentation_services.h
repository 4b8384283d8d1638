// Screens, assets and sound, as games see them.
#pragma once

#include <string>

#include "core/container.h"
#include "core/event.h"
#include "engine/content/asset.h"

namespace Engine {
// Declarations are enough here, since the interfaces below only name these types in pointers,
// references and template arguments. Code that uses their members has to include the full headers.
class MixerGroup;
class Node;
}  // namespace Engine

namespace Qor::Services {
namespace ScreenManagerService {

class IScreenModel {
 public:
  virtual ~IScreenModel() = default;

  // Whether one of the app's popups is open.
  virtual bool ModalState() const = 0;
  virtual bool IsRetina() const = 0;
  virtual bool IsTablet() const = 0;

  // Lets a game follow ModalState without asking for it again and again.
  Core::Event<bool> ModalStateChanged;
};

// Dialogs show at once, over any that wait in the queue.
class IScreenManager {
 public:
  virtual ~IScreenManager() = default;

  // Defaults fill from the right, so a caller who wants only dialogShownCallback must still pass
  // an onClose, which may be empty.
  virtual void ShowMessageDialog(const std::string& title, const std::string& message,
                                 const std::string& buttonText, Core::Action<> onClose = {},
                                 Core::Action<> dialogShownCallback = {}) = 0;
  virtual void ShowYesNoDialog(const std::string& title, const std::string& message,
                               const std::string& yesButtonText, const std::string& noButtonText,
                               Core::Action<> yesCallback, Core::Action<> noCallback,
                               Core::Action<> dialogShownCallback = {}) = 0;
  // Takes no callback and returns nothing to hold, so the caller must reach HideSpinner on its
  // failure paths too.
  virtual void ShowSpinner(const std::string& text) = 0;
  virtual void HideSpinner() = 0;
  virtual void HideLoadingScreen() = 0;
};

}  // namespace ScreenManagerService

namespace Assets {

// Follows the rules of the framework's asset loading service.
class IAssetLoadingService {
 public:
  using InstanceCallback = Core::Action<Engine::Node*>;

  virtual ~IAssetLoadingService() = default;

  // The outcome comes through the callbacks alone. A caller who leaves out errorCallback gets no
  // word here of a failed load.
  virtual void LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                          Core::Action<> errorCallback = {}) = 0;
  virtual void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects = false) = 0;

  // An asset of another type arrives empty.
  template <class T>
  void Instantiate(const std::string& id, Core::Action<Core::Own<T>> callback) {
    // A template cannot be virtual, so this loads through the virtual LoadAsset and narrows the
    // result to T. The lambda copies the callback because the load may finish after this method
    // has returned.
    LoadAsset(id, AssetCallback::Unowned([callback](const Core::Own<Engine::Asset>& asset) {
                // Runs the callback even when the type does not match, so receivers must test for
                // an empty asset before use.
                callback(asset.template As<T>());
              }));
  }
  virtual void InstantiatePrefab(const std::string& id, Engine::Node* parent, InstanceCallback callback,
                                 InstanceCallback onInstantiation = {}) = 0;
  // The container is passed by reference while the instance arrives by callback, so keep the
  // container alive until then.
  virtual void InstantiatePrefabInContext(Core::Container& container, const std::string& id,
                                          Engine::Node* parent, InstanceCallback callback,
                                          InstanceCallback onInstantiation = {}) = 0;
  // Takes a reference, so check a pointer from InstanceCallback for null before passing it on.
  virtual void DestroyInstance(Engine::Node& instance) = 0;
  virtual bool AssetExists(const std::string& id) const = 0;
  virtual std::string GetPathToCachedFile(const std::string& fileId) const = 0;

 protected:
  using AssetCallback = Core::Action<Core::Own<Engine::Asset>>;

  // Protected, so that games go through Instantiate and get the type they asked for; an
  // implementation overrides only this untyped step.
  virtual void LoadAsset(const std::string& id, AssetCallback callback) = 0;
};

}  // namespace Assets

namespace AudioManager {

namespace AudioChannels {
inline constexpr char MasterAudioGroup[] = "Master";
// The value is not spelled like the constant's name, so pass the constant to GetAudioMixerGroup
// and not a string typed by hand.
inline constexpr char SFXAudioGroup[] = "FX";
inline constexpr char MusicAudioGroup[] = "Music";
}  // namespace AudioChannels

class IAudioManagerService {
 public:
  virtual ~IAudioManagerService() = default;

  virtual Core::Ref<Engine::MixerGroup> GetAudioMixerGroup(const std::string& groupName) const = 0;
};

}  // namespace AudioManager
}  // namespace Qor::Services

namespace Qor::Modules::UI::GenericLoading {

// For a bar that moves from the present progress toward the next over the estimated time.
class ILoadingProgressPresenter {
 public:
  virtual ~ILoadingProgressPresenter() = default;

  virtual float Progress() const = 0;
  virtual float NextProgress() const = 0;
  virtual float EstimatedSeconds() const = 0;

  Core::Event<float> ProgressChanged;
};

class ILoadingProgressService {
 public:
  virtual ~ILoadingProgressService() = default;

  virtual void SetBar(float progress, float nextProgress, float estimatedSeconds) = 0;
};

}  // namespace Qor::Modules::UI::GenericLoading
