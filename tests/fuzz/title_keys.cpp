// The machines' own keys of a spin or game-init reply, read as each machine reads them: from the init reply's
// data, and from the game-specific values of each result of a spin.
#include "core/json.h"
#include "games/amber_vale/register.h"
#include "games/birch_hollow/meters.h"
#include "games/birch_hollow/win_presentation.h"
#include "games/fenwick_crown/minigame.h"
#include "games/larkmere/data.h"
#include "games/marram_path/journey.h"
#include "games/sedge_reels/sedge_reel.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/scarabs.h"
#include "reply.h"

namespace {

namespace Slots = Qor::Slots;

// Each read has a Try of its own, so one that throws doesn't keep the later ones from the same
// values. The results are dropped: only an exception of another type, or a crash, shows.
void ReadKeys(const Core::Value& values) {
  // The second argument is a count of spins, which decides the reel when the values hold no
  // wildReels.
  Fuzz::Try([&] { Slots::AmberVale::SlideCorbelinReelFor(values, 0); });
  Fuzz::Try([&] { Slots::AmberVale::SlideCorbelinReelFor(values, 3); });
  for (const std::string_view key : {"meters", "prizes", "totalWin", "multiplier"}) {
    Fuzz::Try([&] { Slots::BirchHollow::FindValue(values, key); });
    Fuzz::Try([&] { Slots::BirchHollow::IntValue(values, key); });
  }
  Fuzz::Try([&] { Slots::Fenwick::Minigame::ReadMinigameData(values); });
  Fuzz::Try([&] { Slots::Larkmere::ReadChests(values); });
  for (const Core::Value& member : values.Items()) Fuzz::Try([&] { Slots::Larkmere::ReadChests(member); });
  // Members are read whatever their name, so an input reaches these readers without spelling a
  // machine's key. Items() and Members() are called outside any Try, so a std::exception from them
  // would end the run.
  for (const auto& [name, member] : values.Members()) {
    Fuzz::Try([&] { Slots::Larkmere::ReadChests(member); });
    Fuzz::Try([&] { Slots::MarramPath::ReadPrizes(member, "type"); });
    Fuzz::Try([&] { Slots::TansyHoard::PickData::From(member); });
    Fuzz::Try([&] { Slots::TansyHoard::ParseInt64(member); });
    for (int reel = 0; reel < 6; ++reel) Fuzz::Try([&] { Slots::TansyHoard::ByReel(member, reel); });
  }
  Fuzz::Try([&] { Slots::MarramPath::ReadPrizes(values, "type"); });
  for (const Slots::SedgeReel::SedgeReelGameKeys key :
       {Slots::SedgeReel::SedgeReelGameKeys::freespinPrize, Slots::SedgeReel::SedgeReelGameKeys::coinPrize}) {
    // One Try for all three: a Read that throws leaves no prize to ask. ToString runs whatever
    // IsValid returns.
    Fuzz::Try([&] {
      const Slots::SedgeReel::PrizeHashValue prize = Slots::SedgeReel::PrizeHashValue::Read(values, key);
      prize.IsValid();
      prize.ToString();
    });
  }
  Fuzz::Try([&] {
    // Declared before the parser that is given it, so it is destroyed after it.
    Slots::TansyHoard::TNHScarabDataModel model;
    Slots::TansyHoard::TNHScarabDataParser parser;
    parser.Init(model);
    parser.Parse(values);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    Core::Value json;
    try {
      json = Core::ParseJson(body);
    } catch (const std::exception&) {
      return;
    }
    // The same reads run at each depth: a body with two results under data makes four calls.
    ReadKeys(json);
    ReadKeys(json["data"]);
    for (const Core::Value& result : json["data"]["results"].Items())
      ReadKeys(result["gameSpecificKeyValues"]);
  });
}
