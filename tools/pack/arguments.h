#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/document.h"

namespace Pack {

// The values that `$name` stands for.
using Variables = std::map<std::string, Doc, std::less<>>;

// Replaces `$name` and `$(arithmetic)` throughout the value and unrolls every `repeat`.
Doc Substitute(const Doc& doc, const Variables& variables);
std::string Interpolate(std::string_view text, const Variables& variables, const Place& place);

// Moves the `constants` section of a file into `constants`.
void TakeConstants(Doc& file, Variables& constants);

// One set of variables for each round of a `repeat`.
std::vector<Variables> Rounds(const Doc& repeat, const Variables& outer);
// Whether this member of a map stands for several members.
bool IsRepeatedMember(const Doc& member);

}  // namespace Pack
