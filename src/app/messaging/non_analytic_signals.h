// Moments of play to which promotions can be attached.
#pragma once

#include <cstdint>

#include "engine/scene/context.h"
#include "host/game_events.h"

namespace Qor::Modules::NonAnalyticSignals {

namespace MainLobby {
struct MainLobbyEnteredSignal {};

struct MainLobbyReachedSignal {
  std::int32_t reachedPosition = 0;
};

struct MainLobbyReturnedSignal {};
}  // namespace MainLobby

namespace Slots {
struct SlotSpinCompletedSignal {};

struct SlotBigWinSignal {
  Games::BigWinType BigWinType{};
};

struct SlotFreeRoundOverSignal {};
struct SlotJackpotWonSignal {};
}  // namespace Slots

namespace GildedEngine {

struct PurchaseMedallionSignal {
  bool triggeredFromDrop = false;
};

}  // namespace GildedEngine

namespace HourlyBonus {
struct HourlyBonusClaimCompleteSignal {};
}  // namespace HourlyBonus

namespace Announcements {
struct AnnouncementsClosedSignal {};
}  // namespace Announcements

class NonAnalyticSignalsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::NonAnalyticSignals
