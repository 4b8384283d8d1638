/*
 * Gives the spin pipeline tests a fixture that can swap a host delegate and push a spin result
 * through the received signal.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/json.h"
#include "slots/spin/signals.h"
#include "support/runtime_test.h"
#include "support/slots/spin_pipeline.h"

namespace Qor::Slots {

using testing::ElementsAre;
using Cells = std::vector<GridCoord>;

class PipelineTest : public Testing::RuntimeTest, public Testing::SpinPipeline {
 protected:
  // Replaces one of the host's delegates.
  template <class Delegate, class Function>
  void Listen(Function function) {
    container->Unbind<Delegate>();
    container->BindValue(Delegate(&owner, function));
  }

  // Takes the result by value, so listeners share a new copy and not the caller's object.
  void Receive(SpinResultVO result) {
    Get<SpinResultReceivedSignal>().Fire(std::make_shared<SpinResultVO>(std::move(result)));
  }
};

}  // namespace Qor::Slots
