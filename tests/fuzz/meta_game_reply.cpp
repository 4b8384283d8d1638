// A reply of a meta game's fetch or move, and a meta game's engine configuration, read as each game reads
// them: its spin result, its session state with the parameters read again through the shared state, and its
// engine; then what the frame and the screens read from them.
#include "core/json.h"
#include "games/video_bingo/meta/dice_board/dice_board.h"
#include "games/video_bingo/meta/hidden_object/hidden_object.h"
#include "games/video_bingo/meta/mystery_room/mystery_room.h"
#include "games/video_bingo/meta/path_finder/path_finder.h"
#include "games/video_bingo/meta/plot_fill/plot_fill.h"
#include "games/video_bingo/meta/puzzle/puzzle.h"
#include "games/video_bingo/meta/race/race.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/meta/saga/saga.h"
#include "games/video_bingo/meta/theme_board/theme_board.h"
#include "games/video_bingo/meta/zombies/zombies.h"
#include "reply.h"

namespace {

namespace Vb = com::qorgames::videobingo;
namespace Meta = com::qorgames::videobingo::meta;

// The shared accessors of a session state, as the frame reads them.
void ReadState(const Meta::MetagameSessionStateData& state) {
  // Each accessor has a Try of its own, so one that throws does not keep the next from being run.
  Fuzz::Try([&] { state.GetCollectibles(); });
  Fuzz::Try([&] { state.ToValue(); });
}

// Takes the parameters by their concrete type, which both callers reach through a dynamic_cast
// from what the state hands out.
void ReadParams(const Meta::VBMiniGameSpinParams& params) {
  Fuzz::Try([&] { params.GetLevelStatus(); });
  Fuzz::Try([&] { params.SubLevelStatus(); });
  Fuzz::Try([&] { params.ToString(); });
}

// A game's records: its spin result, whose new state it carries, its own session state and its engine.
template <class SpinResult, class SessionState, class Engine>
void ReadGame(const Core::Value& reply) {
  // The outer Try covers the conversion and the inner ones a single accessor each. A null result
  // skips the accessors altogether.
  Fuzz::Try([&] {
    if (const std::shared_ptr<SpinResult> result = Vb::IVBNetworkService::ConvertOrNull<SpinResult>(reply)) {
      // The calls go through the interface shared by the games' results, so each game's overrides
      // are what runs.
      const Meta::IMetaSpinResultVO& shown = *result;
      Fuzz::Try([&] { shown.GetCollectibles(); });
      Fuzz::Try([&] { shown.GetTokenBalance(); });
      Fuzz::Try([&] { shown.IsTLCCompleted(); });
      Fuzz::Try([&] { shown.GetCurrentLevel(); });
      Fuzz::Try([&] { shown.ToValue(); });
    }
  });
  // The same reply is read as a session state whether or not it passed as a spin result; the three
  // parts of this function do not depend on each other.
  Fuzz::Try([&] {
    if (const std::shared_ptr<SessionState> state =
            Vb::IVBNetworkService::ConvertOrNull<SessionState>(reply)) {
      ReadState(*state);
      // The cast gives null both for missing parameters and for those of another type, and they
      // are then left unread.
      if (auto* params = dynamic_cast<const Meta::VBMiniGameSpinParams*>(state->GetMiniGameSpinParams()))
        ReadParams(*params);
    }
  });
  // The engine is dropped at once, as the conversion itself is what is being tried.
  Fuzz::Try([&] { Vb::IVBNetworkService::ConvertOrNull<Engine>(reply); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    // Declared outside the try block because all the reads below work on it after the parse.
    Core::Value json;
    try {
      json = Core::ParseJson(body);
    } catch (const std::exception&) {
      // Text that is not JSON is a normal refusal, and there is nothing left to read.
      return;
    }
    // A reply's result, or the body itself where it has none.
    const Core::Value& reply = json["result"].IsMap() ? json["result"] : json;
    // These two read the value directly, with no record converted first.
    Fuzz::Try([&] { Meta::StatusMapOf(reply); });
    Fuzz::Try([&] { Meta::CountMapOf(reply); });
    Fuzz::Try([&] {
      // The state is read here as the general type; ReadGame below reads the same reply again as
      // each game's own type.
      if (const auto shared = Vb::IVBNetworkService::ConvertOrNull<Meta::MetagameSessionState>(reply)) {
        ReadState(*shared);
        if (auto* params = dynamic_cast<const Meta::VBMiniGameSpinParams*>(shared->GetMiniGameSpinParams()))
          ReadParams(*params);
        // Needs no Try of its own, since nothing comes after it that an exception could skip.
        shared->GetMiniGameSpinParams<Meta::VBMiniGameSpinParams>();
      }
    });
    Fuzz::Try([&] { Vb::IVBNetworkService::ConvertOrNull<Meta::VBMetaGameEngine>(reply); });
    // One reply goes through each game in turn, whichever game it was written for, so every
    // converter also has to cope with records that belong to another. The order of the calls does
    // not matter.
    ReadGame<Meta::diceBoard::MetaDiceBoardSpinResultVO, Meta::diceBoard::MetaDiceBoardSessionState,
             Meta::diceBoard::MetaDiceBoardGameEngine>(reply);
    ReadGame<Meta::hiddenobject::MetaHiddenObjectSpinResultVO,
             Meta::hiddenobject::MetaHiddenObjectSessionState,
             Meta::hiddenobject::MetaHiddenObjectGameEngine>(reply);
    // The path finder and saga records share the namespace of the hidden object game.
    ReadGame<Meta::hiddenobject::MetaPathFinderSpinResultVO, Meta::hiddenobject::MetaPathFinderSessionState,
             Meta::hiddenobject::MetaPathFinderGameEngine>(reply);
    ReadGame<Meta::hiddenobject::MetaSagaSpinResultVO, Meta::hiddenobject::MetaSagaSessionState,
             Meta::hiddenobject::MetaSagaGameEngine>(reply);
    ReadGame<Meta::mystery::MetaMysterySpinResultVO, Meta::mystery::MetaMysterySessionState,
             Meta::mystery::MetaMysteryGameEngine>(reply);
    ReadGame<Meta::plotFill::MetaPlotFillSpinResultVO, Meta::plotFill::MetaPlotFillSessionState,
             Meta::plotFill::MetaPlotFillGameEngine>(reply);
    ReadGame<Meta::collection1::MetagameCollection1SpinResultVO, Meta::collection1::VBCollectionSessionState,
             Meta::collection1::VBCollectionMiniGameEngine>(reply);
    ReadGame<Meta::race::MetaRaceSpinResultVO, Meta::race::MetaRaceSessionState,
             Meta::race::MetaRaceGameEngine>(reply);
    ReadGame<Meta::shooter::MetagameZombieSpinResultVO, Meta::shooter::MetagameZombieSessionState,
             Meta::shooter::VBZombieMiniGameEngine>(reply);
    // These records are only converted, without ReadGame, as no session state type goes with them
    // here.
    Fuzz::Try([&] { Vb::IVBNetworkService::ConvertOrNull<Meta::metaBingo::VBMetaBingoSpinResultVO>(reply); });
    Fuzz::Try([&] { Vb::IVBNetworkService::ConvertOrNull<Meta::metaBingo::VBMetaBingoEngine>(reply); });
  });
}
