// A setting whose owner must hear when it changes: it reads like the plain value, and assigning
// a different value calls the owner's SettingChanged(). The physics world keeps what it built
// from such settings until told, instead of asking every one of them again at every step.
#pragma once

#include <utility>

namespace eng {

namespace watched {
// Vectors compare with a tolerance for gameplay; a setting must notice any change at all.
template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (requires { a.ExactlyEquals(b); }) return a.ExactlyEquals(b);
  else return a == b;
}
}  // namespace watched

template <class T, class Owner>
class Watched {
 public:
  explicit Watched(Owner* owner, T value = T()) : value_(std::move(value)), owner_(owner) {}
  Watched(const Watched&) = delete;

  Watched& operator=(const T& value) {
    if (watched::Same(value_, value)) return *this;
    value_ = value;
    owner_->SettingChanged();
    return *this;
  }
  Watched& operator=(const Watched& other) { return *this = other.value_; }

  operator const T&() const { return value_; }  // NOLINT: reads like the field it stands for
  const T& get() const { return value_; }

 private:
  T value_;
  Owner* owner_;
};

}  // namespace eng
