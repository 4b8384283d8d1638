/*
 * Adds this game's classes to the registry it is given, with the cheat menu in a call of its own
 * after the rest. A class left out of these lists is not registered here.
 */
#include "games/deuces_wild/register.h"

#include "core/type_registry.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/cheat_menu.h"
#include "games/deuces_wild/machine.h"
#include "games/deuces_wild/views.h"

namespace Games::DeucesWild {

void Register(Core::TypeRegistry& registry) {
  registry.Add<DeucesWild, DWEnumSoundClipDictionary, DwPokerPlayingCard, DwPokerDoubleGameUI,
               DwPokerMessageUI, DwPokerPayoutUI, DwPokerHandResultPopup, DWButton, DwQORPokerButton,
               DWMessageButton, DwPokerCardButton, DWCamera, DWCameraAnchor>();
  registry.Add<DeucesWildCheatMenu>();
}

}  // namespace Games::DeucesWild
