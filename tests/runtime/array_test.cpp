/*
 * Checks Array storage: the empty body shared per element type, the default value of new elements,
 * and how the collector's scan of an array body marks what it holds.
 */
#include <gtest/gtest.h>

#include "tests/support/test_application.h"

namespace {

// A minimal event source with a no-op update, so an array can hold interface pointers.
struct Source : Object, c_IAsyncEventSource {
    void p_UpdateAsyncEvents() override {}
};

}  // namespace

TEST(Array, EmptyArraysShareOneNeverCollectedBodyPerType) {
    // A length of 0 and a negative length both give the shared empty body. The test checks that
    // its low two flag bits are both set and that it never reads as unmarked.
    EXPECT_EQ(Array<int>(0).Body(), Array<int>().Body());
    EXPECT_EQ(Array<int>(-3).Body(), Array<int>().Body());
    EXPECT_EQ(Array<int>().Body()->flags & 3u, 3u);
    EXPECT_FALSE(gc_is_unmarked(Array<String>().Body()));
}

TEST(Array, NewElementsStartEmpty) {
    Array<String> strings(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(strings[i].SharesBodyWith(String()));
    Array<int> ints(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ints[i], 0);
    Array<c_DisplayMode*> modes(2);
    EXPECT_EQ(modes[1], nullptr);
}

TEST(Array, ScanMarksElementsOnceAndSkipsNull) {
    collect_everything();
    c_DisplayMode* mode = new c_DisplayMode();
    Array<c_DisplayMode*> modes(2);
    // Plain stores (no barrier), so only the scan can reach the element.
    modes[0] = mode;
    // The element is stored twice, yet the marked bytes grow by the array body plus one element,
    // so the scan counts each object once.
    modes[1] = mode;
    int before = gc_marked_bytes;
    gc_mark(modes.Body());
    EXPECT_EQ(gc_marked_bytes - before, modes.Body()->gc_size() + mode->gc_size());

    Source* source = new Source();
    Array<c_IAsyncEventSource*> sources(2);
    // Slot 0 stays null and is skipped, and the source is reached through its interface pointer.
    sources[1] = source;
    gc_mark(sources.Body());
    EXPECT_TRUE(gc_list_contains(gc_marked_list, source));
    collect_everything();
}
