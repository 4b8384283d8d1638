#include "games/classic_video_poker/register.h"

#include "core/type_registry.h"
#include "games/classic_video_poker/classic_poker.h"
#include "games/classic_video_poker/controls.h"
#include "games/classic_video_poker/states.h"
#include "games/classic_video_poker/views.h"
#include "games/shared/aspect_placement.h"
#include "games/shared/atlas_references.h"

namespace Games::ClassicVideoPoker {

void Register(Core::TypeRegistry& registry) {
  registry.Add<ClassicPoker, CardsStatesController, CardsSoundController, ScanlineController, BetButton,
               DealButton, HelpExit, SpeedController>();
  // The placements by the screen's shape, which the second bingo game registers too.
  registry.Add<Shared::GlobalHudDetector, Shared::PositionByAspectPlus, Shared::ScaleByAspectPlus,
               Shared::LodestarHide>();
  // The atlas redirection, which the second bingo game registers too.
  registry.Add<Shared::UIAtlasReference>();
  // Named apart from the slot kit's views of the same roles.
  registry.AddAs<CardView>("ClassicCardView")
      .AddAs<PayRow>("ClassicPayRow")
      .AddAs<Paytable>("ClassicPaytable")
      .AddAs<BalanceView>("ClassicBalanceView")
      .AddAs<BalanceController>("ClassicBalanceController")
      .AddAs<WinController>("ClassicWinController");
  registry.Add<DONPopup>();
}

}  // namespace Games::ClassicVideoPoker
