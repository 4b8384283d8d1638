/*
 * Runs a slot machine inside a host scene against the local backend, and compares what it shows
 * with what the backend settled. The constructor builds the host's container. An Open method then
 * packs a bundle, launches its template and waits until the machine is idle; whatever resolves
 * from the game's own container needs a launched machine. StepUntilState raises BeforeFrame ahead
 * of each frame, which lets the helpers press stop in the middle of a spin.
 */
#include "support/slots/machine_test.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/register.h"
#include "engine/render/image.h"
#include "host/register.h"
#include "plinth/register.h"
#include "slots/bets/bet_model.h"
#include "slots/game_states/game_flow.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/register.h"
#include "slots/spin/signals.h"
#include "slots/standalone/installer.h"
#include "slots/standalone/memory_services.h"
#include "slots/win_presentation/scheduler.h"
#include "support/engine/content.h"
#include "support/paths.h"
#include "weft/user_data.h"

namespace Testing {

using Qor::Services::NetworkServices::IBalanceModel;
using Qor::Slots::GameStates::IGameStateMachine;

void RegisterUpToSlots(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
  Qor::Host::Register(registry);
  Qor::Slots::Register(registry);
}

MachineTest::MachineTest(void (*registerTypes)(Core::TypeRegistry&))
    : SceneTest({.registerTypes = registerTypes}) {
  backend.AddTestMachines();
  // Bound before Instantiate passes this container on, so that it is there when the host's
  // installer runs.
  container.BindValue(backend.Environment());

  auto host = Core::Make<Engine::Node>("Host");
  host->Stretch();
  const auto& context = host->Add<Engine::Context>();
  host->Add<Qor::Slots::Standalone::ContainerMockMonoInstaller>();
  Engine::Instantiate(host, nullptr, &container);
  hostContainer = context.GetContainer();
}

void MachineTest::Open(const std::string& gameId) {
  const std::string name = gameId + "_game";
  // With the id "x", a test machine is packed from the folder "x" and any other from "x_game". The
  // template is called "x_game" in both cases.
  const bool isTestMachine = std::filesystem::exists(SourceDir() / "tests/content" / gameId);
  bundle = PackFolder(isTestMachine ? gameId : name, app.Types());
  OpenFromBundle(name, gameId);
}

void MachineTest::OpenYaml(std::string_view yaml, const std::string& gameId) {
  bundle = PackYaml(yaml, app.Types());
  OpenFromBundle("Game", gameId);
}

void MachineTest::OpenFromBundle(std::string_view name, const std::string& gameId) {
  Launch(*bundle->Load<Engine::Template>(name), gameId);
  if (!StepUntilIdle(30)) throw std::runtime_error("The machine did not load");
  // Not every kind of init request takes the guest's balance over.
  SetBalance(LedgerBalance());
}

void MachineTest::Launch(const Engine::Template& stored, const std::string& gameId) {
  auto& activation = Host().Resolve<Qor::Modules::Games::IGameActivationService>();
  // The game is announced before its nodes exist, and the instance is registered once there is a
  // node to pass.
  activation.LoadGame(gameId, "test", -1);
  machine = stored.Instantiate(nullptr, &Host());
  activation.RegisterGameInstance(*machine);
}

void MachineTest::Leave() {
  Host().Resolve<Qor::Modules::Games::IGameActivationService>().DisposeGameInstance();
  Step();
}

Core::Container& MachineTest::Game() const {
  return machine->Require<Engine::Context>().GetContainer();
}

std::string MachineTest::State() const {
  return Get<IGameStateMachine>().GetCurrentState();
}

void MachineTest::Spin() {
  Get<Qor::Slots::SpinRequestedSignal>().Fire();
}

bool MachineTest::StepUntilState(std::string_view state, double maxSeconds) {
  const IGameStateMachine& flow = Get<IGameStateMachine>();
  // The state is checked before each step, so one already reached costs no frame. With maxSeconds
  // 1 and frameSeconds 0.3, the checks come at 0, 0.3, 0.6 and 0.9.
  for (double waited = 0; waited <= maxSeconds; waited += frameSeconds) {
    if (flow.GetCurrentState() == state) return true;
    BeforeFrame.Raise();
    app.Step(frameSeconds);
  }
  std::vector<std::string> running;
  for (const auto& task : flow.GetCurrentRunningTasks()) {
    // typeid on a reference to a polymorphic object gives the class of the task itself, not ITask.
    const Qor::Slots::Sequences::ITask& waiting = *task;
    running.push_back(Core::ShortName(typeid(waiting)));
  }
  ADD_FAILURE() << "Waited for " << state << " in vain. The flow is in " << flow.GetCurrentState()
                << ", running " << Core::Join(running, ", ") << ". Errors: " << Core::Join(errors, "\n");
  return false;
}

bool MachineTest::Play() {
  Spin();
  return StepUntilIdle();
}

void MachineTest::PlayAndSettle(const Core::Value& outcome) {
  const std::int64_t before = Balance();
  backend.ForceOutcome(outcome);
  ASSERT_TRUE(Play());
  // From 1000 with a bet of 50 and a payout of 120, the balance must be 1070. The next line holds
  // the same figure against the backend's ledger.
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_EQ(Balance(), LedgerBalance());
}

void MachineTest::ExpectLineMessageGoesWithItsLoop(
    const std::function<bool(const std::string&)>& isLineMessage, bool betChangeStopsLoop,
    const Core::Value& outcome) {
  const auto shows = [&] { return std::ranges::any_of(Texts(), isLineMessage); };
  // Becomes {true, false} when a bet change stops the loop, so both ways are tried, and {false}
  // otherwise.
  std::vector<bool> byBetChange = {false};
  if (betChangeStopsLoop) byBetChange.insert(byBetChange.begin(), true);
  for (const bool betChange : byBetChange) {
    SCOPED_TRACE(betChange ? "stopped by a bet change" : "stopped by the next spin");
    PlayAndSettle(outcome);
    StepSeconds(1);
    ASSERT_TRUE(shows()) << "the lines loop at rest with their message";
    if (betChange) {
      auto& bets = Get<Qor::Slots::IBetModel>();
      // When the next step up is not above the current bet, the bet goes down instead. The
      // opposite step afterwards restores it for the next spin.
      const bool up = bets.NextIncreaseBetValue() > bets.CurrentTotalBet();
      up ? bets.IncreaseBet() : bets.DecreaseBet();
      EXPECT_TRUE(StepUntil([&] { return !shows(); }, 10)) << "a bet change stops the loop and its message";
      up ? bets.DecreaseBet() : bets.IncreaseBet();
    }
    backend.ForceOutcome("loss");
    Spin();
    ASSERT_TRUE(StepUntilState("SPINNING"));
    Step();
    EXPECT_FALSE(shows()) << "the next spin shows nothing of the last one's lines";
    ASSERT_TRUE(StepUntilIdle());
    StepSeconds(1);
    EXPECT_FALSE(shows()) << "a spin without a win shows no line";
  }
}

void MachineTest::PressStopAndSkip() {
  Get<Qor::Slots::ISpinScheduler>().RequestQuickStop();
  Get<Qor::Slots::WinPresentation::System::AbortWinPresentationRequestedSignal>().Fire();
}

// The period is read on each frame, so that a test can run one loop over several periods.
void MachineTest::PressStopAndSkipEvery(const int& period) {
  // `period` is held by reference and must outlive the subscription, which belongs to `owner`. A
  // period of 3 presses on frames 3, 6 and 9; at 0 nothing is pressed and the frame count stands
  // still.
  BeforeFrame.Add(&owner, [this, &period, frame = 0]() mutable {
    if (period > 0 && ++frame % period == 0) PressStopAndSkip();
  });
}

Qor::Slots::SymbolGrid MachineTest::Symbols() const {
  const auto& tiles = Get<Qor::Slots::IVisibleStoppedTilesModel>();
  Qor::Slots::SymbolGrid grid;
  for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
    std::vector<std::string>& column = grid.emplace_back();
    // A missing tile becomes an empty string, so that the tiles after it keep their rows.
    for (const auto& tile : tiles.GetTilesOnReel(reel)) column.push_back(tile ? tile->SymbolId() : "");
  }
  return grid;
}

