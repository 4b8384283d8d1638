/*
 * Turns a press on the star panel into a queued ShowStarPanel event, and registers the panel
 * together with the paytable view that shows the star levels.
 */
#include "games/kestrel_spin/star_paytable.h"

namespace Qor::Slots::KestrelSpin {

class StarPanelView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<StarPanelView>& type) {
    type.Base<Component>().Method("OnPress", &StarPanelView::OnPress);
  }
  void OnPress() { EventManagerTyped::Queue(GiftBonusGameViewEvents::ShowStarPanel); }
};

void RegisterStarPaytable(Core::TypeRegistry& registry) {
  registry.Add<StarPanelView, StarPaytableView>();
}

}  // namespace Qor::Slots::KestrelSpin
