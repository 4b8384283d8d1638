#pragma once

#include <any>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "plinth/screens/screen_manager.h"

namespace Plinth::Utils {
class IBackButtonProxy;
}

namespace Plinth::ScreenManagement {

// On the root of every popup: it answers the back key, plays the closing animation and reports the popup's
// end. It does not wire `CloseButton` itself; content or a subclass connects that to StartClosePopup.
class PopupScreenView : public Engine::Component {
 public:
  static constexpr char CloseTriggerName[] = "Close";
  static constexpr char OpenTriggerName[] = "Open";

  static void Describe(Core::TypeTable<PopupScreenView>& type);

  // Called between OnEnable and OnStart. Read it with `std::any_cast<T>(&paramsObject)`.
  virtual void SetParams(const std::any& paramsObject) {}
  void OpenPopup();
  void PlayShowSound();
  // Sets the trigger "Close" and waits for the animator's first NotifyOnEnterState; without one, it closes
  // the popup at once.
  void StartClosePopup();
  virtual void CleanButtons();
  // Destroys the popup.
  virtual void ClosePopup();
  // The button that the back key presses; by default `CloseButton`.
  void SetMappedBackButton(Core::Ref<Engine::Button> button) { mappedBackButton = std::move(button); }

  Core::Event<Engine::Node&> PopupClosed;
  bool BackButtonAllow = true;
  Core::Ref<Engine::Button> CloseButton;
  Core::Ref<Engine::Animator> Animator;
  bool playShowSound = false;
  Core::Ref<Engine::SoundSource> showPopupSound;
  bool playHideSound = false;
  Core::Ref<Engine::SoundSource> hidePopupSound;
  bool HasOwnDarkOverlay = false;

 protected:
  // An override of either calls the one here too.
  void OnStart() override;
  void OnDestroy() override;

  // Takes away what the button does, authored calls included. The button may be missing.
  static void RemoveClickListeners(const Core::Ref<Engine::Button>& button);

 private:
  void InitPopup(Utils::IBackButtonProxy* proxy, IScreenModel* model);
  void OnBackKey();

  Utils::IBackButtonProxy* popupBackButtonProxy = nullptr;
  IScreenModel* popupScreenModel = nullptr;
  Core::Ref<Engine::Button> mappedBackButton;
  Core::Handle backKeySubscription;
  Core::Handle outroSubscription;
};

// The one spinner, which is deactivated rather than destroyed.
class LoadingSpinnerView final : public PopupScreenView {
 public:
  static void Describe(Core::TypeTable<LoadingSpinnerView>& type);

  void SetText(const std::string& text);
  void Hide(Core::Action<> callback);
  void ClosePopup() override;

 private:
  void OnCreate() override { SetText(""); }

  Core::Ref<Engine::Label> spinnerText;
  Core::Action<> onHideAction;
};

}  // namespace Plinth::ScreenManagement
