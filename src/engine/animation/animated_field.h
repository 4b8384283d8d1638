#pragma once

#include <deque>
#include <memory>

#include "engine/animation/motion.h"
#include "engine/scene/node.h"

namespace Engine {

// The value of a type with NumberCountOf above 0, as floats.
Vec4 NumbersOf(const Core::TypeInfo& type, const void* value);

// A field of a live object that tracks write, and what it held before they did.
class AnimatedField {
 public:
  AnimatedField(Core::Object& owner, const Core::TypeInfo& ownerType, const Core::FieldInfo& field);

  bool Is(const Core::Object& object, const Core::FieldInfo& other) const {
    return owner == &object && field == &other;
  }
  const Vec4& Rest() const { return rest; }

  // These do nothing once the object has gone. `mask` has a bit for each number to write.
  Vec4 Read() const;
  void Write(const Vec4& numbers, unsigned mask);
  template <class T>
  void Assign(const T& value) {
    if (!owner || field->type().id != &Core::IdOf<T>()) return;
    assigned = true;
    field->Set(instance, &value);
  }

  // Puts back what the field held at first, apart from numbers that someone else has changed since.
  void Restore();

 private:
  Core::Ref<Core::Object> owner;
  void* instance;
  const Core::FieldInfo* field;
  int numberCount;
  std::shared_ptr<void> scratch;  // a value of the field's type; for text and sprites, the resting one
  Vec4 rest{0};
  Vec4 written{0};
  unsigned writtenMask = 0;
  bool assigned = false;
};

// The fields that one layer of an animator, or one clip player, has touched.
class AnimatedFields {
 public:
  // Null, after an error in the log, when the track leads nowhere. The field stays for the life of this set.
  AnimatedField* Bind(Node& root, const Track& track);
  void Restore();

 private:
  AnimatedField* Bind(Core::Object& owner, const Core::TypeInfo& type, std::string_view name);
  AnimatedField* BindComponent(Node& node, const Track& track);

  std::deque<AnimatedField> fields;
};

}  // namespace Engine
