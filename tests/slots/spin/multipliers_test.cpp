/*
 * Checks that the partner multiplier model lists symbols on the spun grid first and spin
 * substitutions after them, and that winning multipliers are picked by the cells of the win lines.
 * The model is created before the spin signal is raised. Each later step changes a shared model
 * and asks for the list again.
 */
#include "core/format.h"
#include "slots/multiplier/partner_model.h"
#include "slots/spin/signals.h"
#include "support/runtime_test.h"
#include "support/slots/spin_pipeline.h"

namespace Qor::Slots {
namespace {

class PartnerMultipliers : public Testing::RuntimeTest, public Testing::SpinPipeline {
 protected:
  static std::string Listed(const std::vector<Features::Multiplier::MultiplierVO>& multipliers) {
    std::string text;
    for (const auto& each : multipliers)
      text += Core::Format("{0}x{1}@{2},{3} ", each.Name, each.Value, each.Coordinates.x, each.Coordinates.y);
    return text;
  }
};

TEST_F(PartnerMultipliers, ComeFromTheGridAndThenFromTheSubstitutions) {
  LoadPartner();
  container->BindInstance(*Core::Make<GameSymbolsSet>(
      std::vector<Symbols::GameSymbolId>{{.id = "A"}, {.id = "M", .baseGame = 2}}));
  const auto model = container->Create<Features::Multiplier::Apex5MultiplierModel>();
  EXPECT_EQ(model->GetMultiplierAmount(), 0);
  EXPECT_EQ(Listed(model->GetWinningMultipliers()), "");
  Get<SpinResultReceivedSignal>().Event.Raise(
      ParseSpin(R"({"spinRecords": [{"stops": [0, 3], "outcomes": []}]})")->SpinResults.at(0));
  Get<Symbols::ISubstitutionModel>().SetSpinSubstitutions({{.Name = "S", .Multiplier = 3, .Coord = {0, 1}}});
  EXPECT_EQ(Listed(model->GetMultipliers()), "Mx2@1,0 Sx3@0,1 ");

  Get<Symbols::IReelsReplacementModel>().SetSpinSubstitution({{.Name = "M"}});
  const WinLineVO line{.WinCoordinates = {{0, 0}, {1, 0}}};
  Get<ISpinDataProvider>().CurrentSpinResult()->WinData.WinLines = {line, line};
  // The M at (1,0) is listed twice because two equal lines cross it, so multipliers are not merged
  // per cell. The S at (0,1) is on neither line and stays out.
  EXPECT_EQ(Listed(model->GetWinningMultipliers()), "Mx2@1,0 Mx2@1,0 ");
}

}  // namespace
}  // namespace Qor::Slots
