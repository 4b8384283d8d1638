// Identity and ownership. See docs/architecture.md for the model.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Core {

class Object;
class Runtime;

// A type's readable name, with and without its namespaces.
std::string FullName(const std::type_info& type);
std::string ShortName(const std::type_info& type);

// Thrown on use of an empty Own, or of a Ref whose object has been freed.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace Detail {

// What is left of an object for as long as a Ref points at it.
struct Lifetime {
  Object* object;
  std::uint32_t watchers;
  bool alive;
};

// Something that ends with its owner: a subscription, timer, routine or scope.
class Tie {
 public:
  Tie(const Tie&) = delete;
  Tie& operator=(const Tie&) = delete;

  bool IsActive() const { return active; }
  const Object* Owner() const { return owner; }

  // Ends the tie now. What it holds is let go at the end of the frame, as it may be running.
  void Cut();

  void Retain() { ++references; }
  void Release() {
    if (--references == 0) delete this;
  }

 protected:
  // A tie to a retired owner starts out ended; one with no owner ends only when it is cut.
  explicit Tie(const Object* owner);
  virtual ~Tie();

  void Detach();
  virtual void OnCut() {}
  virtual void DropPayload() {}

 private:
  friend class Core::Runtime;

  const Object* owner = nullptr;
  Tie* previous = nullptr;
  Tie* next = nullptr;
  std::uint32_t references = 1;
  bool active = true;
};

[[noreturn]] void ThrowMissingObject();
struct Access;

}  // namespace Detail

// The base of everything with identity. When its last Own lets go it is retired at once and freed at
// the end of the frame. An Object may also live on the stack or as a member; it then ends with its scope.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return lifetime->alive; }

  // Retires the object even though it still has owners. Harmless when it is retired already.
  void Retire();

 protected:
  // Runs once on retirement, after everything tied to this object has been cut. Members are freed only at
  // the end of the frame, so let go here of any Own whose object must fall silent at once.
  virtual void OnRetire() {}

  void CutTies();

 private:
  friend class Detail::Tie;
  friend class Runtime;
  friend struct Detail::Access;

  void RemoveOwner();

  Detail::Lifetime* lifetime;
  mutable Detail::Tie* ties = nullptr;
  Runtime* runtime = nullptr;
  Object* older = nullptr;
  Object* newer = nullptr;
  std::uint32_t owners = 1;
};

namespace Detail {

struct Access {
  static Lifetime* LifetimeOf(const Object& object) { return object.lifetime; }
  static void AddOwner(Object& object) { ++object.owners; }
  static void RemoveOwner(Object& object) { object.RemoveOwner(); }
};

[[noreturn]] void ThrowNotAnObject(const std::type_info& type);

// The Object behind a pointer to a class or to one of its interfaces.
template <class T>
Object* ObjectOf(T* pointer) {
  if constexpr (std::is_convertible_v<T*, const Object*>) {
    return const_cast<Object*>(static_cast<const Object*>(pointer));
  } else {
    if (pointer == nullptr) return nullptr;
    const auto* object = dynamic_cast<const Object*>(pointer);
    if (object == nullptr) ThrowNotAnObject(typeid(*pointer));
    return const_cast<Object*>(object);
  }
}

// The untyped half of Own.
class Strong {
 public:
  Strong() = default;
  explicit Strong(Object* object) : object(object) {
    if (object != nullptr) Access::AddOwner(*object);
  }
  Strong(const Strong& other) : Strong(other.object) {}
  Strong(Strong&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
  Strong& operator=(Strong other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  ~Strong() {
    if (object != nullptr) Access::RemoveOwner(*object);
  }

  Object* object = nullptr;
};

// The untyped half of Ref.
class Weak {
 public:
  Weak() = default;
  explicit Weak(const Object* object) : lifetime(object != nullptr ? Access::LifetimeOf(*object) : nullptr) {
    if (lifetime != nullptr) ++lifetime->watchers;
  }
  Weak(const Weak& other) : lifetime(other.lifetime) {
    if (lifetime != nullptr) ++lifetime->watchers;
  }
  Weak(Weak&& other) noexcept : lifetime(std::exchange(other.lifetime, nullptr)) {}
  Weak& operator=(Weak other) noexcept {
    std::swap(lifetime, other.lifetime);
    return *this;
  }
  ~Weak();

  Lifetime* lifetime = nullptr;
};

}  // namespace Detail

// Shared ownership of an Object, seen as its class or as one of its interfaces.
template <class T>
class Own {
 public:
  Own() = default;
  Own(std::nullptr_t) {}

