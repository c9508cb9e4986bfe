// Net's module defaults and collector roots, which start-up sets and queues.
#include "net/net.h"

void bb_net_Defaults() {
    bb_asyncevent__sources = (new c_Stack3())->m_new();
    bb_asyncevent__current = nullptr;
}

void bb_net_Roots() {
    gc_mark_q(bb_asyncevent__sources);
    gc_mark_q(bb_asyncevent__current);
}
