// The registry of event sources and the pump.
#include "net/asyncevent.h"

c_Stack3* bb_asyncevent__sources = nullptr;
c_IAsyncEventSource* bb_asyncevent__current = nullptr;

namespace {

// The index of the source the pump is updating; -1 outside the pump.
int visiting = -1;

}  // namespace

int bb_asyncevent_AddAsyncEventSource(c_IAsyncEventSource* source) {
    if (bb_asyncevent__sources->p_Contains2(source)) {
        bbError(String(u"Async event source is already active"));
    }
    bb_asyncevent__sources->p_Push7(source);
    return 0;
}

int bb_asyncevent_RemoveAsyncEventSource(c_IAsyncEventSource* source) {
    c_Stack3* sources = bb_asyncevent__sources;
    const int count = sources->p_Length2();
    int at = 0;
    while (at < count && sources->p_Get(at) != source) ++at;
    if (at == count) return 0;
    for (int i = at; i + 1 < count; ++i) sources->m_data.Set(i, sources->p_Get(i + 1));
    sources->p_Length(count - 1);
    // The sources after it moved down one place. The pump does not advance past the one it was
    // updating when that one is gone, and steps back with the others when an earlier one is.
    if (source == bb_asyncevent__current) {
        bb_asyncevent__current = nullptr;
    } else if (at < visiting) {
        --visiting;
    }
    return 0;
}

int bb_asyncevent_UpdateAsyncEvents() {
    // A pump is already running further up, also when its source removed itself.
    if (bb_asyncevent__current || visiting >= 0) return 0;
    visiting = 0;
    while (visiting < bb_asyncevent__sources->p_Length2()) {
        gc_assign(bb_asyncevent__current, bb_asyncevent__sources->p_Get(visiting));
        bb_asyncevent__current->p_UpdateAsyncEvents();
        // A source that removed itself cleared current; the next one now stands at this index.
        if (bb_asyncevent__current) ++visiting;
    }
    visiting = -1;
    bb_asyncevent__current = nullptr;
    return 0;
}
