/*
 * Tests the runtime's incremental mark-and-sweep collector through its global counters and lists.
 * Node is a collected object with three reference slots; it reports its creation and destruction
 * to containers the fixture installs. The Collector fixture empties the heap before and after each
 * test, then records the bytes and objects the module roots keep, so tests count only what they
 * add. step marks a root and runs one collection step; full_step first reports external bytes past
 * the limit to force a full collection. The tests cover size rounding, the small-block cache,
 * oldest-first destruction, the full-collection threshold, incremental pacing, the write barrier,
 * and a random graph checked by its own search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "tests/support/test_application.h"

namespace {

// A collected object that records its destruction and holds up to three references.
struct Node : Object {
    // Static so that constructors and destructors reach the current fixture's containers. While
    // they are null, outside a fixture, Nodes record nothing.
    static inline std::set<Node*>* alive = nullptr;
    static inline std::vector<int>* destroyed = nullptr;
    int id = 0;
    // Scanned by mark(). Stores need gc_assign for the barrier to see them; the barrier test shows
    // a plain store into a scanned Node is lost.
    Node* edges[3] = {nullptr, nullptr, nullptr};

    explicit Node(int number = 0) : id(number) {
        if (alive) alive->insert(this);
    }
    ~Node() override {
        if (alive) alive->erase(this);
        if (destroyed) destroyed->push_back(id);
    }
    void mark() override {
        for (Node* edge : edges) gc_mark_q(edge);
    }
};

class Collector : public ::testing::Test {
protected:
    void SetUp() override {
        // Collecting first destroys Nodes left by earlier tests before this fixture's containers
        // are installed, so their destructors do not write into this test's records.
        collect_everything();
        Node::alive = &alive;
        Node::destroyed = &destroyed;
        gc_new_bytes = 0;
        gc_ext_new_bytes = 0;
        // Whatever the modules' roots hold stays; the tests count what they add to it.
        baseline_bytes = gc_alloced_bytes;
        baseline_objects = live_objects();
    }
    void TearDown() override {
        // The final collection runs while the containers are still attached, so Nodes it destroys
        // still erase themselves from the fixture's members before these pointers are cleared.
        collect_everything();
        Node::alive = nullptr;
        Node::destroyed = nullptr;
    }

    // What the host does after each call: mark its delegate (here `root`), then one step.
    static void step(Node* root) {
        gc_mark(root);
        gc_collect();
    }
    // The same with a full collection forced through the external-bytes counter.
    static void full_step(Node* root) {
        // The plus one is needed because a total exactly at kGcFullCollectionBytes does not
        // trigger a full collection.
        gc_ext_malloced(kGcFullCollectionBytes + 1);
        step(root);
    }

    static int live_objects() {
        // Counts objects on the queued, unmarked and marked lists; objects waiting on the free
        // list are not counted.
        return gc_list_count(gc_queued_list) + gc_list_count(gc_unmarked_list) + gc_list_count(gc_marked_list);
    }

    std::set<Node*> alive;
    std::vector<int> destroyed;
    int baseline_bytes = 0;
    int baseline_objects = 0;
};

}  // namespace

TEST_F(Collector, SizesRoundUpToMultiplesOf8) {
    // An Array<bool> body is 32 bytes of header and length, then one byte per element.
    struct Case {
        int elements, size;
    };
    // A size is 32 plus the element count, rounded up to 8. For example, 9 elements give 41, which
    // rounds to 48, and 25 give 57, which rounds to 64.
    for (Case c : {Case{1, 40}, Case{8, 40}, Case{9, 48}, Case{24, 56}, Case{25, 64}, Case{32, 64}}) {
        int before = gc_new_bytes;
        Array<bool> array(c.elements);
        EXPECT_EQ(array.Body()->gc_size(), c.size) << c.elements;
        EXPECT_EQ(gc_new_bytes - before, c.size) << c.elements;
        EXPECT_TRUE(gc_is_unmarked(array.Body()));
        EXPECT_TRUE(gc_list_contains(gc_unmarked_list, array.Body()));
    }
}

TEST_F(Collector, SmallBlocksGoToTheCacheAndAreReused) {
    Array<bool> small(24);  // 56 bytes: cached
    Array<bool> large(32);  // 64 bytes: back to the heap
    // Locals are not roots, so with a null root both arrays become garbage and move to the free
    // list.
    full_step(nullptr);
    ASSERT_TRUE(gc_list_contains(gc_free_list, small.Body()));
    EXPECT_EQ(gc_free_bytes, 56 + 64);

    int cached56 = gc_cache_count(56);
    // Flushing empties the free list: the 56-byte block goes to the cache for its size, and the
    // 64-byte block is not cached.
    gc_flush_free(gc_free_bytes);
    EXPECT_EQ(gc_free_bytes, 0);
    EXPECT_EQ(gc_cache_count(56), cached56 + 1);
    EXPECT_EQ(gc_cache_count(64), 0);

    void* old_block = small.Body();
    // 32 + 20 = 52 rounds to 56, so this array takes the cached block back.
    Array<bool> reused(20);  // also 56 bytes
    EXPECT_EQ(static_cast<void*>(reused.Body()), old_block);
    EXPECT_EQ(gc_cache_count(56), cached56);
}

TEST_F(Collector, EachAllocationDestroysAsMuchGarbageAsItTakesOldestFirst) {
    for (int id = 1; id <= 3; ++id) new Node(id);
    full_step(nullptr);
    // Freed Nodes stay in alive until they are destroyed, and all Nodes have one size, so any of
    // them gives it.
    int size = (*alive.begin())->gc_size();
    ASSERT_EQ(gc_free_bytes, 3 * size);

    // Allocating a Node's size destroys one Node's worth of freed objects, starting with the
    // oldest (id 1); three allocations empty the free list.
    new Node(4);
    EXPECT_EQ(destroyed, (std::vector<int>{1}));
    EXPECT_EQ(gc_free_bytes, 2 * size);
    new Node(5);
    new Node(6);
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gc_free_bytes, 0);
}

TEST_F(Collector, FullCollectionOnlyAboveExactly8MiB) {
    struct Case {
        int new_bytes, external;
        bool full;
    };
    // A collection is full only when new bytes plus external bytes exceed the limit. limit − 8 + 8
    // equals the limit and stays incremental, while limit − 8 + 9 does not. A full collection
    // flips gc_markbit and zeroes both counters.
    for (Case c : {Case{kGcFullCollectionBytes, 0, false}, Case{0, kGcFullCollectionBytes, false},
                   Case{kGcFullCollectionBytes - 8, 8, false}, Case{kGcFullCollectionBytes - 8, 9, true},
                   Case{kGcFullCollectionBytes + 1, 0, true}}) {
        gc_new_bytes = c.new_bytes;
        gc_ext_new_bytes = 0;
        gc_ext_malloced(c.external);
        int markbit = gc_markbit;
        gc_collect();
        EXPECT_EQ(gc_markbit != markbit, c.full) << c.new_bytes << " + " << c.external;
        EXPECT_EQ(gc_new_bytes, c.full ? 0 : c.new_bytes);
        EXPECT_EQ(gc_ext_new_bytes.load(), c.full ? 0 : c.external);
    }
}

TEST_F(Collector, NewByteCountWrapsInsteadOfOverflowing) {
    // Adding one Node's size takes the int counter past INT_MAX, so it reads as negative.
    gc_new_bytes = 2147483647 - 7;
    new Node();
    EXPECT_LT(gc_new_bytes, 0);
    gc_new_bytes = 0;
}

TEST_F(Collector, IncrementalStepMarksAboutAsManyBytesAsWereAllocated) {
    Node* root = new Node();
    Node* chain = root;
    for (int i = 0; i < 100; ++i) {
        gc_assign(chain->edges[0], new Node(i));
        chain = chain->edges[0];
    }
    full_step(root);  // the chain survives and is old now
    int size = root->gc_size();
    ASSERT_EQ(gc_alloced_bytes - baseline_bytes, 101 * size);

    // Scan the roots' objects first; then the chain is scanned one node at a time, each scan
    // queuing the next one.
    gc_mark_queued(2147483647);
    int before = gc_marked_bytes;
    gc_mark_q(root);
    struct Case {
        int new_bytes, marked;
    };
    // A step scans whole objects until marked bytes catch up with gc_new_bytes. Targets are
    // cumulative from `before`: 3·size needs three Nodes, and 3·size + 1 needs a fourth, giving
    // 4·size.
    for (Case c : {Case{0, 0}, Case{3 * size, 3 * size}, Case{3 * size + 1, 4 * size}, Case{10 * size, 10 * size}}) {
        gc_new_bytes = before + c.new_bytes;
        gc_collect();
        EXPECT_EQ(gc_marked_bytes - before, c.marked) << c.new_bytes;
    }
    gc_new_bytes = 0;
}

TEST_F(Collector, BarrierKeepsANewObjectStoredIntoAScannedObject) {
    Node* root = new Node(0);
    full_step(root);
    gc_mark(root);  // root is black for this cycle: its fields will not be scanned again

    Node* kept = new Node(1);
    gc_assign(root->edges[0], kept);
    Node* lost = new Node(2);
    // Root was already scanned this cycle, so only gc_assign's barrier can keep a Node stored into
    // it.
    root->edges[1] = lost;  // a store that skips the barrier
    full_step(root);

    EXPECT_TRUE(gc_holds(kept));
    EXPECT_TRUE(gc_list_contains(gc_free_list, lost));
    // Cleared so that root's later scans do not queue an object already on the free list.
    root->edges[1] = nullptr;
}

TEST_F(Collector, ObjectHeldOnlyByALocalIsGarbageAfterAFullStep) {
    Node* root = new Node(0);
    Node* local = new Node(1);
    full_step(root);
    EXPECT_TRUE(gc_holds(root));
    EXPECT_FALSE(gc_holds(local));
    EXPECT_TRUE(gc_list_contains(gc_free_list, local));
    new Node(2);
    EXPECT_EQ(destroyed, (std::vector<int>{1}));
}

TEST_F(Collector, SweepWithEverythingMarkedFreesNothing) {
    Node* root = new Node(0);
    gc_assign(root->edges[0], new Node(1));
    full_step(root);
    gc_mark(root);
    gc_mark_queued(2147483647);
    int free_bytes = gc_free_bytes;
    int marked = gc_list_count(gc_marked_list);
    EXPECT_EQ(marked, baseline_objects + 2);
    gc_sweep();
    EXPECT_EQ(gc_free_bytes, free_bytes);
    EXPECT_EQ(gc_list_count(gc_free_list), 0);
    // Sweeping moves every marked survivor to the unmarked list and flips the mark meaning;
    // nothing goes to the free list.
    EXPECT_EQ(gc_list_count(gc_unmarked_list), marked);
    EXPECT_TRUE(gc_is_unmarked(root)) << "survivors read as unmarked after the flip";
    gc_mark();  // every cycle starts with the roots queued
}

TEST_F(Collector, RandomGraphAgreesWithAnIndependentReachabilitySearch) {
    // The fixed seed makes any failure repeat. The root is always in the reachable set, so `from`
    // is never empty.
    std::mt19937 random(2024);
    Node* root = new Node(-1);
    auto reachable = [&] {
        std::set<Node*> seen{root};
        std::vector<Node*> work{root};
        while (!work.empty()) {
            Node* n = work.back();
            work.pop_back();
            EXPECT_TRUE(alive.count(n)) << "a reachable object was destroyed";
            for (Node* edge : n->edges) {
                if (edge && seen.insert(edge).second) work.push_back(edge);
            }
        }
        return seen;
    };
    // Every edge store goes through the barrier; nothing is kept in locals across a step.
    for (int round = 0; round < 400; ++round) {
        for (int op = 0; op < 20; ++op) {
            std::set<Node*> live = reachable();
            std::vector<Node*> from(live.begin(), live.end());
            Node* owner = from[random() % from.size()];
            int slot = static_cast<int>(random() % 3);
            // One op in four stores a new Node, one in four stores null, and the rest store a
            // reachable Node, so edges form shared paths and cycles.
            switch (random() % 4) {
                case 0: gc_assign(owner->edges[slot], new Node(round)); break;
                case 1: gc_assign(owner->edges[slot], static_cast<Node*>(nullptr)); break;
                default: gc_assign(owner->edges[slot], from[random() % from.size()]); break;
            }
        }
        if (random() % 5 == 0) {
            full_step(root);
        } else {
            // Adds up to 199,999 bytes of pretend allocation, so incremental steps mark varying
            // amounts before the check.
            gc_new_bytes += static_cast<int>(random() % 200000);
            step(root);
        }
        std::set<Node*> live = reachable();
        for (Node* n : live) ASSERT_TRUE(gc_holds(n));
    }
    // Two full steps with no change in between leave exactly the reachable objects.
    full_step(root);
    full_step(root);
    // Flushing destroys what the full steps freed, so alive must equal the reachable set exactly.
    gc_flush_free(gc_free_bytes);
    std::set<Node*> live = reachable();
    EXPECT_EQ(alive, live);
    EXPECT_EQ(live_objects() - baseline_objects, static_cast<int>(live.size()));
    int bytes = 0;
    for (Node* n : live) bytes += n->gc_size();
    EXPECT_EQ(gc_alloced_bytes - baseline_bytes, bytes);
    for (gc_object* head : {&gc_queued_list, &gc_unmarked_list, &gc_marked_list, &gc_free_list}) {
        gc_validate_list(*head, "random graph");
    }
}
