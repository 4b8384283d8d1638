// The winner celebration: the final rank, the prize and its trophy, and the collect button that claims it.
#pragma once

#include <string>
#include <vector>

#include "app/prize_sprint/prize_sprint_lists.h"
#include "app/prize_sprint/prize_sprint_service.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::PrizeSprint {

// Declared early because the presenter's base class takes the view as a template argument, while
// the view itself is defined further down.
class PrizeSprintWinnerPopupView;

class PrizeSprintWinnerPopupPresenter final : public UI::Presenter<PrizeSprintWinnerPopupView> {
 public:
  // Keeps references only, so both services must outlive the presenter.
  PrizeSprintWinnerPopupPresenter(IPrizeSprintService& service,
                                  Plinth::ScreenManagement::IPopupService& popups)
      : service(service), popups(popups) {}

  void RegisterView(PrizeSprintWinnerPopupView& registered) override;
  // Has the same parameters in the same order as the view's OnCollectClicked event: the result,
  // the action for success, the action for failure.
  void CollectButtonClicked(const ResultPtr& reward, Core::Action<> complete, Core::Action<> onError);
  void Dispose() override;

 private:
  IPrizeSprintService& service;
  Plinth::ScreenManagement::IPopupService& popups;
};

class PrizeSprintWinnerPopupView final : public Plinth::ScreenManagement::PopupScreenView {
  using Self = PrizeSprintWinnerPopupView;

 public:
  static void Describe(Core::TypeTable<PrizeSprintWinnerPopupView>& type);

  // Pairs one trophy tier with its images. The entry owns its two sprites, and its tier stays
  // Unknown until it is set.
  struct TierImages {
    static void Describe(Core::TypeTable<TierImages>& type);

    TrophyTier tier = TrophyTier::Unknown;
    Core::Own<Engine::Sprite> trophySprite;
    Core::Own<Engine::Sprite> plusSprite;
  };

  // Takes its argument type-erased, so the compiler can't check what a caller passes.
  void SetParams(const std::any& paramsObject) override;
  void CollectButtonClicked();
  void TriggerTokensFx(std::int64_t chipsAward, std::int32_t medallionAward);
  void RegisterOnVfxEndEvent(FX::VFXType type, Core::Action<> callback);
  void EndCollect();
  void ClosePopup() override;

  // The result, what runs when its claim has succeeded, and what runs when it failed.
  Core::Event<ResultPtr, Core::Action<>, Core::Action<>> OnCollectClicked;

 protected:
  void OnDestroy() override;

 private:
  void Init(Core::Own<UI::Presenter<PrizeSprintWinnerPopupView>> made, FX::IVFXService& vfxService,
            Plinth::Balance::IBalanceModel& balanceModel);

  Core::Ref<Engine::Label> rankPositionText;
  Core::Ref<Engine::Label> rewardText;
  Core::Ref<Engine::Label> expirationInfoText;
  Core::Ref<Engine::Button> CollectButton;
  // A pattern: {0} is the place for the time.
  std::string ExpirationTimeString = "Collect before {0}";
  // The quoted UTC is literal text and converts nothing, so a time formatted with it must already
  // be in UTC.
  std::string ExpirationTimeFormat = "MMM d, HH:mm 'UTC'";
  Core::Ref<Engine::Image> TrophyImage;
  Core::Ref<Engine::Image> PlusImage;
  std::vector<TierImages> TrophySprites;

  // The view owns its presenter through the base type, so the presenter does not outlive the view.
  Core::Own<UI::Presenter<PrizeSprintWinnerPopupView>> presenter;
  Core::Ref<FX::IVFXService> vfx;
  Core::Ref<Plinth::Balance::IBalanceModel> balance;
  // Empty until parameters have been set, so it needs a test before it is read.
  std::optional<PrizeSprintWinnerPopupParams> params;
  // Made together with the view, so it exists before SetParams or Init runs.
  Core::Own<CollectEffects> effects = Core::Make<CollectEffects>();
  bool collecting = false;
  std::int32_t _collectPending = 0;
};

}  // namespace Qor::Modules::PrizeSprint
