/*
 * Declares the pieces of the five-of-a-kind announcement: the test on win lines, the config, and
 * two ways to show it. The sequence task creates a popup from the config's prefab and follows the
 * popup's event, passing skip requests on to it. The other way splits the work between a model,
 * which tests the lines and plays sounds, and a scene view, which animates. That pair talks
 * through the model's two events, one for the request and one for the end.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/context.h"
#include "slots/animation/state_events.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/overlays/overlays.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"
#include "slots/utils/scene_installer.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinPresentation::Features::FiveOAK {

CORE_ENUM(FOAKSFX, FOAKVoiceOver, FiveOfAKindSFX);

namespace FiveOASKConstants {
// Fixed at five whatever the number of reels; HasFiveOfAKindWaysWinCondition uses the configured
// reel count instead.
inline constexpr int REQUIRED_WIN_COORDS = 5;
}

bool HasFiveOfAKind(const std::vector<WinLineVO>& lines);

struct FiveOAKConfigVO {
  static void Describe(Core::TypeTable<FiveOAKConfigVO>& type);

  // By FOAKSFX.
  Audio::AudioClipMap sound;
  // Its root carries a FiveOAKPopupView.
  Core::Own<Engine::Template> prefab;
};

// On the popup's last state.
class FiveOakAnimationEvent final : public MechanimAnimationEvent {};

// Plays as it starts, and then destroys its node.
class FiveOAKPopupView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FiveOAKPopupView>& type);
  void Skip();

  // Raised when a marked state exits, which is what ends ShowFiveOAKTask.
  Core::Event<> OnComplete;

 private:
  void OnCreate() override;
  void OnStart() override;

  // May be left unset in the scene, in which case OnCreate looks on the popup's own node.
  Core::Ref<Engine::Animator> animator;
};

// Does not look at the win: guard it with a condition.
class ShowFiveOAKTask final : public Sequences::EventTask {
 public:
  ShowFiveOAKTask(Core::Container& container, Audio::IAudioClipModel& clips, Audio::IAudioSources& sources,
                  const FiveOAKConfigVO& config, WinSequence::IWinSequenceModel& winSequence)
      : container(container), clips(clips), sources(sources), config(config), winSequence(winSequence) {}

 private:
  void Wait() override;

  Core::Container& container;
  Audio::IAudioClipModel& clips;
  Audio::IAudioSources& sources;
  // Held by reference, so the config and its prefab must outlive the task.
  const FiveOAKConfigVO& config;
  WinSequence::IWinSequenceModel& winSequence;
};

// The older way to announce five of a kind, through a view in the scene.
class IFiveOakPresentationModel {
 public:
  virtual ~IFiveOakPresentationModel() = default;
  virtual void NotifyAnimationCompleted() = 0;
  // Completes at once when no line is long enough.
  virtual void RequestFiveOfAKind() = 0;

  // Raised when a line is long enough; FiveOAKView answers it by calling NotifyAnimationCompleted.
  Core::Event<> AnimationRequested;
  // Also raised when there was nothing to show, so a listener can't take it as proof of five of a
  // kind.
  Core::Event<> AnimationCompleted;
};

class FiveOakPresentationModel final : public Core::Object, public IFiveOakPresentationModel {
 public:
  FiveOakPresentationModel(IWinDataProvider& wins, Audio::IAudioSources& sources,
                           Audio::IAudioClipModel& clips)
      : wins(wins), sources(sources), clips(clips) {}

  // Public because the view, and not the model, knows when the animation has ended.
  void NotifyAnimationCompleted() override { AnimationCompleted.Raise(); }
  void RequestFiveOfAKind() override;

 private:
  IWinDataProvider& wins;
  Audio::IAudioSources& sources;
  Audio::IAudioClipModel& clips;
};

class FiveOAKView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FiveOAKView>& type);
  // Subscribes to the model, so requests raised before injection don't reach the view.
  void Init(Core::Container& container, IFiveOakPresentationModel& presentationModel);

 private:
  // Removes a running show's instance without notifying the model.
  void OnDisable() override { DestroyInstance(); }
  void Show();
  void Finish();
  void DestroyInstance();

  Core::Own<Engine::Template> fiveOfAKindPrefab;
  // The overlay appears when this is set and `darkOverlay` is assigned; Show and Finish test the
  // same pair, so showing and hiding match.
  bool shouldShowDarkOverlay = false;
  Core::Ref<MaskableDarkOverlayView> darkOverlay;
  // Kept from Init because the prefab is instantiated later, on request, and needs the container
  // then.
  Core::Ref<Core::Container> instantiator;
  Core::Ref<IFiveOakPresentationModel> model;
  // Set while a show is running and empty otherwise, which lets DestroyInstance be called at any
  // time.
  Core::Ref<Engine::Node> instance;
};

// Binds the older model.
class FiveOakInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit FiveOakInstaller(FiveOAKConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  FiveOAKConfigVO config;
};

// The same from a scene.
class FiveOakMonoInstaller final : public SceneInstaller<FiveOakInstaller, FiveOAKConfigVO> {
 public:
  static void Describe(Core::TypeTable<FiveOakMonoInstaller>& type) {
    // Brings in the config's described fields, so sound and prefab can be set on the scene
    // component.
    type.Base<Engine::InstallerComponent>().Base<FiveOAKConfigVO>();
  }
};

}  // namespace Qor::Slots::WinPresentation::Features::FiveOAK
