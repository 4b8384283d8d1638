// What the keypad's controls have in common.
#pragma once

#include "core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"

namespace Qor::Slots::Keypad {

class IEnableExecutor {
 public:
  virtual ~IEnableExecutor() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

class IControlExecutor : public IEnableExecutor {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// What a control's views hear of the calls on its IControlExecutor.
class IControlEvents {
 public:
  virtual ~IControlEvents() = default;

  Core::Event<> ShowRequested;
  Core::Event<> HideRequested;
  Core::Event<> EnableRequested;
  Core::Event<> DisableRequested;
};

// Passes each call of an executor on as the event of the same name.
template <class Executor, class Events>
class ControlPM : public Core::Object, public Executor, public Events {
 public:
  void Show() override { this->ShowRequested.Raise(); }
  void Hide() override { this->HideRequested.Raise(); }
  void Enable() override { this->EnableRequested.Raise(); }
  void Disable() override { this->DisableRequested.Raise(); }
};

// Plays the keypad's sounds on the effects source.
class KeypadSounds {
 public:
  KeypadSounds() = default;
  KeypadSounds(Audio::IAudioClipModel& clips, Audio::IAudioSources& sources)
      : clips(clips), source(sources.SoundEffects()) {}

  void Play(UserInteractionSFX sound) const { source->PlayOneShot(clips->GetAudioClip(sound)); }

 private:
  Core::Ref<Audio::IAudioClipModel> clips;
  Core::Ref<Audio::IAudioSource> source;
};

// Most of a control's nodes are optional.
inline void SetActiveIfPresent(const Core::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Shows one of a button's four looks, each an optional node.
class ButtonSwitch final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ButtonSwitch>& type);

  // These three act only while the button accepts input, and ShowDisabled only while it does not.
  void ShowUp() { ShowWhen(true, buttonUp); }
  void ShowDown() { ShowWhen(true, buttonDown); }
  void ShowHighlight() { ShowWhen(true, buttonHighlight); }
  void ShowDisabled() { ShowWhen(false, buttonDisabled); }
  void DisableAll();
  void SetDisabledState(bool disabled);
  void UpdateView();

  Core::Ref<Engine::Button> button;
  Core::Ref<Engine::Node> buttonUp;
  Core::Ref<Engine::Node> buttonDown;
  Core::Ref<Engine::Node> buttonHighlight;
  Core::Ref<Engine::Node> buttonDisabled;

 private:
  void ShowWhen(bool acceptsInput, const Core::Ref<Engine::Node>& look);
};

}  // namespace Qor::Slots::Keypad
