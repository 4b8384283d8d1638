/*
 * Fills a container node with the widgets placed in it, and clears and refills it on each accepted
 * repaint. A repaint asks the widget service for placements, destroys the present children, then
 * hands each widget its child index. Widgets report back through a callback, and the last report
 * ends the paint. The two subclasses change one step each: one puts separators between the
 * widgets, the other sorts them into numbered slots.
 */
#include "plinth/widgets/widget_containers.h"

#include <algorithm>

#include "core/numbers.h"

namespace Plinth::Widgets {

void AbstractWidgetContainerBase::Describe(Core::TypeTable<AbstractWidgetContainerBase>& type) {
  type.Base<Component>()
      .Inject(&AbstractWidgetContainerBase::Init)
      .Field("container", &AbstractWidgetContainerBase::container)
      .Field("containerID", &AbstractWidgetContainerBase::containerID)
      .Method("RepaintWidgets", &AbstractWidgetContainerBase::RepaintWidgets);
}

void AbstractWidgetContainerBase::Init(IWidgetService& service) {
  widgetService = service;
  service.RegisterContainer(*this);
}

void AbstractWidgetContainerBase::RepaintWidgets() {
  // Zero means idle, 1 a paint under way, and more than 1 a paint with requests waiting. Three
  // requests during one paint raise it to 4, yet lead to a single further paint.
  if (repaintQueries > 0) {
    ++repaintQueries;
    return;
  }
  const Placements placements = ObtainWidgets();
  // At once, or the old children would count in the indexes of the new ones.
  while (container->ChildCount() > 0) container->Children().back()->DestroyNow();
  instantiatedWidgets = 0;
  // Set before AddWidgets, since a widget may report back during that call and the report is
  // compared with this count. Free slots are left out because they never report.
  widgetCount = static_cast<int>(std::ranges::count_if(placements, &Placements::value_type::has_value));
  // With nothing to place no report would come, so a 1 here would hold back all later repaints.
  repaintQueries = widgetCount > 0 ? 1 : 0;
  AddWidgets(placements);
}

AbstractWidgetContainerBase::Placements AbstractWidgetContainerBase::ObtainWidgets() const {
  const std::vector<WidgetConfiguration> placed = widgetService->GetRegisteredWidgets(containerID);
  return {placed.begin(), placed.end()};
}

void AbstractWidgetContainerBase::AddWidgets(const Placements& placements) {
  for (int i = 0; i < Core::Count(placements); ++i) {
    if (const auto& placement = Core::At(placements, i)) CreateWidget(*placement, i);
  }
}

void AbstractWidgetContainerBase::CreateWidget(const WidgetConfiguration& placement, int childIndex) {
  placement.Widget->AddToContainer(*this, childIndex,
                                   {this, &AbstractWidgetContainerBase::OnWidgetInstantiated});
}

void AbstractWidgetContainerBase::OnWidgetInstantiated() {
  if (++instantiatedWidgets == widgetCount) UpdateRepaintsQueries();
}

void AbstractWidgetContainerBase::UpdateRepaintsQueries() {
  // The count must be back at zero before the call, or RepaintWidgets would only add to it and
  // return.
  if (std::exchange(repaintQueries, 0) > 1) RepaintWidgets();
}

void DynamicWidgetsSeparatorContainer::Describe(Core::TypeTable<DynamicWidgetsSeparatorContainer>& type) {
  type.Base<AbstractWidgetContainerBase>().Field("separator", &DynamicWidgetsSeparatorContainer::separator);
}

// The separators are there at once, and each widget slips in between when it arrives.
void DynamicWidgetsSeparatorContainer::AddWidgets(const Placements& placements) {
  for (int i = 0; i < Core::Count(placements); ++i) {
    if (i > 0) separator->Instantiate(&ContainerTransform());
    // Even indexes belong to widgets and odd ones to separators: three widgets go to 0, 2 and 4,
    // around separators at 1 and 3. Each entry is read unchecked, which holds because the
    // inherited ObtainWidgets leaves none empty.
    CreateWidget(*Core::At(placements, i), 2 * i);
  }
}

void FixedWidgetsContainer::Describe(Core::TypeTable<FixedWidgetsContainer>& type) {
  type.Base<AbstractWidgetContainerBase>().Field("maxWidgets", &FixedWidgetsContainer::maxWidgets);
}

FixedWidgetsContainer::Placements FixedWidgetsContainer::ObtainWidgets() const {
  Placements slots(static_cast<std::size_t>(std::max(maxWidgets, 0)));
  for (const auto& placement : AbstractWidgetContainerBase::ObtainWidgets()) {
    // Positions start at 1, so with three slots position 3 fills slot 2, while 0 and 4 fall
    // outside and are dropped. The service lists heavier widgets first, so the heaviest wins a
    // contested slot.
    const int slot = placement->Position - 1;
    if (Core::HasIndex(slots, slot) && !Core::At(slots, slot)) Core::At(slots, slot) = placement;
  }
  return slots;
}

}  // namespace Plinth::Widgets
