// The promotion pop-ups of the second carousel: loaded from their bundles when a slot first needs one, parked
// when no slot shows them, handed out again, and destroyed with their bundles once nothing needs them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/promotions/popup_initializer.h"
#include "core/signal_bus.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::Messaging::Announcements {

using Plinth::Promotions::Promotion;
using Promotions::WeftPopUpInitializer;

class JumbotronPopUpLoader final : public Core::Object {
 public:
  static constexpr char JUMBOTRON_FEATURE[] = "Campaign";

  JumbotronPopUpLoader(Plinth::AssetLoading::IAssetLoadingService& assets,
                       Plinth::ScreenManagement::IPopupService& popups,
                       Plinth::ScreenManagement::IScreenModel& screenModel, Core::SignalBus& bus)
      : assets(assets), popups(popups), screenModel(screenModel), bus(bus) {}

  void Initialize(Engine::Node& popUpParent, Core::Action<> onPopUpClosed);
  // Calls back with none when the pop-up could not be had.
  void LoadPopUp(const Core::Own<Promotion>& promotion, Core::Action<WeftPopUpInitializer*> onLoaded,
                 Core::Action<> onError);
  void ResetPopUp(const Core::Own<Promotion>& promotion);
  void AllowClickOnActivePopUp(const Core::Own<Promotion>& promotion);
  void CleanUnusedPopUps();
  void CleanAllPopUps();

 private:
  using PopUps = std::map<const Promotion*, std::pair<Core::Own<Promotion>, Core::Ref<WeftPopUpInitializer>>>;

  void SetTransformRelativeToParentCenter(Engine::Node& popUp, Engine::Node* parent) const;
  void HandleOnPopUpButtonClicked(const std::string& buttonId, const std::string& promotionId);
  void OnScreenShown(const Core::Own<Promotion>& promotion, std::uint64_t generation);
  void Destroy(PopUps& popUps);

  Plinth::AssetLoading::IAssetLoadingService& assets;
  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Core::SignalBus& bus;
  PopUps activePopUps;
  PopUps inactivePopUps;
  // Promotions whose pop-up is on its way, with the slots that wait for it.
  std::map<const Promotion*, std::vector<Core::Action<WeftPopUpInitializer*>>> loading;
  Core::Ref<Engine::Node> popUpParent;
  Core::Action<> onPopUpClosed;
  // A carousel that closes while a pop-up loads does not get it.
  std::uint64_t generation = 0;
};

}  // namespace Qor::Modules::Messaging::Announcements
