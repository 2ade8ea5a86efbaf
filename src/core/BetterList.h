// Growable list whose buffer and size per-frame code reads directly, so storage is reused, not copied.
#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Keeps elements in one owned array with spare slots behind them: size counts the elements,
// length_ the slots, and Reallocate alone makes a new array. Adding reaches it through
// AllocateMore, Trim shrinks to fit, and Clear keeps the array for refilling. Pointers and
// references into buffer die with each reallocation, so fetch them again after adding or trimming.
// ListStack, further down, is a separate stack built on std::vector, which FiniteStateMachine
// uses.
template <class T> class BetterList {
public:
    // Elements buffer[0] .. buffer[size - 1] are the list; nullptr when there is no buffer.
    std::unique_ptr<T[]> buffer;
    int size = 0;

    // Greater than zero when left belongs after right.
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    BetterList() = default;
    explicit BetterList(int bufferSize) {
        if (bufferSize > 0) Reallocate(bufferSize);
    }
    template <class Collection> static BetterList From(const Collection& items) {
        BetterList l;
        for (const auto& i : items) l.Add(i);
        return l;
    }
    BetterList(std::initializer_list<T> items) {
        for (const auto& i : items) Add(i);
    }
    BetterList(const BetterList& o) { *this = o; }
    // Copies the spare capacity too: 3 elements in 32 slots give 3 in 32. The self check must come
    // first, as the next step frees this list's array.
    BetterList& operator=(const BetterList& o) {
        if (this == &o) return *this;
        buffer.reset();
        length_ = 0;
        size = 0;
        if (o.buffer) {
            Reallocate(o.length_);
            std::copy(o.buffer.get(), o.buffer.get() + o.size, buffer.get());
            size = o.size;
        }
        return *this;
    }
    // Moving takes the array but leaves the source's size and length_ as they were, so
    // BufferLength and end must test buffer first. Clear or Release the source before refilling
    // it.
    BetterList(BetterList&&) noexcept = default;
    BetterList& operator=(BetterList&&) noexcept = default;

    // Bounded by the buffer's length, not by size.
    T& operator[](int i) { return buffer[size_t(i)]; }
    const T& operator[](int i) const { return buffer[size_t(i)]; }
    int BufferLength() const { return buffer ? length_ : 0; }

    // Doubles with a floor of 32: no buffer or 10 slots give 32, 20 slots give 40.
    void AllocateMore() { Reallocate(buffer ? std::max(2 * length_, 32) : 32); }
    void Allocate(int allocSize) {
        if (!buffer || length_ < allocSize) Reallocate(allocSize);
    }
    void Trim() {
        if (size <= 0) {
            buffer.reset();
            length_ = 0;
        } else if (size < length_) {
            Reallocate(size);
        }
    }
    // Old elements stay in their slots until overwritten, along with whatever they own; Release
    // lets go of them.
    void Clear() { size = 0; }
    void Release() {
        size = 0;
        buffer.reset();
        length_ = 0;
    }
    void Add(const T& item) {
        if (!buffer || size == length_) AllocateMore();
        buffer[size_t(size++)] = item;
    }
    template <class Collection> void AddRange(const Collection& items) {
        for (const auto& i : items) Add(i);
    }
    void Reverse() { std::reverse(buffer.get(), buffer.get() + std::max(size, 0)); }
    void Insert(int index, const T& item) {
        if (!buffer || size == length_) AllocateMore();
        if (index >= size) {
            Add(item);
            return;
        }
        // Runs from the end down so nothing is overwritten before it has moved: inserting X at 1
        // in A B C moves C to 3, B to 2, then X goes into 1.
        for (int i = size; i > index; --i) buffer[size_t(i)] = buffer[size_t(i - 1)];
        buffer[size_t(index)] = item;
        ++size;
    }
    bool Contains(const T& item) const {
        if (!buffer) return false;
        for (int i = 0; i < size; ++i)
            if (buffer[size_t(i)] == item) return true;
        return false;
    }
    int IndexOf(const T& item) const {
        if (!buffer) return -1;
        for (int i = 0; i < size; ++i)
            if (buffer[size_t(i)] == item) return i;
        return -1;
    }
    bool Remove(const T& item) {
        int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    void RemoveAt(int index) {
        if (!buffer || index >= size) return;
        --size;
        for (int i = index; i < size; ++i) buffer[size_t(i)] = buffer[size_t(i + 1)];
        // Resets the vacated slot so it keeps no stale copy of the last element alive.
        buffer[size_t(size)] = T{};
    }
    T Pop() {
        if (!buffer || size == 0) return T{};
        T last = buffer[size_t(--size)];
        buffer[size_t(size)] = T{};
        return last;
    }
    // Trims, then hands back the elements (empty for an empty list).
    std::vector<T> ToArray() {
        Trim();
        return buffer ? std::vector<T>(buffer.get(), buffer.get() + size) : std::vector<T>{};
    }
    // Stable bubble sort that restarts each pass just before the first swap of the previous one.
    void Sort(const CompareFunc& comparer) {
        bool changed = true;
        int start = 0;
        while (changed) {
            changed = false;
            for (int i = start; i < size - 1; ++i) {
                // Equal neighbours are never swapped, which keeps the sort stable.
                if (comparer(buffer[size_t(i)], buffer[size_t(i + 1)]) > 0) {
                    std::swap(buffer[size_t(i)], buffer[size_t(i + 1)]);
                    changed = true;
                } else if (!changed) {
                    // Trails one pair behind the last one found in order. In 1 2 3 5 4 the first
                    // swap is at i = 3, so the next pass begins at 1. Beginning at 2 would not do:
                    // a swap there would leave start unmoved, and the element could travel no
                    // further left.
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }
    void FillTo(std::vector<T>& arr) const {
        if (int(arr.size()) != size) arr.assign(size_t(std::max(size, 0)), T{});
        for (int i = 0; i < size; ++i) arr[size_t(i)] = buffer[size_t(i)];
    }

    T* begin() { return buffer.get(); }
    T* end() { return buffer.get() + (buffer ? size : 0); }
    const T* begin() const { return buffer.get(); }
    const T* end() const { return buffer.get() + (buffer ? size : 0); }

private:
    // Copies before the old array is freed. size is left alone, so length must not be below it.
    void Reallocate(int length) {
        std::unique_ptr<T[]> fresh(new T[size_t(length)]());
        if (buffer && size > 0) std::copy(buffer.get(), buffer.get() + std::min(size, length), fresh.get());
        buffer = std::move(fresh);
        length_ = length;
    }
    int length_ = 0;
};

// A growable list used as a stack: the last element is the top.
template <class T> class ListStack : public std::vector<T> {
public:
    void Push(const T& item) { this->push_back(item); }
    T Pop() {
        if (this->empty()) return T{};
        T top = this->back();
        this->pop_back();
        return top;
    }
    // For pointers an empty stack gives nullptr, which lets FiniteStateMachine skip focus calls
    // when no state is there.
    T Peek() const { return this->empty() ? T{} : this->back(); }
    int Count() const { return int(this->size()); }
    bool Contains(const T& item) const { return std::find(this->begin(), this->end(), item) != this->end(); }
};
