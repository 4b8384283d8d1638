// Builds services and hands them to each other:
//
//   container.Bind<RewardsModel>().As<IRewardsModel>();      // one instance, made on first use
//   container.Bind<RewardsPresenter>().Eager();              // made by Start
//   container.Bind<Reel>().With(5, "left").Transient();      // extra arguments; one for each consumer
//   container.BindValue(true).Id("HasVideo");
//   container.Create<WaitTask>(5.0f);                        // not bound; the caller owns it
//
// core/dependency.h lists what constructors and Init methods may ask for.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/dependency.h"
#include "core/signal_bus.h"
#include "core/type_table.h"

namespace Core {

// A single instance with this hook is made by Start even when nobody asks for it, and then initialised.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// A single instance with this hook is made by Start even when nobody asks for it, and ticked every frame.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

// Called when the container is disposed, on what the container has made and holds.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// A group of bindings. It derives from Object too.
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(Container& container) = 0;
};

// A missing or ambiguous binding, or a cycle of constructors. The message shows the chain of consumers.
class ResolveError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Makes products through the container for a consumer that should not see the container; see BindFactory.
template <class Product, class... Parameters>
struct Factory : Callback<Own<Product>(Parameters...)> {
  using Callback<Own<Product>(Parameters...)>::Callback;
  Own<Product> Create(Parameters... parameters) const { return (*this)(parameters...); }
};

// How to build a class, for when the class is chosen at run time.
struct Recipe {
  TypeFunction type;
  Object* (*construct)(Request&);
};

template <class T>
Recipe RecipeOf() {
  static_assert(Detail::kConvertible<T*, Object*>,
                "The container builds Objects; bind a record with BindValue");
  return {&TypeOf<T>, [](Request& request) -> Object* { return Detail::Construct<T>(request); }};
}

namespace Detail {

struct Binding {
  struct Contract {
    const TypeId* type;
    void* (*upcast)(void*);
  };

  Container* container = nullptr;
  const TypeId* type = nullptr;
  std::vector<Contract> contracts;
  std::string id;
  std::function<bool(const std::type_info& consumer)> condition;
  bool transient = false;
  bool eager = false;

  // Where the instance comes from: a recipe, a method, or what was given.
  Recipe recipe{};
  Arguments arguments;
  // Called with `methodState`.
  Own<Object> (*method)(Container&, void* state) = nullptr;
  std::shared_ptr<void> methodState;
  void* (*fromObject)(Object*) = nullptr;
  std::shared_ptr<void> value;

  Instance instance;
  bool constructing = false;
  bool started = false;
};

}  // namespace Detail

// Refines a binding. Its own type is always among its contracts.
template <class T>
class BindingOptions {
 public:
  explicit BindingOptions(Detail::Binding& binding) : binding(binding) {}

  template <class... Contracts>
  BindingOptions& As() {
    (AddContract(IdOf<Contracts>(), &Upcast<Contracts>), ...);
    return *this;
  }
  BindingOptions& Id(std::string id) {
    binding.id = std::move(id);
    return *this;
  }
  // Made by Start. A service that only listens, and that nobody asks for, needs this.
  BindingOptions& Eager() {
    binding.eager = true;
    return *this;
  }
  BindingOptions& Transient() {
    binding.transient = true;
    return *this;
  }
  template <class... Extras>
  BindingOptions& With(Extras&&... extras) {
    (binding.arguments.emplace_back(std::forward<Extras>(extras)), ...);
    return *this;
  }

  // A binding with a condition wins over one without.
  BindingOptions& When(std::function<bool(const std::type_info& consumer)> condition) {
    binding.condition = std::move(condition);
    return *this;
  }
  // Only for these classes and those derived from them.
  template <class... Consumers>
  BindingOptions& For() {
    return When(
        [](const std::type_info& consumer) { return (DerivesFrom(consumer, typeid(Consumers)) || ...); });
  }

 private:
  template <class Contract>
  static void* Upcast(void* self) {
    Contract* contract = static_cast<T*>(self);
    return contract;
  }
  void AddContract(const TypeId& type, void* (*upcast)(void*));

  Detail::Binding& binding;
};

// A child container sees its parent's bindings and signals; its own bindings win.
class Container final : public Object {
 public:
  explicit Container(Container* parent = nullptr);
  ~Container() override;

  template <class T>
  BindingOptions<T> Bind() {
    Detail::Binding& binding = AddBinding<T>();
    binding.recipe = RecipeOf<T>();
    binding.eager = Detail::kBaseOf<IInitializable, T> || Detail::kBaseOf<ITickable, T>;
    return BindingOptions<T>(binding);
  }

  // An object that exists already, such as a component. It is neither injected nor given the hooks.
  template <class T>
  BindingOptions<T> BindInstance(T& object) {
    Detail::Binding& binding = AddBinding<T>();
    binding.instance = {&object, Detail::Strong(Detail::ObjectOf(&object))};
    binding.started = true;
    return BindingOptions<T>(binding);
  }

  // A number, text, record or delegate. Consumers get a copy, or a reference to the container's.
  template <class T>
  BindingOptions<T> BindValue(T value) {
    static_assert(!Detail::kPointer<T> && !Detail::kIsA<T, Own> && !Detail::kIsA<T, Ref>, "Use BindInstance");
    Detail::Binding& binding = AddBinding<T>();
    binding.value = Detail::Share(new T(std::move(value)));
    binding.instance.pointer = binding.value.get();
    return BindingOptions<T>(binding);
  }

  // Something that is no Object and that outlives the container.
  template <class T>
  BindingOptions<T> BindReference(T& value) {
    Detail::Binding& binding = AddBinding<T>();
    binding.instance.pointer = &value;
    return BindingOptions<T>(binding);
  }

