// The registry of event sources and the pump.
#include "net/asyncevent.h"

c_Stack3* bb_asyncevent__sources = nullptr;
c_IAsyncEventSource* bb_asyncevent__current = nullptr;

int bb_asyncevent_AddAsyncEventSource(c_IAsyncEventSource* source) {
    if (bb_asyncevent__sources->p_Contains2(source)) {
        bbError(String(u"Async event source is already active"));
    }
    bb_asyncevent__sources->p_Push7(source);
    return 0;
}

int bb_asyncevent_UpdateAsyncEvents() {
    if (bb_asyncevent__current) return 0;
    int i = 0;
    while (i < bb_asyncevent__sources->p_Length2()) {
        gc_assign(bb_asyncevent__current, bb_asyncevent__sources->p_Get(i));
        bb_asyncevent__current->p_UpdateAsyncEvents();
        // A source that removed itself cleared current; the next one now stands at i.
        if (bb_asyncevent__current) ++i;
    }
    bb_asyncevent__current = nullptr;
    return 0;
}
