#pragma once

#include <any>
#include <string>

#include "core/callback.h"
#include "core/enum.h"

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
  // Also called when the popup could not be made, but not when it is dropped from the queue.
  Core::Action<> screenClosedCallback;
  bool showOverlayOnload = true;
  // Runs after SetParams and before the popup's start hooks.
  Core::Action<Engine::Node&> onInstantiated;
};

CORE_ENUM(PopUpType, OneButton, TwoButtons, ThreeButtons, TextAndImage, ImageAndTwoButtons, TextInput);

// What the generic dialog shows; the `paramsObject` of its templates.
struct MultiusePopUpParams {
  PopUpType Type = PopUpType::OneButton;
  std::string Title;
  std::string Text;
  std::string InputText;
  std::string InputTextPlaceholder;
  std::string FootNote;
  std::string NegativeButtonText;
  std::string PositiveButtonText;
  std::string SmallButton1Text;
  std::string SmallButton2Text;
  // It is moved into the dialog, and ends with it.
  Core::Ref<Engine::Node> MiddleGameObject;
  Core::Action<> NegativeButtonClicked;
  Core::Action<> PositiveButtonClicked;
  Core::Action<> SmallButton1Clicked;
  Core::Action<> SmallButton2Clicked;
  Core::Action<> CloseButtonClicked;
  // Runs when the dialog has gone, however it was closed.
  Core::Action<> Closed;
  Core::Action<std::string> InputTextCallback;
  bool HasSeparatedCloseButton = true;
  bool CloseOnClick = true;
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

  // Empties the queue too, unless nothing was on screen. A popup that is still being made is not cancelled.
  virtual void CloseAllModalScreens() = 0;
  // Whether it waits in the queue; the popup on screen does not.
  virtual bool IsEnqueued(const std::string& screenName) const = 0;
};

}  // namespace Plinth::ScreenManagement