  // What `method(Container&)` returns on first use: an Own or a reference for an object, else a value.
  template <class T, class Method>
  BindingOptions<T> BindMethod(Method method) {
    Detail::Binding& binding = AddBinding<T>();
    if constexpr (!Detail::kPolymorphic<T>) {
      binding.fromObject = [](Object* box) -> void* { return &static_cast<Box<T>*>(box)->value; };
    }
    binding.methodState = Detail::Share(new Method(std::move(method)));
    binding.method = &CallMethod<T, Method>;
    return BindingOptions<T>(binding);
  }

  // Binds Factory<Product, Parameters...> to make a `Concrete` with those extra arguments.
  template <class Product, class Concrete = Product, class... Parameters>
  auto BindFactory() {
    return BindValue(Factory<Product, Parameters...>(
        this, [this](Parameters... parameters) { return Own<Product>(Create<Concrete>(parameters...)); }));
  }

  // Takes the contract from this container's bindings. One left with no interface is not made by Start.
  template <class Contract>
  void Unbind(std::string_view id = {}) {
    Unbind(IdOf<Contract>(), id);
  }
  template <class Contract>
  bool Has(std::string_view id = {}) const {
    return Has(IdOf<Contract>(), id);
  }

  // Builds the installer with these extra arguments, runs it and keeps it.
  template <class Installer, class... Extras>
  void Install(Extras&&... extras) {
    const Own<Installer> installer = Create<Installer>(std::forward<Extras>(extras)...);
    Keep(installer);
    installer->InstallBindings(*this);
  }

  SignalBus& Signals() const { return *signals; }
  template <class... Signal>
  void DeclareSignal() {
    (signals->Declare<Signal>(), ...);
  }
  // Firing it while nobody listens is an error.
  template <class Signal>
  void DeclareSignalWithSubscriber() {
    signals->Declare<Signal>(true);
  }

  template <class T>
  T& Resolve(std::string_view id = {}) {
    return Request(*this, nullptr).Get<T&>(id);
  }
  template <class T>
  T* TryResolve(std::string_view id = {}) {
    return Request(*this, nullptr).Get<T*>(id);
  }
  template <class T>
  std::vector<Ref<T>> ResolveAll(std::string_view id = {}) {
    return Request(*this, nullptr).Get<std::vector<Ref<T>>>(id);
  }

  // Builds and injects an object that the caller then owns. Each constructor parameter takes the first unused
  // extra argument that fits, and otherwise its binding; what is left goes to Init, and must be used there.
  template <class T, class... Extras>
  Own<T> Create(Extras&&... extras) {
    Arguments arguments;
    (arguments.emplace_back(std::forward<Extras>(extras)), ...);
    return Create(RecipeOf<T>(), std::move(arguments)).template As<T>();
  }
  Own<Object> Create(const Recipe& recipe, Arguments extras = {});

  // Calls the Init methods of an object that was made elsewhere.
  template <class T>
  void Inject(T& object) {
    Inject(TypeOf<T>(), object);
  }
  void Inject(const TypeInfo& type, Object& object, Arguments extras = {});

  // Holds the object until the container is disposed.
  void Keep(Own<Object> object);

  // Does the first step of Start ahead of time.
  void CreateEager();
  // Makes the eager bindings in binding order, then initialises in that order and begins to tick. Bindings
  // added later resolve at once; call Start again to give them the same treatment.
  void Start();
  // Disposes what the container holds, newest first, and then retires it. Also happens on retirement.
  void Dispose() { Retire(); }

  Container* Parent() const { return parent.Get(); }

 private:
  template <class T>
  friend class BindingOptions;
  friend class Request;
  struct State;

  template <class T>
  struct Box final : Object {
    explicit Box(T value) : value(std::move(value)) {}
    T value;
  };

  template <class T, class Method>
  static Own<Object> CallMethod(Container& self, void* state) {
    Method& method = *static_cast<Method*>(state);
    using Result = decltype(method(self));
    if constexpr (!Detail::kPolymorphic<T>) {
      return Adopt<Object>(new Box<T>(method(self)));
    } else if constexpr (Detail::kReference<Result>) {
      return Own<Object>(Detail::ObjectOf(&method(self)));
    } else {
      return Own<Object>(method(self).AsObject());
    }
  }

  template <class T>
  Detail::Binding& AddBinding() {
    Detail::Binding& binding = AddBinding(IdOf<T>());
    if constexpr (Detail::kPolymorphic<T>) binding.fromObject = &Detail::CastObject<T>;
    return binding;
  }
  Detail::Binding& AddBinding(const TypeId& type);
  void AddContract(Detail::Binding& binding, const TypeId& type, void* (*upcast)(void*));
  void Unbind(const TypeId& contract, std::string_view id);
  bool Has(const TypeId& contract, std::string_view id) const;

  Detail::Instance Find(const Detail::Want& want, const TypeId* consumer);
  std::vector<Detail::Instance> FindAll(const Detail::Want& want, const TypeId* consumer);
  Detail::Instance Provide(Detail::Binding& binding, const Detail::Want& want);
  Detail::Instance Build(Detail::Binding& binding);
  void RunInjectors(const TypeInfo& type, Object& object, Request& request, std::size_t first = 0);
  void ResumeInjections();
  void Tick();
  void OnRetire() override;

  Ref<Container> parent;
  Own<SignalBus> signals;
  std::unique_ptr<State> state;
};

template <class T>
void BindingOptions<T>::AddContract(const TypeId& type, void* (*upcast)(void*)) {
  binding.container->AddContract(binding, type, upcast);
}

}  // namespace Core
