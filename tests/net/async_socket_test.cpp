// The object-model socket with its workers: a close waits for the work in flight, and a socket
// leaves the event sources once nothing can reach it any more.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/net/net_test_support.h"

namespace {

class ReceiveRecorder : public Object, public virtual c_IOnReceiveComplete {
public:
    int m_calls = 0;
    int m_count = 0;
    void p_OnReceiveComplete(c_DataBuffer*, int, int count, c_Socket*) override {
        ++m_calls;
        m_count = count;
    }
};

TEST(AsyncSocket, CloseKeepsTheHandleUntilTheBlockedReceiveHasReturned) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    c_Socket* socket = (new c_Socket())->m_new2(new BBSocket(ends[0]), BBSocket::kStream, 5);
    ReceiveRecorder* recorder = new ReceiveRecorder();
    socket->p_ReceiveAsync((new c_DataBuffer())->m_new(8, false), 0, 8, recorder);
    pump_for(20);  // the worker now waits in the receive

    socket->p_Close();
    EXPECT_EQ(socket->m_state, 0);
    EXPECT_EQ(socket->m_socket->m_handle, ends[0]);  // still in use by the worker
    pump_for(20);
    EXPECT_EQ(socket->m_socket->m_handle, ends[0]);

    ASSERT_EQ(write(ends[1], "abc", 3), 3);
    ASSERT_TRUE(pump_until([&] { return recorder->m_calls == 1; }));
    EXPECT_EQ(recorder->m_count, 3);
    EXPECT_EQ(socket->m_socket->m_handle, -1);
    close(ends[1]);
}

bool registered(c_Socket* socket) { return bb_asyncevent__sources->p_Contains2(socket); }

TEST(AsyncSocket, AClosedSocketLeavesTheEventSourcesOnceItsWorkIsDone) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    c_Socket* idle = (new c_Socket())->m_new2(new BBSocket(ends[1]), BBSocket::kStream, 5);
    c_Socket* socket = (new c_Socket())->m_new2(new BBSocket(ends[0]), BBSocket::kStream, 5);
    ReceiveRecorder* recorder = new ReceiveRecorder();
    socket->p_ReceiveAsync((new c_DataBuffer())->m_new(8, false), 0, 8, recorder);
    socket->p_Close();
    pump_for(20);
    EXPECT_TRUE(registered(socket));  // its receive is still blocked on a worker
    EXPECT_TRUE(registered(idle));    // open: it may still be used

    ASSERT_EQ(write(ends[1], "abc", 3), 3);
    ASSERT_TRUE(pump_until([&] { return !registered(socket); }));
    EXPECT_EQ(recorder->m_calls, 1);
    EXPECT_TRUE(registered(idle));
    collect_everything();
    EXPECT_FALSE(gc_holds(socket));

    idle->p_Close();
    bb_asyncevent_UpdateAsyncEvents();
    EXPECT_FALSE(registered(idle));
}

}  // namespace
