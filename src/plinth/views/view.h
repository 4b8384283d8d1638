// Views that start and dispose the presenter that plinth/views/presenter.h binds for them. They also work
// without one.
#pragma once

#include <any>
#include <optional>

#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Brightwell::Views {

class BaseView : public Engine::Component, public IView {
 public:
  static void Describe(Core::TypeTable<BaseView>& type);

 protected:
  // An override of any of these calls the one here too.
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override { viewPresenter.Reset(); }

  IPresenter* GetPresenter() const { return viewPresenter.Get(); }

 private:
  void InitView(const PresenterFactory* makePresenter);

  Core::Own<IPresenter> viewPresenter;
};

// A popup with a presenter. Its opening ends with the animator's first NotifyOnExitState.
class BaseDialogView : public Plinth::ScreenManagement::PopupScreenView, public IView {
 public:
  static void Describe(Core::TypeTable<BaseDialogView>& type);

  void SetParams(const std::any& paramsObject) override;

 protected:
  // An override of any of these calls the one here too.
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override { viewPresenter.Reset(); }
  virtual void OnDialogOpened();

  IPresenter* GetPresenter() const { return viewPresenter.Get(); }

 private:
  void InitView(const PresenterFactory* makePresenter);

  Core::Own<IPresenter> viewPresenter;
};

// A dialog that is shown with a TData as its `paramsObject`.
template <class TData>
class BaseDialogViewOf : public BaseDialogView {
 public:
  void SetParams(const std::any& paramsObject) override {
    const TData* given = std::any_cast<TData>(&paramsObject);
    Data = given != nullptr ? std::optional(*given) : std::nullopt;
    BaseDialogView::SetParams(paramsObject);
  }

  // Empty unless the parameters were of exactly that type.
  std::optional<TData> Data;
};

}  // namespace Qor::Brightwell::Views
