// What a constructor or an Init method can ask of the container:
//
//   IFoo&                         the one binding; it must exist
//   IFoo*, const bool*            the same, or null when there is none
//   Ref<IFoo>, Own<IFoo>          the one binding; with Own, a transient belongs to its consumer alone
//   int, FooConfig, a delegate    a copy of an extra argument or a bound value
//   std::vector<Ref<IFoo>>        every binding, in binding order (also with Own)
//   Named<bool, "HasVideo">       any of the above, bound under an id
//   Container&, SignalBus&        those of the container that builds the consumer
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/object.h"
#include "core/traits.h"
#include "core/type_id.h"

namespace Core {

class Container;

template <std::size_t Size>
struct FixedText {
  constexpr FixedText(const char (&text)[Size]) { std::copy_n(text, Size, characters); }
  char characters[Size];
};

// A dependency that is bound under an id. Read it as `.value`.
template <class T, FixedText Id>
struct Named {
  T value;
};

// An extra constructor argument. A value fits a parameter of exactly its type; an object (given as a
// pointer, reference, Own or Ref) fits a parameter of any of its classes and interfaces.
class Argument {
 public:
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Argument>)
  Argument(T&& given) {
    using Plain = std::decay_t<T>;
    if constexpr (Detail::kConvertible<Plain, std::string_view> && !Detail::kSame<Plain, std::nullptr_t>) {
      SetValue(std::string(given));
    } else if constexpr (requires { given.AsObject(); }) {
      SetObject(given.AsObject(), IdOf<std::remove_cvref_t<decltype(*given)>>());
    } else if constexpr (Detail::kPointer<Plain> && Detail::kPolymorphic<std::remove_pointer_t<Plain>>) {
      SetObject(Detail::ObjectOf(given), IdOf<std::remove_cvref_t<decltype(*given)>>());
    } else if constexpr (Detail::kAbstract<Plain> || Detail::kBaseOf<Object, Plain>) {
      SetObject(Detail::ObjectOf(&given), IdOf<Plain>());
    } else {
      SetValue(std::forward<T>(given));
    }
  }

  // A value of a type chosen at run time; see TypeInfo::makeValue.
  Argument(const TypeId& type, std::shared_ptr<void> value) : type(&type), value(std::move(value)) {}

 private:
  friend class Request;

  template <class T>
  void SetValue(T&& given) {
    type = &IdOf<std::decay_t<T>>();
    value = Detail::Share(new std::decay_t<T>(std::forward<T>(given)));
  }
  void SetObject(Object* given, const TypeId& declared) {
    type = &declared;
    object = Detail::Strong(given);
  }

  const TypeId* type = nullptr;
  std::shared_ptr<void> value;
  Detail::Strong object;
};

using Arguments = std::vector<Argument>;

namespace Detail {

// A bound thing as seen through one contract, and what keeps it alive.
struct Instance {
  void* pointer = nullptr;
  Strong holder;
};

template <class T>
void* CastObject(Object* object) {
  return dynamic_cast<T*>(object);
}

struct Want {
  const TypeId& type;
  // Null for values.
  void* (*cast)(Object*);
  std::string_view id;
  bool optional = false;
  // The consumer keeps the instance alive itself.
  bool owned = false;
};

template <class T>
Want WantOf(std::string_view id, bool optional = false, bool owned = false) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (kPolymorphic<Plain>) {
    return {IdOf<Plain>(), &CastObject<Plain>, id, optional, owned};
  } else {
    return {IdOf<Plain>(), nullptr, id, optional, owned};
  }
}

}  // namespace Detail

// One consumer's view of the container while it is being constructed or injected.
class Request {
 public:
  Request(Container& container, const TypeId* consumer, Arguments extras = {});
  ~Request();

  template <class Parameter>
  decltype(auto) Get(std::string_view id = {});

  // Takes the first unused extra argument that fits, and otherwise asks the bindings.
  Detail::Instance Find(const Detail::Want& want);
  std::vector<Detail::Instance> FindAll(const Detail::Want& want);
  // Only extra arguments and bound values; null when there is none.
  void* FindValue(const TypeId& type, std::string_view id);

