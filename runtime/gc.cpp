// The incremental mark-and-sweep collector.
#include "runtime/gc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "runtime/fatal.h"
#include "runtime/wrapping.h"

constinit gc_object gc_queued_list{gc_object::list_head_tag{}};
constinit gc_object gc_unmarked_list{gc_object::list_head_tag{}};
constinit gc_object gc_marked_list{gc_object::list_head_tag{}};
constinit gc_object gc_free_list{gc_object::list_head_tag{}};

int gc_markbit = 1;
int gc_new_bytes = 0;
int gc_alloced_bytes = 0;
int gc_max_alloced_bytes = 0;
int gc_marked_bytes = 0;
int gc_free_bytes = 0;
std::atomic<int> gc_ext_new_bytes{0};

namespace {

// Freed blocks under kGcCacheLimit bytes, one singly linked list per size / 8. A freed block
// holds no object any more, only the link.
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gc_cache[kGcCacheLimit / 8];

// Blocks handed out by gc_object_alloc whose gc_object constructor has not run yet. The
// constructor links the object; keeping this apart from the allocation lets a new-expression
// value-initialise its object without wiping the header.
struct PendingBlock {
    void* block;
    uint32_t size;
};
PendingBlock pending[64];
int pending_count = 0;

int round_size(int n) {
    if (n < 0 || static_cast<size_t>(n) > kGcMaxObjectBytes) bbFatalOutOfMemory(n);
    return (n + 7) & ~7;
}

void drain_garbage(int size) {
    int limit = gc_free_bytes - size;
    if (limit < 0) limit = 0;
    while (gc_free_bytes > limit) {
        gc_object* p = gc_free_list.succ;
        gc_remove(p);
        delete p;
    }
}

}  // namespace

// ---------------------------------------------------------------- allocation and release

namespace {

// The byte counters are 32-bit and wrap, as a long run without a collection may take them
// past INT_MAX.
void add_wrapping(int& counter, int amount) { counter = WrappingAdd(counter, amount); }

}  // namespace

void* gc_object_alloc(int n) {
    int size = round_size(n);
    add_wrapping(gc_new_bytes, size);
    drain_garbage(size);

    void* block;
    if (size < kGcCacheLimit && gc_cache[size / 8]) {
        FreeBlock* cached = gc_cache[size / 8];
        gc_cache[size / 8] = cached->next;
        block = cached;
    } else {
        block = std::malloc(size);
        if (!block) bbFatalOutOfMemory(size);
    }

    if (pending_count == static_cast<int>(sizeof pending / sizeof pending[0])) {
        bbFatalOutOfMemory(size);
    }
    pending[pending_count++] = {block, static_cast<uint32_t>(size)};

    add_wrapping(gc_alloced_bytes, size);
    if (gc_alloced_bytes > gc_max_alloced_bytes) gc_max_alloced_bytes = gc_alloced_bytes;
    return block;
}

gc_object::gc_object() {
    for (int i = pending_count - 1; i >= 0; --i) {
        if (pending[i].block == this) {
            flags = pending[i].size | static_cast<uint32_t>(gc_markbit);
            pending[i] = pending[--pending_count];
            gc_append(gc_unmarked_list, this);
            return;
        }
    }
    // Not from the collector (a local or a static): never collected.
    succ = pred = nullptr;
    flags = 3;
}

void* gc_object::operator new(size_t size) { return gc_object_alloc(static_cast<int>(size)); }

namespace {

void release_block(void* block, int size) {
    gc_free_bytes -= size;
    if (size >= kGcCacheLimit) {
        std::free(block);
    } else {
        gc_cache[size / 8] = new (block) FreeBlock{gc_cache[size / 8]};
    }
}

}  // namespace

void gc_object::operator delete(gc_object* p, std::destroying_delete_t) {
    int size = p->gc_size();
    p->~gc_object();
    release_block(p, size);
}

void gc_object_free(gc_object* p) { release_block(p, p->gc_size()); }

int gc_ext_malloced(int n) {
    gc_ext_new_bytes.fetch_add(n);
    return n;
}

// ---------------------------------------------------------------- marking

