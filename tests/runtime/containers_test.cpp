/*
 * Checks the growable stacks and the integer-keyed red-black map. The stack tests fix the capacity
 * steps, show how setting the length grows storage and clears dropped slots, and check range
 * pushes, copies and the empty-array body. The map tests compare random inserts with std::map and
 * walk the tree with check_red_black, where a color of -1 is red and 1 is black.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "tests/support/test_application.h"

namespace {

struct Source : Object, c_IAsyncEventSource {
    void p_UpdateAsyncEvents() override {}
};

// Copies a vector into a new Array<String> of the same length.
Array<String> strings(std::vector<String> items) {
    Array<String> out(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) out[static_cast<int>(i)] = items[i];
    return out;
}

// Checks the red-black rules below `node` and its parent links; returns the black height.
int check_red_black(c_Node* node, c_Node* parent, const int* low, const int* high) {
    // A null child counts as one black level, so a black node with two null children has height 1
    // + 1 = 2.
    if (!node) return 1;
    EXPECT_EQ(node->m_parent, parent);
    EXPECT_TRUE(node->m_color == -1 || node->m_color == 1);
    if (low) {
        EXPECT_GT(node->m_key, *low);
    }
    if (high) {
        EXPECT_LT(node->m_key, *high);
    }
    if (node->m_color == -1 && parent) {
        EXPECT_EQ(parent->m_color, 1) << "red node " << node->m_key << " has a red parent";
    }
    // Each subtree is bounded by its ancestors' keys, and the checks are strict, so a duplicate
    // key anywhere fails them.
    int left = check_red_black(node->m_left, node, low, &node->m_key);
    int right = check_red_black(node->m_right, node, &node->m_key, high);
    EXPECT_EQ(left, right) << "black heights differ under " << node->m_key;
    return left + (node->m_color == 1 ? 1 : 0);
}

// Counts the nodes by recursion, so that the tree's size can be compared with the model's.
int count_nodes(c_Node* node) { return node ? 1 + count_nodes(node->m_left) + count_nodes(node->m_right) : 0; }

}  // namespace

TEST(Stack, GrowsTo10Then30Then70) {
    c_Stack2* stack = (new c_Stack2())->m_new();
    EXPECT_EQ(stack->m_data.Length(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 31; ++i) {
        stack->p_Push4(String(i));
        if (capacities.empty() || capacities.back() != stack->m_data.Length()) {
            capacities.push_back(stack->m_data.Length());
        }
    }
    // Pushes 1, 11 and 31 each grow the storage, to 10, 30 and 70 slots. Slot 31 therefore exists
    // and still holds the empty string.
    EXPECT_EQ(capacities, (std::vector<int>{10, 30, 70}));
    EXPECT_EQ(stack->p_Length2(), 31);
    EXPECT_EQ(stack->p_Get(30), String(u"30"));
    EXPECT_TRUE(stack->m_data[31].SharesBodyWith(String()));
}

TEST(Stack, SettingTheLength) {
    struct Case {
        int pushed, new_length, capacity;
    };
    // 4 elements in a capacity of 10.
    for (Case c : {Case{4, 50, 50}, Case{4, 12, 18}, Case{4, 10, 10}, Case{4, 7, 10}}) {
        c_Stack2* stack = (new c_Stack2())->m_new();
        for (int i = 0; i < c.pushed; ++i) stack->p_Push4(String(u"x"));
        stack->p_Length(c.new_length);
        EXPECT_EQ(stack->m_data.Length(), c.capacity) << c.new_length;
        EXPECT_EQ(stack->p_Length2(), c.new_length);
        EXPECT_EQ(stack->p_Get(3), String(u"x"));
        EXPECT_EQ(stack->p_Get(c.new_length - 1), c.new_length > c.pushed ? String() : String(u"x"));
    }

    c_Stack2* stack = (new c_Stack2())->m_new();
    for (const char16_t* s : {u"a", u"b", u"c"}) stack->p_Push4(String(s, 1));
    // Shrinking empties slots 1 and 2, so growing back to 3 exposes empty strings rather than "b"
    // and "c".
    stack->p_Length(1);
    EXPECT_TRUE(stack->m_data[1].SharesBodyWith(String()));
    EXPECT_TRUE(stack->m_data[2].SharesBodyWith(String()));
    stack->p_Length(3);
    EXPECT_EQ(stack->p_Get(0), String(u"a"));
    EXPECT_EQ(stack->p_Get(2), String());

    c_Stack2* empty = (new c_Stack2())->m_new();
    empty->p_Length(0);
    // Setting length 0 on an unused stack keeps the shared empty body.
    EXPECT_EQ(empty->m_data.Body(), Array<String>().Body());
}

TEST(Stack, PushRangesCopiesAndClear) {
    Array<String> abcd = strings({String(u"a"), String(u"b"), String(u"c"), String(u"d")});
    c_StringStack* stack = (new c_StringStack())->m_new2();
    // Offset 1 with count 2 pushes "b" and "c", counts 0 and -1 push nothing, and p_Push6 with
    // offset 3 pushes the rest of the array, which is "d".
    stack->p_Push5(abcd, 1, 2);
    stack->p_Push5(abcd, 0, 0);
    stack->p_Push5(abcd, 0, -1);
    stack->p_Push6(abcd, 3);
    EXPECT_EQ(stack->p_Join(String(u",")), String(u"b,c,d"));

    // Building from an array copies the array into a new body, which is marked as soon as it is
    // made.
    c_StringStack* copy = (new c_StringStack())->m_new(abcd);
    EXPECT_NE(copy->m_data.Body(), abcd.Body());
    EXPECT_FALSE(gc_is_unmarked(copy->m_data.Body())) << "a copied body is marked at once";
    EXPECT_EQ(copy->p_Join(String()), String(u"abcd"));

    Array<String> used = stack->p_ToArray();
    EXPECT_EQ(used.Length(), 3);
    // Clear empties the used slots, but the array returned earlier is a separate copy that still
    // holds its strings.
    stack->p_Clear();
    EXPECT_EQ(stack->p_Length2(), 0);
    EXPECT_TRUE(stack->m_data[0].SharesBodyWith(String()));
    EXPECT_EQ(used[2], String(u"d")) << "the copy keeps its strings";
    // An empty stack's p_ToArray returns the shared empty body of the element type, with no new
    // allocation.
    EXPECT_EQ(stack->p_ToArray().Body(), Array<String>().Body());

    c_Stack* modes = (new c_Stack())->m_new();
    EXPECT_EQ(modes->p_ToArray().Body(), Array<c_DisplayMode*>().Body());
    c_DisplayMode* mode = (new c_DisplayMode())->m_new(640, 480);
    modes->p_Push(mode);
    Array<c_DisplayMode*> one = modes->p_ToArray();
    ASSERT_EQ(one.Length(), 1);
    EXPECT_EQ(one[0]->p_Width(), 640);
    EXPECT_EQ(one[0]->p_Height(), 480);
    c_Stack* again = (new c_Stack())->m_new2(one);
    // One mode comes from the constructor and one from p_Push3 at offset 0, which gives a length
    // of 2.
    again->p_Push3(one, 0);
    EXPECT_EQ(again->m_length, 2);
}

TEST(Stack, EventSourcesByIdentity) {
    Source* a = new Source();
    Source* b = new Source();
    c_Stack3* stack = (new c_Stack3())->m_new();
    stack->p_Push7(a);
    stack->p_Push7(nullptr);
    EXPECT_TRUE(stack->p_Contains2(a));
    EXPECT_FALSE(stack->p_Contains2(b));
    // Lookups compare by identity, and null counts as a stored value.
    EXPECT_TRUE(stack->p_Contains2(nullptr));
    EXPECT_EQ(stack->p_Get(0), static_cast<c_IAsyncEventSource*>(a));
    // Shrinking drops the null entry from the search, and shrinking to 0 also clears slot 0.
    stack->p_Length(1);
    EXPECT_FALSE(stack->p_Contains2(nullptr));
    stack->p_Length(0);
    EXPECT_FALSE(stack->p_Contains2(a));
    EXPECT_EQ(stack->m_data[0], nullptr);
}

TEST(Map, FirstRootStaysRedUntilTheSecondInsertAndThreeKeysBalance) {
    c_IntMap* map = (new c_IntMap())->m_new();
    EXPECT_TRUE(map->p_Set(1, nullptr));
    // A lone first root is still red, and the second insert makes the root black.
    EXPECT_EQ(map->m_root->m_color, -1);
    map->p_Set(2, nullptr);
    EXPECT_EQ(map->m_root->m_color, 1);
    // After the ascending keys 1, 2 and 3 the tree rebalances with 2 as a black root over two red
    // children.
    map->p_Set(3, nullptr);
    ASSERT_EQ(map->m_root->m_key, 2);
    EXPECT_EQ(map->m_root->m_left->m_key, 1);
    EXPECT_EQ(map->m_root->m_right->m_key, 3);
    EXPECT_EQ(map->m_root->m_left->m_color, -1);
    EXPECT_EQ(map->m_root->m_right->m_color, -1);
}

TEST(Map, AgreesWithStdMapAndKeepsTheRedBlackRules) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        c_IntMap* map = (new c_IntMap())->m_new();
        std::map<int, c_DisplayMode*> model;
        // Odd rounds draw from 50 keys, so most of their 300 inserts repeat a key, while even
        // rounds draw from 100000 keys and rarely repeat one.
        int range = round % 2 ? 50 : 100000;
        for (int i = 0; i < 300; ++i) {
            int key = static_cast<int>(random() % range);
            c_DisplayMode* value = (new c_DisplayMode())->m_new(key, i);
            // Every third round uses p_Insert instead of p_Set. Either call must report true only
            // when the key is new.
            bool added = round % 3 ? map->p_Set(key, value) : map->p_Insert(key, value);
            EXPECT_EQ(added, model.count(key) == 0);
            model[key] = value;
        }
        check_red_black(map->m_root, nullptr, nullptr, nullptr);
        EXPECT_EQ(map->m_root->m_color, 1);
        EXPECT_EQ(count_nodes(map->m_root), static_cast<int>(model.size()));
        // The probes include -1 and range, which are never keys. With a range of 100000 the probes
        // step by 997 instead of covering every key.
        for (int key = -1; key <= range; key += range > 100 ? 997 : 1) {
            c_Node* node = map->p_FindNode(key);
            EXPECT_EQ(map->p_Contains(key), model.count(key) == 1);
            if (model.count(key)) {
                ASSERT_NE(node, nullptr);
                EXPECT_EQ(node->m_value, model[key]);
            }
        }
        // The value a key maps to must be the last value written for it, as in the model.
        for (auto& [key, value] : model) EXPECT_EQ(map->p_FindNode(key)->m_value, value);
        collect_everything();
    }
}

TEST(Map, NodeConstructors) {
    c_Node* parent = (new c_Node())->m_new2();
    EXPECT_EQ(parent->m_key, 0);
    // The no-argument constructor leaves key 0 and color 0, which is neither red nor black.
    EXPECT_EQ(parent->m_color, 0);
    c_DisplayMode* mode = new c_DisplayMode();
    c_Node* node = (new c_Node())->m_new(5, mode, -1, parent);
    EXPECT_EQ(node->m_key, 5);
    EXPECT_EQ(node->m_value, mode);
    EXPECT_EQ(node->m_parent, parent);
    EXPECT_EQ(node->m_left, nullptr);
    EXPECT_EQ(node->m_right, nullptr);
}
