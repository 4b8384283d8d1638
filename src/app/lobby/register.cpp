/*
 * Makes the lobby's component and installer types known to the type registry, area by area: HUD,
 * top bar, balance, levels, effects, audio, halls, characters, camera and general UI helpers.
 * RegisterLobbyShell is the single entry point and keeps no state of its own; what it does goes
 * into the registry passed to it.
 */
#include "app/lobby/register.h"

#include "app/audio/audio_proxies.h"
#include "app/balance/balance_view.h"
#include "app/fx/installer.h"
#include "app/fx/spline_particles.h"
#include "app/fx/token_launcher.h"
#include "app/levels/level_up.h"
#include "app/levels/level_view.h"
#include "app/lobby/camera_rotation.h"
#include "app/lobby/characters.h"
#include "app/lobby/scene_proxies.h"
#include "app/sublobby/hall_view.h"
#include "app/sublobby/sublobby_tasks.h"
#include "app/top_bar/buttons.h"
#include "app/utility/ui_utils.h"
#include "core/type_registry.h"

namespace Qor::Modules {

// Add needs the full definition of each listed type, so a new entry takes both its area's header
// above and its name in a list here.
void RegisterLobbyShell(Core::TypeRegistry& registry) {
  registry.Add<Hud::HudInstaller, Hud::HudProxy, Hud::SetHudScreenOnStart>();
  registry.Add<TopBar::TopBarView, TopBar::TopBarItem, TopBar::TopBarLobbyButton, TopBar::TopBarMedallionItem,
               TopBar::BuyButtonSaleBadgeView>();
  registry.Add<Balance::BrightwellBalanceMonoInstaller, Balance::BalanceFrameView,
               Balance::BalancePanelsExampleInstaller, Balance::BalancePanelsExampleView>();
  // The slot kit has a BalanceView of its own.
  registry.AddAs<Balance::BalanceView>("HudBalanceView");
  registry.Add<Level::LevelUIMonoInstaller, Level::LevelView, Level::LevelUPNotificationView,
               Level::UnlockedGamePopupView>();
  registry.Add<FX::VFXInstaller, FX::VFXServiceListener, FX::VFXServiceListenerMultiInstance,
               FX::SplineParticleFX, FX::GameTokenLauncher>();
  registry
      .Add<Audio::AudioInstaller, Audio::MusicProxy, Audio::SetAudioChannel, Audio::AddSFXMixerToAudioSource,
           Audio::LoadMixerVolumeValue, Audio::TriggerSfxProxy, Audio::PlayDelayedSoundBehaviour>();
  registry
      .Add<Sublobby::SublobbyModuleMonoInstaller, Sublobby::TriggerSublobbyProxy, Sublobby::SublobbyView,
           Sublobby::SublobbyParallaxCamera, Sublobby::Adjust3DScrollToFrustrum,
           Sublobby::SublobbyMachineView, Sublobby::SublobbyMachineLock, Sublobby::SublobbyMachineVideo>();
  registry.Add<Characters::LobbyCharacterController, Characters::HostView>();
  // The last five names have no area prefix because they live in Qor::Modules itself.
  // TriggerAnimatorOnSceneObjectTask shares a header with RandomTrigger but is left out: it has no
  // Describe and is built in code from two strings.
  registry.Add<Lobby::VirtualCamera, Lobby::ColliderToggleOnCameraCut, AcelerometerCameraRotation,
               RandomTrigger, AnimatorProxy, BlockTouchesProxy, PopupProxy>();
  // Utils and Utility are two separate namespaces, so each type has to carry the prefix of the one
  // that declares it.
  registry.Add<Utils::ExtendedButton, Utils::ExtendedInputField, Utility::AspectRatioAdaptation,
               Utility::FeatureConfigControlled, Utility::LinearPathController, Utility::UITweenRotate,
               Utility::RandomTexture>();
}

}  // namespace Qor::Modules
