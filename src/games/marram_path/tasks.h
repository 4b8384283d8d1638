#pragma once

// The task shape that calls one operation of a title service, which the task families share.
#include "slots/sequences/task.h"

namespace Qor::Slots::MarramPath {

template <class Model, auto Step>
class CallTask final : public Sequences::AbstractTask {
 public:
  explicit CallTask(Model& model) : model(model) {}
  void Execute() override {
    (model.*Step)();
    Complete();
  }

 private:
  Model& model;
};

}  // namespace Qor::Slots::MarramPath
