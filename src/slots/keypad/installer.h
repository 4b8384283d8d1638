#pragma once

#include "core/delegate.h"
#include "engine/scene/context.h"
#include "slots/keypad/modes.h"
#include "slots/utils/scene_installer.h"

namespace Qor::Slots::Keypad {

CORE_ENUM(FreespinsTotalWinMode, UPDATE_ONCE, COUNTUP);

struct KeypadConfigurationVO {
  static void Describe(Core::TypeTable<KeypadConfigurationVO>& type);

  // By member of UserInteractionSFX.
  Audio::AudioClipMap sfx;
  // Defines whether the Spin, Skip and Stop buttons are locked during autoplay.
  bool autoplayLocksSpinButtons = false;
  FreespinsTotalWinMode freespinsTotalWinMode{};
  // Without one, "SetKeypadMode" cannot be used.
  Core::Own<KeypadModesScriptableObject> keypadModesScriptableObject;
};

// Commands on single controls, for sequences that are built in code.
CORE_DELEGATE(ShowSpinButton);
CORE_DELEGATE(HideSpinButton);
CORE_DELEGATE(EnableSpinButton);
CORE_DELEGATE(DisableSpinButton);
CORE_DELEGATE(ShowStopButton);
CORE_DELEGATE(HideStopButton);
CORE_DELEGATE(EnableStopButton);
CORE_DELEGATE(DisableStopButton);
CORE_DELEGATE(ShowSkipButton);
CORE_DELEGATE(HideSkipButton);
CORE_DELEGATE(EnableSkipButton);
CORE_DELEGATE(DisableSkipButton);
CORE_DELEGATE(HideWinPanel);
CORE_DELEGATE(ShowWinPanel);
CORE_DELEGATE(HideAutoSpinCounter);
CORE_DELEGATE(ShowAutoSpinCounter);
CORE_DELEGATE(ShowGoodLuckMessage);
CORE_DELEGATE(HideGoodLuckMessage);
CORE_DELEGATE(ShowWinLabelMessage);
CORE_DELEGATE(HideWinLabelMessage);
CORE_DELEGATE(ShowGoodLuckImage);
CORE_DELEGATE(HideGoodLuckImage);
CORE_DELEGATE(SwapFSButtonWithFSCounter);
CORE_DELEGATE(SwapFSCounterWithFSButton);
CORE_DELEGATE(FreeSpinsNotifySpinStart);
CORE_DELEGATE(FreeSpinsNotifyWinPresentationStart);

// Binds the models of both forms of the keypad, and its commands.
class KeypadInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit KeypadInstaller(KeypadConfigurationVO config) : config(std::move(config)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  void InstallKeypad(Core::Container& container) const;
  void InstallFreeSpinsKeypad(Core::Container& container) const;

  KeypadConfigurationVO config;
};

// The same from a scene.
class KeyPadMonoInstaller final : public SceneInstaller<KeypadInstaller, KeypadConfigurationVO> {
 public:
  static void Describe(Core::TypeTable<KeyPadMonoInstaller>& type);
};

}  // namespace Qor::Slots::Keypad