// Reads the grid from where the images lie, assuming a window of 5 by 3 cells with its origin in
// the middle. An image at place (-2, 1) goes to column 0, row 0, and one at (2, -1) to column 4,
// row 2. Pictures that share a cell are joined into one string, and a cell without any stays
// empty. A place outside the grid makes at() throw.
Qor::Slots::SymbolGrid MachineTest::PicturesOnScreen(std::string_view prefix) const {
  const Engine::Node& window = *Machine().FindDescendant("Window");
  const Engine::Vec2 cell = window.Size() / Engine::Vec2(5, 3);
  Qor::Slots::SymbolGrid grid(5, std::vector<std::string>(3));
  for (const auto* image : window.GetAllInChildren<Engine::Image>()) {
    const Engine::Node& art = image->GetNode();
    if (art.name != "Art" || art.LocalScale().x == 0) continue;
    const Engine::Vec2 place = Engine::Vec2(window.WorldToLocal(art.Position())) / cell;
    // Holds only for reels at rest: each picture must lie within a hundredth of a cell of a whole
    // row.
    EXPECT_NEAR(place.y, std::round(place.y), 0.01);
    // With the prefix "x_", "reels/x_wild_blur" becomes "wild". A name without a slash is kept
    // whole, since npos + 1 is 0.
    std::string picture = Core::Replace(image->sprite->AssetName(), "_blur", "");
    picture.erase(0, picture.rfind('/') + 1);
    if (picture.starts_with(prefix)) picture.erase(0, prefix.size());
    grid.at(std::lround(place.x + 2)).at(std::lround(1 - place.y)) += picture;
  }
  return grid;
}

