/*
 * Turns requests for a type into instances, building them when needed. Find and FindAll pick
 * bindings from this container up through its parents, and Provide returns the stored instance or
 * calls Build. Build runs a bound method, or a constructor and then its injectors, whose
 * parameters come through a Request, so building recurses along the dependencies. Containers in
 * one tree share a BuildChain, which holds the consumers named in errors and the injections that
 * wait for a constructor to return. Start builds the eager bindings, and OnRetire disposes what is
 * held.
 */
#include "core/container.h"

#include <deque>
#include <ranges>
#include <unordered_map>

#include "core/runtime.h"

namespace Core {
namespace {

using Detail::Binding;
using Detail::Instance;
using Detail::Want;

// Names the binding whose constructor was entered again, so that RunInjectors can tell a
// constructor still running further up the stack from one that has unwound.
class ConstructorCycleError : public ResolveError {
 public:
  ConstructorCycleError(const std::string& message, const Binding& binding)
      : ResolveError(message), binding(&binding) {}

  const Binding* binding;
};

// An Init that needs something whose constructor has not returned yet.
struct PostponedInjection {
  Ref<Container> container;
  const TypeInfo* type;
  Own<Object> object;
  std::size_t injector;
  const Binding* awaited;
};

// What is being built right now. A container shares it with its children.
struct BuildChain {
  std::string Describe(const std::string& last) const {
    std::string text;
    for (const TypeId* consumer : consumers) text += FullName(consumer->type) + " -> ";
    return text + last;
  }

  std::vector<const TypeId*> consumers;
  std::vector<PostponedInjection> postponed;
};

// Names a consumer for one scope. The destructor also runs when a constructor or Init throws, so
// the shared chain stays balanced.
class ChainLink {
 public:
  ChainLink(BuildChain& chain, const TypeId& consumer) : chain(chain) {
    chain.consumers.push_back(&consumer);
  }
  ~ChainLink() { chain.consumers.pop_back(); }

 private:
  BuildChain& chain;
};

// Clears the flag on a throw too; otherwise a constructor that failed once would look like a cycle
// at the next attempt.
class ConstructingMark {
 public:
  explicit ConstructingMark(Binding& binding) : binding(binding) { binding.constructing = true; }
  ~ConstructingMark() { binding.constructing = false; }

 private:
  Binding& binding;
};

std::string DescribeWant(const Want& want) {
  return FullName(want.type.type) + (want.id.empty() ? "" : " with id \"" + std::string(want.id) + '"');
}

// Ids must match exactly, so a request without an id does not get a binding that has one. A
// conditional binding does not serve a request without a consumer, such as Resolve.
bool BindingServes(const Binding& binding, std::string_view id, const TypeId* consumer) {
  return binding.id == id &&
         (!binding.condition || (consumer != nullptr && binding.condition(consumer->type)));
}

void RequireAllArgumentsUsed(const Request& request, const TypeInfo& type) {
  if (const TypeId* unused = request.UnusedArgument()) {
    throw ResolveError(FullName(type.id->type) + " has no parameter for its argument of type " +
                       FullName(unused->type));
  }
}

}  // namespace

struct Container::State {
  const std::vector<Binding*>& BindingsOf(const TypeId& contract) const {
    static const std::vector<Binding*> none;
    const auto found = byContract.find(&contract);
    return found != byContract.end() ? found->second : none;
  }

