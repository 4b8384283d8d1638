#pragma once

#include <string>

#include "core/event.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

namespace Plinth::ScreenManagement {

// What is on screen at the top level. Nodes are null, and ids empty, where there is none.
class IScreenModel {
 public:
  virtual ~IScreenModel() = default;

  virtual Engine::Camera* RenderCamera() const = 0;
  virtual bool IsRetina() const = 0;
  virtual bool IsTablet() const = 0;

  virtual bool ModalState() const = 0;
  virtual bool SpinnerActive() const = 0;
  virtual bool AreModalScreensWaiting() const = 0;
  virtual bool IsShowingLoadingScreen() const = 0;
  virtual bool IsPopupEnqueued(const std::string& popupId) const = 0;

  virtual Engine::Node* CurrentScreenTransform() const = 0;
  virtual Engine::Node* CurrentQueuedPopupTransform() const = 0;
  virtual Engine::Node* CurrentPopupOnTopTransform() const = 0;
  virtual Engine::Node* LastNonQueuedPopupTransform() const = 0;
  virtual std::string CurrentScreenId() const = 0;
  virtual std::string CurrentQueuedPopupId() const = 0;

  Core::Event<bool> ModalStateChanged;
};

}  // namespace Plinth::ScreenManagement
