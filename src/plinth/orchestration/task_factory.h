/*
 * Binds the flow library's delegate tasks to AbstractTask, so that they share the base of the
 * app's other tasks.
 */
#pragma once

#include "plinth/flow/delegate_tasks.h"
#include "plinth/orchestration/task.h"

namespace Plinth::Orchestration {

using Flow::AbortMethod;
using Flow::ExecuteAsyncMethod;
using Flow::ExecuteSyncMethod;

using TaskFactory = Flow::TaskFactory<AbstractTask>;

template <class Executor>
using ExecuteAsyncTask = Flow::ExecuteAsyncTask<AbstractTask, Executor>;

}  // namespace Plinth::Orchestration
