// Video bingo: the engine configuration, rounds and their power-ups, collectibles, and the claim of its
// jackpot. Every reply of the family carries its record as "result".
#include <algorithm>

#include "backend/routes/routes.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/table.h"
#include "core/build.h"

namespace Backend {
namespace {

using Core::Value;

Reply BingoReply(const Value& result) {
  return Reply::Json(Value::Map({{"result", result}}));
}

BingoTable TableOf(Services& services, const Call& call) {
  return {services, call.userId};
}

Reply GetEngineConfig(Services& services, const Call&) {
  return BingoReply(WithMetaEngine(services, services.data.videoBingo.engineConfig.ToWire()));
}

Reply GetInitialState(Services& services, const Call& call) {
  return BingoReply(TableOf(services, call).SessionState());
}

Reply PostPlay(Services& services, const Call& call) {
  return BingoReply(TableOf(services, call).Play(call.Object()));
}

Reply PutPowerUp(Services& services, const Call& call) {
  return BingoReply(TableOf(services, call).PowerUp(call.Object()));
}

Reply PutVerify(Services& services, const Call& call) {
  return BingoReply(TableOf(services, call).Verify(call.Object()));
}

Reply PutCollectible(Services& services, const Call& call) {
  return BingoReply(TableOf(services, call).Collect(call.Object()));
}

Reply GetMiniGame(Services& services, const Call& call) {
  BingoTable table = TableOf(services, call);
  return BingoReply(MetaGames(services, table).Fetch());
}

Reply PostMiniGame(Services& services, const Call& call) {
  BingoTable table = TableOf(services, call);
  return BingoReply(MetaGames(services, table).Post(call.Object()));
}

// The game's debug panel wipes the player's video bingo; the local backend of a development build allows it
// only when told to.
Reply DeleteGameState(Services& services, const Call& call) {
  if (!Core::kDevelopmentBuild || !services.data.videoBingo.debugReset)
    throw Refusal(404, "There is no such operation.");
  TableOf(services, call).Clear();
  return BingoReply(Value::Map({{"cleared", true}}));
}

// The body's account of the round is not believed: the round's record decides.
Reply ClaimBingoJackpot(Services& services, const Call& call) {
  const std::vector<JackpotTier>& tiers = services.data.videoBingo.jackpots;
  const auto tier = std::ranges::find(tiers, call.Path("tier"), &JackpotTier::tier);
  if (tier == tiers.end()) throw Refusal(404, "There is no such jackpot.");
  return Reply::Json(TableOf(services, call).ClaimJackpot(*tier));
}

}  // namespace

void AddVideoBingoRoutes(Router& router, Services& services) {
  services.data.videoBingo.Check();
  BingoTable::DefineTable(services.database);
  router.Add("GET", "/videobingo/engineconfig", Access::User, GetEngineConfig);
  router.Add("GET", "/videobingo/initialstate", Access::User, GetInitialState);
  router.Add("POST", "/videobingo/playbingo", Access::User, PostPlay);
  router.Add("PUT", "/videobingo/powerup", Access::User, PutPowerUp);
  router.Add("PUT", "/videobingo/verifybingo", Access::User, PutVerify);
  router.Add("PUT", "/videobingo/collectible", Access::User, PutCollectible);
  router.Add("GET", "/videobingo/minigame", Access::User, GetMiniGame);
  router.Add("POST", "/videobingo/minigame", Access::User, PostMiniGame);
  router.Add("DELETE", "/videobingo/debug/cleargamestate", Access::User, DeleteGameState);
  // Before the slot machines' claim, which would take it otherwise.
  router.Add("POST", "/jackpots/v1/claim/video_bingo/{tier}", Access::User, ClaimBingoJackpot);
}

}  // namespace Backend
