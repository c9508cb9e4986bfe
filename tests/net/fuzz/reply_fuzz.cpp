// The HTTP reply reader fed an arbitrary reply in arbitrary chunks. Input: repeated
// [chunk length - 1][chunk bytes]; the end of the input is the server's close. The same bytes
// fed again in chunks as large as the buffer takes must give the same status and text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/http.h"
#include "tests/support/test_application.h"

namespace {

struct Outcome {
    int status;
    String text;
};

// Each chunk in receives as large as the buffer's room allows, then the server's close.
Outcome feed(const std::vector<std::string>& chunks) {
    c_HttpRequest* request = (new c_HttpRequest())->m_new2(String(u"GET"), String(u"http://h/"), nullptr);
    request->m_lines->p_Clear();
    c_DataBuffer* buffer = request->m_receiveBuffer;
    int next = 0;
    for (const std::string& chunk : chunks) {
        for (size_t at = 0; at < chunk.size() && next >= 0;) {
            int room = buffer->m_length - next;
            int n = chunk.size() - at < static_cast<size_t>(room) ? static_cast<int>(chunk.size() - at) : room;
            for (int i = 0; i < n; ++i) buffer->m_data[next + i] = static_cast<unsigned char>(chunk[at + i]);
            at += n;
            next = request->p_ReadReply(buffer, next, n);
            if (next < -1 || next >= buffer->m_length) __builtin_trap();
        }
        if (next < 0) break;
    }
    if (next >= 0) request->p_ReadReply(buffer, next, 0);
    // A status other than -1 comes only with a valid status line, which starts the pieces.
    if (request->m_status != -1 && !request->m_response) __builtin_trap();
    return {request->m_status, request->m_responseText};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> chunks;
    std::string whole;
    for (size_t at = 0; at < size;) {
        size_t n = data[at++] + 1;
        if (n > size - at) n = size - at;
        chunks.emplace_back(reinterpret_cast<const char*>(data + at), n);
        whole += chunks.back();
        at += n;
    }
    Outcome cut = feed(chunks);
    Outcome together = feed({whole});
    if (cut.status != together.status || cut.text != together.text) __builtin_trap();
    collect_everything();
    return 0;
}
