/*
 * Numbers each type when its id is first made, answers inheritance questions from the C++
 * runtime's own class records, and holds erased values in slots by type number.
 */
#include "core/type_id.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <span>

namespace Core {
namespace {

std::size_t NextTypeIndex() {
  static std::atomic<std::size_t> count = 0;
  return count++;
}

}  // namespace

TypeId::TypeId(const std::type_info& type) : type(type), index(NextTypeIndex()) {}

bool DerivesFrom(const std::type_info& type, const std::type_info& base) {
  if (type == base) return true;
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    return DerivesFrom(*single->__base_type, base);
  }
  // Null here means a class without bases or a type that is no class, so the answer is no.
  const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
  return multiple != nullptr &&
         std::ranges::any_of(std::span(multiple->__base_info, multiple->__base_count),
                             [&](const auto& parent) { return DerivesFrom(*parent.__base_type, base); });
}

std::shared_ptr<void> Detail::ShareErased(void* value, void (*destroy)(void*)) {
  return {value, destroy};
}

void* TypeSlots::Put(std::size_t index, std::shared_ptr<void> value) {
  if (index >= slots.size()) slots.resize(index + 1);
  slots[index] = std::move(value);
  order.push_back(index);
  return slots[index].get();
}

void TypeSlots::Clear() {
  while (!order.empty()) {
    // The slot is emptied and its entry popped before `newest` dies, so a destructor that uses
    // these slots finds them consistent, and the loop also clears what it adds.
    const std::shared_ptr<void> newest = std::move(slots[order.back()]);
    order.pop_back();
  }
}

}  // namespace Core
