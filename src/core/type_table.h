// A type describes itself once, for JSON mapping, template loading, animation, calls by name and injection:
//
//   void RewardView::Describe(Core::TypeTable<RewardView>& type) {
//     type.Base<PopupView>()
//         .Inject(&RewardView::Init)
//         .Field("label", &RewardView::label)
//         .Method("Close", &RewardView::Close);
//   }
//
// `Describe` is a public static member, or for a foreign type a free function beside it. A class without one
// of its own has its base's table; a class with one must name its base, first.
#pragma once

#include <cstring>
#include <map>
#include <tuple>

#include "core/date_time.h"
#include "core/decimal.h"
#include "core/dependency.h"
#include "core/enum.h"
#include "core/ordered_map.h"
#include "core/traits.h"
#include "core/type_info.h"
#include "core/value.h"
#include "core/version.h"

namespace Core {

// Declared early because the builders below take its address for the types of members, elements
// and parameters.
template <class T>
const TypeInfo& TypeOf();

namespace Detail {

// Keeps a typed member pointer as plain bytes, so that FieldInfo and its like need no template.
// Only the function pointer stored beside the bytes knows the type to read them back as.
template <class T>
MemberBytes StoreMember(const T& member) {
  // With the usual 64-bit Itanium layout a method pointer takes 16 bytes, so a getter and setter
  // together fill the 32 bytes exactly.
  static_assert(sizeof(T) <= sizeof(MemberBytes));
  MemberBytes bytes{};
  std::memcpy(bytes.data(), &member, sizeof(T));
  return bytes;
}

// `T` must be the very type given to StoreMember, since nothing in the bytes records it.
template <class T>
T LoadMember(const MemberBytes& bytes) {
  T member;
  std::memcpy(&member, bytes.data(), sizeof(T));
  return member;
}

void InheritMembers(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*));
FieldInfo& AddField(TypeInfo& type, std::string_view name, TypeFunction fieldType, const MemberBytes& bytes);
std::vector<Enumerator> ParseEnumerators(std::string_view declaration);

}  // namespace Detail

// Writes straight into the TypeInfo it was given and holds nothing else. Each call appends at
// once, so the order of calls is the order in the table.
template <class T>
class TypeTable {
 public:
  explicit TypeTable(TypeInfo& info) : info(info) {}

  template <class Parent>
  TypeTable& Base() {
    // TypeOf finishes the parent's table before its members are copied. The cast goes through `T*`
    // because a parent that is not the first base lies at an offset, which a direct cast from
    // `void*` would miss.
    Detail::InheritMembers(info, TypeOf<Parent>(),
                           [](void* self) -> void* { return static_cast<Parent*>(static_cast<T*>(self)); });
    return *this;
  }

  template <class Member, class Declarer, class... Marks>
  TypeTable& Field(std::string_view name, Member Declarer::* member, Marks... attributes) {
    // `Declarer` may be a base of `T`, as it is deduced from the pointer. The address function
    // still starts from `T`, and the compiler adds the offset of that base.
    FieldInfo& field = Detail::AddField(info, name, &TypeOf<Member>, Detail::StoreMember(member));
    field.address = [](void* self, const Detail::MemberBytes& bytes) -> void* {
      return &(static_cast<T*>(self)->*Detail::LoadMember<Member Declarer::*>(bytes));
    };
    (field.attributes.Add(std::move(attributes)), ...);
    return *this;
  }

  // A field that is read and written through methods.
  template <class Getter, class Setter, class... Marks>
  TypeTable& Property(std::string_view name, Getter getter, Setter setter, Marks... attributes) {
    using Member = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
    // Both pointers travel in one MemberBytes, so the getter and the setter each load the whole
    // pair and use their half.
    struct Pair {
      Getter getter;
      Setter setter;
    };
    FieldInfo& field =
        Detail::AddField(info, name, &TypeOf<Member>, Detail::StoreMember(Pair{getter, setter}));
    // `value` must already be a living object, because the result is assigned to it and not
    // constructed in place. The getter may return by value or by reference, as `Member` has both
    // stripped.
    field.get = [](void* self, const Detail::MemberBytes& bytes, void* value) {
      *static_cast<Member*>(value) = (static_cast<T*>(self)->*Detail::LoadMember<Pair>(bytes).getter)();
    };
    field.set = [](void* self, const Detail::MemberBytes& bytes, const void* value) {
      (static_cast<T*>(self)->*Detail::LoadMember<Pair>(bytes).setter)(*static_cast<const Member*>(value));
    };
    (field.attributes.Add(std::move(attributes)), ...);
    return *this;
  }

