// The authored form of motions and clips; docs/animation.md describes it.
#pragma once

#include <span>
#include <string_view>

#include "engine/content/notation.h"

namespace Engine {

// The fields of a Motion. Members of `authored` that are named in `otherKeys` are the caller's.
Core::Value ExpandMotion(const Core::Value& authored, std::span<const std::string_view> otherKeys,
                         IPackContext& context);

Core::Value ExpandAnimationClip(const Core::Value& authored, IPackContext& context);
Core::Value ExpandClipPlayer(const Core::Value& authored, IPackContext& context);
Core::Value ExpandSkeleton(const Core::Value& authored, IPackContext& context);

// The items of a list, or else the value itself unless it is absent. They keep their place in the file.
std::span<const Core::Value> AuthoredItems(const Core::Value& authored);

// Reads a value of a described type, or fails at its line.
void ReadAuthored(const Core::TypeInfo& type, void* target, const Core::Value& authored,
                  IPackContext& context);

template <class T>
T AuthoredOr(const Core::Value& authored, T fallback, IPackContext& context) {
  if (authored.HasValue()) ReadAuthored(Core::TypeOf<T>(), &fallback, authored, context);
  return fallback;
}

}  // namespace Engine
