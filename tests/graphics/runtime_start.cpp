// The graphics tests run inside a started runtime: module defaults set, roots queued.
#include <gtest/gtest.h>

#include "runtime/runtime.h"

namespace {

class RuntimeStart : public testing::Environment {
    void SetUp() override {
        static const char* args[] = {"graphics_tests"};
        bb_std_main(1, args);
    }
};

testing::Environment* const start = testing::AddGlobalTestEnvironment(new RuntimeStart);

}  // namespace
