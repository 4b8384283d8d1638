// Presenters hold the logic of views. An installer pairs the two:
//
//   BindViewToPresenter<RewardView, RewardPresenter>(container);
//
// Each instance of the view then gets a presenter of its own, which ends with it.
#pragma once

#include <stdexcept>

#include "core/container.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Brightwell::Views {

class IView {
 public:
  virtual ~IView() = default;
};

class IPresenter : public Core::IDisposable {
 public:
  virtual void Start() = 0;
};

// What the presenter of a dialog hears besides.
class IDialogPresenter {
 public:
  virtual ~IDialogPresenter() = default;

  // The parameters are in the view; Start follows.
  virtual void Initialized() = 0;
  // The opening animation has ended.
  virtual void DialogOpened() = 0;
};

// The three members are set after the constructor, which takes only services, and before a subclass's Init.
template <class TView>
class BasePresenter : public Core::Object, public IPresenter {
 public:
  static void Describe(Core::TypeTable<BasePresenter>& type) { type.Inject(&BasePresenter::InitPresenter); }

  void Start() override {}
  void Dispose() override {}

  Core::Ref<TView> View;
  Core::Ref<Plinth::ScreenManagement::IPopupService> PopupService;
  Core::Ref<Core::SignalBus> SignalBus;

 private:
  void InitPresenter(TView& view, Plinth::ScreenManagement::IPopupService* popups, Core::SignalBus& bus) {
    View = view;
    PopupService = popups;
    SignalBus = bus;
  }
};

template <class TView>
class BaseDialogPresenter : public BasePresenter<TView>, public IDialogPresenter {
 public:
  void Initialized() override {}
  void DialogOpened() override {}
};

// Makes the presenter of the view that is being injected.
struct PresenterFactory : Core::Callback<Core::Own<IPresenter>(Core::Object&)> {
  using Callback::Callback;
};

template <class TView, class TPresenter>
Core::Own<TPresenter> InstantiatePresenter(Core::Container& container, Core::Object& injected) {
  TView* view = dynamic_cast<TView*>(&injected);
  if (view == nullptr || !injected.IsAlive()) {
    throw std::logic_error("Can't instantiate " + Core::ShortName(typeid(TPresenter)) + " for " +
                           Core::ShortName(typeid(injected)));
  }
  return container.Create<TPresenter>(*view);
}

template <class TView, class TPresenter>
void BindViewToPresenter(Core::Container& container) {
  const auto make = [&container](Core::Object& view) -> Core::Own<IPresenter> {
    return InstantiatePresenter<TView, TPresenter>(container, view);
  };
  container.BindValue(PresenterFactory(&container, make)).template For<TView>();
}

}  // namespace Qor::Brightwell::Views

namespace Qor::Modules::UI {

// The presenter of a view that asks for it as `Core::Own<Presenter<MyView>>` and then registers itself.
template <class View>
class Presenter : public Core::Object, public Core::IDisposable {
 public:
  void Dispose() override {}
  virtual void RegisterView(View& registered) { view = registered; }

 protected:
  Core::Ref<View> view;
};

template <class V, class P>
void BindViewToPresenter(Core::Container& container) {
  container.Bind<P>().template As<Presenter<V>>().Transient();
}

}  // namespace Qor::Modules::UI
