/*
 * Fits a node's left and right sides to the safe area, and exposes the fields of two components by
 * name for authored content. Refresh runs at the start and on each update, but moves the node only
 * when the safe area has changed.
 */
#include "host/scene_components.h"

#include "engine/render/view.h"
#include "engine/scene/node.h"

namespace Qor::Common {

void UISafeArea::Describe(Core::TypeTable<UISafeArea>& type) {
  type.Base<Component>().Field("androidMargin", &UISafeArea::androidMargin);
}

void UISafeArea::Refresh() {
  const Engine::Rect safe = Engine::SafeArea();
  if (safe == lastSafeArea) return;
  lastSafeArea = safe;

  const Engine::Vec2 screen = Engine::ScreenSize();
  float left = safe.x / Engine::DesignScale(screen);
  // Zero or negative, as it is measured from the right edge: a screen 2000 wide, safe up to 1900,
  // at a scale of 2 gives -50.
  float right = (safe.Max().x - screen.x) / Engine::DesignScale(screen);
  if (safe.width != screen.x) {
    // A safe area that starts at 0 yet is narrower than the screen has its cut-out on the right,
    // so the margin goes left.
    if (safe.x != 0) {
      right -= androidMargin;
    } else {
      left = androidMargin;
    }
  }
  Engine::Node& node = GetNode();
  node.SetOffsets({left, node.OffsetMin().y}, {right, node.OffsetMax().y});
}

void RuntimeLifecycleEventsProxy::Describe(Core::TypeTable<RuntimeLifecycleEventsProxy>& type) {
  using Self = RuntimeLifecycleEventsProxy;
  type.Base<Component>()
      .Field("awakeEvent", &Self::awakeEvent)
      .Field("startEvent", &Self::startEvent)
      .Field("enableEvent", &Self::enableEvent)
      .Field("disableEvent", &Self::disableEvent)
      .Field("destroyEvent", &Self::destroyEvent);
}

}  // namespace Qor::Common
