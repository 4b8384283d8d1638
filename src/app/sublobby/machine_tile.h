/*
 * Declares one tile of a hall: a component that ties a machine model to authored nodes and to the
 * services behind jackpots, medallions and timed unlocks. Its owner supplies the model and the
 * activation panel, then learns of clicks and seen unlocks through the two typed events. The
 * padlock, the jackpot display and the medallion are parts of their own that the tile refers to,
 * so the tile's work is to keep them in step with the model.
 */
#pragma once

#include <string>
#include <vector>

#include "app/gilded_engine/medallions.h"
#include "app/jackpots/meter_view.h"
#include "app/jackpots/played_bets.h"
#include "app/sublobby/activation_service.h"
#include "app/sublobby/tile_parts.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "host/jackpots.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::Sublobby {

// One machine in a hall. A placeholder is the same without a model, and may leave out every node.
class SublobbyMachineView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SublobbyMachineView>& type);

  void SetMachine(MachineModel machine);
  // Outside this band, the tile switches its costly parts off.
  void SetActivationPanel(Core::Ref<Engine::Node> panel);
  void UpdateVisibility();
  void ProcessMachineUnlock();
  void ProcessMachineLock();
  void Unlock();

  // Empty in a placeholder, so test it before reaching through it.
  MachineModel Model;
  // With the tile's place in the viewport.
  Core::Event<MachineModel, Engine::Vec2> OnMachineClicked;
  // The player has seen the machine of that sku unlock.
  Core::Event<std::string> OnMachineUnlocked;
  // Carries no argument, unlike the two events above, so a listener cannot tell from it which
  // machine was unlocked.
  Engine::AuthoredEvent<> OnUnlockElements;

 private:
  // None of the service fields has an initial value in this class, so code that uses one has to
  // wait until injection has run.
  void Init(Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
            FreeMedallions::IFreeMedallionsService& freeMedallions,
            AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock,
            Plinth::ScreenManagement::IScreenManager& screenManager,
            Plinth::ScreenManagement::IPopupService& popupService, ISublobbyAnalyticsService& analytics,
            Core::SignalBus& signalBus, Plinth::Inventory::IInventoryService& inventory,
            Services::ProgressiveJackpot::PlayedBets& playedBets);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Goes through Model and its Product without testing either. Call it only when a machine is set,
  // and not on a placeholder.
  std::string Sku() const { return Model->Product->Sku(); }
  bool HasJackpot() const;
  void ConnectToJackpot();
  void UnlockElements(bool unlock);
  void UpdateTempUnlock(bool unlock);
  void UpdateLock();
  void MarkSeen();
  void OnTap();
  void OfferMedallion();
  void ClaimMedallion();
  // The token amount is 64-bit and the medallion count 32-bit. Keep the wide type when passing
  // tokens on: 3,000,000,000 fits here but is beyond the 2,147,483,647 of a signed 32-bit number.
  void OnMedallionClaimed(std::int64_t tokens, std::int32_t medallions);
  void OnClaimFailed();

  // A placeholder may lack the nodes referred to from here on, so shared code has to test a
  // reference before using it.
  Core::Ref<Engine::Node> newSign;
  Core::Ref<Engine::Button> button;
  Core::Ref<Engine::Label> levelText;
  Core::Ref<Engine::Animator> machineAnimator;
  std::string unlockState = "UnlockAnimation";
  std::string showAnimation = "ShowUpAnimation";
  std::string idleAnimation = "IdleAnimation";
  // Grey while the machine is locked.
  std::vector<Core::Ref<Engine::Image>> lockedComponents;
  std::vector<Core::Ref<Engine::Node>> disabledComponentsOnLock;
  // Its Unlock only sets an animator flag. The later moment at which the padlock opens is reported
  // by UnlockAnimationStartEvent, and disabling the padlock clears the flag again.
  Core::Ref<SublobbyMachineLock> machineLock;
  Core::Ref<Engine::Image> videoImage;
  Engine::Color videoUnlockColor;
  Engine::Color videoLockColor;
  std::vector<Core::Ref<Engine::Node>> disableWhenOutsideScreen;
  std::string jackpotName;
  Core::Ref<Services::ProgressiveJackpot::ProgressiveJackpotDisplayView> jackpotView;
  Core::Ref<Engine::Label> jackpotText;
  Engine::Color jackpotUnlockColor;
  Engine::Color jackpotLockColor;
  // It carries a PickableMedallion.
  Core::Ref<Engine::Node> freeMedallion;
  std::string claimErrorTitle = "Oops";
  std::string claimErrorMessage = "We couldn't collect your medallion.";
  // It carries an IAdsTempUnlockTimerView.
  Core::Ref<Engine::Node> adsTempUnlockTimerView;

  Core::Ref<Engine::Node> activationPanel;
  // Starts true, before a panel to measure against has been supplied.
  bool visible = true;
  Core::Ref<Services::ProgressiveJackpot::IProgressiveJackpotService> jackpots;
  Core::Ref<FreeMedallions::IFreeMedallionsService> freeMedallions;
  Core::Ref<AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService> tempUnlock;
  Core::Ref<Plinth::ScreenManagement::IScreenManager> screenManager;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popupService;
  Core::Ref<ISublobbyAnalyticsService> analytics;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<Plinth::Inventory::IInventoryService> inventory;
  Core::Ref<Services::ProgressiveJackpot::PlayedBets> playedBets;
};

}  // namespace Qor::Modules::Sublobby
