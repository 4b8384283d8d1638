#pragma once

namespace Core {
class TypeRegistry;
}

namespace com::qorgames::videobingo {

// The types of the video bingo game that its templates may name.
void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo
