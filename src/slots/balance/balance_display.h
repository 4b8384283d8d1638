// The older in-game balance, which follows the win count-up and the big-win counter.
#pragma once

#include <cstdint>

#include "core/delegate.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "host/game_shell.h"
#include "host/network_services.h"
#include "slots/big_win/models.h"
#include "slots/providers/free_spins_model.h"
#include "slots/win_presentation/count_up_model.h"

namespace Qor::Slots::Balance {

CORE_DELEGATE(ShowBalance);
CORE_DELEGATE(HideBalance);

class IBalancePM {
 public:
  virtual ~IBalancePM() = default;
  virtual std::int64_t CurrentBalance() const = 0;

  Core::Event<std::int64_t> UpdateDisplayedBalance;
  Core::Event<> SetVisibleRequested;
  Core::Event<> SetInvisibleRequested;
};

class BalancePM final : public Core::Object, public IBalancePM {
 public:
  BalancePM(Qor::Services::NetworkServices::IBalanceModel& balance,
            WinPresentation::Features::CountUp::IWinCountUpModel& countUp,
            WinPresentation::Features::BigWin::IBigWinPresentationModel& bigWin, IFreeSpinsModel& freeSpins,
            WinPresentation::Features::BigWin::IBigWinConfigModel& bigWinConfig);

  std::int64_t CurrentBalance() const override { return balance.Balance(); }
  void ShowBalance() { SetVisibleRequested.Raise(); }
  void HideBalance() { SetInvisibleRequested.Raise(); }

 private:
  void ShowWin(std::int64_t counted, bool addEarlierFreeSpins);

  Qor::Services::NetworkServices::IBalanceModel& balance;
  IFreeSpinsModel& freeSpins;
};

// Writes to the first label below it. It stays hidden unless the host has a toolbar without a balance.
class BalanceView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceView>& type);
  void Init(IBalancePM& balancePM, Modules::Games::IInGameToolbarService* toolbar);

 private:
  Core::Ref<Engine::Label> balanceText;
};

// Hides its node unless the host has a toolbar without a balance.
class BalanceHidder final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BalanceHidder>& type);
  void Init(Modules::Games::IInGameToolbarService* toolbar);
};

class BalanceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

class BalanceMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<BalanceInstaller>(); }
};

}  // namespace Qor::Slots::Balance
