#pragma once

#include "host/game_services.h"
#include "slots/math_model/init_parser.h"
#include "slots/sequences/task.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::MathModel {

// Asks the host for the game's init data. It completes once every model has been filled from the reply.
class MathModelInitRequestTask : public Sequences::AbstractTask {
 public:
  MathModelInitRequestTask(Modules::Games::IGameInitService& initService, const RemoteConfigVO& config,
                           IInitParser& parser)
      : initService(initService), config(config), parser(parser) {}

  void Execute() override { initService.RequestInitData(config.GameId, ReplyHandler()); }

 protected:
  Modules::Games::DocumentCallback ReplyHandler() {
    return {this, &MathModelInitRequestTask::OnInitCompleted};
  }

  Modules::Games::IGameInitService& initService;
  const RemoteConfigVO& config;

 private:
  void OnInitCompleted(const Core::Value& data) {
    parser.ParseData(data);
    Complete();
  }

  IInitParser& parser;
};

}  // namespace Qor::Slots::MathModel
