#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Between {

// A pure function that can say where it was declared, for a tween's description. It may be empty.
template <class Result, class... Arguments>
class NamedFunction {
 public:
  NamedFunction() = default;
  NamedFunction(std::nullptr_t) {}

  // The names must outlive the function: pass literals.
  template <class Function>
    requires(!std::same_as<Function, NamedFunction> && std::is_invocable_r_v<Result, Function&, Arguments...>)
  NamedFunction(Function function, std::string_view declaringType = "null",
                std::string_view name = "anonymous")
      : function(std::move(function)), declaringType(declaringType), name(name) {}

  Result operator()(Arguments... arguments) const { return function(arguments...); }
  explicit operator bool() const { return static_cast<bool>(function); }

  std::string_view DeclaringType() const { return declaringType; }
  std::string_view Name() const { return name; }

 private:
  std::function<Result(Arguments...)> function;
  std::string_view declaringType = "null";
  std::string_view name;
};

}  // namespace Between
