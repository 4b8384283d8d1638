/*
 * Registers Umberline's types and holds the installer that fills the container for its scene.
 * Register adds the installer first, then hands the registry to the function of each feature. At
 * install time the objects wired in the scene are bound as existing instances, while the jackpot
 * presenter and the line end caps are bound by type.
 */
#include "games/umberline_2/register.h"

#include "engine/scene/context.h"
#include "games/umberline_2/camera.h"
#include "games/umberline_2/jackpot.h"
#include "games/umberline_2/reels.h"
#include "games/umberline_2/ticker.h"
#include "games/umberline_2/toaster.h"

namespace Qor::Slots::Umberline {
namespace {

// Binds the scene's toaster, decorations and paytable handler, and the jackpot's presenter.
class GameConfigInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<GameConfigInstaller>& type) {
    using Self = GameConfigInstaller;
    type.Base<Engine::InstallerComponent>()
        .Field("toasterHighlight", &Self::toasterHighlight)
        .Field("winAnimController", &Self::winAnimController)
        .Field("payTableHandler", &Self::payTableHandler);
  }

  void InstallBindings(Core::Container& container) override {
    // The three scene references are optional: one left unset is skipped, because binding it
    // dereferences it.
    if (winAnimController) container.BindInstance(*winAnimController);
    if (toasterHighlight) {
      container.BindInstance(*toasterHighlight)
          .As<WinPresentation::Features::WinLines::IWinMessagePresenter>();
    }
    // Bound under both the interface and the class itself, so that either can be asked for.
    container.Bind<JackpotAnimatorPresenter>().As<IJackpotAnimatorPresenter, JackpotAnimatorPresenter>();
    if (payTableHandler) container.BindInstance(*payTableHandler);
    container.Bind<Games::Shared::VectorPaylines::LineEndCaps>();
  }

  Core::Ref<ToasterHighlightView> toasterHighlight;
  Core::Ref<WinningAnimationsController> winAnimController;
  Core::Ref<PayTableHandler> payTableHandler;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.AddAs<GameConfigInstaller>("ULGameConfigInstaller");
  RegisterCamera(registry);
  RegisterToaster(registry);
  RegisterJackpot(registry);
  RegisterReels(registry);
  RegisterTicker(registry);
}

}  // namespace Qor::Slots::Umberline
