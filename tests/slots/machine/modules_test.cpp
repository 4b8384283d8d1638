// What the kit's modules bind, by their switches, each installed alone into a container of its own.
#include "host/spin_message.h"
#include "slots/attention/scatters.h"
#include "slots/installers/communications_module.h"
#include "slots/installers/reels_module.h"
#include "slots/installers/win_module.h"
#include "slots/math_model/slots_init_parser.h"
#include "slots/reels/spinning_strategy.h"
#include "slots/spin/spin_service.h"
#include "slots/stepper/win_highlight_looper.h"
#include "slots/symbols/symbol_modifiers.h"
#include "slots/win_presentation/components.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Installers {
namespace {

// Installs one module at a time into a new container and asks which types that container then has,
// so a wrong switch shows without opening a game. Install makes the container, its node and its
// context, and the fixture keeps them until TearDown. The tests set a module's switches before
// passing it to Install, because the bindings are made during that call.
class ModulesTest : public Testing::MachineTest {
 protected:
  // Gives the reels module an empty symbol set and tumbling configuration in place of null ones,
  // so a test sets only the switches it is about.
  static Core::Own<ReelsModuleInstaller> Reels() {
    auto reels = Core::Make<ReelsModuleInstaller>();
    reels->availableSymbolsConfigVo.symbolsSet = Core::Make<Symbols::GameSymbolsSet>();
    reels->TumblingReelsConfig = Core::Make<Reels::Tumbling::TumblingReelsConfig>();
    return reels;
  }

  // A fresh container under the host's, with a node of its own.
  Core::Container& Install(Core::IInstaller& module) {
    Engine::Node& node = Engine::Scene::Current().CreateNode("Module");
    Engine::Context& context = node.Add<Engine::Context>();
    nodes.emplace_back(node);
    Core::Container& game = *containers.emplace_back(Core::Make<Core::Container>(&Host()));
    // Bound before the module runs, so that its bindings can already find the context.
    game.BindInstance(context);
    module.InstallBindings(game);
    return game;
  }

  // Holds owning pointers, so a reference returned by Install stays valid when a later call makes
  // the list grow.
  std::vector<Core::Own<Core::Container>> containers;
  // These references do not own their nodes. TearDown tests each one, because a node may be gone
  // by then.
  std::vector<Core::Ref<Engine::Node>> nodes;

  void TearDown() override {
    // Containers go first, since what is bound in them, such as the context, may still refer to
    // the nodes.
    containers.clear();
    for (const auto& node : nodes) {
      if (node) node->DestroyNow();
    }
  }
};

// Two bindings are easily confused here: the class ReelSpinningStrategy is bound for scrolling
// reels only, while the interface IReelSpinningStrategy is bound for all three types.
TEST_F(ModulesTest, TumblingReelsHaveNeitherAScrollingStrategyNorItsMotion) {
  for (const ReelConfigType type :
       {ReelConfigType::VIDEO_SLOTS, ReelConfigType::STEPPER, ReelConfigType::TUMBLING_REELS}) {
    const auto reels = Reels();
    reels->reelConfigType = type;
    const Core::Container& game = Install(*reels);
    const bool scrolls = type != ReelConfigType::TUMBLING_REELS;
    EXPECT_EQ(game.Has<Reels::ReelSpinningStrategy>(), scrolls) << Core::EnumName(type);
    EXPECT_EQ(game.Has<Reels::IReelsAnimationGetter>(), scrolls) << Core::EnumName(type);
    EXPECT_TRUE(game.Has<Reels::IReelSpinningStrategy>()) << "tumbling reels have a strategy of their own";
  }
}

TEST_F(ModulesTest, AGameWithItsOwnSubstitutionsGetsNoSymbolModifierFromTheReels) {
  for (const bool own : {false, true}) {
    const auto reels = Reels();
    reels->HasGameSpecificSubstitutionSystem = own;
    // On in both rounds, so the missing modifier in the second one shows that the game's own
    // substitution system outweighs this switch.
    reels->HasCustomSymbolIdModifier = true;
    EXPECT_EQ(Install(*reels).Has<Symbols::ModifySymbolID>(), !own);
  }
}

// The kit's parser depends on the dialect alone, and the spin service on there being no custom
// values. The game provider is left out only when both differ from the plain case: APEX5 with
// custom values.
TEST_F(ModulesTest, TheDialectDecidesTheProviderTheParserAndTheSpinService) {
  struct Case {
    RFKGameProvider provider;
    bool custom;
    bool gameProvider, kitsInitParser, spinService;
  };
  for (const Case& each : {Case{RFKGameProvider::VENNEL, false, true, true, true},
                           Case{RFKGameProvider::VENNEL, true, true, true, false},
                           Case{RFKGameProvider::APEX5, false, true, false, true},
                           Case{RFKGameProvider::APEX5, true, false, false, false}}) {
    // Bet-up changes none of the three results. HasBetUp is bound even when the switch is off, and
    // what is checked is its presence, not its value.
    for (const bool betUp : {false, true}) {
      CommunicationsModuleInstaller communications;
      communications.RfkGameProvider = each.provider;
      communications.HasCustomGameSpecificValues = each.custom;
      communications.hasBetUp = betUp;
      const Core::Container& game = Install(communications);
      const std::string name = Core::EnumName(each.provider) + (each.custom ? " of its own" : "");
      EXPECT_EQ(game.Has<Qor::GameIntegration::GameProvider>(), each.gameProvider) << name;
      EXPECT_EQ(game.Has<Parser::SlotsInitParser>(), each.kitsInitParser) << name;
      EXPECT_EQ(game.Has<ISpinService>(), each.spinService) << name;
      EXPECT_TRUE(game.Has<bool>("HasBetUp")) << name;
    }
  }
}

TEST_F(ModulesTest, StepperHighlightsFollowTheWinModulesOwnKindOfReels) {
  using WinPresentation::Features::WinLines::Stepper::IWinHighlightStepperLooper;
  for (const ReelConfigType type : {ReelConfigType::VIDEO_SLOTS, ReelConfigType::STEPPER}) {
    WinModuleInstaller win;
    // The win module has a reel type of its own, and no reels module is installed here to supply
    // one.
    win.reelConfigType = type;
    EXPECT_EQ(Install(win).Has<IWinHighlightStepperLooper>(), type == ReelConfigType::STEPPER);
  }
}

// A scene installer of the win components alone gives the scatter attention task its model too.
TEST_F(ModulesTest, TheWinComponentsBindTheScatterAttentionModel) {
  WinPresentation::Features::WinComponentsInstaller components({});
  EXPECT_TRUE(Install(components).Has<GameFeatures::ScatterAttention::IAnimateScattersModel>());
  // The complete win module must bind the model too, so a game that uses it needs no separate
  // components installer for that.
  WinModuleInstaller win;
  EXPECT_TRUE(Install(win).Has<GameFeatures::ScatterAttention::IAnimateScattersModel>());
}

}  // namespace
}  // namespace Qor::Slots::Installers
