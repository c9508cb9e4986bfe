// Every framework test starts from the module defaults with a recorder as the backend.
#pragma once

#include <gtest/gtest.h>

#include "framework/tova.h"
#include "host/keys.h"
#include "tests/support/recorder.h"
#include "tests/support/test_application.h"

class FrameworkTest : public ::testing::Test {
protected:
    Recorder rec;

    void SetUp() override {
        restart_modules();
        tova_host = &rec;
        tova_graphics = &rec;
        tova_audio = &rec;
        bb_tova_ResetDraw();  // as every update starts
    }

    // Element i of draw record k.
    static float record(int k, int i) { return bb_tova_TOVA_Draw[k * kRecordFloats + i]; }
};
