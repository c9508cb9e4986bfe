// The collector: collected objects, their three-colour lists, the write barrier and the
// collection step that the host runs after every call into the game.
//
// Invariants:
// - every collected object not yet destroyed is on exactly one of the four lists;
// - gc_free_bytes is the total size of the objects on gc_free_list, gc_alloced_bytes the total
//   size of the objects on the other three;
// - an object is unmarked (white) exactly when its two low flag bits equal gc_markbit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

struct gc_object {
    gc_object* succ;
    gc_object* pred;
    uint32_t flags;  // allocation size (multiple of 8) | two-bit mark state

    // Objects made with `new` become unmarked members of gc_unmarked_list.
    gc_object();
    // List heads and the shared empty bodies: mark state 3, on no list, never freed.
    struct unmanaged_tag {};
    constexpr explicit gc_object(unmanaged_tag) : succ(nullptr), pred(nullptr), flags(3) {}
    // A list head: linked to itself from the start, so the collector works before start-up too.
    struct list_head_tag {};
    constexpr explicit gc_object(list_head_tag) : succ(this), pred(this), flags(3) {}
    gc_object(const gc_object&) = delete;
    gc_object& operator=(const gc_object&) = delete;

    virtual ~gc_object() {}
    virtual void mark() {}

    int gc_size() const { return static_cast<int>(flags & ~7u); }

    static void* operator new(size_t size);
    static void* operator new(size_t, void* where) { return where; }
    // The deleting destructor: runs the destructor, then gives the memory back.
    static void operator delete(gc_object* p, std::destroying_delete_t);
    // Only reached when a constructor throws, which none does: the block stays with the collector.
    static void operator delete(void*) {}
};

// Base of every interface class; an interface reference reaches the collector only after a
// dynamic cast to gc_object.
struct gc_interface {
    virtual ~gc_interface() {}
};

// The four lists, each a header whose links point to itself when empty.
extern gc_object gc_queued_list;    // grey: reached, fields not yet scanned
extern gc_object gc_unmarked_list;  // white: not yet reached in this cycle
extern gc_object gc_marked_list;    // black: reached and scanned
extern gc_object gc_free_list;      // garbage waiting to be destroyed

extern int gc_markbit;
extern int gc_new_bytes;
extern int gc_alloced_bytes;
extern int gc_max_alloced_bytes;
extern int gc_marked_bytes;
extern int gc_free_bytes;
extern std::atomic<int> gc_ext_new_bytes;

// Bytes allocated (plus external bytes) past which a step is a full collection.
constexpr int kGcFullCollectionBytes = 8 * 1024 * 1024;
constexpr int kGcCacheLimit = 64;  // blocks below this size are recycled per size class
// The largest object the byte counters can account for.
constexpr size_t kGcMaxObjectBytes = 0x7FFFFFF8;

void* gc_object_alloc(int n);
void gc_object_free(gc_object* p);
void gc_mark_queued(int target);
void gc_sweep();
void gc_collect();
int gc_ext_malloced(int n);
inline void gc_mark_locals() {}

void gc_collect_all();
void gc_flush_free(int n);
void gc_validate_list(gc_object& head, const char* message);
void gc_init1();
void gc_init2();
long long gc_micros();

// Queues every collector root; each program defines it, as it defines bbInit (runtime/startup.h).
int gc_mark();

// Inspection, for the debug prompt and for tests.
// Whether p is a live collected object (on the queued, unmarked or marked list).
bool gc_holds(const void* p);
int gc_list_count(const gc_object& head);
bool gc_list_contains(const gc_object& head, const gc_object* p);
// Freed blocks waiting in the size-class cache for blocks of `size` bytes (a multiple of 8).
int gc_cache_count(int size);

// List plumbing shared by the barrier and the collector.
inline void gc_remove(gc_object* p) {
    p->pred->succ = p->succ;
    p->succ->pred = p->pred;
}
inline void gc_append(gc_object& head, gc_object* p) {
    p->succ = &head;
    p->pred = head.pred;
    head.pred->succ = p;
    head.pred = p;
}
inline bool gc_is_unmarked(const gc_object* p) {
    return static_cast<int>(p->flags & 3) == gc_markbit;
}

template <class T>
inline gc_object* gc_as_object(T* p) {
    if constexpr (std::is_base_of_v<gc_object, T>) {
        return p;
    } else {
        return p ? dynamic_cast<gc_object*>(p) : nullptr;
    }
}

// The write barrier: greys a white object so that this cycle scans it.
template <class T>
inline void gc_mark_q(T* value) {
    gc_object* p = gc_as_object(value);
    if (p && gc_is_unmarked(p)) {
        p->flags ^= 1;
        gc_remove(p);
        gc_append(gc_queued_list, p);
    }
}

// The immediate mark: blackens a white object and scans it now.
void gc_mark_now(gc_object* p);
template <class T>
inline void gc_mark(T* value) {
    gc_mark_now(gc_as_object(value));
}

// A store of an object reference into a global, field or array slot.
template <class T, class U>
inline void gc_assign(T*& slot, U* value) {
    gc_mark_q(value);
    slot = value;
}
