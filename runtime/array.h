// Array<T>: a fixed-length array behind one pointer to a collected body. Zero-length arrays of
// one element type all share one static body that is never collected.
#pragma once

#include <new>
#include <type_traits>

#include "runtime/bbstring.h"
#include "runtime/fatal.h"
#include "runtime/gc.h"

template <class T>
class Array {
public:
    struct Rep : gc_object {
        int length;

        Rep() : length(0) {}
        constexpr explicit Rep(gc_object::unmanaged_tag tag) : gc_object(tag), length(0) {}
        ~Rep() override {
            if constexpr (!std::is_trivially_destructible_v<T>) {
                for (int i = 0; i < length; ++i) data()[i].~T();
            }
        }
        T* data() { return reinterpret_cast<T*>(this + 1); }
        const T* data() const { return reinterpret_cast<const T*>(this + 1); }

        // Object elements are marked at once, so an array and its elements turn black in one scan.
        void mark() override {
            if constexpr (std::is_pointer_v<T>) {
                for (int i = 0; i < length; ++i) {
                    if (data()[i]) gc_mark(data()[i]);
                }
            }
        }
    };
    static_assert(sizeof(Rep) % alignof(T) == 0);

    static inline constinit Rep nullRep{gc_object::unmanaged_tag{}};

    Array() : rep(&nullRep) {}
    explicit Array(int length) : rep(&nullRep) {
        if (length <= 0) return;
        size_t bytes = sizeof(Rep) + sizeof(T) * static_cast<size_t>(length);
        if (bytes > kGcMaxObjectBytes) bbFatalOutOfMemory(static_cast<long long>(bytes));
        void* block = gc_object_alloc(static_cast<int>(bytes));
        rep = new (block) Rep();
        rep->length = length;
        for (int i = 0; i < length; ++i) new (rep->data() + i) T();
    }
    Array(Rep* body) : rep(body) {}

    int Length() const { return rep->length; }
    T* Data() const { return rep->data(); }
    T& operator[](int i) const { return rep->data()[i]; }
    Rep* Body() const { return rep; }
    bool operator==(const Array& other) const { return rep == other.rep; }

    // Stores an object reference through the write barrier.
    template <class U>
    void Set(int i, U* value) const {
        gc_assign(rep->data()[i], value);
    }

private:
    Rep* rep;
};

// A store of an array handle into a global, a field or an array slot.
template <class T>
inline void gc_assign(Array<T>& slot, Array<T> value) {
    gc_mark_q(value.Body());
    slot = value;
}
template <class T>
inline void gc_mark_q(const Array<T>& value) {
    gc_mark_q(value.Body());
}
