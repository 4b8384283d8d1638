#pragma once

#include <string>
#include <vector>

#include "app/balance/balance_effects.h"
#include "app/fx/listeners.h"
#include "app/hud/hud.h"
#include "app/top_bar/top_bar.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/screens/screen_model.h"
#include "plinth/utils/tokens_tween.h"

namespace Qor::Modules::Balance {

// The panel of one balance. A gain rolls up once its tokens have flown in; a loss is shown at once, and so is
// a gain that comes with a popup that opens over the panel.
class BalanceView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceView>& type);

  void SetBalanceText(std::int64_t value);
  void UpdateBalance(std::int64_t originalTokens, std::int64_t newTokens);

 private:
  void Init(Plinth::Balance::IBalanceModel& balances, Plinth::Authentication::IUserService& userService,
            Core::SignalBus& signalBus, Plinth::Authentication::IUserModel& users,
            Hud::IHudBalancePanelController& panels, Plinth::ScreenManagement::IScreenModel* screens);
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnShowBalancePanelOnTopRequested(const std::string& balanceTypeId, bool needAnimate,
                                        const Core::Action<>& panelShown);
  void OnHideBalancePanelFromTopRequested(const std::string& balanceTypeId, bool needAnimate,
                                          const Core::Action<>& panelHidden);
  void OnSkipBalanceFx(const SkipBalanceFxSignal& signal);
  void UserUpgraded();
  void SetOnTop(bool isOnTop);
  void OnModalStateChanged(bool isModal);
  void FinishCountUp();
  void StopCountUp();
  Core::Routine CountUp(std::int64_t from, std::int64_t to);

  std::vector<Core::Ref<Engine::Label>> balanceText;
  std::string BalanceId = "token";
  float CountUpSeconds = 0.5f;
  // Seconds for each power of ten of the gain.
  float DynamicCountDurationMultiplier = 0.5f;
  Core::Ref<FX::AbstractVFXServiceListener> fxListener;
  bool showInitialCountUpFx = false;
  Core::Ref<Engine::Canvas> canvas;
  std::int32_t highestCanvasOrderInLayer = 0;
  Core::Ref<TopBar::TopBarItem> topBarItem;
  Core::Ref<Engine::Button> button;

  Core::Ref<Plinth::Balance::IBalanceModel> model;
  Core::Ref<Plinth::Authentication::IUserModel> userModel;
  Core::Own<Plinth::Utils::TokensTween> countUpTween;
  Core::Handle subscription;
  Core::Handle countUpRoutine;
  std::int64_t shownValue = 0;
  // Where the roll under way ends.
  std::int64_t rollTarget = 0;
  std::int32_t defaultCanvasOrderInLayer = 0;
  bool alreadySet = false;
  bool balanceWasPositive = false;
  bool skipFx = false;
  bool onTop = false;
  // In this frame, a popup has opened over the panel, and a roll has begun.
  bool coveredNow = false;
  bool rolledNow = false;
};

// A player's name and balance, in one of two colours.
class BalanceFrameView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceFrameView>& type);

  void SetColour(bool seated) { userLabel->color = balanceAmount->color = seated ? satInColor : satOutColor; }

 private:
  void OnStart() override { SetColour(true); }

  Core::Ref<Engine::Label> userLabel;
  Core::Ref<Engine::Label> balanceAmount;
  Engine::Color satOutColor = Engine::Color::FromBytes(110, 137, 190);
  Engine::Color satInColor = Engine::Color::FromBytes(234, 210, 160);
};

}  // namespace Qor::Modules::Balance