  // A method that content may call by name. Its result is ignored.
  template <class Result, class Declarer, class... Parameters>
  TypeTable& Method(std::string_view name, Result (Declarer::*method)(Parameters...)) {
    // A const method has a different pointer type and so needs its own overload; past this point
    // the two are handled alike.
    return AddMethod<Parameters...>(name, method);
  }
  template <class Result, class Declarer, class... Parameters>
  TypeTable& Method(std::string_view name, Result (Declarer::*method)(Parameters...) const) {
    return AddMethod<Parameters...>(name, method);
  }

  // A method that the container calls after construction; its parameters are as in core/dependency.h.
  template <class Declarer, class... Parameters>
  TypeTable& Inject(void (Declarer::*method)(Parameters...)) {
    // Every parameter is fetched from the request while the call is being made, in an order that
    // C++ leaves open, so no parameter may count on another having been fetched first.
    Injector& injector = info.injectors.emplace_back();
    injector.member.bytes = Detail::StoreMember(method);
    injector.invoke = [](void* self, const Detail::MemberBytes& bytes, [[maybe_unused]] Request& request) {
      (static_cast<T*>(self)->*Detail::LoadMember<decltype(method)>(bytes))(request.Get<Parameters>()...);
    };
    return *this;
  }

  // Lets ReadValue take the record in a form other than a map of its fields.
  TypeTable& ShortForm(bool (*read)(T& target, const Value& value)) {
    // The erased target is cast back to `T` without a check, so the reader may only be given an
    // instance of the type whose table holds it.
    info.readShortForm = [read](void* target, const Value& value) {
      return read(*static_cast<T*>(target), value);
    };
    return *this;
  }

  template <class Mark>
  TypeTable& Attribute(Mark attribute) {
    info.attributes.Add(std::move(attribute));
    return *this;
  }

 private:
  // The callers spell out `Parameters` and leave `Pointer` to be deduced, which lets const and
  // other methods share this body.
  template <class... Parameters, class Pointer>
  TypeTable& AddMethod(std::string_view name, Pointer pointer) {
    MethodInfo& method = info.methods.emplace_back();
    method.name = name;
    method.parameters = {&TypeOf<std::remove_cvref_t<Parameters>>...};
    method.member.bytes = Detail::StoreMember(pointer);
    method.invoke = [](void* self, const Detail::MemberBytes& bytes,
                       [[maybe_unused]] void* const* arguments) {
      // Pairs each parameter with its position: for (int, std::string), arguments[0] is read as
      // int and arguments[1] as std::string. They are passed as lvalues, so a parameter taken by
      // value copies the caller's object, while one taken by plain reference can change it.
      [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        static_cast<void>((static_cast<T*>(self)->*Detail::LoadMember<Pointer>(bytes))(
            *static_cast<std::remove_cvref_t<Parameters>*>(arguments[Index])...));
      }(std::index_sequence_for<Parameters...>());
    };
    return *this;
  }

  TypeInfo& info;
};

