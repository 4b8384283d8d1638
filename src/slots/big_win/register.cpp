/*
 * Adds the big-win installer, views and animation event to the type registry, which makes them
 * known by type.
 */
#include "slots/big_win/register.h"

#include "core/type_registry.h"
#include "slots/big_win/celebration.h"
#include "slots/big_win/views.h"

namespace Qor::Slots {

void RegisterBigWin(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::BigWin;
  registry.Add<BigWinInstaller, BigWinView, BigWinAnimationView, BigWinIntroMechanimEvent>();
}

}  // namespace Qor::Slots
