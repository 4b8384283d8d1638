#pragma once

namespace Core {
class TypeRegistry;
}  // namespace Core

// The parts of Register whose files keep their types to themselves.
namespace Qor::Slots::Larkmere {

void RegisterWinPresentation(Core::TypeRegistry& registry);
void RegisterReelTasks(Core::TypeRegistry& registry);
// The strip index that grid row `row` of a reel stopped at `stop` shows, `offset` rows after the stop.
int StripIndexOf(int row, int stop, int length, int offset);

}  // namespace Qor::Slots::Larkmere
