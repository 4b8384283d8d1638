// Screens that are put together from several templates: panels shown one at a time, and lists of parts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/authored_event.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/utils/runtime_handlers.h"

namespace Plinth::ScreenManagement {

struct SubscreenData {
  static void Describe(Core::TypeTable<SubscreenData>& type);

  std::string Id;
  std::string AssetId;
  bool GetAssetIdFromConfig = false;
  std::string FeatureConfigKey;
  // A panel that is in the scene already.
  Core::Ref<Engine::Node> Instance;
  bool CommonElementsEnabled = true;
};

// Shows one panel at a time, and remembers the way back. It serves one master view at a time.
class ISubScreenSelector : public Core::IDisposable {
 public:
  virtual void SetMasterData(Engine::Node& parentTransform,
                             std::vector<Core::Ref<Engine::Node>> commonElements,
                             const std::vector<SubscreenData>& screens, std::string defaultScreenId) = 0;
  virtual void SelectPreviousSubscreen() = 0;
  virtual void SelectScreen(const std::string& id) = 0;
  // Empty before the first panel is shown.
  virtual std::string GetCurrentSubscreenId() const = 0;
  virtual bool IsAtDefaultSubscreen() const = 0;

  Core::Event<std::string> SubscreenChanged;
};

class ISubscreen {
 public:
  virtual ~ISubscreen() = default;

  virtual void SetPresenter(ISubScreenSelector& selector) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class SubScreenSelector final : public Core::Object, public ISubScreenSelector {
 public:
  SubScreenSelector(AssetLoading::IAssetLoadingService& assets,
                    FeatureConfig::IFeatureConfigModel* featureConfig)
      : assets(assets), featureConfig(featureConfig) {}

  void SetMasterData(Engine::Node& parentTransform, std::vector<Core::Ref<Engine::Node>> elements,
                     const std::vector<SubscreenData>& screens, std::string defaultId) override;
  void SelectPreviousSubscreen() override;
  void SelectScreen(const std::string& id) override;
  std::string GetCurrentSubscreenId() const override { return current != nullptr ? current->Id : ""; }
  bool IsAtDefaultSubscreen() const override { return GetCurrentSubscreenId() == defaultScreenId; }
  void Dispose() override;

 private:
  struct SubScreenHandler {
    bool HasInstance() const { return Instance && !Instance->IsBeingDestroyed(); }
    bool IsValid() const { return HasInstance() || !AssetId.empty(); }
    void Take(Engine::Node& panel);

    std::string Id;
    std::string AssetId;
    bool CommonEnabled = true;
    Core::Ref<Engine::Node> Instance;
    Core::Ref<ISubscreen> View;
  };

  std::string AssetIdOf(const SubscreenData& screen) const;
  void Show(SubScreenHandler& handler);
  void Replace(SubScreenHandler& handler);

  AssetLoading::IAssetLoadingService& assets;
  FeatureConfig::IFeatureConfigModel* featureConfig;
  std::map<std::string, SubScreenHandler> subscreens;
  std::vector<SubScreenHandler*> breadcrumbs;
  SubScreenHandler* current = nullptr;
  std::string defaultScreenId;
  Core::Ref<Engine::Node> parent;
  std::vector<Core::Ref<Engine::Node>> commonElements;
  // The panels that are being made for the present master.
  Core::Scope making{this};
};

// The base of a component that keeps its instance from being handed over until it says so.
class InitializableComponent : public Engine::Component, public AssetLoading::IInitializableAsset {
 public:
  AssetLoading::InitializationState State() const override { return initializationState; }

 protected:
  AssetLoading::InitializationState initializationState = AssetLoading::InitializationState::Initializing;
};

// Holds a screen's panels. It is ready once the first of them is shown.
class SubscreenMasterView final : public InitializableComponent {
 public:
  static void Describe(Core::TypeTable<SubscreenMasterView>& type);

  void SelectScreen(const std::string& id) { selector->SelectScreen(id); }
  void SelectPreviousSubscreen() { selector->SelectPreviousSubscreen(); }

  std::string DefaultScreenId;
  std::vector<Core::Ref<Engine::Node>> CommonElements;
  std::vector<SubscreenData> Subscreens;
  // Raised for the first panel only.
  Engine::AuthoredEvent<std::string> ScreenChangedEvent;

 private:
  void Init(ISubScreenSelector& subScreenSelector, Utils::IBackButtonProxy& backButtonProxy);
  void OnStart() override { SelectScreen(DefaultScreenId); }
  void OnFirstSubscreen(const std::string& id);

  Core::Ref<ISubScreenSelector> selector;
};

CORE_ENUM(CloseStrategy, Destroy, Disable, DoNothing);

class SubscreenView : public Engine::Component, public ISubscreen {
 public:
  static void Describe(Core::TypeTable<SubscreenView>& type);

  void SetPresenter(ISubScreenSelector& selector) override { presenter = selector; }
  void Show() override { GetNode().SetActive(true); }
  void Hide() override;
  void SelectScreen(const std::string& id);
  void SelectPreviousSubscreen();

  CloseStrategy CloseBehaviour = CloseStrategy::Destroy;

 private:
  void Init(IScreenManager& screenManager);

  Core::Ref<ISubScreenSelector> presenter;
};

// Makes the listed templates its children. It is ready once they, and all other parts below it, are.
class PrefabComposerView final : public InitializableComponent {
 public:
  static void Describe(Core::TypeTable<PrefabComposerView>& type);

  std::vector<std::string> PrefabsList;

 private:
  void Init(AssetLoading::IAssetLoadingService& assets, IScreenManager& manager);
  void OnStart() override;
  void CheckCompletion();

  Core::Ref<IScreenManager> screenManager;
  std::vector<Core::Ref<IInitializableAsset>> childPendingAssets;
  bool instantiationCompleted = false;
};

}  // namespace Plinth::ScreenManagement
