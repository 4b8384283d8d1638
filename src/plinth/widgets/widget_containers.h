#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "plinth/widgets/widget.h"

namespace Plinth::Widgets {

// Shows the widgets that are placed in it. Requests that come during a paint lead to one more paint after it.
class AbstractWidgetContainerBase : public Engine::Component, public IWidgetContainer {
 public:
  static void Describe(Core::TypeTable<AbstractWidgetContainerBase>& type);

  const std::string& WidgetContainerID() const override { return containerID; }
  bool ContainsWidgets() const override { return widgetCount != 0; }
  Engine::Node& ContainerTransform() const override { return *container; }
  void RepaintWidgets() override;
  void Hide() override {}
  void Show() override {}

 protected:
  // An entry is empty for a slot that stays free.
  using Placements = std::vector<std::optional<WidgetConfiguration>>;

  // By default all that are placed here, each at its index in the list.
  virtual Placements ObtainWidgets() const;
  virtual void AddWidgets(const Placements& placements);
  void CreateWidget(const WidgetConfiguration& placement, int childIndex);
  void UpdateRepaintsQueries();
  void OnDestroy() override { widgetService->UnRegisterContainer(*this); }

 private:
  void Init(IWidgetService& service);
  void OnWidgetInstantiated();

  Core::Ref<Engine::Node> container;
  std::string containerID;
  Core::Ref<IWidgetService> widgetService;
  int widgetCount = 0;
  int repaintQueries = 0;
  int instantiatedWidgets = 0;
};

class DynamicWidgetsContainer final : public AbstractWidgetContainerBase {};

class DynamicWidgetsSeparatorContainer final : public AbstractWidgetContainerBase {
 public:
  static void Describe(Core::TypeTable<DynamicWidgetsSeparatorContainer>& type);

 private:
  void AddWidgets(const Placements& placements) override;

  Core::Own<Engine::Template> separator;
};

// Has one slot for each position; the first widget for a slot takes it.
class FixedWidgetsContainer final : public AbstractWidgetContainerBase {
 public:
  static void Describe(Core::TypeTable<FixedWidgetsContainer>& type);

 private:
  Placements ObtainWidgets() const override;

  std::int32_t maxWidgets = 3;
};

}  // namespace Plinth::Widgets
