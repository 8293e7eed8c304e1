// dynamic_cast for component lookups, with each answer remembered per concrete type.
//
// A lookup walks many objects of a few types: a level build asks each of its 1,200 pooled
// pieces which of its behaviours is a piece, a UI frame asks every behaviour whether it is a
// graphic. dynamic_cast answers a "no" by walking the whole class tree and comparing type
// names; As<T> asks it once per concrete type and keeps whether that type is a T and where
// its T part sits. Our classes have no virtual bases, so that place is the same for every
// object of one type (and for a type whose constructor or destructor is running, which
// typeid names as the class under construction, with that class's own answer).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace eng {

template <class T, class B>
T* As(B* b) {
  static_assert(std::is_polymorphic_v<B>);
  static_assert(std::is_const_v<T> || !std::is_const_v<B>, "As<T> keeps const");
  if (!b) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<B>, const char, char>;
  struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  // A few entries, placed by the type's address: a clash only means asking again.
  thread_local std::array<Answer, 16> known;
  const std::type_info* type = &typeid(*b);
  Answer& answer = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
  if (answer.type != type) {
    T* t = dynamic_cast<T*>(b);
    const std::ptrdiff_t offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(b) : 0;
    answer = {type, offset, t != nullptr};
    return t;
  }
  return answer.is ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(b) + answer.offset) : nullptr;
}

}  // namespace eng
