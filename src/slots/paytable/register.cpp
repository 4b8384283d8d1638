/*
 * Adds the paytable's scene installer, view, buttons and swipe canvas to the type registry in one
 * call; the presenters are bound by PaytableInstaller instead.
 */
#include "slots/paytable/register.h"

#include "core/type_registry.h"
#include "slots/paytable/views.h"

namespace Qor::Slots {

void RegisterPaytable(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Paytable;
  registry.Add<PaytableMonoInstaller, PaytableView, PaytableOpenButtonView, PaytableCloseButtonView,
               PaytablePageForwardButtonView, PaytablePageBackwardButtonView, PaytableSwipeCanvas,
               Keypad::PaytableButton>();
}

}  // namespace Qor::Slots