  // Keeps a temporary alive until the consumer has been built.
  void* Keep(std::shared_ptr<void> temporary);
  // The type of the first extra argument that nothing took, or null.
  const TypeId* UnusedArgument() const;

 private:
  Container& container;
  const TypeId* consumer;
  Arguments extras;
  std::vector<bool> used;
  std::vector<std::shared_ptr<void>> temporaries;
};

namespace Detail {

// A parameter that is a plain value. The forms below mark themselves with `kComposed`.
template <class T>
struct Dependency {
  static T Get(Request& request, std::string_view id) {
    return *static_cast<T*>(request.Find(WantOf<T>(id)).pointer);
  }
};

template <class T>
struct Dependency<T&> {
  static T& Get(Request& request, std::string_view id) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (requires { Dependency<Plain>::kComposed; }) {
      return *static_cast<T*>(request.Keep(Share(new Plain(Dependency<Plain>::Get(request, id)))));
    } else {
      return *static_cast<T*>(request.Find(WantOf<T>(id)).pointer);
    }
  }
};

template <class T>
struct Dependency<T*> {
  static T* Get(Request& request, std::string_view id) {
    return static_cast<T*>(request.Find(WantOf<T>(id, true)).pointer);
  }
};

template <class T>
struct Dependency<Ref<T>> {
  static constexpr bool kComposed = true;
  static constexpr bool kOwned = false;
  static Ref<T> Get(Request& request, std::string_view id) {
    return static_cast<T*>(request.Find(WantOf<T>(id)).pointer);
  }
};

template <class T>
struct Dependency<Own<T>> {
  static constexpr bool kComposed = true;
  static constexpr bool kOwned = true;
  static Own<T> Get(Request& request, std::string_view id) {
    return Own<T>(static_cast<T*>(request.Find(WantOf<T>(id, false, true)).pointer));
  }
};

template <template <class> class Pointer, class T>
  requires requires { Dependency<Pointer<T>>::kOwned; }
struct Dependency<std::vector<Pointer<T>>> {
  static constexpr bool kComposed = true;
  using List = std::vector<Pointer<T>>;
  static List Get(Request& request, std::string_view id) {
    if (void* given = request.FindValue(IdOf<List>(), id)) return *static_cast<List*>(given);
    List list;
    for (const Instance& instance : request.FindAll(WantOf<T>(id, true, Dependency<Pointer<T>>::kOwned))) {
      list.emplace_back(static_cast<T*>(instance.pointer));
    }
    return list;
  }
};

template <class T, FixedText Id>
struct Dependency<Named<T, Id>> {
  static constexpr bool kComposed = true;
  static Named<T, Id> Get(Request& request, std::string_view) {
    return {Dependency<T>::Get(request, Id.characters)};
  }
};

// Converts to whatever a constructor of `Consumer` asks for.
template <class Consumer>
struct AnyParameter {
  template <class T>
    requires(!kBaseOf<std::remove_cv_t<T>, Consumer> || kAbstract<T>)
  operator T&() const {
    return Dependency<T&>::Get(request, {});
  }
  template <class T>
    requires(!kPolymorphic<T>)
  operator T() {
    return Dependency<T>::Get(request, {});
  }

  Request& request;
};

constexpr std::size_t kMostConstructorParameters = 32;

// Calls the constructor with the fewest parameters. Clang evaluates the arguments from left to right, which
// is the order in which extra arguments are matched and dependencies created.
template <class T, class... Parameters>
T* Construct(Request& request) {
  if constexpr (kConstructible<T, Parameters...>) {
    return new T(Parameters{request}...);
  } else {
    static_assert(!kAbstract<T>, "The container cannot build an abstract class");
    static_assert(sizeof...(Parameters) < kMostConstructorParameters,
                  "No public constructor whose parameters the container can supply; see core/dependency.h");
    return Construct<T, Parameters..., AnyParameter<T>>(request);
  }
}

}  // namespace Detail

template <class Parameter>
decltype(auto) Request::Get(std::string_view id) {
  return Detail::Dependency<Parameter>::Get(*this, id);
}

}  // namespace Core
