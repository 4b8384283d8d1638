#pragma once

#include <string>

#include "core/event.h"

namespace Qor::Modules::Hud {

// Passes requests on to the views of the HUD.
class IHudController {
 public:
  virtual ~IHudController() = default;

  virtual void Show() = 0;
  virtual void Hide(Core::Action<> onComplete = {}) = 0;
  virtual void Minimize() = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetScreen(const std::string& screenID, const std::string& lobbyButtonText = {}) = 0;
  virtual void SetPreviousScreen() = 0;
  virtual void GoBackToLobby() = 0;
  virtual void GoBackToDashboard() = 0;

  Core::Event<> ShowRequested;
  Core::Event<> HideRequested;
  Core::Event<> MinimizeRequested;
  // The screen's id and the text of the lobby button.
  Core::Event<std::string, std::string> ScreenChanged;
  Core::Event<> BackToDashboardRequested;
  Core::Event<> BackToLobbyRequested;
  Core::Event<> LoginCanceledRequested;
};

}  // namespace Qor::Modules::Hud
