// Multicast callbacks: invoked in subscription order, added and removed by identity.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// A subscriber's identity: the object and member function it calls, a free function, or a token
// handed out for a lambda.
struct DelegateKey {
    const void* object = nullptr;
    unsigned char method[16] = {};
    uint64_t token = 0;
    bool operator==(const DelegateKey& o) const {
        return object == o.object && token == o.token && std::memcmp(method, o.method, sizeof method) == 0;
    }
};

template <class... Args> class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    template <class T> void Add(T* object, void (T::*method)(Args...)) {
        Fn fn = [object, method](Args... a) { (object->*method)(a...); };
        AddEntry(MemberKey(object, method), std::move(fn));
    }
    template <class T> void Remove(T* object, void (T::*method)(Args...)) {
        RemoveEntry(MemberKey(object, method));
    }
    void Add(void (*fn)(Args...)) { AddEntry(FreeKey(fn), Fn(fn)); }
    void Remove(void (*fn)(Args...)) { RemoveEntry(FreeKey(fn)); }
    // A lambda has no identity of its own: keep the returned token to remove it.
    // Any callable but a plain function pointer: a captureless lambda would otherwise be ambiguous
    // between this and the free-function overload.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>>) uint64_t Add(F&& fn) {
        DelegateKey k;
        k.token = NextToken();
        AddEntry(k, Fn(std::forward<F>(fn)));
        return k.token;
    }
    void Remove(uint64_t token) {
        DelegateKey k;
        k.token = token;
        RemoveEntry(k);
    }

    // Runs over the list as it was when the invocation began.
    void Invoke(Args... args) const {
        auto list = list_;
        if (!list) return;
        for (const auto& e : *list) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() { list_.reset(); }
    bool Empty() const { return !list_ || list_->empty(); }
    int Count() const { return list_ ? int(list_->size()) : 0; }

private:
    struct Entry {
        DelegateKey key;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <class T> static DelegateKey MemberKey(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(DelegateKey::method));
        DelegateKey k;
        k.object = object;
        std::memcpy(k.method, &method, sizeof(method));
        return k;
    }
    static DelegateKey FreeKey(void (*fn)(Args...)) {
        DelegateKey k;
        static_assert(sizeof(fn) <= sizeof(DelegateKey::method));
        std::memcpy(k.method, &fn, sizeof(fn));
        return k;
    }
    static uint64_t NextToken() {
        static uint64_t next = 1;
        return next++;
    }
    // An invocation in progress holds the list it began with: a change then goes to a copy, and only then
    // (a copy for every change made the game's start quadratic in the subscribers of one list).
    List& Writable() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return *list_;
    }
    void AddEntry(DelegateKey k, Fn fn) { Writable().push_back({k, std::move(fn)}); }
    // Removes the last subscription with that identity.
    void RemoveEntry(const DelegateKey& k) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;)
            if ((*list_)[i].key == k) {
                List& list = Writable();
                list.erase(list.begin() + long(i));
                return;
            }
    }
    std::shared_ptr<List> list_;
};

// The callback lists the game passes around most; a layer's own lists are named where it declares them.
using VoidDelegate = Delegate<>;
using IntDelegate = Delegate<int32_t>;
using BoolDelegate = Delegate<bool>;
using IntVec2Delegate = Delegate<IntVector2>;
using Vector2Delegate = Delegate<Vector2>;
