/*
 * Starts the test game under its own context's installers, swaps single host services, and works
 * on installer objects directly. The first two tests pack a small YAML bundle, instantiate Game
 * under the fixture's container and resolve services from the container of the game's context, so
 * they see what that context binds. They wait for activation to reach Started before trusting the
 * balance. The later tests replace a service before opening a machine, or check an installer list
 * without running a game.
 */
#include "host/game_services.h"
#include "host/network_services.h"
#include "slots/installers/flow_module.h"
#include "slots/installers/master_installer.h"
#include "slots/installers/ui_module.h"
#include "slots/standalone/debug_dialogues.h"
#include "slots/standalone/installer.h"
#include "support/engine/content.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using Modules::Games::IGameReconnectDialogService;

class StandaloneHostTest : public Testing::MachineTest {};

// The host's own reconnect dialog shows nothing.
class VisibleReconnectDialog final : public Core::Object, public IGameReconnectDialogService {
 public:
  void ShowReconnectDialog(Core::Action<> retry, Core::Action<>, const std::string&,
                           const std::string&) override {
    // Only the retry action is handed on; the second action and both texts are dropped.
    Standalone::DebugReturnToDashboardDialogueService().ShowReconnectOrReturnToDashboardDialogue(retry);
  }
};

TEST_F(StandaloneHostTest, RunsFromTheGamesOwnContextWithTheGuestsBalance) {
  bundle = Testing::PackYaml(R"(
Game:
  extends: test_video/test_video_game
  ContainerMockMonoInstaller: {InitialBalance: 5}
  Context: {installers: [ContainerMockMonoInstaller, MasterInstaller]}
)",
                             app.Types());
  Engine::Node& game = bundle->Load<Engine::Template>("Game")->Instantiate(nullptr, &container);
  Core::Container& services = game.Require<Engine::Context>().GetContainer();
  const auto& balance = services.Resolve<Qor::Services::NetworkServices::IBalanceModel>();
  const auto& activation = services.Resolve<Modules::Games::IGameActivationModel>();
  // The 5 from InitialBalance is visible only before activation. Once the state is Started the
  // model must hold the ledger's figure, so this check has to come before the stepping.
  EXPECT_EQ(balance.Balance(), 5);
  StepUntil([&] { return activation.State() == Modules::Games::GameActivationState::Started; });
  EXPECT_EQ(balance.Balance(), LedgerBalance());
}

TEST_F(StandaloneHostTest, EachOutOfCoinsDialogTopsUpOnceAndOnlyThePartnerFormatGoesWithoutClaims) {
  bundle = Testing::PackYaml(R"(
Game:
  extends: test_video/test_video_game
  ContainerMockMonoInstaller: {}
  Context: {installers: [ContainerMockMonoInstaller, MasterInstaller]}
)",
                             app.Types());
  Engine::Node& game = bundle->Load<Engine::Template>("Game")->Instantiate(nullptr, &container);
  Core::Container& services = game.Require<Engine::Context>().GetContainer();
  auto& balance = services.Resolve<Qor::Services::NetworkServices::IBalanceModel>();
  // With no InitialBalance in the YAML the model starts at a million.
  EXPECT_EQ(balance.Balance(), 1'000'000);
  const auto& activation = services.Resolve<Modules::Games::IGameActivationModel>();
  StepUntil([&] { return activation.State() == Modules::Games::GameActivationState::Started; });
  // Read after activation, because activation brings the balance into line with the ledger and an
  // earlier figure would spoil the sums below.
  const std::int64_t before = balance.Balance();
  int updates = 0;
  balance.BalanceUpdated.Add(&services, [&updates] { ++updates; });
  const auto outOfCoins = services.Resolve<Modules::Games::PublishOutOfCoinsEvent>();
  // Both events go out before any tap, so two dialogs are waiting. Each tap answers one of them
  // and adds 2000, giving before + 2000 and then before + 4000, with one balance update per
  // dialog.
  outOfCoins(100, before);
  outOfCoins(100, before);
  ASSERT_TRUE(Tap("You don't have enough coins, click to add coins"));
  Step();
  EXPECT_EQ(balance.Balance(), before + 2000);
  ASSERT_TRUE(Tap("You don't have enough coins, click to add coins"));
  Step();
  EXPECT_EQ(balance.Balance(), before + 4000);
  EXPECT_EQ(updates, 2);

  auto& settings = scene.CreateNode("Host").Add<Standalone::ContainerMockMonoInstaller>();
  using Qor::GameIntegration::GameProvider;
  for (const GameProvider provider : {GameProvider::Apex5, GameProvider::QS, GameProvider::None}) {
    settings.GameProvider = provider;
    // A fresh container for each provider keeps the bindings of one pass from showing up in the
    // next.
    Core::Container host;
    host.Install<Standalone::ContainerMockInstaller>(settings);
    EXPECT_EQ(host.Has<Modules::Games::IGameSlotsClaimService>(), provider != GameProvider::Apex5)
        << Core::EnumName(provider);
    EXPECT_TRUE(host.Has<Modules::Games::IGameSpinRequestService>());
  }
}

TEST_F(StandaloneHostTest, ARetriedSpinIsPaidForAndPlayedOnce) {
  // The swap comes before Open, so the machine is built with the visible dialog in place.
  Host().Unbind<IGameReconnectDialogService>();
  Host().Bind<VisibleReconnectDialog>().As<IGameReconnectDialogService>();
  Open("test_video");
  backend.Refuse("/spin$", 400);
  backend.ForceOutcome("win");
  Spin();
  Tap("Lost connection. Try again.");
  EXPECT_TRUE(TakeError("spin response failed: (400)"));
  StepUntilIdle();
  // The refused spin has ended; the retry's answer is the next spin.
  Spin();
  StepUntilIdle();
  // One request was refused and one was the retry. A third would mean that the second Spin had
  // asked the backend again instead of playing the answer already received.
  EXPECT_EQ(backend.Requests("/spin$").size(), 2u);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(StandaloneHostTest, ModulesAreFoundAndReplacedByTheirExactClass) {
  using namespace Installers;
  MasterInstaller master;
  master.configs = {Core::Make<FlowModuleInstaller>(), nullptr, Core::Make<UIModuleInstaller>()};
  const auto replacement = Core::Make<FlowModuleInstaller>();
  // The list stays at three because the old flow installer goes and the new one is appended: 3 - 1
  // + 1. The empty entry in the middle must not upset the search.
  master.SetConfig(replacement);
  EXPECT_EQ(master.configs.size(), 3u);
  EXPECT_EQ(master.configs.back().Get(), replacement.Get());
  EXPECT_FALSE(master.ContainsConfig(typeid(RFKConfigurationInstaller)));
}

}  // namespace
}  // namespace Qor::Slots
