// The door game: the player taps one door, every door opens on a multiplier that the server chose, and the
// game closes by itself. It credits nothing; the spin's win holds its prize.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "engine/ui/widgets.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Fenwick::Minigame {

// totalWin decides whether the game is played; the doors are filled from the other values.
struct MinigameData {
  static void Describe(Core::TypeTable<MinigameData>& type);

  std::int32_t totalWin = 0;
  // Both with the extra multiplier.
  std::int32_t pick = 0;
  // Above 1 it brings the popup and the roll-up. At zero Divide returns 0, so the untapped doors
  // that have a value read 0x.
  std::int32_t extraMultiplier = 0;
  // One value for each door not tapped, in the order of the controller's doors.
  std::vector<std::int32_t> remaining;
};

// Reads "bonus" of a spin's values: all zero without one.
MinigameData ReadMinigameData(const Core::Value& values);

class IMinigameDataProvider {
 public:
  virtual ~IMinigameDataProvider() = default;
  virtual MinigameData Data() const = 0;
};

class MinigameDataProvider final : public Core::Object, public IMinigameDataProvider {
 public:
  explicit MinigameDataProvider(ISpinDataProvider& spinDataProvider);
  MinigameData Data() const override { return data; }

 private:
  // Read again on each spin update, so it must outlive this object.
  ISpinDataProvider& spinDataProvider;
  MinigameData data;
};

// Authored door values in place of the server's, for a test scene.
class FakeMinigameDataProvider final : public Engine::InstallerComponent, public IMinigameDataProvider {
 public:
  static void Describe(Core::TypeTable<FakeMinigameDataProvider>& type);
  void InstallBindings(Core::Container& container) override;
  MinigameData Data() const override { return data; }

 private:
  MinigameData data;
};

struct MinigameConfig {
  static void Describe(Core::TypeTable<MinigameConfig>& type);

  Core::Own<Engine::Template> minigameTemplate;
};

// Open() sends the state to the animator as a number, so the order here has to agree with the
// states the animator expects.
CORE_ENUM(DoorState, Default, NotSelected, Selected);

// One door of the game. It reports taps and shows what it is told; MinigameControlller decides
// which value belongs to it.
class DoorController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DoorController>& type);

  void ShowStar();
  void Open(bool isSelected);
  void SetValue(std::int32_t value);
  // Returns at once; the counting goes on in a routine, first waiting rollupDelay and then running
  // for about rollupDuration seconds.
  void Rollup(std::int32_t startValue, std::int32_t targetValue);
  const std::string& Text() const;

  Core::Event<DoorController&> OnClicked;

 private:
  void OnStart() override;
  Core::Routine RollingUp(std::int32_t startValue, std::int32_t targetValue);
  Core::Routine ShowingEffects();

  Core::Ref<Engine::Animator> animator;
  std::string doorStateParameter = "DoorState";
  std::string showStarTrigger = "ShowStar";
  Core::Ref<Engine::Label> awardText;
  Core::Ref<Engine::Button> button;
  Core::Own<Engine::Template> openEffectsTemplate;
  Core::Ref<Engine::Node> openEffectsContainer;
  float effectsDelay = 1;
  float rollupDelay = 1;
  float rollupDuration = 1;
  Core::Ref<Engine::Node> openEffects;
};

// Keeps the order of the game: opening after startDelay, one tap, closing after closeDelay. Init
// must have supplied the provider, audio and messages before OnStart, which reads the provider
// straight away.
class MinigameControlller final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MinigameControlller>& type);
  void Init(IMinigameDataProvider& data, Audio::IAnimationDrivenAudioPlayerController& audio,
            MessageDisplay::IMessageDisplayExecutor& messages);

  void ShowStars();
  // The listening task destroys the game's node on this event, so nothing should use the
  // controller after the call.
  void OnCloseFinished() { OnMinigameCompleted.Raise(); }

  Core::Event<> OnMinigameCompleted;

 private:
  void OnStart() override;
  void OnDoorClicked(DoorController& selectedDoor);
  Core::Routine Opening();
  Core::Routine Closing();

  Core::Ref<Engine::Animator> animator;
  std::string withPopupTrigger = "OpenWithPopup";
  std::string noPopupTrigger = "Open";
  std::string closeTrigger = "Close";
  std::string musicId;
  std::string doorOpeningSfx;
  // Counted from the tap, so it has to leave time for the tapped door's roll-up: by default 5
  // seconds against 1 of delay and 1 of counting.
  float closeDelay = 5;
  Core::Ref<Engine::Label> scatterSymbolsCountText;
  Core::Ref<Engine::Label> multiplierText;
  // Null entries are skipped. The order decides which remaining value an untapped door gets.
  std::vector<Core::Ref<DoorController>> doors;
  float startDelay = 1;
  std::string toasterId = "Toaster";
  Core::Ref<IMinigameDataProvider> minigameDataProvider;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audioPlayerController;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messageDisplayExecutor;
  MinigameData data;
};

// Scatters copies of a coin in a box about itself, a while after it starts.
class CoinsSpawner final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CoinsSpawner>& type);

 private:
  void OnStart() override { StartRoutine(Spawning()); }
  Core::Routine Spawning();

  Core::Own<Engine::Template> coinTemplate;
  Engine::Vec3 area{1, 1, 1};
  std::int32_t quantity = 1;
  bool randomRotation = true;
  float spawnDelay = 1;
};

// Offers a sorting group's order as a method registered by name; without a target a call does
// nothing.
class OrderInLayerSetter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OrderInLayerSetter>& type);
  void SetOrderInLayer(int orderInLayer);

 private:
  Core::Ref<Engine::SortingGroup> target;
};

void RegisterMinigame(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Fenwick::Minigame
