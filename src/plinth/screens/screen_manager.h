// What the player sees at the top level. See also plinth/screens/popup_service.h.
#pragma once

#include <optional>
#include <string>

#include "core/event.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "plinth/screens/screen_model.h"

namespace Plinth::ScreenManagement {

class IScreenManager {
 public:
  virtual ~IScreenManager() = default;

  // Closes every popup and replaces the one current screen with the template of that asset id.
  virtual void ShowScreen(const std::string& screenName) = 0;

  // Does nothing, and drops the callback, while the spinner is in use or a loading screen is up.
  virtual void ShowSpinner(std::optional<std::string> text = {}, Core::Action<> callback = {}) = 0;
  virtual void HideSpinner() = 0;

  // These two also block and allow the back button.
  virtual void BlockTouches() = 0;
  virtual void AllowTouches() = 0;
  // Canvases that sort below that order stop taking touches.
  virtual void BlockTouchesUpToDepth(int screenDepth) = 0;
  virtual void AllowBackButtonTouch() = 0;
  virtual void BlockBackButtonTouch() = 0;

  // A loading screen destroys the current screen. An unknown id gives the default one.
  virtual void ShowLoadingScreen(Core::Action<> completeCallback) = 0;
  virtual void ShowLoadingScreen(const std::string& id, Core::Action<> completeCallback) = 0;
  virtual void HideLoadingScreen() = 0;

  // Gives the node's canvas the render camera, when it has none or `force` is set.
  virtual void AssignWorldCamera(Engine::Node& screen, bool force = false) = 0;

  // A screen from ShowScreen is ready.
  Core::Event<> ScreenLoaded;
};

}  // namespace Plinth::ScreenManagement
