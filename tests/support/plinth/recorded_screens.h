/*
 * Stands in for the screen, popup and reconnect services by turning each dialog request into an
 * entry of one queue. A test takes the oldest entry and answers it by calling accept or decline,
 * which run the callbacks that the requester passed. Spinners, loading screens and screen changes
 * are answered inside the call, so no frame has to pass for them.
 */
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "plinth/screens/popup_service.h"
#include "plinth/screens/reconnect_dialog.h"
#include "plinth/screens/screen_manager.h"

namespace Testing {

// Screens that draw nothing and note what was asked of them, so that a service's test needs no bundle.
class RecordedScreens final : public Core::Object,
                              public Plinth::ScreenManagement::IScreenManager,
                              public Plinth::ScreenManagement::IPopupService,
                              public Plinth::ScreenManagement::IReconnectDialogService {
 public:
  using Text = const std::string&;

  // The Show methods fill this by position, so the order of the fields matters.
  struct Dialog {
    // "Reconnect" for the reconnect dialog, and the name of a modal screen.
    std::string title;
    // Empty for input dialogs and modal screens.
    std::string message;
    // What its first button and its second button do.
    Core::Action<> accept;
    // Left unset for message dialogs and modal screens.
    Core::Action<> decline;
    // Those of a modal screen.
    std::any params;
  };

  // Removes the oldest dialog, for the test to read and answer. Throws when there is none.
  Dialog TakeDialog() {
    // A copy, because after the erase a reference to the first element would no longer mean this
    // dialog.
    const Dialog oldest = dialogs.at(0);
    dialogs.erase(dialogs.begin());
    return oldest;
  }

  void ShowReconnectDialog(Core::Action<> reconnect, Core::Action<> cancel, Text, Text message) override {
    dialogs.push_back({"Reconnect", message, reconnect, cancel});
  }
  void ShowMessageDialog(Text title, Text message,
                         Plinth::ScreenManagement::MessageDialogOptions options) override {
    // One press both clicks and closes, in that order. The options are captured by value because
    // the press comes after this call has returned.
    const auto press = [options] {
      options.onClick();
      options.onClose();
    };
    dialogs.push_back({title, message, {this, press}});
  }
  void ShowYesNoDialog(Text title, Text message, Text, Text,
                       Plinth::ScreenManagement::YesNoDialogOptions options) override {
    dialogs.push_back({title, message, options.yesCallback, options.noCallback});
  }
  void ShowThreeOptionsDialog(Text title, Text message, Text, Text, Text,
                              Plinth::ScreenManagement::ThreeOptionsDialogOptions options) override {
    // A Dialog has room for two answers, so the green button and the first small one are kept.
    dialogs.push_back({title, message, options.greenCallback, options.small1Callback});
  }
  void ShowContainerDialog(Text title, Text message, Text, Engine::Node*,
                           Plinth::ScreenManagement::ContainerDialogOptions options) override {
    // There is no second button here, so decline stands for closing the dialog.
    dialogs.push_back({title, message, options.OnGreenButtonClicked, options.OnClose});
  }
  void ShowContainerDialog(Text title, Text message, Text, Text, Engine::Node*,
                           Plinth::ScreenManagement::YesNoDialogOptions options) override {
    dialogs.push_back({title, message, options.yesCallback, options.noCallback});
  }
  void ShowInputDialog(Text title, Plinth::ScreenManagement::InputDialogOptions options) override {
    dialogs.push_back({title, "", options.confirmCallback, options.cancelCallback});
  }
  void ShowModalScreen(Text name, Plinth::ScreenManagement::ModalScreenOptions options) override {
    // Calling accept reports the screen as closed. The callbacks for a shown or instantiated
    // screen are not run, as no node is ever made.
    dialogs.push_back({name, "", options.screenClosedCallback, {}, options.paramsObject});
  }
  // Drops dialogs of every kind, and runs none of their callbacks.
  void CloseAllModalScreens() override { dialogs.clear(); }
  bool IsEnqueued(Text) const override { return false; }

  void ShowSpinner(std::optional<std::string>, Core::Action<> callback) override {
    showsSpinner = true;
    // Called after the flag is set, so the callback already sees the spinner as shown.
    callback();
  }
  void HideSpinner() override { showsSpinner = false; }
  void ShowScreen(Text) override { ScreenLoaded.Raise(); }
  void ShowLoadingScreen(Core::Action<> shown) override { shown(); }
  void ShowLoadingScreen(Text, Core::Action<> shown) override { shown(); }
  void HideLoadingScreen() override {}
  void BlockTouches() override {}
  void AllowTouches() override {}
  void BlockTouchesUpToDepth(int) override {}
  void AllowBackButtonTouch() override {}
  void BlockBackButtonTouch() override {}
  void AssignWorldCamera(Engine::Node&, bool) override {}

  // Oldest first: requests are added at the back and TakeDialog removes from the front.
  std::vector<Dialog> dialogs;
  bool showsSpinner = false;
};

}  // namespace Testing
