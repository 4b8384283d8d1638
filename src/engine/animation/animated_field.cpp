#include "engine/animation/animated_field.h"

#include <fmt/core.h>

#include <cstring>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/render/canvas.h"

namespace Engine {
namespace {

void StoreNumbers(const Core::TypeInfo& type, const Vec4& numbers, void* value) {
  const auto store = [value](auto number) { std::memcpy(value, &number, sizeof(number)); };
  switch (type.kind) {
    case Core::TypeKind::Bool:
      return store(numbers.x >= 0.5f);
    case Core::TypeKind::Int32:
    case Core::TypeKind::Enum:
      return store(Core::RoundToInt32(numbers.x));
    case Core::TypeKind::Int64:
      return store(Core::RoundToInt64(numbers.x));
    case Core::TypeKind::Double:
      return store(double{numbers.x});
    default:
      std::memcpy(value, &numbers, NumberCountOf(type) * sizeof(float));
  }
}

template <class Number>
Vec4 LoadNumber(const void* value) {
  Number number;
  std::memcpy(&number, value, sizeof(number));
  return {static_cast<float>(number), 0, 0, 0};
}

}  // namespace

Vec4 NumbersOf(const Core::TypeInfo& type, const void* value) {
  switch (type.kind) {
    case Core::TypeKind::Bool:
      return LoadNumber<bool>(value);
    case Core::TypeKind::Int32:
    case Core::TypeKind::Enum:
      return LoadNumber<std::int32_t>(value);
    case Core::TypeKind::Int64:
      return LoadNumber<std::int64_t>(value);
    case Core::TypeKind::Double:
      return LoadNumber<double>(value);
    default:
      Vec4 numbers{0};
      std::memcpy(&numbers.x, value, NumberCountOf(type) * sizeof(float));
      return numbers;
  }
}

AnimatedField::AnimatedField(Core::Object& owner, const Core::TypeInfo& ownerType,
                             const Core::FieldInfo& field)
    : owner(owner),
      instance(ownerType.fromObject(&owner)),
      field(&field),
      numberCount(NumberCountOf(field.type())),
      scratch(field.type().makeValue()) {
  field.Get(instance, scratch.get());
  rest = Read();
}

Vec4 AnimatedField::Read() const {
  if (!owner || numberCount == 0) return rest;
  field->Get(instance, scratch.get());
  return NumbersOf(field->type(), scratch.get());
}

void AnimatedField::Write(const Vec4& numbers, unsigned mask) {
  if (!owner || numberCount == 0) return;
  const Vec4 before = Read();
  Vec4 after = before;
  for (int i = 0; i < numberCount; ++i) {
    if (mask >> i & 1) after[i] = numbers[i];
  }
  if (after != before) {
    StoreNumbers(field->type(), after, scratch.get());
    field->Set(instance, scratch.get());
    after = Read();  // the setter may have rounded or clamped it
  }
  for (int i = 0; i < numberCount; ++i) {
    if (mask >> i & 1) written[i] = after[i];
  }
  writtenMask |= mask;
}

void AnimatedField::Restore() {
  if (std::exchange(assigned, false) && owner) field->Set(instance, scratch.get());
  if (writtenMask == 0) return;
  const Vec4 current = Read();
  unsigned mask = writtenMask;
  for (int i = 0; i < numberCount; ++i) {
    if (current[i] != written[i]) mask &= ~(1u << i);
  }
  Write(rest, mask);
  writtenMask = 0;
}

AnimatedField* AnimatedFields::Bind(Node& root, const Track& track) {
  AnimatedField* found = nullptr;
  if (Node* node = root.Find(track.path)) {
    if (track.component.empty()) found = Bind(*node, Core::TypeOf<Node>(), track.field);
    if (found == nullptr) found = BindComponent(*node, track);
  }
  if (found == nullptr) {
    Core::LogError(fmt::format("'{}' has no '{}.{}' to animate", root.Path(), track.path, track.field));
  }
  return found;
}

AnimatedField* AnimatedFields::BindComponent(Node& node, const Track& track) {
  if (track.component == Core::TypeOf<Group>().name) {
    return Bind(node.GetOrAdd<Group>(), Core::TypeOf<Group>(), track.field);
  }
  for (const Core::Own<Component>& component : node.Components()) {
    const Core::TypeInfo& type = component->GetTypeInfo();
    if (!track.component.empty() && track.component != type.name) continue;
    if (AnimatedField* found = Bind(*component, type, track.field)) return found;
  }
  return nullptr;
}

AnimatedField* AnimatedFields::Bind(Core::Object& owner, const Core::TypeInfo& type, std::string_view name) {
  const Core::FieldInfo* field = type.FindField(name);
  if (field == nullptr || field->type().makeValue == nullptr) return nullptr;
  for (AnimatedField& known : fields) {
    if (known.Is(owner, *field)) return &known;
  }
  return &fields.emplace_back(owner, type, *field);
}

void AnimatedFields::Restore() {
  // A setter may run hooks that bind more fields.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].Restore();
}

}  // namespace Engine
