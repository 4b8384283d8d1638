/*
 * Adds the widget installer and the three kinds of widget container to the registry it is given.
 */
#include "plinth/widgets/register.h"

#include "plinth/widgets/widget_containers.h"

namespace Plinth {

void RegisterWidgets(Core::TypeRegistry& registry) {
  registry.Add<Widgets::WidgetSystemMonoInstaller, Widgets::DynamicWidgetsContainer,
               Widgets::DynamicWidgetsSeparatorContainer, Widgets::FixedWidgetsContainer>();
}

}  // namespace Plinth
