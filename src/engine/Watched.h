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
    Watched(const T& value) : _Value(value) {} // NOLINT: written like the plain field it replaces
    Watched& operator=(const T& value) {
        if (!Same(value)) {
            _Value = value;
            PictureChanges::Mark();
        }
        return *this;
    }
    operator const T&() const { return _Value; } // NOLINT: read like the plain field
    const T& get() const { return _Value; }
    const T* operator->() const { return &_Value; }
    bool operator==(const T& other) const { return _Value == other; }
    // Two watched fields compare their values; without this, C++20's reversed candidates make `a != b`
    // ambiguous between converting either side.
    bool operator==(const Watched& other) const { return _Value == other._Value; }
    // Changes part of the value: position.Change([](Vector3& p) { p.x = 1; }).
    template <class F> void Change(F&& change) {
        T value = _Value;
        change(value);
        *this = value;
    }

private:
    bool Same(const T& value) const {
        if constexpr (std::is_trivially_copyable_v<T>)
            return std::memcmp(&_Value, &value, sizeof(T)) == 0;
        else
            return _Value == value;
    }
    T _Value{};
};
