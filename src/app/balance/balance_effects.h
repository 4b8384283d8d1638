#pragma once

#include <string>

#include "engine/scene/context.h"
#include "host/vfx_service.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Balance {

// Lifts the panel, flies a reward into it and adds that to the local balance. Crediting the backend is the
// sender's business.
struct ContributeBalanceVFXSignal {
  // Tokens or Medallions.
  FX::VFXType Type = FX::VFXType::Tokens;
  std::int64_t Amount = 0;
  // The panel slides instead of jumping.
  bool IsBalancePanelAnimate = false;
  Engine::Vec3 OriginIconPosition;
  Core::Action<> Completed;
};

// The next change of that balance is shown without rolling up.
struct SkipBalanceFxSignal {
  std::string BalanceId;
};

class BrightwellBalanceMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BrightwellBalanceMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  std::string failTitle = "Oops";
  // {0} is the balance's name, in the plural.
  std::string failMessage = "We couldn't update your {0}. Please check your connection.";
};

// A developer's popup for trying the effects out.
class BalancePanelsExampleView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<BalancePanelsExampleView>& type);

  Core::Event<> HideHUDButtonClicked;
  Core::Event<> ShowHUDButtonClicked;
  Core::Event<bool> AnimateTokensButtonClicked;
  Core::Event<bool> AnimateMedallionsButtonClicked;
  Core::Ref<Engine::Node> CoinIconTransform;

 private:
  void Init(Core::Own<UI::Presenter<BalancePanelsExampleView>> made) { presenter = std::move(made); }
  void OnStart() override;
  void OnRetire() override { presenter.Reset(); }
  void HideHud() { HideHUDButtonClicked.Raise(); }
  void ShowHud() { ShowHUDButtonClicked.Raise(); }
  void AnimateTokens(bool slide) { AnimateTokensButtonClicked.Raise(slide); }
  void AnimateMedallions(bool slide) { AnimateMedallionsButtonClicked.Raise(slide); }

  Core::Own<UI::Presenter<BalancePanelsExampleView>> presenter;
};

class BalancePanelsExampleInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Balance
