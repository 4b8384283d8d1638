#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Core {

// Stands for one type at run time. Compare by address.
struct TypeId {
  explicit TypeId(const std::type_info& type);

  const std::type_info& type;
  // Small and dense, for tables that are looked up often.
  const std::size_t index;
};

template <class T>
const TypeId& IdOf() {
  static const TypeId id(typeid(T));
  return id;
}

// Whether `type` is `base` or has it among its bases and interfaces.
bool DerivesFrom(const std::type_info& type, const std::type_info& base);

namespace Detail {

std::shared_ptr<void> ShareErased(void* value, void (*destroy)(void*));

// Far cheaper to compile than std::make_shared, which matters where every type passes through.
template <class T>
std::shared_ptr<void> Share(T* value) {
  return ShareErased(value, [](void* shared) { delete static_cast<T*>(shared); });
}

}  // namespace Detail

// Holds one default-constructed value per type, made on first use and destroyed newest first.
class TypeSlots {
 public:
  TypeSlots() = default;
  TypeSlots(const TypeSlots&) = delete;
  TypeSlots& operator=(const TypeSlots&) = delete;
  ~TypeSlots() { Clear(); }

  template <class T>
  T& Get() {
    if (T* value = Find<T>()) return *value;
    return *static_cast<T*>(Put(IdOf<T>().index, Detail::Share(new T())));
  }

  template <class T>
  T* Find() const {
    const std::size_t index = IdOf<T>().index;
    return index < slots.size() ? static_cast<T*>(slots[index].get()) : nullptr;
  }

  void Clear();

 private:
  void* Put(std::size_t index, std::shared_ptr<void> value);

  std::vector<std::shared_ptr<void>> slots;
  std::vector<std::size_t> order;
};

}  // namespace Core
