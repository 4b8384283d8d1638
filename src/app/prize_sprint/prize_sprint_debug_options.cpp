/*
 * Builds a debug console page whose buttons and number field call straight into the tournament
 * service. Nothing is listed until Initialize has run, and the contribution button sends whatever
 * value the number field last stored.
 */
#include "app/prize_sprint/prize_sprint_debug_options.h"

#include "app/prize_sprint/prize_sprint_service.h"
#include "core/numbers.h"

namespace DebugPanel {

using Engine::Debug::Option;

namespace {

constexpr char kCategory[] = "Prize Sprint";

}  // namespace

void PrizeSprintSROptions::Initialize() {
  if (SharedConsole() == nullptr) return;
  options = Core::Make<Engine::Debug::OptionContainer>();
  options->AddOption(Option::Action("Contribute", {this, &PrizeSprintSROptions::Contribute}, kCategory, 1));
  // The console works in doubles while the service takes 32 bits, so an entry of 3000000000 is
  // held at 2147483647 instead of wrapping to a negative number.
  options->AddOption(Option::Number(
      "Contribution Value", {this, [this] { return static_cast<double>(ContributionValue); }},
      {this, [this](double value) { ContributionValue = Core::Saturate<std::int32_t>(value); }}, kCategory,
      2));
  options->AddOption(
      Option::Action("StartSimulation", {this, &PrizeSprintSROptions::StartSimulation}, kCategory, 3));
  options->AddOption(
      Option::Action("StopSimulation", {this, &PrizeSprintSROptions::StopSimulation}, kCategory, 4));
  // The console gets the container by reference; the page stays its owner.
  AddOptionContainer(*options);
}

void PrizeSprintSROptions::Contribute() {
  prizeSprint.Contribute(ContributionValue, {});
}

void PrizeSprintSROptions::StartSimulation() {
  prizeSprint.StartSimulation();
}

void PrizeSprintSROptions::StopSimulation() {
  prizeSprint.StopSimulation();
}

}  // namespace DebugPanel
