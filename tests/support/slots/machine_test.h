#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/template.h"
#include "slots/spin/data.h"
#include "support/backend/local_backend.h"
#include "support/engine/scene_test.h"

namespace Testing {

// Adds the types of the engine, the framework, the host and the slot kit.
void RegisterUpToSlots(Core::TypeRegistry& registry);

// Plays a slot machine under the stand-alone host, against the local backend and its test machines:
//
//   Open("test_video");
//   backend.ForceOutcome("bigWin");
//   Play();
//   EXPECT_EQ(Balance(), LedgerBalance());
class MachineTest : public SceneTest {
 protected:
  // For a title, pass a function that adds its types to those of RegisterUpToSlots.
  explicit MachineTest(void (*registerTypes)(Core::TypeRegistry&) = &RegisterUpToSlots);

  // These two pack the content, start the machine and wait until it is idle. The first takes the template
  // ID_game from the folder ID or ID_game of tests/content or content.
  void Open(const std::string& gameId);
  // The template "Game" of this text, which may be `Game: {extends: test_video/test_video_game, ...}`.
  void OpenYaml(std::string_view yaml, const std::string& gameId = "test_video");
  // Only instantiates it; loading takes the next frames.
  void Launch(const Engine::Template& machine, const std::string& gameId);
  // Destroys the machine. The host and the guest stay, so another can be opened.
  void Leave();

  // The host's container. Change its bindings before opening a machine.
  Core::Container& Host() const { return *hostContainer; }
  Engine::Node& Machine() const { return *machine; }
  Core::Container& Game() const;
  // A service of the game or of the host.
  template <class T>
  T& Get() const {
    return Game().Resolve<T>();
  }

  std::string State() const;
  bool IsIdle() const { return State() == "IDLE"; }
  // Asks for a spin as the keypad does, and steps no frame.
  void Spin();
  // When the time runs out, these fail the test with the state and its running tasks, and return false.
  bool StepUntilState(std::string_view state, double maxSeconds = 300);
  bool StepUntilIdle(double maxSeconds = 300) { return StepUntilState("IDLE", maxSeconds); }
  // One paid spin and all that follows from it.
  bool Play();
  // One paid spin with that outcome, which must end idle with the balance changed by its payout less the bet,
  // and equal to the ledger.
  void PlayAndSettle(const Core::Value& outcome);
  // After a spin of that outcome, a line's message (a visible text that `isLineMessage` picks) shows while
  // the lines loop at rest, and goes with their loop: at a bet change where `betChangeStopsLoop`, and as the
  // next spin starts, through to the end of that spin.
  void ExpectLineMessageGoesWithItsLoop(const std::function<bool(const std::string&)>& isLineMessage,
                                        bool betChangeStopsLoop, const Core::Value& outcome = "win");
  // Asks for a quick stop and the end of the win presentation, as a player's stop and skip do.
  void PressStopAndSkip();
  // From now on, also presses stop and skip before every `period`-th frame of StepUntilState and Play.
  void PressStopAndSkipEvery(const int& period);

  // A thousand spins on a large balance, with a quick stop asked every 23rd frame and the bet stepped down at
  // the `downAt`th spin of each hundred and up again at the `upAt`th: after each, the backend took the bet
  // shown and the balance shown is the ledger's. `play` carries a spin through to rest; `check` looks at the
  // session it ended. Stops at the first spin that fails.
  void PlayAThousandSpins(int downAt, int upAt, const std::function<bool()>& play,
                          const std::function<void(int spin, const EvaluatedSession& session)>& check);

  // The tiles at rest, by reel and row.
  Qor::Slots::SymbolGrid Symbols() const;
  // The pictures in the reel window of a 5 by 3 machine, read off the screen without asking any of the kit's
  // models: each the name of its sprite, less its folder, `prefix` and a blur. A cell with two holds both.
  Qor::Slots::SymbolGrid PicturesOnScreen(std::string_view prefix = "") const;
  std::int64_t TotalBet() const;
  std::int64_t Balance() const;
  std::int64_t LedgerBalance();
  // On the client and in the ledger.
  void SetBalance(std::int64_t tokens);
  // As when one of the app's popups opens over the game, or closes.
  void SetPopupOpen(bool open);

  // The length of a frame in StepUntilState and Play. Raise it, up to a third of a second, for long runs.
  double frameSeconds = 1.0 / 60;
  // Raised before each of those frames, so that a test can press buttons on the way.
  Core::Event<> BeforeFrame;
  LocalBackend backend;
  Core::Own<Engine::Bundle> bundle;

 private:
  void OpenFromBundle(std::string_view name, const std::string& gameId);

  Core::Ref<Core::Container> hostContainer;
  Core::Ref<Engine::Node> machine;
};

}  // namespace Testing
