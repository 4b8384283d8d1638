#pragma once

#include <any>
#include <string>

#include "core/callback.h"

namespace Engine {
class Node;
}

namespace Plinth::ScreenManagement {

struct MessageDialogOptions {
  std::string buttonText = "OK";
  Core::Action<> onClose;
  Core::Action<> dialogShownCallback;
  bool hasOwnDarkOverlay = false;
  bool enqueue = false;
  bool showSpinner = true;
  Core::Action<> onClick;
  bool closeOnClick = true;
};

struct YesNoDialogOptions {
  Core::Action<> yesCallback;
  Core::Action<> noCallback;
  Core::Action<> dialogShownCallback;
  bool enqueue = false;
  bool showSpinner = true;
  bool closeOnClick = true;
};

struct ThreeOptionsDialogOptions {
  Core::Action<> small1Callback;
  Core::Action<> greenCallback;
  Core::Action<> small2Callback;
  Core::Action<> dialogShownCallback;
  bool enqueue = false;
  bool showSpinner = true;
  bool closeOnClick = true;
};

struct ContainerDialogOptions {
  Core::Action<> OnClose;
  Core::Action<> OnGreenButtonClicked;
  bool enqueue = false;
  Core::Action<> dialogShownCallback;
  bool showSpinner = true;
  bool closeOnClick = true;
};

struct InputDialogOptions {
  std::string originalInputText;
  std::string inputTextPlaceholder;
  std::string confirmButtonText;
  std::string cancelButtonText;
  Core::Ref<Engine::Node> content;
  Core::Action<> confirmCallback;
  Core::Action<> cancelCallback;
  Core::Action<std::string> inputTextCallback;
  Core::Action<> dialogShownCallback;
  Core::Action<> OnClose;
  bool showSpinner = true;
  bool closeOnClick = true;
};

struct ModalScreenOptions {
  // Waits behind the queued popups instead of showing at once.
  bool enqueue = true;
  // Handed to the popup's SetParams.
  std::any paramsObject;
  Core::Action<> screenShownCallback;
  bool hasOwnDarkOverlay = false;
  bool showSpinner = true;
  Core::Action<> screenClosedCallback;
  bool showOverlayOnload = true;
  Core::Action<Engine::Node&> onInstantiated;
};

// Shows dialogs and other modal screens:  popups.ShowModalScreen("Shop", {.enqueue = false});
class IPopupService {
 public:
  virtual ~IPopupService() = default;

  virtual void ShowMessageDialog(const std::string& title, const std::string& message,
                                 MessageDialogOptions options = {}) = 0;
  virtual void ShowYesNoDialog(const std::string& title, const std::string& message,
                               const std::string& yesButtonText, const std::string& noButtonText,
                               YesNoDialogOptions options = {}) = 0;
  virtual void ShowThreeOptionsDialog(const std::string& title, const std::string& message,
                                      const std::string& smallButton1Text, const std::string& greenButtonText,
                                      const std::string& smallButton2Text,
                                      ThreeOptionsDialogOptions options = {}) = 0;
  virtual void ShowContainerDialog(const std::string& title, const std::string& message,
                                   const std::string& buttonText, Engine::Node* content,
                                   ContainerDialogOptions options = {}) = 0;
  virtual void ShowContainerDialog(const std::string& title, const std::string& message,
                                   const std::string& yesButtonText, const std::string& noButtonText,
                                   Engine::Node* content, YesNoDialogOptions options = {}) = 0;
  virtual void ShowInputDialog(const std::string& title, InputDialogOptions options) = 0;
  virtual void ShowModalScreen(const std::string& screenName, ModalScreenOptions options = {}) = 0;

  virtual void CloseAllModalScreens() = 0;
  // Whether it waits in the queue; the popup on screen does not.
  virtual bool IsEnqueued(const std::string& screenName) const = 0;
};

}  // namespace Plinth::ScreenManagement
