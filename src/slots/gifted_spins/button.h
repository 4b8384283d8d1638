/*
 * Declares the button view of the gifted spins and the way a flow reaches it.
 * GiftSpinToggleSpinButtonTask calls the presenter, the presenter forwards to the view, and the
 * view switches a node group on or off. The view also listens to the model and switches the same
 * group by itself.
 */
#pragma once

#include <string>

#include "core/container.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "slots/bets/default_bet.h"
#include "slots/gifted_spins/gifted_spins.h"

namespace Qor::Slots::GiftedSpins {

// The narrow side of the button that the presenter needs. InstallGiftedSpins searches the scene
// for this interface, not for the concrete component.
class IGiftedSpinButtonView {
 public:
  virtual ~IGiftedSpinButtonView() = default;
  virtual void ToggleGiftSpinButton(bool flag) = 0;
};

// Stands between the flow's tasks and the scene, so that a task does not depend on a component.
class IGiftedButtonPresenter {
 public:
  virtual ~IGiftedButtonPresenter() = default;
  virtual IGiftedSpinButtonView& View() const = 0;
  virtual void ToggleGiftSpinButton(bool flag) = 0;
};

// Keeps no state of its own: a toggle goes straight to the view.
class GiftedButtonPresenter final : public Core::Object, public IGiftedButtonPresenter {
 public:
  explicit GiftedButtonPresenter(IGiftedSpinButtonView& view) : view(view) {}

  IGiftedSpinButtonView& View() const override { return *view; }
  void ToggleGiftSpinButton(bool flag) override { view->ToggleGiftSpinButton(flag); }

 private:
  Core::Ref<IGiftedSpinButtonView> view;
};

// Shows the spins left over the spins given, and tells the host how the gifted spins go.
class GiftedSpinsButtonView : public Engine::Component, public IGiftedSpinButtonView {
 public:
  // OnCreate searches by this name once, so the node has to be in the scene by then for the view
  // to switch it.
  static constexpr const char* SIDE_BAR_NAME = "Canvas_UI_Sidebar(Clone)";

  static void Describe(Core::TypeTable<GiftedSpinsButtonView>& type);
  void Init(IGiftedSpinsModel& spins, Modules::GiftedSpins::IGiftedSpinDataModel& giftData,
            IGiftedSpinsService& giftService, IBetModel& betModel,
            Modules::Games::IGameActivationModel& activationModel, Core::Container& container);

  // OnUpdated and the presenter both come here, so the later call decides whether the group shows.
  void ToggleGiftSpinButton(bool flag) override { giftedSpinsGroup->SetActive(flag); }
  // For the button to call.
  void StopReelsSpin();

 protected:
  void OnCreate() override;

 private:
  void OnUpdated();
  void OnPopupOpened();
  void OnPopupClosed();
  void OnSpinsCompleted();
  void OnGameStateChanged(Modules::Games::GameActivationState state);
  void PublishConclusion(const std::string& completionMethod) const;
  void EndGift();
  void ToggleSideBar(bool value) const;
  // Does nothing when the host has not bound the delegate.
  template <class Delegate, class... Arguments>
  void Publish(const Arguments&... arguments) const;

  // Describe exposes these two fields under their own names. They are used without a null check,
  // so the scene has to set both.
  Core::Ref<Engine::Label> spinsCountText;
  Core::Ref<Engine::Node> giftedSpinsGroup;

  Core::Ref<IGiftedSpinsModel> model;
  Core::Ref<Modules::GiftedSpins::IGiftedSpinDataModel> gift;
  Core::Ref<IGiftedSpinsService> service;
  Core::Ref<IBetModel> bets;
  Core::Ref<Modules::Games::IGameActivationModel> activation;
  Core::Ref<Core::Container> game;
  // May be null; ToggleSideBar checks it before use.
  Core::Ref<Engine::Node> sideBar;
  // Gives the player's own bet back.
  Core::Own<Bets::LoadAvailableCoinValuesTask> betSetup;
};

// The flag is fixed when the task is built, so showing and hiding take two separate tasks.
class GiftSpinToggleSpinButtonTask final : public Sequences::AbstractTask {
 public:
  GiftSpinToggleSpinButtonTask(bool flag, IGiftedButtonPresenter& presenter)
      : flag(flag), presenter(presenter) {}

  void Execute() override {
    presenter.ToggleGiftSpinButton(flag);
    // There is nothing to wait for, so the task completes within Execute.
    Complete();
  }

 private:
  bool flag;
  IGiftedButtonPresenter& presenter;
};

// The game's scene must have a button view.
void InstallGiftedSpins(Core::Container& container);

}  // namespace Qor::Slots::GiftedSpins
