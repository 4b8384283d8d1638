// Widgets are small panels that the feature configuration places in the named containers of a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/feature_config/feature.h"

namespace Plinth::Widgets {

class IWidget;

// Where a widget goes in one container.
struct WidgetConfiguration {
  // Of two widgets at one position, the heavier comes first.
  std::int32_t Weight = 0;
  // From 1.
  std::int32_t Position = 0;
  std::string ContainerID;
  // The asset id of its template.
  std::string WidgetObject;
  Core::Ref<IWidget> Widget;
  bool Enabled = false;
};

class IWidgetContainer {
 public:
  virtual ~IWidgetContainer() = default;

  virtual const std::string& WidgetContainerID() const = 0;
  virtual bool ContainsWidgets() const = 0;
  virtual Engine::Node& ContainerTransform() const = 0;
  virtual void RepaintWidgets() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;

  bool CanHide = false;
};

// A component of a widget's template that wants to know its container.
class IWidgetView {
 public:
  virtual ~IWidgetView() = default;

  virtual IWidgetContainer* Container() const = 0;
  virtual void SetContainer(IWidgetContainer& container) = 0;
};

struct WidgetModel {
  // The key of its placements, a JSON array with one object for each container.
  std::string WidgetConfigurationFeature;
  std::string FeatureActiveKey;
  std::string AssetBundleName;
  bool AutoCloseBundleOnInstantiate = true;
};

// The placements are read anew for every question.
class IWidget : public virtual FeatureConfig::IFeatureModel {
 public:
  virtual const WidgetModel& Model() const = 0;
  virtual bool IsAvailableForContainer(const std::string& containerId) = 0;
  virtual std::vector<std::string> AssociatedContainers() = 0;
  // Nothing unless the widget is available there.
  virtual std::optional<WidgetConfiguration> GetConfiguration(const std::string& containerId) = 0;
  // `finished` is also called when no instance could be made.
  virtual void AddToContainer(IWidgetContainer& container, int index, Core::Action<> finished) = 0;
};

class IWidgetService {
 public:
  virtual ~IWidgetService() = default;

  virtual void RegisterWidget(IWidget& widget) = 0;
  virtual void RegisterContainer(IWidgetContainer& container) = 0;
  virtual void UnRegisterContainer(IWidgetContainer& container) = 0;
  virtual void RemoveWidget(IWidget& widget) = 0;
  virtual std::vector<Core::Ref<IWidget>> RegisteredWidgets() const = 0;
  // By position, then by falling weight.
  virtual std::vector<WidgetConfiguration> GetRegisteredWidgets(const std::string& containerId) const = 0;
  // Throws when no widget of exactly that class is registered.
  virtual void RepaintContainersFor(const std::type_info& widgetType) = 0;
};

// Registers itself when the container makes it, so bind one eagerly.
class Widget : public FeatureConfig::Feature, public IWidget {
 public:
  static void Describe(Core::TypeTable<Widget>& type);

  explicit Widget(WidgetModel model) : Feature(model.FeatureActiveKey), model(std::move(model)) {}

  const WidgetModel& Model() const override { return model; }
  bool IsAvailableForContainer(const std::string& containerId) override;
  std::vector<std::string> AssociatedContainers() override;
  std::optional<WidgetConfiguration> GetConfiguration(const std::string& containerId) override;
  void AddToContainer(IWidgetContainer& container, int index, Core::Action<> finished) override;

 private:
  void InitWidget(IWidgetService& widgetService, AssetLoading::IAssetLoadingService& assetService);
  Core::OrderedMap<std::string, WidgetConfiguration> ReadPlacements();

  WidgetModel model;
  Core::Ref<AssetLoading::IAssetLoadingService> assets;
};

class WidgetService final : public Core::Object, public IWidgetService {
 public:
  void RegisterWidget(IWidget& widget) override { widgets.emplace_back(widget); }
  void RegisterContainer(IWidgetContainer& container) override { containers.emplace_back(container); }
  void UnRegisterContainer(IWidgetContainer& container) override { std::erase(containers, &container); }
  void RemoveWidget(IWidget& widget) override { std::erase(widgets, &widget); }
  std::vector<Core::Ref<IWidget>> RegisteredWidgets() const override;
  std::vector<WidgetConfiguration> GetRegisteredWidgets(const std::string& containerId) const override;
  void RepaintContainersFor(const std::type_info& widgetType) override;

 private:
  std::vector<Core::Ref<IWidget>> widgets;
  std::vector<Core::Ref<IWidgetContainer>> containers;
};

class WidgetSystemMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<WidgetService>().As<IWidgetService>().Eager();
  }
};

}  // namespace Plinth::Widgets
