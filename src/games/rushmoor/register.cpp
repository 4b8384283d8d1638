/*
 * Enters Rushmoor's components, installers and animation events in the type registry under string
 * names, and supplies two providers of the title's own: the ids of the wild and scatter symbols,
 * and the amount that a session credits. The amount is worked out afresh at each call from the
 * spin provider and the free-spins model, so no win is stored here. The session installer takes
 * the place of a binding that is already there, so it has to run after the one that made it.
 */
#include "games/rushmoor/register.h"

#include "core/format.h"
#include "core/runtime.h"
#include "core/type_registry.h"
#include "games/rushmoor/flow.h"
#include "games/rushmoor/transitions.h"
#include "games/rushmoor/wilds.h"
#include "games/rushmoor/win_presentation.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/spin/data.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::Rushmoor {
namespace {

// The title's symbols, in the order of their ids.
CORE_ENUM(SaltmarshAvailableSymbols, Z, B, C, D, E, A, K, Q, J, T, N, S);

// Both ids repeat names from the list above, Z the first and S the last, so a renamed symbol has
// to be changed in both places.
class SaltmarshSymbolIDProvider final : public Core::Object, public Symbols::ISymbolIDProvider {
 public:
  static constexpr char WILD[] = "Z";
  static constexpr char SCATTER[] = "S";

  std::string GetWildSymbolID() const override { return WILD; }
  std::string GetScatterSymbolID() const override { return SCATTER; }
};

// What the session credits: the spin's win, or, as free spins end, their running total as the server has it.
class SaltmarshSessionWinProvider final : public Core::Object, public ISessionWinDataProvider {
 public:
  SaltmarshSessionWinProvider(ISpinDataProvider& spinProvider, IFreeSpinsModel& freespinsProvider)
      : spinProvider(spinProvider), freespinsProvider(freespinsProvider) {}

  // If the last free spin wins 50 and the running total is 400, the answer is 400. A spin result
  // must exist in either case, since both branches dereference it.
  std::int64_t TotalSessionWin() const override {
    const auto result = spinProvider.CurrentSpinResult();
    if (!freespinsProvider.IsExitingFreeSpins()) return result->WinData.TotalWin;
    return GetFreespinSessionWin(*result);
  }

 private:
  // A reply without the total credits nothing, and the game goes on.
  static std::int64_t GetFreespinSessionWin(const Services::Data::SpinResultVO& result) {
    const Core::Value& total = result.GameSpecificValues[FreespinsValues::runningTotalWin];
    // A total of 0 that is present is returned here like any other; the error below is logged only
    // when no integer can be read.
    if (const auto amount = total.TryInt64()) return *amount;
    Core::LogError(Core::Format(
        "FreeSpinsRewardPM.Show > DataProvider.GameSpecificValues doesn't contain value for key {0}",
        FreespinsValues::runningTotalWin));
    return 0;
  }

  ISpinDataProvider& spinProvider;
  IFreeSpinsModel& freespinsProvider;
};

class SaltmarshSymbolIDInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<SaltmarshSymbolIDProvider>().As<Symbols::ISymbolIDProvider>();
  }
};

class KELWinDataProviderInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    // The existing binding is removed first, so that the interface is left with this provider
    // alone.
    container.Unbind<ISessionWinDataProvider>();
    container.Bind<SaltmarshSessionWinProvider>().As<ISessionWinDataProvider>();
  }
};

}  // namespace

// The strings are the keys by which the types are found, and several differ from the class names.
// Renaming a class leaves its key as it is; changing a key breaks whatever looks the type up by
// it.
void Register(Core::TypeRegistry& registry) {
  registry.AddAs<GameStateMonoInstaller>("RushmoorGameStateMonoInstaller");
  registry.AddAs<SaltmarshWinPresentationMonoInstaller>("SaltmarshWinPresentationMonoInstaller");
  registry.AddAs<GameTransitionsInstaller>("RushmoorGameTransitionsInstaller");
  registry.AddAs<GameTransitionsContainerView>("RushmoorGameTransitionsContainerView");
  registry.AddAs<SaltmarshSymbolIDInstaller>("SaltmarshSymbolIDInstaller");
  registry.AddAs<KELWinDataProviderInstaller>("KELWinDataProviderInstaller");
  registry.AddAs<WildContainer>("RushmoorWildContainer");
  registry.AddAs<GameIntroSplashScreenFadeCompleteEvent>("RushmoorGameIntroSplashScreenFadeCompleteEvent");
  registry.AddAs<GameIntroCompleteEvent>("RushmoorGameIntroCompleteEvent");
  registry.AddAs<HotModeIntroStartedEvent>("RushmoorHotModeIntroStartedEvent");
  registry.AddAs<HotModeIntroCompleteEvent>("RushmoorHotModeIntroCompleteEvent");
}

}  // namespace Qor::Slots::Rushmoor
