/*
 * Carries out the end of objects and of what is tied to them. Losing the last owner retires an
 * object, which cuts its ties and then calls OnRetire; with a runtime, the memory is handed over
 * for later release, and without one it is freed on the spot. A small Lifetime record outlasts the
 * object while weak references still watch it.
 */
#include "core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/runtime.h"

namespace Core {

std::string FullName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : type.name();
}

std::string ShortName(const std::type_info& type) {
  const std::string name = FullName(type);
  // Searching back from the first '<' skips scopes inside template arguments: A::B<C::D> gives
  // B<C::D>.
  const std::size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

namespace Detail {

void ThrowMissingObject() {
  throw MissingObjectError("The object is not set or has been freed");
}

void ThrowNotAnObject(const std::type_info& type) {
  throw std::logic_error(FullName(type) + " must derive publicly from Core::Object");
}

Weak::~Weak() {
  if (lifetime != nullptr && --lifetime->watchers == 0) delete lifetime;
}

Tie::Tie(const Object* owner) {
  if (owner == nullptr) return;
  active = owner->IsAlive();
  if (!active) return;
  this->owner = owner;
  next = std::exchange(owner->ties, this);
  if (next != nullptr) next->previous = this;
}

Tie::~Tie() {
  Detach();
}

// Unlinks without calling OnCut, and may be repeated because the owner is cleared.
void Tie::Detach() {
  active = false;
  if (owner == nullptr) return;
  (previous != nullptr ? previous->next : owner->ties) = next;
  if (next != nullptr) next->previous = previous;
  owner = nullptr;
}

void Tie::Cut() {
  if (!active) return;
  // Detaching first makes the tie inactive, so a Cut from within OnCut returns at once.
  Detach();
  OnCut();
  Retain();
  if (Runtime* runtime = Runtime::TryCurrent()) {
    runtime->Bury(*this);
  } else {
    DropPayload();
    Release();
  }
}

}  // namespace Detail

// The object counts as its own first watcher, and starts with one owner, which Adopt gives up once
// an Own has joined.
Object::Object() : lifetime(new Detail::Lifetime{this, 1, true}) {
  if (Runtime* current = Runtime::TryCurrent()) current->Track(*this);
}

Object::~Object() {
  lifetime->alive = false;
  lifetime->object = nullptr;
  CutTies();
  if (runtime != nullptr) runtime->Untrack(*this);
  if (--lifetime->watchers == 0) delete lifetime;
}

void Object::Retire() {
  // The exchange lets retirement run once, even if cutting a tie leads back here.
  if (!std::exchange(lifetime->alive, false)) return;
  CutTies();
  Guarded([this] { OnRetire(); });
}

void Object::CutTies() {
  while (ties != nullptr) ties->Cut();
}

void Object::RemoveOwner() {
  if (--owners > 0) return;
  // The runtime is the last owner, so that one who joins in the meantime keeps the memory valid.
  owners = 1;
  // With the count at 1, an Own made and dropped during retirement goes to 2 and back without
  // starting this again.
  Retire();
  if (runtime != nullptr) {
    runtime->Bury(*this);
  } else if (--owners == 0) {
    delete this;
  }
}

Handle::Handle(Detail::Tie* tie) : tie(tie) {
  // A handle keeps the tie's memory valid, not the tie active.
  if (tie != nullptr) tie->Retain();
}

Handle::~Handle() {
  if (tie != nullptr) tie->Release();
}

void Handle::Cancel() {
  if (tie != nullptr) tie->Cut();
}

class Scope::ParentTie final : public Detail::Tie {
 public:
  ParentTie(const Object* parent, Scope& scope) : Tie(parent), scope(scope) {}
  using Tie::Detach;

 private:
  void OnCut() override { scope.Retire(); }

  Scope& scope;
};

Scope::Scope(const Object* parent) : parentTie(new ParentTie(parent, *this)) {
  // A retired parent leaves the tie inactive, so the scope starts out retired; a null parent does
  // not.
  if (!parentTie->IsActive()) Retire();
}

Scope::~Scope() {
  // Another reference may keep the tie beyond this scope, so it must be detached or a later Cut
  // would reach a destroyed scope.
  parentTie->Detach();
  parentTie->Release();
}

}  // namespace Core
