/*
 * Adds the poker machine's component types to a type registry in one call: the game's own cards,
 * popups, buttons and cameras, the shared camera and frame-rate types, and the cheat menu, which
 * goes in by a separate call after them.
 */
#include "games/quarry_poker/register.h"

#include "core/type_registry.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/cheat_menu.h"
#include "games/quarry_poker/machine.h"
#include "games/quarry_poker/views.h"
#include "games/shared/frame_rate.h"
#include "games/shared/hud_source_locator.h"

namespace Games::QuarryPoker {

void Register(Core::TypeRegistry& registry) {
  registry.Add<QuarryVideoPoker, EnumSoundClipDictionary, PokerCardUi, QvpPlayingCard, QvpDoubleGameUI,
               QvpMessageUI, QvpPayoutUI, QvpHandResultPopup, QVPButton, QvpPokerButton, QVPMessageButton,
               QvpCardButton, Shared::PixelCamera, Shared::PixelCameraAnchor, QVPCamera, QVPCameraAnchor,
               Shared::QORCamera, Shared::QORCameraAnchor, Shared::FPSHUD, Shared::OnGuiFps,
               Shared::GlobalHud::HudSourceLocator>();
  registry.Add<QvpCheatMenu>();
}

}  // namespace Games::QuarryPoker
