/*
 * Declares the components for the people in the lobby. A guest is set up by its type and then
 * follows events from its animator. The host view gets its services through Init, which has to run
 * before OnStart uses them.
 */
#pragma once

#include <string>

#include "app/gilded_engine/medallions.h"
#include "app/host_notifications/notifications.h"
#include "app/host_service/host_service.h"
#include "app/users/brightwell_user.h"
#include "app/utility/decorations.h"
#include "core/signal_bus.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/particles.h"

namespace Qor::Modules::Characters {

// Idle guests start to play at once, and walkers go from point to point.
CORE_ENUM(CharacterType, Idle, Walker);

// A guest of the lobby, who plays at a machine or walks a path.
class LobbyCharacterController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LobbyCharacterController>& table);

  // Needs linearPathController to be set, which matters for walkers, as OnStart connects this only
  // for them.
  void MoveToNextPathPoint() { linearPathController->GoToNextPoint(); }
  void OnChoiceTriggered(const std::string& triggerName);
  // The particles and the sound are each optional, so a guest may have one without the other.
  void TriggerChipsFx();

 private:
  void OnStart() override;

  CharacterType type = CharacterType::Idle;
  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Particles> chipsParticles;
  Core::Ref<Engine::SoundSource> chipsSfx;
  Core::Ref<Utility::LinearPathController> linearPathController;
};

// The host in the lobby, with a bubble over her while she has something to say.
class HostView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HostView>& type);

  void OnClick();
  // Does nothing for a host without a bubble.
  void SetExclamationActive(bool value);
  // Covers notifications that arrive after OnStart, which itself reads those already waiting.
  void OnPendingNotificationsAvailable() { SetExclamationActive(true); }

 private:
  void Init(HostService::IHostService& hostService,
            HostNotifications::IHostNotificationsService& notificationsService, Core::SignalBus& signalBus,
            BrightwellUsers::IBrightwellUser& user,
            FreeMedallions::IFreeMedallionsService& freeMedallionsService);
  void OnStart() override;
  void OnDestroy() override;

  Core::Ref<Engine::Node> exclamationBubble;
  Core::Ref<HostService::IHostService> hostService;
  Core::Ref<HostNotifications::IHostNotificationsService> notificationsService;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<FreeMedallions::IFreeMedallionsService> freeMedallionsService;
};

}  // namespace Qor::Modules::Characters
