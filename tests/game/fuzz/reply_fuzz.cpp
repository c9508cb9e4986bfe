// libFuzzer target: any bytes as the body of the score server's reply, read as the game reads
// it: through the HTTP client's reply reader and its completion into the game's handler, then
// shown on the title's online boards and in play as the online score to beat.
#include <cstdint>

#include "net/socket.h"
#include "tests/game/fuzz/fuzz_game.h"
#include "tests/support/test_application.h"

namespace {

const char kHead[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// Hands bytes to the request as its receives would, a buffer at a time.
int receive(c_HttpRequest* request, int next, const uint8_t* bytes, size_t size) {
    c_DataBuffer* buffer = request->m_receiveBuffer;
    size_t at = 0;
    while (at < size && next >= 0) {
        int n = buffer->m_length - next;
        if (static_cast<size_t>(n) > size - at) n = static_cast<int>(size - at);
        for (int i = 0; i < n; ++i) buffer->m_data[next + i] = bytes[at + i];
        at += static_cast<size_t>(n);
        next = request->p_ReadReply(buffer, next, n);
    }
    return next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb_tova_TOVA_OnlineBoard = 0;
    c_HttpRequest* request = (new c_HttpRequest())->m_new2(String(u"GET"), String(u"http://h/"), fuzz_game);
    request->m_lines->p_Clear();
    // A socket that was never opened: closing it at the end of the reply does nothing.
    gc_assign(request->m_socket, new c_Socket());
    gc_assign(fuzz_game->m_request, request);
    int next = receive(request, 0, reinterpret_cast<const uint8_t*>(kHead), sizeof kHead - 1);
    next = receive(request, next, data, size);
    if (next >= 0) request->p_ReadReply(request->m_receiveBuffer, next, 0);
    request->p_Finish();
    if (bb_tova_TOVA_WebQueue != 2) __builtin_trap();

    DrawScoreBoards();
    for (int type = 1; type <= bb_tova_TOVA_Levels; ++type) {
        bb_tova_TOVA_GameType = type;
        bb_tova_ShowScores(0, 0, 0, 0, 0, 0);
    }
    fuzz_recorder->calls.clear();
    collect_everything();
    return 0;
}
