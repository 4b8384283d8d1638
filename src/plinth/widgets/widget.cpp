/*
 * Places widgets in containers as the feature configuration says. A widget registers itself with
 * the service when it is injected, and reads its placements from JSON text whenever it is asked.
 * The service collects the placements for a container in display order, and can have the
 * containers of one widget repaint themselves. Adding a widget instantiates its prefab under the
 * container and reports back through a callback.
 */
#include "plinth/widgets/widget.h"

#include <algorithm>

#include "core/json.h"
#include "core/runtime.h"

namespace Plinth::Widgets {

void Widget::Describe(Core::TypeTable<Widget>& type) {
  type.Base<Feature>().Inject(&Widget::InitWidget);
}

void Widget::InitWidget(IWidgetService& widgetService, AssetLoading::IAssetLoadingService& assetService) {
  assets = assetService;
  widgetService.RegisterWidget(*this);
}

// Parses the configuration anew on each call, so a change in it shows at the next question. The
// result is keyed by container id, and of two items with the same id the later one replaces the
// earlier.
Core::OrderedMap<std::string, WidgetConfiguration> Widget::ReadPlacements() {
  Core::OrderedMap<std::string, WidgetConfiguration> placements;
  std::string text;
  // A widget without the configuration value has no placements, which is not an error.
  if (!FeatureConfigs().TryGetConfigValueAsString(model.WidgetConfigurationFeature, text)) return placements;
  const Core::Value list = Core::ParseJson(text);
  for (const Core::Value& item : list.Items()) {
    const std::string containerId = item["ContainerID"].ToText();
    placements[containerId] = {.Weight = item["Weight"].ToInt32(),
                               .Position = item["Position"].ToInt32(),
                               .ContainerID = containerId,
                               .WidgetObject = item["Object"].ToText(),
                               .Widget = this,
                               .Enabled = item["Enabled"].ToBool()};
  }
  return placements;
}

bool Widget::IsAvailableForContainer(const std::string& containerId) {
  return GetConfiguration(containerId).has_value();
}

// Lists disabled placements too, and does so even while the widget is inactive. A repaint thus
// also reaches a container that the widget has to leave.
std::vector<std::string> Widget::AssociatedContainers() {
  std::vector<std::string> containerIds;
  for (const auto& [containerId, placement] : ReadPlacements()) containerIds.push_back(containerId);
  return containerIds;
}

std::optional<WidgetConfiguration> Widget::GetConfiguration(const std::string& containerId) {
  const auto placements = ReadPlacements();
  const auto found = placements.find(containerId);
  // An inactive widget, a container it has no placement for and a disabled placement all give the
  // same empty answer.
  if (!IsActive() || found == placements.end() || !found->second.Enabled) return std::nullopt;
  return found->second;
}

// Calls finished on failure as well, so a caller that waits for it is not left hanging when the
// prefab yields no instance or the request throws.
void Widget::AddToContainer(IWidgetContainer& container, int index, Core::Action<> finished) {
  const auto place = [&container, index, finished](Engine::Node* instance) {
    if (instance != nullptr) {
      instance->SetSiblingIndex(index);
      if (auto* view = instance->Get<IWidgetView>()) view->SetContainer(container);
    }
    finished();
  };
  const bool requested = Core::Guarded([&] {
    // Throws when there is no placement for this container, and the guard turns that into a failed
    // request. Neither Enabled nor IsActive is checked here.
    const std::string assetId = ReadPlacements().at(container.WidgetContainerID()).WidgetObject;
    assets->InstantiatePrefab(assetId, &container.ContainerTransform(), {&container, place});
  });
  if (!requested) finished();
}

std::vector<Core::Ref<IWidget>> WidgetService::RegisteredWidgets() const {
  std::vector<Core::Ref<IWidget>> alive = widgets;
  // Drops the references to widgets that are gone, from the copy only.
  std::erase(alive, nullptr);
  return alive;
}

std::vector<WidgetConfiguration> WidgetService::GetRegisteredWidgets(const std::string& containerId) const {
  std::vector<WidgetConfiguration> placements;
  for (const Core::Ref<IWidget>& widget : RegisteredWidgets()) {
    if (const auto placement = widget->GetConfiguration(containerId)) placements.push_back(*placement);
  }
  std::ranges::stable_sort(placements, [](const WidgetConfiguration& a, const WidgetConfiguration& b) {
    // Lower positions come first, and within a position the heavier widget does. Position 1 with
    // weight 5, position 1 with weight 9 and position 0 with weight 1 are ordered as 0/1, 1/9,
    // 1/5. Full ties keep the order of registration, as the sort is stable.
    return a.Position != b.Position ? a.Position < b.Position : a.Weight > b.Weight;
  });
  return placements;
}

void WidgetService::RepaintContainersFor(const std::type_info& widgetType) {
  const auto widget = std::ranges::find_if(widgets, [&](const Core::Ref<IWidget>& each) {
    const IWidget* candidate = each.Get();
    // Matches the exact type, not a base of it. The null test must come first, since typeid of a
    // dereferenced null pointer throws.
    return candidate != nullptr && typeid(*candidate) == widgetType;
  });
  if (widget == widgets.end()) throw std::invalid_argument("No widget is a " + Core::FullName(widgetType));
  const std::vector<std::string> containerIds = (*widget)->AssociatedContainers();
  // Walks a copy, so the loop stays valid if a repaint changes the list of containers.
  for (const Core::Ref<IWidgetContainer>& container : std::vector(containers)) {
    if (container && std::ranges::count(containerIds, container->WidgetContainerID()) > 0) {
      container->RepaintWidgets();
    }
  }
}

}  // namespace Plinth::Widgets
