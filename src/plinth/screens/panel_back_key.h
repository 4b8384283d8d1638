// The back key on panels that stand over a screen without being popups of the screen manager.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "plinth/utils/runtime_handlers.h"

namespace Plinth::ScreenManagement {

// On the control that closes a panel over its screen, such as a game's pay table or information panel: the
// back key taps it, as the player would, before the screen beneath hears the key, so that the panel closes
// instead of the game offering to be left. It answers only while a tap at its middle would reach it, which
// makes the panel on top answer first, and lets a panel that is hidden or slid away pass the key on.
class PanelBackKey final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PanelBackKey>& type);
  void Init(Utils::IBackButtonProxy* proxy);

 private:
  void OnEnable() override;
  void OnDisable() override;
  bool TapControl();
  std::optional<Engine::Vec2> ScreenMiddle() const;

  Core::Ref<Utils::IBackButtonProxy> backButtonProxy;
  Core::Callback<bool()> close;
};

}  // namespace Plinth::ScreenManagement