namespace Detail {

// True when `T` is made from the given template, such as std::vector<int> and std::vector. A const
// or reference type does not match.
template <class T, template <class...> class Template>
constexpr bool kIsA = false;
template <template <class...> class Template, class... Parameters>
constexpr bool kIsA<Template<Parameters...>, Template> = true;

template <class T>
constexpr bool kIsMap = kIsA<T, OrderedMap> || kIsA<T, std::map>;

// The standard containers claim to be copyable whatever they hold.
template <class T>
constexpr bool IsCopyable() {
  // A vector of std::unique_ptr passes the plain check but fails to compile once it is copied, so
  // the question goes to the element instead, through any depth of nesting.
  if constexpr (kIsA<T, std::vector>) {
    return IsCopyable<typename T::value_type>();
  } else if constexpr (kIsMap<T>) {
    return IsCopyable<typename T::mapped_type>();
  } else {
    return kCopyAssignable<T>;
  }
}

// The fallback for types without a specialization below. A scalar that is not listed, such as
// short, comes out as Record and is stopped by the assertion in DescribeRecord.
template <class T>
constexpr TypeKind kKindOf = kEnum<T> ? TypeKind::Enum : TypeKind::Record;
template <>
inline constexpr TypeKind kKindOf<bool> = TypeKind::Bool;
template <>
inline constexpr TypeKind kKindOf<std::int32_t> = TypeKind::Int32;
template <>
inline constexpr TypeKind kKindOf<std::int64_t> = TypeKind::Int64;
template <>
inline constexpr TypeKind kKindOf<float> = TypeKind::Float;
template <>
inline constexpr TypeKind kKindOf<double> = TypeKind::Double;
template <>
inline constexpr TypeKind kKindOf<Decimal> = TypeKind::Decimal;
template <>
inline constexpr TypeKind kKindOf<std::string> = TypeKind::Text;
template <>
inline constexpr TypeKind kKindOf<DateTime> = TypeKind::DateTime;
template <>
inline constexpr TypeKind kKindOf<TimeSpan> = TypeKind::TimeSpan;
template <>
inline constexpr TypeKind kKindOf<Version> = TypeKind::Version;
template <>
inline constexpr TypeKind kKindOf<Value> = TypeKind::Value;
template <class T>
constexpr TypeKind kKindOf<std::optional<T>> = TypeKind::Optional;
template <class T>
constexpr TypeKind kKindOf<std::shared_ptr<T>> = TypeKind::Shared;
template <class T, class Allocator>
constexpr TypeKind kKindOf<std::vector<T, Allocator>> = TypeKind::List;
template <class... Parameters>
constexpr TypeKind kKindOf<OrderedMap<Parameters...>> = TypeKind::Map;
template <class... Parameters>
constexpr TypeKind kKindOf<std::map<Parameters...>> = TypeKind::Map;
template <class T>
constexpr TypeKind kKindOf<Ref<T>> = TypeKind::Reference;
template <class T>
constexpr TypeKind kKindOf<Own<T>> = TypeKind::Owned;

// Has no body because it is only named inside decltype, where it yields the class whose table a
// given Describe function fills.
template <class Described>
Described* DescribedBy(void (*)(TypeTable<Described>&));

template <class T>
void DescribeRecord(TypeInfo& info) {
  static_assert(kClass<T>, "Type tables know bool, std::int32_t, std::int64_t, float and double");
  TypeTable<T> table(info);
  // The first case needs a Describe that takes this class's own table. An inherited one takes its
  // base's table, so it fails here and the second case pulls in that base. The free function comes
  // third, and a class with none of these gets a table without members.
  if constexpr (requires { T::Describe(table); }) {
    T::Describe(table);
  } else if constexpr (requires { DescribedBy(&T::Describe); }) {
    table.template Base<std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>>();
  } else if constexpr (requires { Describe(table); }) {
    Describe(table);
  }
}

// Serves the types that hold at most one element. The element type is whatever dereferencing
// gives, without const, so a shared pointer to const data is described by the plain type.
template <class T>
void DescribeHolder(TypeInfo& info) {
  using Element = std::remove_cvref_t<decltype(*std::declval<T&>())>;
  info.element = &TypeOf<Element>;
  info.clear = [](void* self) { *static_cast<T*>(self) = T(); };
  if constexpr (kIsA<T, Ref> || kIsA<T, Own>) {
    info.getObject = [](const void* self) { return static_cast<const T*>(self)->AsObject(); };
    info.setObject = [](void* self, Object* object) {
      // An object of another type gives null here, so the pointer ends up empty and the call
      // returns false. Passing null empties it too but returns true, since that was the request.
      auto* typed = dynamic_cast<Element*>(object);
      *static_cast<T*>(self) = T(typed);
      return typed != nullptr || object == nullptr;
    };
  } else {
    // The key is ignored, and an element already held is replaced. The new one is moved from, so
    // the caller must not count on its value afterwards.
    info.insert = [](void* self, void*, void* element) {
      if constexpr (kIsA<T, std::optional>) {
        static_cast<T*>(self)->emplace(std::move(*static_cast<Element*>(element)));
      } else {
        *static_cast<T*>(self) = std::make_shared<Element>(std::move(*static_cast<Element*>(element)));
      }
    };
    info.forEach = [](const void* self, const TypeInfo::Visitor& visit) {
      // The test asks whether the holder is filled, not what it holds: an optional containing
      // false is still visited, an empty one is not.
      if (const T& holder = *static_cast<const T*>(self)) visit(nullptr, &*holder);
    };
  }
}

template <class T>
void DescribeList(TypeInfo& info) {
  using Element = typename T::value_type;
  info.element = &TypeOf<Element>;
  info.clear = [](void* self) { static_cast<T*>(self)->clear(); };
  info.insert = [](void* self, void*, void* element) {
    static_cast<T*>(self)->push_back(std::move(*static_cast<Element*>(element)));
  };
  info.forEach = [](const void* self, const TypeInfo::Visitor& visit) {
    // The element pointer is good only during the visit. For a vector of bool it even points at a
    // temporary made for that step.
    for (const Element& element : *static_cast<const T*>(self)) visit(nullptr, &element);
  };
}

template <class T>
void DescribeMap(TypeInfo& info) {
  using Key = typename T::key_type;
  using Element = typename T::mapped_type;
  info.key = &TypeOf<Key>;
  info.element = &TypeOf<Element>;
  info.clear = [](void* self) { static_cast<T*>(self)->clear(); };
  info.insert = [](void* self, void* key, void* element) {
    // The key is passed without a move and the element with one. In a std::map, a key that is
    // present already gets the new element rather than a second entry.
    static_cast<T*>(self)->insert_or_assign(*static_cast<Key*>(key),
                                            std::move(*static_cast<Element*>(element)));
  };
  info.forEach = [](const void* self, const TypeInfo::Visitor& visit) {
    for (const auto& [key, element] : *static_cast<const T*>(self)) visit(&key, &element);
  };
}

template <class T>
void DescribeType(TypeInfo& info) {
  constexpr TypeKind kind = kKindOf<T>;
  info.kind = kind;
  // Asked of every polymorphic type and not only of those derived from Object, so an interface can
  // be looked up within an object too.
  if constexpr (kPolymorphic<T>) info.fromObject = &CastObject<T>;
  if constexpr (kBaseOf<Object, T>) {
    // Objects are only ever made through makeObject and get neither makeValue nor copy. An
    // abstract class, or one without a default constructor, gets no maker at all.
    if constexpr (kConstructible<T>) info.makeObject = [] { return Adopt<Object>(new T()); };
  } else if constexpr (kConstructible<T>) {
    info.makeValue = [] { return Share(new T()); };
    if constexpr (IsCopyable<T>()) {
      info.copy = [](void* target, const void* source) {
        *static_cast<T*>(target) = *static_cast<const T*>(source);
      };
    }
  }

  if constexpr (kind == TypeKind::Record) {
    DescribeRecord<T>(info);
  } else if constexpr (kind == TypeKind::List) {
    DescribeList<T>(info);
  } else if constexpr (kind == TypeKind::Map) {
    DescribeMap<T>(info);
  } else if constexpr (kind == TypeKind::Enum) {
    // Enumerators are handled as std::int32_t throughout, so an enum of another size must not get
    // a table.
    static_assert(sizeof(T) == sizeof(std::int32_t));
    if constexpr (requires { EnumeratorsOf(T()); }) info.enumerators = ParseEnumerators(EnumeratorsOf(T()));
  } else if constexpr (kind >= TypeKind::Optional) {
    // Depends on the order of TypeKind. List, Map and Record are taken above, which leaves
    // Optional, Shared, Reference and Owned; kinds before Optional need nothing more. A new kind
    // placed after Optional would land here.
    DescribeHolder<T>(info);
  }
}

// The table stays for the life of the process.
const TypeInfo& BuildTypeInfo(const TypeId& id, void (*describe)(TypeInfo&));

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
  // The static is built once per type, even when several threads ask together. Entering it again
  // while it is being built is undefined, which is why the describing functions store the address
  // of TypeOf for an element and do not call it.
  static const TypeInfo& info = Detail::BuildTypeInfo(IdOf<T>(), &Detail::DescribeType<T>);
  return info;
}

// The tables that nearly every source asks for are made once, in the core library.
extern template const TypeInfo& TypeOf<bool>();
extern template const TypeInfo& TypeOf<std::int32_t>();
extern template const TypeInfo& TypeOf<std::int64_t>();
extern template const TypeInfo& TypeOf<float>();
extern template const TypeInfo& TypeOf<double>();
extern template const TypeInfo& TypeOf<std::string>();
extern template const TypeInfo& TypeOf<Value>();
extern template const TypeInfo& TypeOf<std::vector<std::int32_t>>();
extern template const TypeInfo& TypeOf<std::vector<std::string>>();
extern template const TypeInfo& TypeOf<std::optional<std::string>>();

// A value without a name comes back as its digits, so 7 gives "7".
template <class Enum>
std::string EnumName(Enum value) {
  return TypeOf<Enum>().EnumeratorName(static_cast<std::int32_t>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name, bool ignoreCase = false) {
  // Only names are matched, so digits that EnumName produced for an unnamed value do not parse
  // back and give nullopt.
  const std::optional<std::int32_t> number = TypeOf<Enum>().FindEnumerator(name, ignoreCase);
  return number ? std::optional(static_cast<Enum>(*number)) : std::nullopt;
}

}  // namespace Core
