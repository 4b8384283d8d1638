/*
 * Adds the overlay views and one installer component to the registry that the caller hands in,
 * keeping nothing itself.
 */
#include "slots/overlays/register.h"

#include "core/type_registry.h"
#include "slots/overlays/overlays.h"

namespace Qor::Slots {

void RegisterOverlays(Core::TypeRegistry& registry) {
  registry.Add<MaskableDarkOverlayView>();
  registry.Add<SymbolHighlightsOverlayView>();
  registry.Add<WinLineWinValueView>();
  registry.Add<VisualComponents::VisualComponentsMonoInstaller>();
}

}  // namespace Qor::Slots
