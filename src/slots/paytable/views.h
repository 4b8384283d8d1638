// The paytable's pages, and the buttons and gestures that work it.
#pragma once

#include <string>
#include <vector>

#include "engine/input/gestures.h"
#include "slots/paytable/presenters.h"

namespace Qor::Slots::GameFeatures::Paytable {

struct DynamicPaytableText {
  static void Describe(Core::TypeTable<DynamicPaytableText>& type);

  std::string id;
  TextFieldWrapper textField;
};

struct PaytableViewPayTexts {
  static void Describe(Core::TypeTable<PaytableViewPayTexts>& type);

  std::int32_t amount = 0;
  TextFieldWrapper pay;
};

// Where the pays of one symbol are written.
struct PaytableViewSymbol {
  static void Describe(Core::TypeTable<PaytableViewSymbol>& type);

  std::string Id;
  std::vector<PaytableViewPayTexts> texts;
};

// The paged overlay. Its pays are written at the first opening, as the backend gives them, whatever the bet.
class PaytableView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PaytableView>& type);
  void Init(IPaytablePM& paytablePM, Audio::IAudioClipModel& clips, Audio::IAudioSources& sources,
            IPaytableDynamicTextResolver* dynamicTextResolver,
            Keypad::IGlobalKeypadExecutor* globalKeypadExecutor);

  // With a closing animation, that animation calls this at its end.
  virtual void ClosePaytable();

  std::vector<Core::Ref<Engine::Node>> pages;
  Core::Ref<Engine::Node> arrowLeft;
  Core::Ref<Engine::Node> arrowRight;
  bool cyclePages = false;
  bool playOpenPlayTableSFX = false;
  TextFieldWrapper progressText;
  std::vector<DynamicPaytableText> dynamicPaytableTexts;
  std::vector<PaytableViewSymbol> paytableViewSymbols;
  std::string keypadModeOnOpen;
  std::string keypadModeOnClose;
  Core::Ref<Engine::Animator> animator;
  std::string animationTriggerOpen;
  std::string animationTriggerClose;

 protected:
  virtual void Show();
  virtual void Populate(const PaysBySymbol& info);
  void ShowPage(int index);

 private:
  void CloseAnimated();
  bool CanTurn(int step) const;
  void Turn(int step, Keypad::UserInteractionSFX sound);
  void SetKeypadMode(const std::string& mode);
  Core::Routine PlayOpeningSound();

  Core::Ref<IPaytablePM> pm;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypad;
  Keypad::KeypadSounds sounds;
  int currentPageIndex = 0;
  bool populated = false;
};

// A button whose authored tap calls OnTouch.
class PaytableButtonView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PaytableButtonView>& type);
  void Init(IPaytableExecutor& paytable) { executor = paytable; }

  virtual void OnTouch() = 0;

 protected:
  Core::Ref<IPaytableExecutor> executor;
};

// For a keypad without a mode table. Its node has a ButtonSwitch.
class PaytableOpenButtonView : public PaytableButtonView {
 public:
  static void Describe(Core::TypeTable<PaytableOpenButtonView>& type);
  void Init(IPaytableOpenButtonPM& pm);

  void OnTouch() override { executor->ShowPaytable(); }
};

class PaytableCloseButtonView : public PaytableButtonView {
 public:
  static void Describe(Core::TypeTable<PaytableCloseButtonView>& type);
  void Init(Audio::IAudioClipModel& clips, Audio::IAudioSources& sources) { sounds = {clips, sources}; }

  void OnTouch() override;

 private:
  Keypad::KeypadSounds sounds;
};

class PaytablePageForwardButtonView : public PaytableButtonView {
 public:
  void OnTouch() override { executor->PageForward(); }
};

class PaytablePageBackwardButtonView : public PaytableButtonView {
 public:
  void OnTouch() override { executor->PageBackward(); }
};

// Turns the pages at sideways swipes while the paytable is shown.
class PaytableSwipeCanvas : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PaytableSwipeCanvas>& type);
  void Init(IPaytableExecutor& executor, IPaytablePM& pm);

 private:
  Core::Own<Engine::SwipeRecognizer> recognizer;
};

}  // namespace Qor::Slots::GameFeatures::Paytable

namespace Qor::Slots::Keypad {

// The keypad's element that opens the paytable.
class PaytableButton : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<PaytableButton>& type);
  void Init(GameFeatures::Paytable::IPaytableExecutor& paytable) { executor = paytable; }

  KeypadElementID ID() const override { return KeypadElementID::PAYTABLE_BUTTON; }
  void OpenPaytable() { executor->ShowPaytable(); }

 private:
  Core::Ref<GameFeatures::Paytable::IPaytableExecutor> executor;
};

}  // namespace Qor::Slots::Keypad
