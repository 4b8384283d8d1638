/*
 * Instantiates the flow library's task factory and async task template with the kit's
 * AbstractTask, leaving just the executor type open.
 */
#pragma once

#include "plinth/flow/delegate_tasks.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Sequences {

using Plinth::Flow::AbortMethod;
using Plinth::Flow::ExecuteAsyncMethod;
using Plinth::Flow::ExecuteSyncMethod;

using TaskFactory = Plinth::Flow::TaskFactory<AbstractTask>;

template <class Executor>
using ExecuteAsyncTask = Plinth::Flow::ExecuteAsyncTask<AbstractTask, Executor>;

}  // namespace Qor::Slots::Sequences
