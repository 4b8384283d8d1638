/*
 * Registers how the maths types are read from content: by named fields, or by a short form, a
 * callback that returns whether the value fitted. The short forms share one reader for a single
 * number and one for lists, whose least count decides which trailing components may be left out.
 */
#include <initializer_list>

#include "core/type_table.h"
#include "engine/math.h"

namespace {

// Fills the components from a list of at least `least` numbers.
bool ReadNumberList(const Core::Value& value, std::size_t least, std::initializer_list<float*> components) {
  if (!value.IsArray() || value.Size() < least || value.Size() > components.size()) return false;
  // Every item is checked before the first is written, so a refused list leaves the components as
  // they were.
  for (const Core::Value& item : value.Items()) {
    if (!item.IsNumber()) return false;
  }
  // Components past the end of the list are not touched: [5, 6] read into (1, 2, 3) gives (5, 6,
  // 3).
  for (std::size_t i = 0; i < value.Size(); ++i) *components.begin()[i] = value[i].ToFloat();
  return true;
}

template <class Vector>
bool ReadUniformVector(Vector& vector, const Core::Value& value) {
  if (value.IsNumber()) vector = Vector(value.ToFloat());
  return value.IsNumber();
}

}  // namespace

namespace Core {

using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

void Describe(TypeTable<Vec2>& type) {
  type.Field("x", &Vec2::x).Field("y", &Vec2::y).ShortForm([](Vec2& vector, const Value& value) {
    return ReadUniformVector(vector, value) || ReadNumberList(value, 2, {&vector.x, &vector.y});
  });
}

void Describe(TypeTable<Vec3>& type) {
  type.Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z);
  type.ShortForm([](Vec3& vector, const Value& value) {
    return ReadUniformVector(vector, value) || ReadNumberList(value, 2, {&vector.x, &vector.y, &vector.z});
  });
}

void Describe(TypeTable<Vec4>& type) {
  type.Field("x", &Vec4::x).Field("y", &Vec4::y).Field("z", &Vec4::z).Field("w", &Vec4::w);
  type.ShortForm([](Vec4& vector, const Value& value) {
    return ReadUniformVector(vector, value) ||
           ReadNumberList(value, 4, {&vector.x, &vector.y, &vector.z, &vector.w});
  });
}

void Describe(TypeTable<Quat>& type) {
  type.Field("x", &Quat::x).Field("y", &Quat::y).Field("z", &Quat::z).Field("w", &Quat::w);
  type.ShortForm([](Quat& rotation, const Value& value) {
    // The list holds angles while the named fields are the quaternion's raw components, so the
    // numbers are gathered apart and converted.
    Vec3 degrees;
    if (!ReadNumberList(value, 3, {&degrees.x, &degrees.y, &degrees.z})) return false;
    rotation = Engine::FromEuler(degrees);
    return true;
  });
}

}  // namespace Core

namespace Engine {

void Rect::Describe(Core::TypeTable<Rect>& type) {
  type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  type.ShortForm([](Rect& rect, const Core::Value& value) {
    return ReadNumberList(value, 4, {&rect.x, &rect.y, &rect.width, &rect.height});
  });
}

void Color::Describe(Core::TypeTable<Color>& type) {
  type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
  type.ShortForm([](Color& color, const Core::Value& value) {
    // Three numbers are enough for a list, which then keeps the alpha the colour already has.
    if (!value.IsText()) return ReadNumberList(value, 3, {&color.r, &color.g, &color.b, &color.a});
    const std::optional<Color> parsed = Parse(value.Text());
    // Text that Parse refuses leaves the colour unchanged.
    if (parsed) color = *parsed;
    return parsed.has_value();
  });
}

}  // namespace Engine
