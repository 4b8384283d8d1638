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
