// Values the picture depends on, and the count of their changes.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

// Every write that may change what is on the screen counts here: transforms, renderers and their
// meshes, labels, and which of them are active. The draw list is built again only when the count
// moved since the last build, so a frame in which nothing was written costs no look at the scene.
namespace PictureChanges {
inline uint64_t count = 0;
inline void Mark() {
    ++count;
}
} // namespace PictureChanges

// A field the picture depends on. Reading is free; writing a value that differs from the one held
// (bit for bit, so a write of the same value every frame keeps the picture at rest) marks the picture
// changed. Members are read through ->; a part of the value is changed by writing the whole value.
template <class T> class Watched {
public:
    Watched() = default;
    Watched(const T& value) : value_(value) {} // NOLINT: written like the plain field it replaces
    Watched& operator=(const T& value) {
        if (!Same(value)) {
            value_ = value;
            PictureChanges::Mark();
        }
        return *this;
    }
    operator const T&() const { return value_; } // NOLINT: read like the plain field
    const T& Get() const { return value_; }
    const T* operator->() const { return &value_; }
    bool operator==(const T& other) const { return value_ == other; }
    // Two watched fields compare their values; without this, C++20's reversed candidates make `a != b`
    // ambiguous between converting either side.
    bool operator==(const Watched& other) const { return value_ == other.value_; }
    // Changes part of the value: position.Change([](Vector3& p) { p.x = 1; }).
    template <class F> void Change(F&& change) {
        T value = value_;
        change(value);
        *this = value;
    }

private:
    bool Same(const T& value) const {
        if constexpr (std::is_trivially_copyable_v<T>)
            return std::memcmp(&value_, &value, sizeof(T)) == 0;
        else
            return value_ == value;
    }
    T value_{};
};
