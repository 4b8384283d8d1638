/*
 * Books balance changes on the device and runs a card game against services that keep what it
 * tells them. Opening a table packs the game's folder, loads the game through the host's
 * activation service and instantiates its template with the table's container. The test then reads
 * the outcome from the reports and the adjustments.
 */
#include "support/games/poker_host.h"

#include <gtest/gtest.h>

#include "engine/content/template.h"
#include "host/game_activation.h"
#include "support/engine/content.h"

namespace Testing {

void BookingBalanceService::UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                                               Core::Action<std::int64_t, BalanceType>, BalanceType type) {
  // Must come before the push, as an empty list is what marks the first adjustment. From a balance
  // of 1000, adjustments of -50 and 120 book 950 and then 1070.
  if (adjustments.empty()) ledger = model.Balance();
  adjustments.push_back({increment, source});
  OnBalanceUpdateRequestSent.Raise();
  // As the app does, the balance becomes the one that the backend answers.
  ledger += increment;
  model.SetBalance(ledger, type);
  OnBalanceUpdateCallbackReceived.Raise();
}

std::int64_t BookingBalanceService::Total() const {
  std::int64_t total = 0;
  for (const Adjustment& adjustment : adjustments) total += adjustment.amount;
  return total;
}

CardTableTest::CardTableTest(void (*registerTypes)(Core::TypeRegistry&))
    : MachineTest(registerTypes), table(Core::Make<Core::Container>(&Host())) {
  table->Bind<PokerAnalytics>().As<Qor::Modules::Games::IGameAnalyticsService>();
  table->Bind<BookingBalanceService>().As<Qor::Services::NetworkServices::IBalanceService>();
}

void CardTableTest::OpenTable(const std::string& gameId) {
  openGame = gameId;
  // A bundle that is already there is used again, so reopening the table does not pack twice.
  if (!bundle) bundle = PackFolder(gameId + "_game", app.Types());
  Host().Resolve<Qor::Modules::Games::IGameActivationService>().LoadGame(gameId, "test", -1);
  machine = bundle->Load<Engine::Template>(gameId + "_game")->Instantiate(nullptr, table.Get());
}

void CardTableTest::CloseTable() {
  machine->Destroy();
  Step();
}

PokerAnalytics& CardTableTest::Reports() const {
  return static_cast<PokerAnalytics&>(table->Resolve<Qor::Modules::Games::IGameAnalyticsService>());
}

BookingBalanceService& CardTableTest::Ledger() const {
  return static_cast<BookingBalanceService&>(
      table->Resolve<Qor::Services::NetworkServices::IBalanceService>());
}

std::vector<std::int64_t> CardTableTest::Amounts(const std::string& source) const {
  std::vector<std::int64_t> amounts;
  for (const auto& adjustment : Ledger().adjustments) {
    // This checks rather than filters: an adjustment from another source fails the test, and its
    // amount is still in the result.
    EXPECT_EQ(adjustment.source, source);
    amounts.push_back(adjustment.amount);
  }
  return amounts;
}

}  // namespace Testing