  // Joins the owners of an existing object: `Core::Own(this)` keeps a command alive until its reply.
  explicit Own(T* target) : pointer(target), strong(Detail::ObjectOf(target)) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Own(Own<U> other) : pointer(other.Get()), strong(std::move(other.strong)) {}

  T* Get() const { return strong.object != nullptr ? pointer : nullptr; }
  T* operator->() const {
    if (strong.object == nullptr) Detail::ThrowMissingObject();
    return pointer;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return strong.object != nullptr; }
  Object* AsObject() const { return strong.object; }

  // The same object as another class or interface; empty when it is none.
  template <class U>
  Own<U> As() const {
    return Own<U>(dynamic_cast<U*>(strong.object));
  }

  void Reset() { *this = nullptr; }

  friend bool operator==(const Own& a, const Own& b) { return a.strong.object == b.strong.object; }
  friend bool operator==(const Own& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Own& a, std::nullptr_t) { return !a; }

 private:
  template <class U>
  friend class Own;

  T* pointer = nullptr;
  Detail::Strong strong;
};

// Takes over an object fresh from `new`. For factories; everything else calls Make.
template <class T>
Own<T> Adopt(T* object) {
  Own<T> owner(object);
  Detail::Access::RemoveOwner(*owner.AsObject());
  return owner;
}

template <class T, class... Arguments>
Own<T> Make(Arguments&&... arguments) {
  return Adopt(new T(std::forward<Arguments>(arguments)...));
}

// A weak reference. It is false once its object is retired, still usable until the end of that frame (so
// that code further up the stack can finish), and throws from then on.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : pointer(target), weak(Detail::ObjectOf(target)) {}
  Ref(T& target) : Ref(&target) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Own<U>& other) : pointer(other.Get()), weak(other.AsObject()) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : pointer(other.IsUsable() ? other.pointer : nullptr), weak(other.weak) {}

  // Null once the object is retired.
  T* Get() const { return *this ? pointer : nullptr; }
  T* operator->() const {
    if (!IsUsable()) Detail::ThrowMissingObject();
    return pointer;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return weak.lifetime != nullptr && weak.lifetime->alive; }
  Object* AsObject() const { return *this ? weak.lifetime->object : nullptr; }

  // The same object as another class or interface; empty when it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(AsObject());
  }

  void Reset() { *this = nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.weak.lifetime == b.weak.lifetime; }
  friend bool operator==(const Ref& a, const T* b) { return (a.IsUsable() ? a.pointer : nullptr) == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  template <class U>
  friend class Ref;

  bool IsUsable() const { return weak.lifetime != nullptr && weak.lifetime->object != nullptr; }

  T* pointer = nullptr;
  Detail::Weak weak;
};

template <class T>
Ref(const Own<T>&) -> Ref<T>;

// A way to end one subscription, timer or routine early. Dropping a handle ends nothing.
class Handle {
 public:
  Handle() = default;
  explicit Handle(Detail::Tie* tie);
  Handle(const Handle& other) : Handle(other.tie) {}
  Handle(Handle&& other) noexcept : tie(std::exchange(other.tie, nullptr)) {}
  Handle& operator=(Handle other) noexcept {
    std::swap(tie, other.tie);
    return *this;
  }
  ~Handle();

  bool IsActive() const { return tie != nullptr && tie->IsActive(); }
  // Harmless when the handle is empty or its work has ended.
  void Cancel();

 private:
  Detail::Tie* tie = nullptr;
};

// An owner for a group of subscriptions, timers and routines that are ended together, and at the latest
// with the scope's parent:  Core::Scope spinWork{this};  event.Add(&spinWork, [this] { ... });
class Scope final : public Object {
 public:
  explicit Scope(const Object* parent = nullptr);
  ~Scope() override;

  // Ends all that the scope owns so far; it can be used again.
  void Clear() { CutTies(); }

 private:
  class ParentTie;
  ParentTie* parentTie;
};

}  // namespace Core