  // A deque, because adding at its end leaves references to earlier bindings valid; byContract,
  // BindingOptions and a running Build hold such references.
  std::deque<Binding> bindings;
  std::unordered_map<const TypeId*, std::vector<Binding*>> byContract;
  // In the order in which their constructors returned.
  std::vector<Own<Object>> held;
  std::vector<Ref<ITickable>> tickables;
  Handle ticking;
  std::shared_ptr<BuildChain> chain;
};

Container::Container(Container* parent)
    : parent(parent),
      signals(Make<SignalBus>(parent != nullptr ? &parent->Signals() : nullptr)),
      state(std::make_unique<State>()) {
  state->chain = parent != nullptr ? parent->state->chain : std::make_shared<BuildChain>();
  AddBinding<Container>().instance.pointer = this;
  BindInstance(*signals);
}

// Newest first, so that each service is freed before those it depends on.
Container::~Container() {
  Retire();
  // The bindings hold their instances too, so they let go first; otherwise popping from `held`
  // would not decide the order of freeing.
  state->bindings.clear();
  while (!state->held.empty()) state->held.pop_back();
}

Binding& Container::AddBinding(const TypeId& type) {
  Binding& binding = state->bindings.emplace_back();
  binding.container = this;
  binding.type = &type;
  AddContract(binding, type, [](void* self) { return self; });
  return binding;
}

// A repeated contract is ignored. Listed twice, the binding would be met twice by Find and
// reported as ambiguous.
void Container::AddContract(Binding& binding, const TypeId& type, void* (*upcast)(void*)) {
  if (std::ranges::find(binding.contracts, &type, &Binding::Contract::type) != binding.contracts.end())
    return;
  binding.contracts.push_back({&type, upcast});
  state->byContract[&type].push_back(&binding);
}

void Container::Unbind(const TypeId& contract, std::string_view id) {
  std::erase_if(state->byContract[&contract], [&](Binding* binding) {
    if (binding->id != id) return false;
    std::erase_if(binding->contracts, [&](const Binding::Contract& each) { return each.type == &contract; });
    const auto isInterface = [&](const Binding::Contract& each) { return each.type != binding->type; };
    // A model bound as itself and as one interface stops being eager when that interface goes,
    // though its own type can still be asked for.
    if (std::ranges::none_of(binding->contracts, isInterface)) binding->eager = false;
    return true;
  });
}

bool Container::Has(const TypeId& contract, std::string_view id) const {
  const auto hasId = [&](const Binding* binding) { return binding->id == id; };
  return std::ranges::any_of(state->BindingsOf(contract), hasId) || (parent && parent->Has(contract, id));
}

Instance Container::Find(const Want& want, const TypeId* consumer) {
  for (Container* level = this; level != nullptr; level = level->Parent()) {
    Binding* best = nullptr;
    bool ambiguous = false;
    for (Binding* binding : level->state->BindingsOf(want.type)) {
      if (!BindingServes(*binding, want.id, consumer)) continue;
      // Two plain bindings set `ambiguous`; a conditional one met after them becomes `best` and
      // clears it, and a plain one after that is ignored. Two conditional ones that both fit are
      // ambiguous.
      if (best == nullptr || (binding->condition && !best->condition)) {
        best = binding;
        ambiguous = false;
      } else if (!binding->condition == !best->condition) {
        ambiguous = true;
      }
    }
    if (ambiguous) throw ResolveError("More than one binding: " + state->chain->Describe(DescribeWant(want)));
    // The container that has the binding builds it, so a parent's service gets its dependencies
    // from the parent, not from the child that asked.
    if (best != nullptr) return level->Provide(*best, want);
  }
  if (want.optional) return {};
  throw ResolveError("No binding: " + state->chain->Describe(DescribeWant(want)));
}

std::vector<Instance> Container::FindAll(const Want& want, const TypeId* consumer) {
  std::vector<Instance> instances;
  for (Container* level = this; level != nullptr; level = level->Parent()) {
    // Walks a copy, because Provide can run constructors that add bindings and so change the list.
    for (Binding* binding : std::vector(level->state->BindingsOf(want.type))) {
      if (BindingServes(*binding, want.id, consumer)) instances.push_back(level->Provide(*binding, want));
    }
  }
  return instances;
}

Instance Container::Provide(Binding& binding, const Want& want) {
  Instance instance = binding.instance.pointer != nullptr ? binding.instance : Build(binding);
  // A transient binding does not store its object. Unless the consumer takes ownership, the
  // container holds it so that it lives until disposal.
  if (binding.transient && !want.owned) Keep(Own<Object>(instance.holder.object));
  instance.pointer =
      std::ranges::find(binding.contracts, &want.type, &Binding::Contract::type)->upcast(instance.pointer);
  return instance;
}

Instance Container::Build(Binding& binding) {
  BuildChain& chain = *state->chain;
  if (!IsAlive())
    throw ResolveError("The container is disposed: " + chain.Describe(FullName(binding.type->type)));
  if (binding.constructing) {
    throw ConstructorCycleError("Constructor cycle: " + chain.Describe(FullName(binding.type->type)),
                                binding);
  }
  const ChainLink link(chain, *binding.type);
  Request request(*this, binding.type, binding.arguments);
  Own<Object> object;
  {
    // Covers only the constructor or method, not the injectors: an Init may ask for something that
    // needs this same object.
    const ConstructingMark mark(binding);
    object = binding.method != nullptr ? binding.method(*this, binding.methodState.get())
                                       : Adopt(binding.recipe.construct(request));
  }
  const Instance instance{binding.fromObject(object.Get()), Detail::Strong(object.Get())};
  if (instance.pointer == nullptr) throw ResolveError("The method gave nothing: " + chain.Describe("null"));
  // Stored before the injectors run, so that two services whose Init methods need each other find
  // the instance instead of building a second one.
  if (!binding.transient) binding.instance = instance;
  if (binding.method == nullptr) {
    if (!binding.transient) Keep(object);
    RunInjectors(binding.recipe.type(), *object, request);
    RequireAllArgumentsUsed(request, binding.recipe.type());
  }
  ResumeInjections();
  return instance;
}

Own<Object> Container::Create(const Recipe& recipe, Arguments extras) {
  const TypeInfo& type = recipe.type();
  const ChainLink link(*state->chain, *type.id);
  Request request(*this, type.id, std::move(extras));
  Own<Object> object = Adopt(recipe.construct(request));
  RunInjectors(type, *object, request);
  RequireAllArgumentsUsed(request, type);
  return object;
}

void Container::Inject(const TypeInfo& type, Object& object, Arguments extras) {
  const ChainLink link(*state->chain, *type.id);
  Request request(*this, type.id, std::move(extras));
  RunInjectors(type, object, request);
  RequireAllArgumentsUsed(request, type);
}

// Example: A's constructor needs B, and B's Init needs A. Asking for A again throws in Build while
// A is marked, so B's Init is postponed and B goes to A's constructor without it. Build of A
// resumes that Init after A's own injectors.
void Container::RunInjectors(const TypeInfo& type, Object& object, Request& request, std::size_t first) {
  for (std::size_t i = first; i < type.injectors.size(); ++i) {
    try {
      type.injectors[i].Invoke(type.fromObject(&object), request);
    } catch (const ConstructorCycleError& error) {
      // A cycle that began inside this Init has unwound by now, and is a true one.
      if (!error.binding->constructing) throw;
      state->chain->postponed.push_back({this, &type, Own<Object>(&object), i, error.binding});
      return;
    }
  }
}

void Container::ResumeInjections() {
  std::vector<PostponedInjection>& postponed = state->chain->postponed;
  const auto isReady = [](const PostponedInjection& each) {
    return !each.container || !each.awaited->constructing;
  };
  // Searches from the start each time, because a resumed Init can build more services and so add
  // or remove entries.
  for (auto next = std::ranges::find_if(postponed, isReady); next != postponed.end();
       next = std::ranges::find_if(postponed, isReady)) {
    // Taken out before it runs: a nested Build calls this method again and must not run the same
    // entry twice.
    const PostponedInjection injection = std::move(*next);
    postponed.erase(next);
    if (!injection.container) continue;
    const ChainLink link(*state->chain, *injection.type->id);
    Request request(*injection.container, injection.type->id);
    injection.container->RunInjectors(*injection.type, *injection.object, request, injection.injector);
  }
}

void Container::Keep(Own<Object> object) {
  state->held.push_back(std::move(object));
}

// Constructors and hooks may add bindings, so the list is walked by index.
void Container::CreateEager() {
  for (std::size_t i = 0; i < state->bindings.size(); ++i) {
    Binding& binding = state->bindings[i];
    if (binding.eager && !binding.transient && binding.instance.pointer == nullptr) Build(binding);
  }
}

void Container::Start() {
  std::vector<Ref<IInitializable>> initializables;
  for (std::size_t i = 0; i < state->bindings.size(); ++i) {
    Binding& binding = state->bindings[i];
    // `started` is set last, only for bindings that pass the other tests, so a later Start takes
    // up new ones without repeating old ones.
    if (!binding.eager || binding.transient || std::exchange(binding.started, true)) continue;
    if (binding.instance.pointer == nullptr) Build(binding);
    const Ref<Object> object = binding.instance.holder.object;
    if (const auto initializable = object.As<IInitializable>()) initializables.push_back(initializable);
    if (const auto tickable = object.As<ITickable>()) state->tickables.push_back(tickable);
  }
  // A second pass, so that the hooks run only after the loop above has built the eager bindings.
  for (const Ref<IInitializable>& initializable : initializables) {
    if (initializable) initializable->Initialize();
  }
  if (!state->tickables.empty() && !state->ticking.IsActive()) {
    state->ticking = Runtime::Current().On(Phase::Update).Add(this, &Container::Tick);
  }
}

void Container::Tick() {
  for (std::size_t i = 0; i < state->tickables.size(); ++i) {
    if (ITickable* tickable = state->tickables[i].Get()) Guarded([tickable] { tickable->Tick(); });
  }
}

void Container::OnRetire() {
  // A copy, since Dispose may call Keep and grow `held` during the walk.
  const std::vector<Own<Object>> held = state->held;
  for (const Own<Object>& object : std::views::reverse(held)) {
    if (const auto disposable = Ref(object).As<IDisposable>()) Guarded([&] { disposable->Dispose(); });
  }
  // A separate pass, so that no object is retired here before the others have had their Dispose.
  for (const Own<Object>& object : std::views::reverse(held)) object->Retire();
  signals->Retire();
  // The chain can outlive this container through its parent. Entries whose container is gone would
  // otherwise hold their objects until the next ResumeInjections.
  std::erase_if(state->chain->postponed, [](const PostponedInjection& each) { return !each.container; });
}

Request::Request(Container& container, const TypeId* consumer, Arguments extras)
    : container(container), consumer(consumer), extras(std::move(extras)), used(this->extras.size()) {}

Request::~Request() = default;

Instance Request::Find(const Want& want) {
  // A request with an id skips the extra arguments. With the ints 1 and 2 as extras, the first int
  // wanted takes 1 and marks it used, and the second takes 2.
  for (std::size_t i = 0; i < extras.size() && want.id.empty(); ++i) {
    if (used[i]) continue;
    const Argument& extra = extras[i];
    Object* object = extra.object.object;
    void* pointer = object != nullptr && want.cast != nullptr ? want.cast(object) : extra.value.get();
    // An object fits if it casts to the wanted type; a value, or a null object, must have exactly
    // the wanted type.
    const bool fits = object != nullptr ? pointer != nullptr : extra.type == &want.type;
    if (!fits) continue;
    used[i] = true;
    if (pointer == nullptr && !want.optional && !want.owned) {
      throw ResolveError("An empty argument: " + container.state->chain->Describe(DescribeWant(want)));
    }
    return {pointer, extra.object};
  }
  return container.Find(want, consumer);
}

std::vector<Instance> Request::FindAll(const Want& want) {
  return container.FindAll(want, consumer);
}

void* Request::FindValue(const TypeId& type, std::string_view id) {
  return Find({type, nullptr, id, true}).pointer;
}

// The pointer stays valid while the Request lives, which in Build and Create is until after the
// last injector.
void* Request::Keep(std::shared_ptr<void> temporary) {
  return temporaries.emplace_back(std::move(temporary)).get();
}

const TypeId* Request::UnusedArgument() const {
  const auto unused = std::ranges::find(used, false);
  return unused != used.end() ? extras[unused - used.begin()].type : nullptr;
}

}  // namespace Core
