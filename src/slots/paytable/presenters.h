// Opening, paging and closing the paytable, and the texts in it that a game fills in.
#pragma once

#include <map>
#include <string>

#include "core/container.h"
#include "host/game_events.h"
#include "slots/keypad/spin_buttons.h"
#include "slots/paytable/models.h"
#include "slots/stepper/main_animator.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::GameFeatures::Paytable {

class IPaytableExecutor {
 public:
  virtual ~IPaytableExecutor() = default;
  // Throws, and stays closed, when the view lists a pay that the game does not have.
  virtual void ShowPaytable() = 0;
  virtual void ClosePaytable() = 0;
  virtual void ToggleVisibility() = 0;
  virtual void PageForward() = 0;
  virtual void PageBackward() = 0;
  virtual bool IsShowing() const = 0;
};

class IPaytablePM {
 public:
  virtual ~IPaytablePM() = default;
  virtual const PaysBySymbol& GetPaytableInfo() const = 0;

  Core::Event<> OnShowPaytableRequested;
  Core::Event<> OnClosePaytableRequested;
  Core::Event<> OnPageForwardRequested;
  Core::Event<> OnPageBackwardRequested;
};

// A paytable that appears over the game. The spin button is off meanwhile, and the host hears of each step
// before the views do.
class PaytablePM : public Core::Object, public IPaytableExecutor, public IPaytablePM {
 public:
  PaytablePM(IPaytableModel& model, Keypad::ISpinButtonExecutor& spinButton,
             Modules::Games::PublishPaytableOpenedEvent publishOpened,
             Modules::Games::PublishPaytableClosedEvent publishClosed,
             Modules::Games::PublishPaytableClickedEvent publishClicked)
      : spinButton(spinButton),
        model(model),
        publishOpened(publishOpened),
        publishClosed(publishClosed),
        publishClicked(publishClicked) {}

  void ShowPaytable() override;
  void ClosePaytable() override;
  void ToggleVisibility() override { showing ? ClosePaytable() : ShowPaytable(); }
  void PageForward() override;
  void PageBackward() override;
  bool IsShowing() const override { return showing; }
  const PaysBySymbol& GetPaytableInfo() const override { return model.GetInfo(); }

 protected:
  virtual void BeginOpening() {}
  // Must lead to FinishClosing.
  virtual void BeginClosing() { FinishClosing(); }
  void FinishClosing();

 private:
  Keypad::ISpinButtonExecutor& spinButton;
  IPaytableModel& model;
  Modules::Games::PublishPaytableOpenedEvent publishOpened;
  Modules::Games::PublishPaytableClosedEvent publishClosed;
  Modules::Games::PublishPaytableClickedEvent publishClicked;
  bool showing = false;
};

// A stepper's paytable, to which the main animator moves the camera. It closes when the camera is back.
class PaytableStepperPM final : public PaytablePM {
 public:
  using PaytablePM::PaytablePM;
  static void Describe(Core::TypeTable<PaytableStepperPM>& type) { type.Inject(&PaytableStepperPM::Init); }
  void Init(MainAnimator::Stepper::IMainStepperAnimatorPresenter& presenter);

 private:
  void BeginOpening() override { MoveCamera(true); }
  void BeginClosing() override { MoveCamera(false); }
  void MoveCamera(bool toPaytable);
  void WatchCamera();

  Core::Ref<MainAnimator::Stepper::IMainStepperAnimatorPresenter> mainAnimator;
  Core::Handle waitForAnimator;
};

class IPaytableOpenButtonExecutor : public Keypad::IEnableExecutor {};

class IPaytableOpenButtonPM {
 public:
  virtual ~IPaytableOpenButtonPM() = default;

  Core::Event<bool> EnabledUpdated;
};

class PaytableOpenButtonPM final : public Core::Object,
                                   public IPaytableOpenButtonExecutor,
                                   public IPaytableOpenButtonPM {
 public:
  void Enable() override { EnabledUpdated.Raise(true); }
  void Disable() override { EnabledUpdated.Raise(false); }
};

class IPaytableDynamicTextResolver {
 public:
  virtual ~IPaytableDynamicTextResolver() = default;
  // Throws for an id that is taken.
  virtual void RegisterDynamicText(const std::string& id, TextFieldWrapper text) = 0;
  // Ignores an unknown id.
  virtual void ResolveDynamicText(const std::string& id, const std::string& value) = 0;
};

struct DynamicTextWrapper {
  TextFieldWrapper textField;
  bool isResolved = false;
};

// At the first opening it logs the texts that nobody has filled in.
class PaytableDynamicTextResolver final : public Core::Object, public IPaytableDynamicTextResolver {
 public:
  explicit PaytableDynamicTextResolver(IPaytablePM& pm);

  void RegisterDynamicText(const std::string& id, TextFieldWrapper text) override;
  void ResolveDynamicText(const std::string& id, const std::string& value) override;

 private:
  void ReportUnresolved();

  std::map<std::string, DynamicTextWrapper> paytableDynamicTexts;
  Core::Handle firstOpening;
};

class PaytableInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit PaytableInstaller(ReelConfigType reelConfigType) : reelConfigType(reelConfigType) {}

  void InstallBindings(Core::Container& container) override;

 private:
  ReelConfigType reelConfigType;
};

// The same from a scene.
class PaytableMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<PaytableMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override {
    container.Install<PaytableInstaller>(reelConfigType);
  }

  ReelConfigType reelConfigType = ReelConfigType::VIDEO_SLOTS;
};

}  // namespace Qor::Slots::GameFeatures::Paytable
