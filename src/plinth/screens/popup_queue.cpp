// The half of ScreenManager that shows popups and dialogs.
#include <algorithm>

#include "core/runtime.h"
#include "core/timer.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/screen_stack.h"

namespace Plinth::ScreenManagement {

// Shows a popup at once or puts it at the end of the queue. Immediate popups may stack on one
// another, while queued ones come one at a time.
void ScreenManager::ShowModalScreen(const std::string& screenName, ModalScreenOptions options) {
  if (!options.enqueue) {
    MakePopup({screenName, std::move(options)});
    return;
  }
  popupQueue.push_back({screenName, std::move(options)});
  // The modal state turns true only when a popup is ready, so the count covers the time it takes
  // to make one. Of two popups queued in a row, the first starts and the second finds a count of 1
  // and waits.
  if (!modalState && popupsBeingMade == 0) ShowNextPopup();
}

// The queue must not be empty. The entry leaves it before loading starts, so IsEnqueued is already
// false for a popup that is being made.
void ScreenManager::ShowNextPopup() {
  const PopupQueueEntry entry = std::move(popupQueue.front());
  popupQueue.pop_front();
  // Stands in for currentQueuedPopup until the popup is ready, and keeps OnPopupClosed from
  // starting a second queued one meanwhile.
  loadingQueuedPopup = true;
  MakePopup(entry);
  QorLog::SetVariableKeyValue(Logger::LogVariableKey::LastPopupName, entry.Id);
}

// A popup that cannot be made is logged and counts as closed, so that neither the queue nor a flow hangs.
void ScreenManager::MakePopup(const PopupQueueEntry& entry) {
  const ModalScreenOptions& options = entry.Options;
  // Each call is matched by one OnPopupReady, which takes the count down again, whether the popup
  // was made or not.
  ++popupsBeingMade;
  const bool requested = Core::Guarded([&] {
    RequestSpinner({.showSpinnerObject = options.showSpinner, .showDarkOverlay = options.showOverlayOnload});
    // The callbacks copy the entry and its options, because the caller's entry may be gone by the
    // time the popup is ready.
    MakeInstance(entry.Id, {this, [this, entry](Engine::Node* popup) { OnPopupReady(entry, popup); }},
                 {this, [this, options](Engine::Node* popup) { SetUpPopup(*popup, options); }});
  });
  // Deferred rather than called here, so a row of failing queue entries does not nest
  // ShowNextPopup inside itself.
  if (!requested) Core::After(0, {this, [this, entry] { OnPopupReady(entry, nullptr); }});
}

void ScreenManager::SetUpPopup(Engine::Node& popup, const ModalScreenOptions& options) {
  AssignWorldCamera(popup);
  // A popup without this component gets no parameters; OnPopupReady adds a plain one to it later,
  // for the closing event.
  if (auto* view = popup.Get<PopupScreenView>()) {
    view->HasOwnDarkOverlay = options.hasOwnDarkOverlay;
    view->SetParams(options.paramsObject);
  }
  options.onInstantiated(popup);
}

// Ends what MakePopup began: it releases the spinner and the count, then either treats a null
// popup as closed or wires up its closing, records it and announces it.
void ScreenManager::OnPopupReady(const PopupQueueEntry& entry, Engine::Node* popup) {
  const ModalScreenOptions& options = entry.Options;
  HideSpinner();
  --popupsBeingMade;
  // Must come before OnPopupClosed below, which starts the next entry only when no queued popup is
  // loading. Otherwise one failed popup would stall the queue.
  if (options.enqueue) loadingQueuedPopup = false;
  if (popup == nullptr) {
    OnPopupClosed(nullptr, options.screenClosedCallback);
    return;
  }

  auto* view = popup->Get<PopupScreenView>();
  if (view == nullptr) view = &assets.InstantiateComponent<PopupScreenView>(*popup);
  if (!options.hasOwnDarkOverlay) {
    // The order is captured as a number, so the overlay is hidden with the same value it was shown
    // with, even if the popup's own order changes later.
    const int order = SortingOrderOf(*popup);
    darkOverlay.ShowDarkOverlay(order);
    view->PopupClosed.Add(this, [this, order] { darkOverlay.HideDarkOverlay(order); });
  }
  view->PopupClosed.Add(this, [this, callback = options.screenClosedCallback](Engine::Node& closed) {
    OnPopupClosed(&closed, callback);
  });

  // A queued popup is tracked alone and immediate ones in a list, since only the queued one holds
  // up the queue when another popup closes.
  if (options.enqueue) {
    currentQueuedPopup = popup;
    currentQueuedPopupId = entry.Id;
  } else {
    nonQueuedPopups.emplace_back(popup);
    lastNonQueuedPopup = popup;
  }
  // Set before the callback, so that code called from there already finds the modal state true.
  SetModalState(true);
  options.screenShownCallback();
}

// Drops a closed popup from the records and moves the queue on. A null popup means that it could
// not be made; it matches no live popup, so those on screen stay recorded.
void ScreenManager::OnPopupClosed(Engine::Node* popup, const Core::Action<>& closedCallback) {
  // Runs before the records change. If it queues another popup while the modal state is still
  // true, that popup is only added, and the check below picks it up.
  Core::Guarded(closedCallback);
  // Also removes references whose nodes have gone without reaching this method.
  std::erase_if(nonQueuedPopups, [popup](const auto& other) { return !other || other.Get() == popup; });
  if (currentQueuedPopup.Get() == popup) {
    currentQueuedPopup.Reset();
    currentQueuedPopupId.clear();
  }
  // Immediate popups do not count here: with A and B shown at once and C queued, closing A starts
  // C although B is still up.
  if (!currentQueuedPopup && !loadingQueuedPopup && !popupQueue.empty()) ShowNextPopup();
  // While the next queued popup loads, the state is left alone, so passing from one queued popup
  // to the next does not raise false and then true.
  if (!loadingQueuedPopup) SetModalState(currentQueuedPopup || !nonQueuedPopups.empty());
}

void ScreenManager::CloseAllModalScreens() {
  // Cleared before anything is destroyed, so that a close reported on the way finds no next popup
  // to show.
  if (!nonQueuedPopups.empty() || currentQueuedPopup) popupQueue.clear();
  // Takes the list away first, because OnPopupClosed erases from the member and would disturb a
  // loop over it.
  for (const Core::Ref<Engine::Node>& popup : std::exchange(nonQueuedPopups, {})) {
    if (popup) assets.DestroyInstance(*popup);
  }
  if (!currentQueuedPopup) return;
  assets.DestroyInstance(*currentQueuedPopup);
  currentQueuedPopup.Reset();
  currentQueuedPopupId.clear();
  SetModalState(false);
}

void ScreenManager::SetModalState(bool isModal) {
  QorLog::SetVariableKeyValue(Logger::LogVariableKey::ModalState, isModal ? "True" : "False");
  // Stores the new state before raising the event, and raises it only on a real change; the log
  // variable above is written each time.
  if (std::exchange(modalState, isModal) != isModal) ModalStateChanged.Raise(isModal);
}

bool ScreenManager::IsEnqueued(const std::string& screenName) const {
  return std::ranges::count(popupQueue, screenName, &PopupQueueEntry::Id) > 0;
}

// Gives the popup with the highest sorting order, or null if there is none. On a tie the queued
// popup wins, then the earlier immediate one: with the queued one at 100, another at 100 loses and
// one at 101 wins.
Engine::Node* ScreenManager::CurrentPopupOnTopTransform() const {
  Engine::Node* top = currentQueuedPopup.Get();
  for (const Core::Ref<Engine::Node>& popup : nonQueuedPopups) {
    if (popup && (top == nullptr || SortingOrderOf(*popup) > SortingOrderOf(*top))) top = popup.Get();
  }
  return top;
}

// The common end of all the dialog methods. The parameters travel inside a std::any, and
// MultiusePopUpView::SetParams casts them back, so the type passed here and the type expected
// there must change together.
void ScreenManager::ShowDialog(MultiusePopUpParams dialog, bool enqueue, bool showSpinner,
                               Core::Action<> shownCallback, bool hasOwnDarkOverlay) {
  ShowModalScreen(config.MultiUsePopup, {.enqueue = enqueue,
                                         .paramsObject = std::move(dialog),
                                         .screenShownCallback = std::move(shownCallback),
                                         .hasOwnDarkOverlay = hasOwnDarkOverlay,
                                         .showSpinner = showSpinner});
}

// With no separate close button, MapBackButton gives the back key to the single button, so back
// runs onClick as well.
void ScreenManager::ShowMessageDialog(const std::string& title, const std::string& message,
                                      MessageDialogOptions options) {
  ShowDialog({.Type = PopUpType::OneButton,
              .Title = title,
              .Text = message,
              .PositiveButtonText = options.buttonText,
              .PositiveButtonClicked = options.onClick,
              .Closed = options.onClose,
              .HasSeparatedCloseButton = false,
              .CloseOnClick = options.closeOnClick},
             options.enqueue, options.showSpinner, options.dialogShownCallback, options.hasOwnDarkOverlay);
}

// Back counts as the negative button here and so leads to noCallback.
void ScreenManager::ShowYesNoDialog(const std::string& title, const std::string& message,
                                    const std::string& yesButtonText, const std::string& noButtonText,
                                    YesNoDialogOptions options) {
  ShowDialog({.Type = PopUpType::TwoButtons,
              .Title = title,
              .Text = message,
              .NegativeButtonText = noButtonText,
              .PositiveButtonText = yesButtonText,
              .NegativeButtonClicked = options.noCallback,
              .PositiveButtonClicked = options.yesCallback,
              .HasSeparatedCloseButton = false,
              .CloseOnClick = options.closeOnClick},
             options.enqueue, options.showSpinner, options.dialogShownCallback);
}

// The green button is the positive one. MapBackButton picks CloseButton for this type, and no
// callback is set for that, so leaving that way runs none of the three.
void ScreenManager::ShowThreeOptionsDialog(const std::string& title, const std::string& message,
                                           const std::string& smallButton1Text,
                                           const std::string& greenButtonText,
                                           const std::string& smallButton2Text,
                                           ThreeOptionsDialogOptions options) {
  ShowDialog({.Type = PopUpType::ThreeButtons,
              .Title = title,
              .Text = message,
              .PositiveButtonText = greenButtonText,
              .SmallButton1Text = smallButton1Text,
              .SmallButton2Text = smallButton2Text,
              .PositiveButtonClicked = options.greenCallback,
              .SmallButton1Clicked = options.small1Callback,
              .SmallButton2Clicked = options.small2Callback,
              .HasSeparatedCloseButton = false,
              .CloseOnClick = options.closeOnClick},
             options.enqueue, options.showSpinner, options.dialogShownCallback);
}

// The separate close button stays on by default, so the player can leave without the green button;
// OnClose hears of both ways out.
void ScreenManager::ShowContainerDialog(const std::string& title, const std::string& message,
                                        const std::string& buttonText, Engine::Node* content,
                                        ContainerDialogOptions options) {
  ShowDialog({.Type = PopUpType::TextAndImage,
              .Title = title,
              .Text = message,
              .PositiveButtonText = buttonText,
              .MiddleGameObject = content,
              .PositiveButtonClicked = options.OnGreenButtonClicked,
              .Closed = options.OnClose,
              .CloseOnClick = options.closeOnClick},
             options.enqueue, options.showSpinner, options.dialogShownCallback);
}

// The separate close button stays on here too, and closing with it calls neither the yes nor the
// no callback.
void ScreenManager::ShowContainerDialog(const std::string& title, const std::string& message,
                                        const std::string& yesButtonText, const std::string& noButtonText,
                                        Engine::Node* content, YesNoDialogOptions options) {
  ShowDialog({.Type = PopUpType::ImageAndTwoButtons,
              .Title = title,
              .Text = message,
              .NegativeButtonText = noButtonText,
              .PositiveButtonText = yesButtonText,
              .MiddleGameObject = content,
              .NegativeButtonClicked = options.noCallback,
              .PositiveButtonClicked = options.yesCallback,
              .CloseOnClick = options.closeOnClick},
             options.enqueue, options.showSpinner, options.dialogShownCallback);
}

// Never queued, as the options have no such choice. No Text is given, so WriteTexts hides the
// paragraph. The typed text is delivered only on confirmation, after confirmCallback; cancelling
// does not pass it on.
void ScreenManager::ShowInputDialog(const std::string& title, InputDialogOptions options) {
  ShowDialog({.Type = PopUpType::TextInput,
              .Title = title,
              .InputText = options.originalInputText,
              .InputTextPlaceholder = options.inputTextPlaceholder,
              .NegativeButtonText = options.cancelButtonText,
              .PositiveButtonText = options.confirmButtonText,
              .MiddleGameObject = options.content,
              .NegativeButtonClicked = options.cancelCallback,
              .PositiveButtonClicked = options.confirmCallback,
              .Closed = options.OnClose,
              .InputTextCallback = options.inputTextCallback,
              .HasSeparatedCloseButton = false,
              .CloseOnClick = options.closeOnClick},
             false, options.showSpinner, options.dialogShownCallback);
}

}  // namespace Plinth::ScreenManagement
