// The puzzle-piece flight, the word animations and the small motion and particle effects of the templates.
#pragma once

#include <cstdint>
#include <string>

#include "core/routine.h"
#include "engine/content/template.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

// Flies a daubed puzzle piece to the puzzle target and, for a prize piece, pays its prize.
class BingoPuzzlePieceEffect final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoPuzzlePieceEffect>& type);

  void StartAdd() { StartRoutine(AddPuzzlePiece()); }
  Core::Routine AddPuzzlePiece();
  bool HandleEvent(const IBingoEvent&) override { return false; }
  bool CleanupListeners() override { return true; }

  Core::Own<Engine::Template> puzzlePrizeDaub;
  Core::Own<Engine::Template> puzzlePrizeDaub_AlignRight;
  Core::Ref<BingoCardNumber> cardNumberScript;
  // How long the flight to the target takes.
  float flightSeconds = 0.6f;
};

}  // namespace Games::JuniperBingo
