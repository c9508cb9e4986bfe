#include <gtest/gtest.h>

#include "tests/runtime/test_application.h"

TEST(Stack, GrowsTo10Then30Then70) {
    c_Stack2* stack = (new c_Stack2())->m_new();
    std::vector<int> capacities;
    for (int i = 0; i < 31; ++i) {
        stack->p_Push4(String(i));
        if (capacities.empty() || capacities.back() != stack->m_data.Length()) {
            capacities.push_back(stack->m_data.Length());
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{10, 30, 70}));
    EXPECT_EQ(stack->p_Get(30), String(u"30"));
}

TEST(Map, FirstRootStaysRedUntilTheSecondInsertAndThreeKeysBalance) {
    c_IntMap* map = (new c_IntMap())->m_new();
    EXPECT_TRUE(map->p_Set(1, nullptr));
    EXPECT_EQ(map->m_root->m_color, -1);
    map->p_Set(2, nullptr);
    EXPECT_EQ(map->m_root->m_color, 1);
    map->p_Set(3, nullptr);
    ASSERT_EQ(map->m_root->m_key, 2);
    EXPECT_EQ(map->m_root->m_left->m_key, 1);
    EXPECT_EQ(map->m_root->m_right->m_key, 3);
    EXPECT_EQ(map->m_root->m_left->m_color, -1);
    EXPECT_EQ(map->m_root->m_right->m_color, -1);
}
