// The HTTP reply reader fed an arbitrary reply in arbitrary chunks. Input: repeated
// [chunk length - 1][chunk bytes]; the end of the input is the server's close.
#include <cstddef>
#include <cstdint>

#include "net/http.h"
#include "tests/support/test_application.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    c_HttpRequest* request = (new c_HttpRequest())->m_new2(String(u"GET"), String(u"http://h/"), nullptr);
    request->m_lines->p_Clear();
    c_DataBuffer* buffer = request->m_receiveBuffer;
    int next = 0;
    size_t at = 0;
    while (at < size && next >= 0) {
        int wanted = data[at++] + 1;
        int room = buffer->m_length - next;
        int n = static_cast<int>(size - at);
        if (n > wanted) n = wanted;
        if (n > room) n = room;
        for (int i = 0; i < n; ++i) buffer->m_data[next + i] = data[at + i];
        at += n;
        next = request->p_ReadReply(buffer, next, n);
        if (next < -1 || next >= buffer->m_length) __builtin_trap();
    }
    if (next >= 0) request->p_ReadReply(buffer, next, 0);
    // A status other than -1 comes only with a valid status line, which starts the pieces.
    if (request->m_status != -1 && !request->m_response) __builtin_trap();
    collect_everything();
    return 0;
}
