// What an `Init` receives, kept: each injected value goes to the member at its place, a reference as its
// address and an optional service, injected as a pointer, as it came.
//
//   injection::Keep(std::tie(gameModel, callerModel, audioController), game, caller, audio);
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace com::qorgames::videobingo::injection {

template <class... Members, class... Values>
void Keep(std::tuple<Members&...> members, Values&... values) {
  static_assert(sizeof...(Members) == sizeof...(Values), "one member for each injected value");
  const auto address = [](auto& value) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(value)>>) {
      return value;
    } else {
      return &value;
    }
  };
  [&]<std::size_t... Index>(std::index_sequence<Index...>) {
    ((std::get<Index>(members) = address(values)), ...);
  }(std::index_sequence_for<Values...>());
}

// Lets go of what was kept: each member to null.
//
//   injection::Forget(std::tie(gameModel, callerModel));
template <class... Members>
void Forget(std::tuple<Members&...> members) {
  std::apply([](auto&... member) { ((member = nullptr), ...); }, members);
}

}  // namespace com::qorgames::videobingo::injection
