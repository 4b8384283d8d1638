#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "backend/backend_fixture.h"
#include "backend/video_bingo/table.h"

namespace Backend {

// A player of a meta game's cohort: the collectibles it holds, the game's state as it opens, and a move sent
// in a session state as the device sends it.
class MetaGameMoves : public BackendTest {
 protected:
  explicit MetaGameMoves(const std::string& tlc) {
    backend.SetConfiguration("videobingo", Core::Value::Map({{"tlc", tlc}}));
  }

  void Hold(std::int32_t collectibles) {
    backend.With([&](Services& services) {
      BingoTable table(services, player.userId);
      table.Player().collectibles["1"] = collectibles;
      table.Save();
    });
  }
  Core::Value Open() {
    const Testing::BackendAnswer answer = player.Get("/videobingo/minigame");
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  // A move of the game of this `type`, in a session state that claims a balance far above the ledger's; with
  // no `option` the parameters carry their own.
  Testing::BackendAnswer SendMove(const std::string& type, Core::Value params, const char* option = "save") {
    params.Set("type", type);
    if (option != nullptr) params.Set("metaGameOption", option);
    return SendState(Core::Value::Map({{"tokenBalance", 999999999}, {"miniGameState", std::move(params)}}));
  }
  Core::Value PostMove(const std::string& type, Core::Value params, const char* option = "save") {
    const Testing::BackendAnswer answer = SendMove(type, std::move(params), option);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  Testing::BackendAnswer SendState(Core::Value state) {
    return player.Post("/videobingo/minigame",
                       Core::Value::Map({{"request", Core::Value::Map({{"state", std::move(state)},
                                                                       {"engineConfig", "useSUMM"},
                                                                       {"tokensBet", 100}})}}));
  }
  Core::Value PostState(Core::Value state) {
    const Testing::BackendAnswer answer = SendState(std::move(state));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
};

}  // namespace Backend
