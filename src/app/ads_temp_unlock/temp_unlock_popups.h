// What the player sees of a machine opened by an advert: the offer, the congratulation, the end, the
// countdown.
#pragma once

#include <any>
#include <string>

#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/games/game_configuration.h"
#include "app/top_bar/top_bar.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::AdsTempUnlockSlotMachine {

// The offer: watch an advert, and the machine opens for a while.
class AdsTempUnlockSlotMachineWatchAdsPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineWatchAdsPopupView>& type);

  void SetParams(const std::any& paramsObject) override;
  void UpdateTimerCountDown(std::int32_t seconds);
  // Turns the minutes from the settings into the seconds the label expects: 30 minutes become
  // 1800. The offer's label is set this once and follows no ticks, since the machine's time has
  // not begun.
  void SetData(std::int32_t settingsRewardDurationInMin) {
    UpdateTimerCountDown(settingsRewardDurationInMin * 60);
  }
  void SetButtonsInteractable(bool interactable);
  // Separate from the close button, because after an advert closed without its reward the player
  // may leave at once but has to wait for another advert before watching.
  void SetWatchVideoButtonInteractable(bool interactable);
  void SetCloseButtonInteractable(bool interactable);
  // The view just passes the click on; whether an advert may be requested is decided by the
  // presenter.
  void OnWatchVideoButtonClick() { WatchAdsVideoButtonClicked.Raise(); }
  void OnCloseButtonClicked() { CloseButtonClicked.Raise(); }

  Core::Event<> WatchAdsVideoButtonClicked;
  Core::Event<> CloseButtonClicked;
  // Filled by SetParams and read by the presenter, hence public. It is null when the parameters
  // held no machine, so a reader has to check it.
  Rewards::MachinePtr SlotMachineReward;

 private:
  // Can be private because Describe, a static member, may still take its address for injection.
  void Init(Core::Own<UI::Presenter<AdsTempUnlockSlotMachineWatchAdsPopupView>> made) {
    presenter = std::move(made);
  }
  void OnStart() override;
  void OnDestroy() override;
  // Releases the presenter that the view owns. Later code in the view has to expect an empty
  // pointer, as OnDestroy does.
  void OnRetire() override { presenter.Reset(); }

  Core::Ref<Engine::Label> _text;
  Core::Ref<Engine::Label> _timerCountDownText;
  Core::Ref<Engine::Button> _watchVideoButton;
  Core::Own<UI::Presenter<AdsTempUnlockSlotMachineWatchAdsPopupView>> presenter;
};

// After the advert paid: the machine is open, and for how long.
class AdsTempUnlockSlotMachineCongratulationPopupView final
    : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineCongratulationPopupView>& type);

  void SetParams(const std::any& paramsObject) override;
  void UpdateTimerCountDown(std::int32_t seconds);
  void SetButtonsInteractable(bool interactable);
  void OnPlayGameButtonClick() { PlayGameButtonClicked.Raise(); }

  Core::Event<> PlayGameButtonClicked;
  // Still read while the presenter is being disposed, to decide whether to unlock the machine, so
  // it must not be cleared when the popup starts to close.
  Rewards::MachinePtr SlotMachineReward;

 private:
  void Init(Core::Own<UI::Presenter<AdsTempUnlockSlotMachineCongratulationPopupView>> made) {
    presenter = std::move(made);
  }
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override { presenter.Reset(); }

  Core::Ref<Engine::Label> _text;
  Core::Ref<Engine::Label> _timerCountDownText;
  Core::Ref<Engine::Button> _playGameButton;
  Core::Own<UI::Presenter<AdsTempUnlockSlotMachineCongratulationPopupView>> presenter;
};

// The machine's time is over.
class AdsTempUnlockSlotMachineTimeExpiredPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineTimeExpiredPopupView>& type);

  // Carries no machine and makes no choice; the presenter finds out where to send the player.
  void OnButtonClick() { ButtonClicked.Raise(); }

  Core::Event<> ButtonClicked;

 private:
  void Init(Core::Own<UI::Presenter<AdsTempUnlockSlotMachineTimeExpiredPopupView>> made) {
    presenter = std::move(made);
  }
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override { presenter.Reset(); }

  Core::Own<UI::Presenter<AdsTempUnlockSlotMachineTimeExpiredPopupView>> presenter;
};

// The countdown on an opened machine's tile in its hall.
class AdsTempUnlockSlotMachineSublobbyTimerView final : public Engine::Component,
                                                        public IAdsTempUnlockTimerView {
 public:
  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineSublobbyTimerView>& type);

  // Lets the code that builds a tile set the machine through the interface, without knowing this
  // class.
  void SetSku(const std::string& slotMachineSku) override { SetData(slotMachineSku); }
  void SetData(const std::string& slotMachineSku);
  void UpdateTimerCountDown(std::int32_t seconds);

 private:
  using Self = AdsTempUnlockSlotMachineSublobbyTimerView;
  void Init(AdsTempUnlockSlotMachineService& service, Plinth::Inventory::IInventoryService& inventory);
  void OnTick(const std::string& sku, std::int32_t seconds);
  void OnDestroy() override;

  Core::Ref<Engine::Label> _timerCountDownText;
  Core::Ref<AdsTempUnlockSlotMachineService> service;
  Core::Ref<Plinth::Inventory::IInventoryService> inventory;
  // Empty until SetData. No tick is compared with it before then, as the listener is added in that
  // same call.
  std::string _slotMachineSku;
};

// The countdown in the top bar while a machine that an advert opened is played.
class TopBarAdsTempUnlockSlotMachineTimerItem final : public TopBar::TopBarItem {
 public:
  static void Describe(Core::TypeTable<TopBarAdsTempUnlockSlotMachineTimerItem>& type);

  // May end with nothing shown: the item appears if the current machine turns out to be temporary
  // and unexpired.
  void Show() override;
  void Hide() override;
  void SetActive(bool active) override;
  void UpdateTimerCountDown(std::int32_t seconds);

 private:
  using Self = TopBarAdsTempUnlockSlotMachineTimerItem;
  void Init(Plinth::Inventory::IInventoryService& inventory, Games::GameConfigurationHelper& games,
            AdsTempUnlockSlotMachineService& service, Core::SignalBus& bus);
  // Also serves as the callback for the configuration request, so it has to accept a null machine.
  void ShowFor(const Rewards::MachinePtr& machine);
  void OnTick(const std::string& sku, std::int32_t seconds);
  void OnDestroy() override;

  Core::Ref<Engine::Label> _timerCountDownText;
  Core::Ref<Plinth::Inventory::IInventoryService> inventory;
  Core::Ref<Games::GameConfigurationHelper> games;
  Core::Ref<AdsTempUnlockSlotMachineService> service;
  Core::Ref<Core::SignalBus> bus;
  // Active from the first ShowFor that receives a machine, even if that machine gets no countdown,
  // until Hide cancels it.
  Core::Handle gameTriggered;
  // A machine that the player comes to own for good, by a level, stops counting down and loses its countdown.
  Core::Handle ownedCheck;
  // The machine against which ticks, game signals and the ownership check are all measured;
  // changing it redirects all three without subscribing again.
  std::string _gameSku;
  bool _masterActive = false;
};

// The presenters are hidden in the source file, so binding code elsewhere has to go through this
// function.
void BindPopupPresenters(Core::Container& container);

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
