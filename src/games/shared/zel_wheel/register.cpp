/*
 * Adds the wheel titles' three components to the registry, then lets two functions add the tasks
 * and conditions under the title's names.
 */
#include "games/shared/zel_wheel/register.h"

#include "core/type_registry.h"
#include "games/shared/zel_wheel/prize_wheel.h"
#include "games/shared/zel_wheel/win_lines.h"

namespace Qor::Slots::ZelWheel {

void Register(Core::TypeRegistry& registry, const TitleNames& names) {
  registry.Add<PrizeWheelView, ZelPaytableView, PaylineMapView>();
  RegisterWheelTasks(registry, names);
  RegisterLineTasks(registry, names);
}

}  // namespace Qor::Slots::ZelWheel
