// The big-prize machine's station in the lobby: a sign that tells the machine's state, and the way in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/gilded_engine/medallions.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"

namespace Core {
// Names are enough for these types, as the header only takes references to them and holds them in
// Core::Ref; the source file includes the definitions it needs.
class SignalBus;
}
namespace Plinth::Progressions {
class IProgressionMapsModel;
struct ProgressionsConfig;
}  // namespace Plinth::Progressions
namespace Plinth::Balance {
class IBalanceModel;
}
namespace Plinth::AssetLoading {
class IAssetLoadingService;
}
namespace Plinth::Orchestration {
class IOrchestrator;
}
namespace Plinth::ScreenManagement {
class IPopupService;
}
namespace Qor::Modules::UI::Iris {
class IUIIrisService;
}
namespace Qor::Modules::Hud {
class IHudController;
}
namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}
namespace Qor::Modules::HostNotifications {
class IHostNotificationsService;
}

namespace Qor::Modules::GildedEngine {

class IGildedEngineService;

// The booth's component. Its underscored members and the four host and medallion texts are listed
// in Describe, except _initialized; the plain references at the end come from Init.
class WhirlboxLobbyController final : public Engine::Component, public IWhirlboxLobbyController {
 public:
  static void Describe(Core::TypeTable<WhirlboxLobbyController>& type);

  void Init(IGildedEngineService& service, IGildedEngineModel& model,
            Plinth::Progressions::IProgressionMapsModel& maps, Core::SignalBus& signalBus,
            const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
            BrightwellUsers::IBrightwellUser& user,
            HostNotifications::IHostNotificationsService& notifications, UI::Iris::IUIIrisService& iris,
            Plinth::AssetLoading::IAssetLoadingService& assets,
            Plinth::ScreenManagement::IPopupService& popups,
            FreeMedallions::IFreeMedallionsService& freeMedallions, Hud::IHudController& hud,
            Plinth::Balance::IBalanceModel& balanceModel, Plinth::Orchestration::IOrchestrator& orchestrator);

  void TryShowFTUE(Core::Action<> completed) override;
  // Also called by TryShowFTUE, so it must work without a real touch.
  void OnWhirlboxButtonPressed();
  void TriggerUnlockFX();
  // Safe to repeat after Init, as it works from the services' present answers; a jackpot display
  // it has destroyed does not come back, though.
  void CheckStatus();

 private:
  void OnStart() override;
  void OnBalanceUpdated(const std::string& balanceId, std::int64_t, std::int64_t);
  void DestroyJackpotDisplay();
  void SetSign(const std::string& text);
  // Reads the label's text, so it belongs after any change to that text.
  void ShowSignWhileWritten();
  void ShowLockedNotification();
  void CheckTutorial(Core::Action<> completed);
  bool CanGoToGldn() const;
  void DoTutorial(Core::Action<> completed);
  // Takes the action by value because the routine pauses and its callbacks run after the caller
  // has returned.
  Core::Routine ApproachGldnAndGo(Core::Action<> completed);
  void Trigger(const Core::Ref<Engine::Animator>& animator, const std::string& trigger);

  // Emptied by DestroyJackpotDisplay once the node is gone.
  Core::Ref<Engine::Node> _jackpotDisplay;
  Core::Ref<Engine::Label> _signText;
  // Shown while the machine is active and hidden otherwise; _objectsToHide is the reverse. Empty
  // entries are skipped in both.
  std::vector<Core::Ref<Engine::Node>> _objectsToShow;
  std::vector<Core::Ref<Engine::Node>> _objectsToHide;
  Core::Ref<Engine::Animator> _stationAnimator;
  // This and the other trigger names have to match triggers in the animators they are sent to.
  std::string _lockTrigger = "lock";
  std::string _unlockTrigger = "unlock";
  // The level number is put straight after this text, so the space at the end is needed.
  std::string _unlockAtLevelText = "Unlock at Level ";
  std::string _tapToUnlockText = "Tap to Unlock";
  std::string _justUnlockedText = "Unlocked!";
  std::string _readyText = "Ready";
  // Raised once the machine's bundle has loaded.
  Engine::AuthoredEvent<> _goToGldn;
  Engine::AuthoredEvent<> _onUnlockGldn;
  std::string HostKeyGldnLocked = "gldn_locked";
  std::string HostKeyGldnUnlocked = "gldn_unlocked";
  std::string MedallionReady = "Free medallion waiting!";
  std::string ComeBackLater = "Come back later";
  Core::Ref<Engine::Animator> _dashboardAnimator;
  // In seconds, for closing and opening alike; the wait before loading is derived from it.
  float _irisTime = 0.6f;
  std::string _gldnBundle = "gilded_engine_game";
  std::string _cameraGldnTrigger = "toGldn";
  std::string _centerCameraTrigger = "center";
  // Shown on the sign unless Init finds the machine among the progression rewards at a level above
  // 0.
  std::int32_t _machineUnlockLevel = 3;
  // False until OnStart has made the first status check; balance updates are ignored till then.
  bool _initialized = false;

  // From here down, set in Init and used without a null test.
  Core::Ref<IGildedEngineService> service;
  Core::Ref<IGildedEngineModel> model;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<HostNotifications::IHostNotificationsService> notifications;
  Core::Ref<UI::Iris::IUIIrisService> iris;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assets;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<FreeMedallions::IFreeMedallionsService> freeMedallions;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<Plinth::Balance::IBalanceModel> balanceModel;
  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
};

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine {

// Starts the app's loading of the machine, when the app may go there; for the station's way in.
class GildedEngineEntrance final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GildedEngineEntrance>& type);
  void Init(Plinth::Orchestration::IOrchestrator& orchestrator);
  void Load();

 private:
  // Set by Init, which must come before Load.
  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
};

}  // namespace Qor::Modules::GildedEngine