void gc_mark_now(gc_object* p) {
    if (!p || !gc_is_unmarked(p)) return;
    p->flags ^= 1;
    gc_marked_bytes += p->gc_size();
    gc_remove(p);
    gc_append(gc_marked_list, p);
    p->mark();
}

void gc_mark_queued(int target) {
    while (gc_marked_bytes < target && gc_queued_list.succ != &gc_queued_list) {
        gc_object* p = gc_queued_list.succ;
        gc_remove(p);
        gc_append(gc_marked_list, p);
        gc_marked_bytes += p->gc_size();
        p->mark();
    }
}

// ---------------------------------------------------------------- sweeping

namespace {

// Moves every object of `from`, in order, to the tail of `to`; `from` becomes empty.
void splice_all(gc_object& from, gc_object& to) {
    if (from.succ == &from) return;
    gc_object* first = from.succ;
    gc_object* last = from.pred;
    first->pred = to.pred;
    to.pred->succ = first;
    last->succ = &to;
    to.pred = last;
    from.succ = from.pred = &from;
}

}  // namespace

void gc_sweep() {
    if (gc_alloced_bytes != gc_marked_bytes) {
        splice_all(gc_unmarked_list, gc_free_list);
        gc_free_bytes += gc_alloced_bytes - gc_marked_bytes;
    }
    // Survivors become the white list of the next cycle; the flip below makes them read as
    // unmarked without touching them.
    gc_unmarked_list.succ = gc_unmarked_list.pred = &gc_unmarked_list;
    splice_all(gc_marked_list, gc_unmarked_list);
    gc_alloced_bytes = gc_marked_bytes;
    gc_marked_bytes = 0;
    gc_markbit ^= 1;
}

void gc_collect() {
    if (static_cast<long long>(gc_new_bytes) + gc_ext_new_bytes.load() > kGcFullCollectionBytes) {
        int reported = gc_ext_new_bytes.load();
        gc_ext_new_bytes.fetch_sub(reported);
        gc_mark_queued(2147483647);
        gc_sweep();
        gc_mark();
        gc_new_bytes = 0;
        return;
    }
    long long older = static_cast<long long>(gc_alloced_bytes) - gc_new_bytes;
    int target = gc_new_bytes + static_cast<int>(older * gc_new_bytes / kGcFullCollectionBytes);
    gc_mark_queued(target);
}

// ---------------------------------------------------------------- helpers kept with the collector

void gc_collect_all() {
    gc_mark_queued(2147483647);
    gc_sweep();
    gc_mark();
}

void gc_flush_free(int n) { drain_garbage(round_size(n)); }

void gc_validate_list(gc_object& head, const char* message) {
    gc_object* p = head.succ;
    while (p != &head) {
        if (!p || !p->pred || p->pred->succ != p) {
            if (message) std::printf("%s\n", message);
            std::printf("LIST ERROR!\n");
            std::fflush(stdout);
            std::exit(-1);
        }
        p = p->succ;
    }
}

void gc_init1() {
    for (gc_object* head : {&gc_free_list, &gc_marked_list, &gc_unmarked_list, &gc_queued_list}) {
        head->succ = head->pred = head;
    }
}

void gc_init2() { gc_mark(); }

long long gc_micros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------- inspection

int gc_list_count(const gc_object& head) {
    int n = 0;
    for (const gc_object* p = head.succ; p != &head; p = p->succ) ++n;
    return n;
}

bool gc_list_contains(const gc_object& head, const gc_object* p) {
    for (const gc_object* q = head.succ; q != &head; q = q->succ) {
        if (q == p) return true;
    }
    return false;
}

bool gc_holds(const void* p) {
    const gc_object* object = static_cast<const gc_object*>(p);
    return gc_list_contains(gc_queued_list, object) || gc_list_contains(gc_unmarked_list, object) ||
           gc_list_contains(gc_marked_list, object);
}

int gc_cache_count(int size) {
    if (size <= 0 || size >= kGcCacheLimit) return 0;
    int n = 0;
    for (const FreeBlock* p = gc_cache[size / 8]; p; p = p->next) ++n;
    return n;
}
