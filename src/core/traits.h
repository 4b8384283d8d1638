// Questions about types that the container, the type tables and callbacks ask of every type they see. The
// standard library answers each through a chain of class templates made anew for every type; these go
// straight to the compiler.
#pragma once

namespace Core::Detail {

template <class T, class U>
inline constexpr bool kSame = __is_same(T, U);
template <class T>
inline constexpr bool kClass = __is_class(T);
template <class T>
inline constexpr bool kEnum = __is_enum(T);
template <class T>
inline constexpr bool kPointer = __is_pointer(T);
template <class T>
inline constexpr bool kReference = __is_reference(T);
template <class T>
inline constexpr bool kPolymorphic = __is_polymorphic(T);
template <class T>
inline constexpr bool kAbstract = __is_abstract(T);
template <class Base, class Derived>
inline constexpr bool kBaseOf = __is_base_of(Base, Derived);
template <class From, class To>
inline constexpr bool kConvertible = __is_convertible(From, To);
template <class T, class... Arguments>
inline constexpr bool kConstructible = __is_constructible(T, Arguments...);
template <class T>
inline constexpr bool kCopyAssignable = __is_assignable(T&, const T&);
template <class T>
inline constexpr bool kMemberFunctionPointer = __is_member_function_pointer(T);

}  // namespace Core::Detail
