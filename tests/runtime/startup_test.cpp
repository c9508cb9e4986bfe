#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/test_application.h"

TEST(Startup, StoresCommandLineRunsDefaultsAndCreatesTheApplication) {
    collect_everything();
    const char* args[] = {"zarnoflicker"};
    bb_random_Seed = 0;
    c_Stack2::m_NIL = String(u"stale");
    int created = test_applications_created;

    EXPECT_EQ(bb_std_main(1, args), 0);

    EXPECT_EQ(argc, 1);
    EXPECT_EQ(argv, args);
    EXPECT_EQ(bb_random_Seed, 1234);
    EXPECT_EQ(c_Stack2::m_NIL, String());
    EXPECT_EQ(test_applications_created, created + 1);
    // Every object start-up made is reached from the roots it queued (with the game's table,
    // some only through a root's fields, such as the graphics context's matrix stack).
    gc_mark_queued(2147483647);
    EXPECT_EQ(gc_list_count(gc_unmarked_list), 0);

    EXPECT_EQ(bbMain(), 0);
    EXPECT_EQ(test_applications_created, created + 2);

    for (int signal : {SIGSEGV, SIGILL, SIGFPE}) std::signal(signal, SIG_DFL);
}
