// The respins of Kestrel Spin: the server's run of respins, the reels that stay locked in it, and the nudge
// that brings a stack that lands off its place into line.
#pragma once

#include <optional>
#include <vector>

#include "core/object.h"
#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/free_spins/retrigger_config.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/free_spins_tracker.h"
#include "slots/providers/providers.h"
#include "slots/reels/reel_motion.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::KestrelSpin {

using Services::Parsers::ITumblingOnSessionChecker;
using Services::Providers::IFreeSpinsModel;
using Services::Providers::ISpinDataProvider;

// The server's game states of this title; not the kit's, which say "RESPINS".
CORE_ENUM(GameModeEnum, BASEGAME, RESPIN);
// The keys of the respin data in a result's game-specific values.
CORE_ENUM(RespinsValues, respins, respinsRemaining, runningTotalWin, respinStack, reel);
CORE_ENUM(ReelAnimationConfigs, ANTICIPATION_BONUS_ROUND_INTRO, ANTICIPATION_BONUS_ROUND);
CORE_ENUM(RespinAnimationConfig, RESPIN_START);

// Shared by the model, the reels, the conditions and the tasks of one game.
struct RespinCurrentStepConfig {
  void Reset();
  bool IsActiveRespinStepConfig = false;
  // The reels that spin on the next respin, in the order they were added.
  std::vector<std::int32_t> freeReelIndexes;
  std::optional<std::int32_t> currentRespinStack;
  // 0, 1 or 2 cells; present exactly when the stack is.
  std::optional<std::int32_t> currentRespinLandOffset;
};

// Follows the server's respin runs for the kit's free-spins consumers, and decides which reels spin.
class RespinsModel final : public Services::Providers::FreeSpinsCounts {
 public:
  static void Describe(Core::TypeTable<RespinsModel>& type);

  void Init(SpinResultReceivedSignal& received, const Config* config,
            const Modules::Games::PublishFreeSpinsStart& publishStart,
            const Modules::Games::PublishFreeSpinsCompleted& publishCompleted, IBetModel& bets,
            RespinCurrentStepConfig& step, ITumblingOnSessionChecker* checker, ISpinDataProvider* spinData);

  bool IsEnteringFreespins() const override { return entering; }
  bool IsInFreespins() const override { return inside; }
  bool IsExitingFreeSpins() const override { return exiting; }
  // 0 outside a run of respins.
  std::int64_t GetRunningTotalWin() const override;

  void OnSpinResult(const SpinResultPtr& spin);

 private:
  void UpdateCounters();
  std::int32_t ExpectedRemaining() const;
  void FreeEveryReelButTheFirst();

  Modules::Games::PublishFreeSpinsStart publishStart;
  Modules::Games::PublishFreeSpinsCompleted publishCompleted;
  IBetModel* bets = nullptr;
  RespinCurrentStepConfig* step = nullptr;
  ITumblingOnSessionChecker* tumblingChecker = nullptr;
  ISpinDataProvider* spinData = nullptr;

  bool entering = false;
  bool inside = false;
  bool exiting = false;
};

// The name of the reel motion that spins exactly the free reels: RESPIN_2_3 for reels 1 and 2.
std::string RespinAnimationName(const std::vector<std::int32_t>& freeReels);
// A stop moved by a whole number of cells, wrapped onto a strip of `length` cells.
std::int32_t ShiftedStop(std::int32_t stop, std::int32_t cells, std::int32_t length);

// Where a nudge starts and how far it goes, from the stack reel's tiles, top first. A landing two cells off
// with a one-cell tile at the bottom first moves the top tile below it.
struct NudgePlan {
  float distance = 0;
  bool movesTopTileDown = false;
};
NudgePlan PlanNudge(const TileList& tiles, std::int32_t offset);

void RegisterRespins(Core::TypeRegistry& registry);
void BindRespins(Core::Container& container);

}  // namespace Qor::Slots::KestrelSpin
