/*
 * Clones a node with its components and all that lies below it. CopyStructure builds the tree and
 * notes in `copies` which new object stands for which old one, and Copy then fills in the
 * components' fields. References into the subtree are turned to the copies, while those to nodes
 * and components elsewhere stay as they are. The new root has no parent, so it remains inactive
 * until the caller places it.
 */
#include <stdexcept>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/scene/node.h"

namespace Engine {

// Copies a subtree in two passes, so that a field can refer to a part that comes later.
class NodeCopier {
 public:
  Core::Own<Node> Copy(const Node& original) {
    Core::Own<Node> copy = CopyStructure(original);
    // Inactive nodes are included, as in the first pass, so that each component gets its fields.
    // `at` would throw for a component that the first pass had not noted.
    for (Component* source : original.GetAllInChildren<Component>(Inactive::Include)) {
      const Core::TypeInfo& type = source->GetTypeInfo();
      CopyFields(type, type.fromObject(copies.at(source)), type.fromObject(source));
    }
    return copy;
  }

 private:
  Core::Own<Node> CopyStructure(const Node& original) {
    Core::Own<Node> copy = Core::Make<Node>(original.name);
    copies[&original] = copy.Get();
    CopySettings(*copy, original);
    for (const Core::Own<Component>& component : original.components) {
      const Core::TypeInfo& type = component->GetTypeInfo();
      if (type.makeObject == nullptr) throw std::logic_error(type.name + " has no default constructor");
      copies[component.Get()] = &copy->Attach(type.makeObject().As<Component>());
    }
    // The parent's list takes ownership of the child. No hook runs, since nothing under a
    // parentless root is active.
    for (const Core::Own<Node>& child : original.children) CopyStructure(*child)->SetParent(copy.Get());
    return copy;
  }

  // These are set directly, without the setters. A later SetParent works out the copy's activity
  // and frame.
  static void CopySettings(Node& copy, const Node& original) {
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.offset = original.offset;
    copy.euler = original.euler;
    copy.scale = original.scale;
    copy.hasRect = original.hasRect;
    copy.anchorMin = original.anchorMin;
    copy.anchorMax = original.anchorMax;
    copy.pivot = original.pivot;
    copy.extraSize = original.extraSize;
  }

  void CopyFields(const Core::TypeInfo& type, void* target, const void* source) {
    for (const Core::FieldInfo& field : type.fields) {
      const Core::TypeInfo& fieldType = field.type();
      // A field without an address is reached through its getter and setter. Its value goes
      // through a temporary and is remapped there, so that the setter never sees a reference to an
      // original inside the subtree.
      if (void* address = field.Address(target)) {
        CopyValue(fieldType, address, field.Address(source));
        continue;
      }
      const std::shared_ptr<void> value = fieldType.makeValue();
      field.Get(source, value.get());
      Remap(fieldType, value.get());
      field.Set(target, value.get());
    }
  }

  // What cannot be assigned, such as an event with its subscribers, is copied by its described parts.
  void CopyValue(const Core::TypeInfo& type, void* target, const void* source) {
    // Four cases: a Value is cloned, a record that cannot be assigned goes field by field, and
    // other assignable types are assigned whole and then remapped. The rest, and Shared values
    // even when they could be assigned, are emptied and rebuilt element by element.
    if (type.kind == Core::TypeKind::Value) {
      *static_cast<Core::Value*>(target) = static_cast<const Core::Value*>(source)->Clone();
    } else if (type.kind == Core::TypeKind::Record && type.copy == nullptr) {
      CopyFields(type, target, source);
    } else if (type.copy != nullptr && type.kind != Core::TypeKind::Shared) {
      type.copy(target, source);
      Remap(type, target);
    } else {
      type.clear(target);
      type.forEach(source, [&](const void* key, const void* element) {
        const std::shared_ptr<void> copy = type.element().makeValue();
        CopyValue(type.element(), copy.get(), element);
        type.insert(target, const_cast<void*>(key), copy.get());
      });
    }
  }

  // Points the references inside a copied value at the copies of their objects.
  void Remap(const Core::TypeInfo& type, void* value) {
    if (type.getObject != nullptr) {
      // A null reference is not in the map and stays null. A reference to something that was not
      // copied is kept too, unless the field owns the object.
      const auto found = copies.find(type.getObject(value));
      if (found != copies.end()) {
        type.setObject(value, found->second);
      } else if (type.kind == Core::TypeKind::Owned) {
        CopyOwnedPart(type, value);
      }
    } else if (type.kind == Core::TypeKind::Record) {
      for (const Core::FieldInfo& field : type.fields) {
        if (void* address = field.Address(value)) Remap(field.type(), address);
      }
    } else if (type.forEach != nullptr && type.kind != Core::TypeKind::Shared) {
      type.forEach(value, [&](const void*, const void* element) {
        Remap(type.element(), const_cast<void*>(element));
      });
    }
  }

  // Assets and things elsewhere in the scene are shared; any other object that a field owns is copied.
  void CopyOwnedPart(const Core::TypeInfo& fieldType, void* field) {
    const Core::Own<Core::Object> part(fieldType.getObject(field));
    if (!part || part.As<Asset>() || part.As<Node>() || part.As<Component>()) return;
    Core::Object& source = *part;
    const Core::TypeInfo* type = Core::FindTypeInfo(typeid(source));
    // A part whose class cannot be made from its table stays shared with the original.
    if (type == nullptr || type->makeObject == nullptr) return;
    const Core::Own<Core::Object> copy = type->makeObject();
    // Noted before its fields are copied. A part that refers back to itself then finds its copy
    // instead of recursing forever, and two fields that own the same part end up with one copy
    // between them.
    copies[&source] = copy.Get();
    CopyFields(*type, type->fromObject(copy.Get()), type->fromObject(&source));
    fieldType.setObject(field, copy.Get());
  }

  std::unordered_map<const Core::Object*, Core::Object*> copies;
};

Core::Own<Node> Copy(const Node& original) {
  // Each call starts with an empty map, so that one copy never refers to parts of another.
  return NodeCopier().Copy(original);
}

}  // namespace Engine
