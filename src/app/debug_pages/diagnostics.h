// The debug console's pages of the app's diagnostics: audio, crash reports, session logs, bundles and memory.
// They hold no services: each option resolves what it needs when it runs.
#pragma once

#include <string>

#include "core/container.h"
#include "core/event.h"
#include "core/type_registry.h"
#include "engine/content/template.h"
#include "engine/debug/console.h"
#include "engine/device/ad_network.h"
#include "engine/scene/context.h"
#include "plinth/debugger/frame_util.h"
#include "plinth/logger/qor_log.h"

namespace Qor::DebugPanel {

// A page of options that resolve their services from the scene's container when they run, and do nothing,
// with a warning, where there is none.
class DebugOptionsPage : public Engine::Debug::OptionsPage, public Core::IInitializable {
 public:
  void Initialize() override;

  template <class T>
  static T* Resolve() {
    Core::Container* container = Plinth::Debugger::SRFrameUtil::TryGetContainer();
    if (container == nullptr) {
      Plinth::Logger::QorLog::LogWarning("no container");
      return nullptr;
    }
    return &container->Resolve<T>();
  }
  // Null, with no warning, also where the type is not bound.
  template <class T>
  static T* TryResolve() {
    Core::Container* container = Plinth::Debugger::SRFrameUtil::TryGetContainer();
    return container == nullptr ? nullptr : container->TryResolve<T>();
  }

 protected:
  virtual void AddOptions(Engine::Debug::OptionContainer& container) = 0;

  Core::Own<Engine::Debug::OptionContainer> options;
};

// A page that tells its watchers which of its values has changed. The console reads every value each time
// it draws, so it needs no telling; a tool or test that keeps a copy does.
class NotifyOnPropertyChangedSROptions : public DebugOptionsPage {
 public:
  // With the name of the value, or an empty name for all of them.
  Core::Event<const std::string&> PropertyChanged;

 protected:
  void OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Raise(propertyName); }
};

// The adverts' settings, and a test advert of the network's own test unit, which pays nothing.
class AdsSROptions final : public DebugOptionsPage {
 public:
  static constexpr char kTestAdUnitId[] = "test/rewarded";
  static constexpr char kTestKeyword[] = "game";

  // Lines of the rewarded placements, or why there are none.
  static std::string PlacementsText();
  void LoadRewardedAd();
  void ShowRewardedAd();
  const Engine::AdvertPtr& HeldAdvert() const { return rewardedAd; }

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  Engine::AdvertPtr rewardedAd;
};

class AudioSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  void PlaySound(const std::string& assetId);
};

// The crash buttons end the process: they are for a tester at the device, never for a script.
class CrashlyticsSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class LogsCloudWatchSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class AssetBundleSROptions final : public DebugOptionsPage {
 public:
  std::string AssetUrl;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class VisualProfilerSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

// Shows the runtime inspector's overlay, making it when there is none, and destroys it.
class RuntimeInspectorController final : public Core::Object {
 public:
  explicit RuntimeInspectorController(Core::Own<Engine::Template> prefab)
      : runtimeInspectorPrefab(std::move(prefab)) {}
  void Show();
  void Destroy();
  Engine::Node* Instance() const { return runtimeInspector.Get(); }

 private:
  Core::Own<Engine::Template> runtimeInspectorPrefab;
  Core::Ref<Engine::Node> runtimeInspector;
};

class RuntimeInspectorInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<RuntimeInspectorInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Core::Own<Engine::Template> runtimeInspectorPrefab;
};

class RuntimeInspectorSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

// Listed with no options.
class FTUESROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer&) override {}
};

// Binds the pages, which list themselves in the console of a development build.
class DebugPagesInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<DebugPagesInstaller>& type);
  void InstallBindings(Core::Container& container) override;
};

void RegisterDebugPages(Core::TypeRegistry& registry);

}  // namespace Qor::DebugPanel