std::int64_t MachineTest::TotalBet() const {
  return Get<Qor::Slots::IBetModel>().CurrentTotalBet();
}

std::int64_t MachineTest::Balance() const {
  return Host().Resolve<IBalanceModel>().Balance();
}

void MachineTest::PlayAThousandSpins(
    int downAt, int upAt, const std::function<bool()>& play,
    const std::function<void(int spin, const EvaluatedSession& session)>& check) {
  SetBalance(1'000'000'000);
  frameSeconds = 0.3;
  int frame = 0;
  // Ends the subscription when the function returns, on any path, because the handler refers to
  // the local `frame`.
  Core::Scope stopping{&owner};
  BeforeFrame.Add(&stopping, [&] {
    if (++frame % 23 == 0) Get<Qor::Slots::ISpinScheduler>().RequestQuickStop();
  });
  for (int spin = 0; spin < 1000; ++spin) {
    // A downAt of 10 lowers the bet at spins 10, 110 and so on up to 910. A value outside 0 to 99
    // never matches. The bet is read after both changes, so it is the one that the session must
    // report.
    if (spin % 100 == downAt) Get<Qor::Slots::IBetModel>().DecreaseBet();
    if (spin % 100 == upAt) Get<Qor::Slots::IBetModel>().IncreaseBet();
    const std::int64_t bet = TotalBet();
    ASSERT_TRUE(play()) << "spin " << spin;
    const EvaluatedSession session = backend.LastSession();
    ASSERT_EQ(session.bet, bet) << "spin " << spin;
    ASSERT_EQ(Balance(), LedgerBalance()) << "spin " << spin;
    check(spin, session);
    // A fatal assertion inside `check` returns only from `check`, so the loop has to stop itself
    // here.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

std::int64_t MachineTest::LedgerBalance() {
  return backend.Balance(Weft::SDK::WeftUserData::Instance().id);
}

void MachineTest::SetBalance(std::int64_t tokens) {
  // The ledger is written only when it differs, but the host's balance model is set in either
  // case.
  if (tokens != LedgerBalance()) backend.SetBalance(Weft::SDK::WeftUserData::Instance().id, tokens);
  Host().Resolve<IBalanceModel>().SetBalance(tokens);
}

void MachineTest::SetPopupOpen(bool open) {
  Host().Resolve<Qor::Slots::Standalone::ScreenModelMock>().SetModalState(open);
}

}  // namespace Testing
