// The runtime's module defaults and collector roots, which start-up sets and queues.
#include "runtime/runtime.h"

void bb_runtime_Defaults() {
    bb_random_Seed = 1234;
    c_Stack3::m_NIL = nullptr;
    c_Stack2::m_NIL = String();
}

void bb_runtime_Roots() { gc_mark_q(c_Stack3::m_NIL); }
