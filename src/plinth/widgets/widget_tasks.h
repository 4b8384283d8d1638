// Sequences that load or unload, side by side, the bundles of the widgets registered when they are made.
#pragma once

#include "plinth/assets/bundle_tasks.h"
#include "plinth/orchestration/task_sequence.h"
#include "plinth/widgets/widget.h"

namespace Plinth::Widgets {

// Adds one load task for each registered widget, without merging: two widgets that name the same
// bundle give two tasks.
class LoadWidgetsBundlesTask final : public Orchestration::TaskSequence {
 public:
  LoadWidgetsBundlesTask(IWidgetService& widgets, Core::Container& container) {
    for (const Core::Ref<IWidget>& widget : widgets.RegisteredWidgets()) {
      const WidgetModel& model = widget->Model();
      AddTask(container.Create<AssetLoading::LoadFeatureBundleTask>(
          model.AssetBundleName, FeatureConfig::FeatureConfig{model.FeatureActiveKey}));
    }
  }
};

// Holds the selection shared by the two unload sequences below. Its constructor is protected, so a
// caller has to pick one of them and cannot pass the flag itself.
class UnloadWidgetsBundlesTask : public Orchestration::TaskSequence {
 protected:
  UnloadWidgetsBundlesTask(IWidgetService& widgets, Core::Container& container, bool autoClose) {
    for (const Core::Ref<IWidget>& widget : widgets.RegisteredWidgets()) {
      const WidgetModel& model = widget->Model();
      // Keeps the widgets whose flag equals the argument. With one widget set to true and two to
      // false, the autoclose sequence gets one task and the other gets two.
      if (model.AutoCloseBundleOnInstantiate != autoClose) continue;
      AddTask(container.Create<AssetLoading::UnloadFeatureBundleTask>(
          model.AssetBundleName, FeatureConfig::FeatureConfig{model.FeatureActiveKey}));
    }
  }
};

class UnloadAutocloseWidgetsBundlesTask final : public UnloadWidgetsBundlesTask {
 public:
  UnloadAutocloseWidgetsBundlesTask(IWidgetService& widgets, Core::Container& container)
      : UnloadWidgetsBundlesTask(widgets, container, true) {}
};

// Takes exactly the widgets that the autoclose sequence skips, so for one set of registered
// widgets the two together cover each widget once.
class UnloadNonAutocloseWidgetsBundlesTask final : public UnloadWidgetsBundlesTask {
 public:
  UnloadNonAutocloseWidgetsBundlesTask(IWidgetService& widgets, Core::Container& container)
      : UnloadWidgetsBundlesTask(widgets, container, false) {}
};

}  // namespace Plinth::Widgets
