/*
 * Adds up the wins of spins and sessions, and names the fields under which an offer is stored.
 */
#include "backend/slots/session.h"

#include <algorithm>

namespace Backend {

std::int64_t Spin::TotalWin() const {
  // The multiplier is not applied here, as the win amounts already contain it.
  std::int64_t total = plainWin;
  for (const Win& win : wins) total += win.amount;
  return total;
}

CellSet Spin::WinningCells() const {
  CellSet cells;
  for (const Win& win : wins) cells.Add(win.cells);
  return cells;
}

void Offer::Describe(Core::TypeTable<Offer>& type) {
  type.Field("hash", &Offer::hash)
      .Field("amount", &Offer::amount)
      .Field("terms", &Offer::terms)
      .Field("freeSpins", &Offer::freeSpins);
}

std::int64_t SlotSession::TotalWin() const {
  std::int64_t total = 0;
  for (const Spin& spin : spins) total += spin.TotalWin();
  return total;
}

std::int64_t SlotSession::Payout() const {
  std::int64_t total = 0;
  // With line wins of 30 and 20 and a feature win of 100, TotalWin gives 50 and this gives 150.
  for (const Spin& spin : spins) total += spin.TotalWin() + spin.featureWin;
  return total;
}

int SlotSession::FreeSpinsWon() const {
  int total = 0;
  for (const Spin& spin : spins) total += spin.freeSpinsWon;
  return total;
}

bool SlotSession::HasFeature(std::string_view name) const {
  return std::ranges::find(features, name) != features.end();
}

}  // namespace Backend
