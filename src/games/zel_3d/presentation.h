// The 3D wheel's free-play selector: the player picks one of several objects, which turns over to show the
// free spins that the backend awarded.
#pragma once

#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots::Zel3d {

class FreePlaySelectionView final : public Engine::Component, public Engine::ITapHandler {
 public:
  static constexpr char TRIGGER_RESET[] = "TriggerReset";
  static constexpr char TRIGGER_REVEAL[] = "TriggerReveal";

  static void Describe(Core::TypeTable<FreePlaySelectionView>& type);
  void OnTap(const Engine::Pointer&) override { Click.Raise(*this); }
  void OnDestroy() override { Click.Clear(); }

  void Reveal(std::int32_t freePlays);
  void Reset();

  Core::Event<FreePlaySelectionView&> Click;
  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Label> _label;
};

class FreePlaySelectorView;

class IFreePlaySelectorPresenter {
 public:
  virtual ~IFreePlaySelectorPresenter() = default;
  virtual void Init(FreePlaySelectorView& view) = 0;
  virtual void NotifySelection() = 0;
};

class IFreePlaySelectorExecutor {
 public:
  virtual ~IFreePlaySelectorExecutor() = default;
  // Calls back once the player has picked; at once when the scene holds no selector.
  virtual void Start(Core::Action<> callback) = 0;
  virtual void Reset() = 0;
};

class FreePlaySelectorView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreePlaySelectorView>& type);
  void Init(IFreePlaySelectorPresenter& presenter);

  // Arms every selection until the first tap.
  void Setup(std::int32_t freePlaysAwarded);
  void Reset();

  std::vector<Core::Ref<FreePlaySelectionView>> _freePlaySelections;

 private:
  void OnClickSelection(FreePlaySelectionView& selection);

  Core::Ref<IFreePlaySelectorPresenter> presenter;
  std::int32_t _freePlaysAwarded = 0;
  Core::Scope clicks{this};
};

class FreePlaySelectorPresenter final : public Core::Object,
                                        public IFreePlaySelectorPresenter,
                                        public IFreePlaySelectorExecutor {
 public:
  explicit FreePlaySelectorPresenter(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  void Init(FreePlaySelectorView& selector) override { view = selector; }
  void NotifySelection() override { callback.Take()(); }
  void Start(Core::Action<> onSelected) override;
  void Reset() override;

 private:
  IFreeSpinsModel& freeSpins;
  Core::Ref<FreePlaySelectorView> view;
  Core::Action<> callback;
};

void RegisterPresentationTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel3d
