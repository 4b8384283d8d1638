// A newcomer's reply to a move of a meta game waits for the first-time popup: the command that waits goes
// with the screen's signals when the player leaves first, and goes on once the popup closes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::meta {

template <class Command, class Model, class Process, class Failed>
class NewcomersReply : public ::Testing::SceneTest {
 protected:
  NewcomersReply() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    player.IsFirstTimeUser = false;
    player.IsTLCFtueActive = true;
  }
  ~NewcomersReply() override { CoroutineManager::Cleanup(); }

  // What the game's screen holds and takes with it.
  struct Screen {
    NodeStatus status;
    Process process;
    OnMetaFTUEPopupClosed ftueClosed;
    Failed failed;
    UpdateCollectible collectibles;
    MetaFTUEShowInfoSignal showInfo;
  };

  Core::Ref<Command> Receive(std::shared_ptr<IMetaSpinResultVO> reply) {
    screen.emplace();
    screen->process.AddListener(&owner, [this] { ++processed; });
    auto command = Core::Make<Command>();
    command->InjectBase(std::move(reply), screen->collectibles, player, screen->showInfo);
    command->Init(screen->status, model, screen->process, screen->ftueClosed, screen->failed);
    command->Execute();
    const Core::Ref<Command> watched(command);
    command = nullptr;
    Step();
    return watched;
  }

  void ExpectToGoWithTheScreen(std::shared_ptr<IMetaSpinResultVO> reply) {
    const Core::Ref<Command> command = Receive(std::move(reply));
    EXPECT_TRUE(command) << "the open popup keeps it";
    screen.reset();
    Step();
    EXPECT_FALSE(command) << "it goes with the screen";
    EXPECT_EQ(processed, 0);
  }

  // The game takes its turn `seconds` after the popup closes, and once.
  void ExpectToGoOnOnceThePopupCloses(std::shared_ptr<IMetaSpinResultVO> reply, double seconds) {
    const Core::Ref<Command> command = Receive(std::move(reply));
    screen->ftueClosed.Dispatch();
    if (seconds > 0) {
      StepSeconds(seconds / 2);
      EXPECT_EQ(processed, 0) << "its turn comes " << seconds << " s after the popup";
      StepSeconds(seconds / 2 + 0.1);
    } else {
      Step(2);
    }
    EXPECT_EQ(processed, 1);
    EXPECT_FALSE(command);
    screen->ftueClosed.Dispatch();
    StepSeconds(seconds + 0.1);
    EXPECT_EQ(processed, 1);
  }

  Model model;
  PlayerModel player;
  std::optional<Screen> screen;
  int processed = 0;
};

}  // namespace com::qorgames::videobingo::meta
