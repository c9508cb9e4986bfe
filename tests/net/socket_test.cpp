// The native socket layer on the loopback interface, and the object-model socket's states.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/net/net_test_support.h"

namespace {

// Allocates a buffer exactly as long as the text and writes the text's bytes at offset 0 as ascii,
// so "xping" becomes a 5-byte buffer whose bytes 1 to 4 are "ping".
c_DataBuffer* text_buffer(const std::string& text) {
    c_DataBuffer* buffer = (new c_DataBuffer())->m_new(static_cast<int>(text.size()), false);
    buffer->p_PokeString(0, bytes_string(text), String(u"ascii"));
    return buffer;
}

// Reads count bytes starting at offset as ascii and returns them as UTF-8, so results compare
// directly against string literals.
std::string text_of(c_DataBuffer* buffer, int offset, int count) {
    return buffer->p_PeekString(offset, count, String(u"ascii")).ToUtf8();
}

// A listening server socket on 127.0.0.1 at a free port.
BBSocket* listening_server(const String& host, int* port) {
    // Binding to port 0 lets the system choose the port, and the chosen port is read back from the
    // local address. EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in
    // functions that return void.
    BBSocket* server = new BBSocket();
    EXPECT_TRUE(server->Open(BBSocket::kServer));
    EXPECT_TRUE(server->Bind(host, 0));
    EXPECT_TRUE(server->Listen(4));
    BBSocketAddress* address = new BBSocketAddress();
    server->GetLocalAddress(address);
    // m_port is read only after Validate, because the SocketAddress test shows that Validate is
    // the step that fills m_host and m_port.
    address->Validate();
    *port = address->m_port;
    return server;
}

// The protocols 0 and 4 are rejected and leave the handle at -1. A second Open on a socket that is
// already open fails and keeps the first protocol, and Close sets the handle back to -1.
TEST(Socket, OpenAcceptsOnlyTheThreeProtocolsOnce) {
    BBSocket* socket = new BBSocket();
    EXPECT_FALSE(socket->Open(0));
    EXPECT_FALSE(socket->Open(4));
    EXPECT_EQ(socket->m_handle, -1);
    EXPECT_TRUE(socket->Open(BBSocket::kDatagram));
    EXPECT_FALSE(socket->Open(BBSocket::kStream));
    EXPECT_EQ(socket->m_protocol, BBSocket::kDatagram);
    socket->Close();
    EXPECT_EQ(socket->m_handle, -1);
}

TEST(Socket, StreamConnectAcceptSendReceiveAndClose) {
    int port = 0;
    BBSocket* server = listening_server(String(u"127.0.0.1"), &port);
    BBSocket* client = new BBSocket();
    ASSERT_TRUE(client->Open(BBSocket::kStream));
    ASSERT_TRUE(client->Connect(String(u"127.0.0.1"), port));
    // Before Accept has been called there is no accepted socket to hand out, even though the
    // client is already connected.
    EXPECT_EQ(server->Accepted(), nullptr);
    ASSERT_TRUE(server->Accept());
    BBSocket* peer = server->Accepted();
    ASSERT_NE(peer, nullptr);

    BBSocketAddress* remote = new BBSocketAddress();
    client->GetRemoteAddress(remote);
    remote->Validate();
    EXPECT_EQ(remote->m_host, String(u"127.0.0.1"));
    EXPECT_EQ(remote->m_port, port);

    // Offset 1 and count 4 on "xping" send "ping". The receive writes those 4 bytes at offsets 2
    // to 5 of an 8-byte buffer, and 4 bytes is fewer than the 6 requested.
    EXPECT_EQ(client->Send(text_buffer("xping"), 1, 4), 4);
    c_DataBuffer* received = (new c_DataBuffer())->m_new(8, false);
    EXPECT_EQ(peer->Receive(received, 2, 6), 4);
    EXPECT_EQ(text_of(received, 2, 4), "ping");

    // A range outside the buffer fails like a socket error instead of touching other memory.
    EXPECT_EQ(client->Send(received, 6, 3), -1);
    // Offset 6 plus count 3 is 9, which runs past the 8-byte buffer, and offset -1 starts before
    // it, so both calls return -1.
    EXPECT_EQ(peer->Receive(received, -1, 2), -1);

    client->Close();
    // Once the client has closed, the peer's receive returns 0 (end of stream), which is distinct
    // from the -1 that a failure returns.
    EXPECT_EQ(peer->Receive(received, 0, 8), 0);
}

// The limit runs from the connect and a receive may wait only for what is left of it. Once a call
// has run out of time the exchange is over: every later call fails at once, bytes waiting or not,
// also when the socket's own timer ended that call before the clock reached the deadline.
TEST(Socket, AStreamExchangeHasOneTimeLimitFromItsConnect) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    int port = 0;
    BBSocket* server = listening_server(String(u"127.0.0.1"), &port);
    BBSocket* client = new BBSocket();
    // Far longer than the test takes however busy the machine: the test sets the deadline itself.
    BBSocket::s_ioTimeoutMillis = 600000;
    ASSERT_TRUE(client->Open(BBSocket::kStream));
    // Only the value in force at Open counts, so this later change must not shorten the 600000 ms
    // limit that the deadline checks below expect.
    BBSocket::s_ioTimeoutMillis = 20000;  // taken when the socket opened
    auto before = steady_clock::now();
    ASSERT_TRUE(client->Connect(String(u"127.0.0.1"), port));
    auto after = steady_clock::now();
    // The deadline must fall 600000 ms after some moment inside Connect. Clock readings taken just
    // before and just after the call bound that moment.
    EXPECT_GE(client->m_deadline, before + milliseconds(600000));
    EXPECT_LE(client->m_deadline, after + milliseconds(600000));
    ASSERT_TRUE(server->Accept());
    BBSocket* peer = server->Accepted();

    c_DataBuffer* received = (new c_DataBuffer())->m_new(8, false);
    ASSERT_EQ(peer->Send(text_buffer("abc"), 0, 3), 3);
    EXPECT_EQ(client->Receive(received, 0, 8), 3);
    // Leaves only 20 ms, so a receive with nothing arriving must give up within what is left of
    // the limit, not wait out a fresh one.
    client->m_deadline = steady_clock::now() + milliseconds(20);
    EXPECT_EQ(client->Receive(received, 0, 8), -1);  // the peer sends nothing more

    // As if the socket's timer had fired early: the clock says there is time left.
    client->m_deadline = steady_clock::now() + milliseconds(600000);
    // Bytes are waiting and the clock shows ample time, yet the earlier timeout has ended the
    // exchange, so both the receive and the send fail at once.
    ASSERT_EQ(peer->Send(text_buffer("def"), 0, 3), 3);
    EXPECT_EQ(client->Receive(received, 0, 8), -1);
    EXPECT_EQ(client->Send(text_buffer("x"), 0, 1), -1);
}

TEST(Socket, ConnectWithoutAUsableHostFailsWithoutConnecting) {
    // A listener on every local address: a connect to 0.0.0.0 would reach it.
    int port = 0;
    listening_server(String(), &port);
    const String hosts[] = {String(), bytes_string(std::string(1024, '1')),
                            bytes_string(std::string("127.0.0.1\0x", 11))};
    for (const String& host : hosts) {
        BBSocket* client = new BBSocket();
        ASSERT_TRUE(client->Open(BBSocket::kStream));
        EXPECT_FALSE(client->Connect(host, port));
        BBSocketAddress* remote = new BBSocketAddress();
        client->GetRemoteAddress(remote);
        remote->Validate();
        EXPECT_EQ(remote->m_port, 0);
    }
}

TEST(Socket, APortOutside1To65535FailsWithoutConnecting) {
    int port = 0;
    listening_server(String(u"127.0.0.1"), &port);
    // Cut to 16 bits, each of these but 0 would be the listener's port, and connect.
    for (int wrong : {port + 65536, port - 65536, port + 1000 * 65536, 0}) {
        SCOPED_TRACE(wrong);
        BBSocket* client = new BBSocket();
        ASSERT_TRUE(client->Open(BBSocket::kStream));
        EXPECT_FALSE(client->Connect(String(u"127.0.0.1"), wrong));
    }

    BBSocket* bound = new BBSocket();
    ASSERT_TRUE(bound->Open(BBSocket::kServer));
    // Bind also rejects 65536 and -1, but it accepts 0, which listening_server relies on. Connect,
    // by contrast, rejects 0.
    EXPECT_FALSE(bound->Bind(String(u"127.0.0.1"), 65536));
    EXPECT_FALSE(bound->Bind(String(u"127.0.0.1"), -1));
}

TEST(Socket, NothingListeningRefusesTheConnect) {
    int port = 0;
    // The port was just in use, so it is a real local port on which nothing listens any more.
    listening_server(String(u"127.0.0.1"), &port)->Close();
    BBSocket* client = new BBSocket();
    ASSERT_TRUE(client->Open(BBSocket::kStream));
    EXPECT_FALSE(client->Connect(String(u"127.0.0.1"), port));
}

TEST(Socket, DatagramsCarryTheSendersAddress) {
    BBSocket* a = new BBSocket();
    BBSocket* b = new BBSocket();
    ASSERT_TRUE(a->Open(BBSocket::kDatagram));
    ASSERT_TRUE(b->Open(BBSocket::kDatagram));
    ASSERT_TRUE(a->Bind(String(u"127.0.0.1"), 0));
    ASSERT_TRUE(b->Bind(String(u"127.0.0.1"), 0));
    BBSocketAddress* aAddress = new BBSocketAddress();
    BBSocketAddress* bAddress = new BBSocketAddress();
    a->GetLocalAddress(aAddress);
    b->GetLocalAddress(bAddress);

    EXPECT_EQ(a->SendTo(text_buffer("hello"), 0, 5, bAddress), 5);
    c_DataBuffer* received = (new c_DataBuffer())->m_new(16, false);
    BBSocketAddress* from = new BBSocketAddress();
    // m_valid is set beforehand so that the later check proves ReceiveFrom clears it. The sender's
    // address must then be validated before its fields are read.
    from->m_valid = true;
    EXPECT_EQ(b->ReceiveFrom(received, 0, 16, from), 5);
    EXPECT_EQ(text_of(received, 0, 5), "hello");
    EXPECT_FALSE(from->m_valid);
    from->Validate();
    aAddress->Validate();
    EXPECT_EQ(from->m_host, String(u"127.0.0.1"));
    EXPECT_EQ(from->m_port, aAddress->m_port);
}

TEST(SocketAddress, ValidateRendersDottedTextAndHostOrderPort) {
    BBSocketAddress* address = new BBSocketAddress();
    address->Set(String(u"10.0.0.1"), 80);
    // Set only records the address. m_host and m_port become readable after Validate, which sets
    // m_valid.
    EXPECT_FALSE(address->m_valid);
    address->Validate();
    EXPECT_TRUE(address->m_valid);
    EXPECT_EQ(address->m_host, String(u"10.0.0.1"));
    EXPECT_EQ(address->m_port, 80);

    BBSocketAddress* copy = new BBSocketAddress();
    // Set can also take another address as its source.
    copy->Set(address);
    copy->Validate();
    EXPECT_EQ(copy->m_host, String(u"10.0.0.1"));

    BBSocket* closed = new BBSocket();
    closed->GetLocalAddress(copy);
    copy->Validate();
    EXPECT_EQ(copy->m_host, String(u"0.0.0.0"));
    EXPECT_EQ(copy->m_port, 0);
}

// A completion listener that fails the test if any callback reaches it. It proves that the
// wrong-state calls below queue nothing.
class NeverCalled : public Object, public virtual c_IOnConnectComplete,
                    public virtual c_IOnSendComplete, public virtual c_IOnReceiveComplete {
public:
    void p_OnConnectComplete(bool, c_Socket*) override { ADD_FAILURE() << "connect completed"; }
    void p_OnSendComplete(c_DataBuffer*, int, int, c_Socket*) override { ADD_FAILURE() << "send completed"; }
    void p_OnReceiveComplete(c_DataBuffer*, int, int, c_Socket*) override { ADD_FAILURE() << "receive completed"; }
};

TEST(AsyncSocket, CallsInTheWrongStateQueueNothing) {
    NeverCalled* listener = new NeverCalled();
    c_DataBuffer* buffer = (new c_DataBuffer())->m_new(4, false);

    c_Socket* open = (new c_Socket())->m_new(String(u"stream"));
    EXPECT_TRUE(open->p_IsOpen());
    EXPECT_FALSE(open->p_IsConnected());
    EXPECT_TRUE(bb_asyncevent__sources->p_Contains2(open));
    open->p_SendAsync(buffer, 0, 4, listener);
    open->p_ReceiveAsync(buffer, 0, 4, listener);

    // Wraps a native socket built with state 5, then asks it to connect.
    c_Socket* connected = (new c_Socket())->m_new2(new BBSocket(), BBSocket::kStream, 5);
    connected->p_ConnectAsync(String(u"127.0.0.1"), 80, listener);

    c_Socket* closed = (new c_Socket())->m_new(String(u"stream"));
    // Close brings the state to 0 and the native handle to -1, and a later ConnectAsync on this
    // socket must be ignored.
    closed->p_Close();
    EXPECT_EQ(closed->m_state, 0);
    EXPECT_EQ(closed->m_socket->m_handle, -1);
    closed->p_ConnectAsync(String(u"127.0.0.1"), 80, listener);

    for (c_Socket* socket : {open, connected, closed}) {
        // A zero put counter on both queues means no request was enqueued by any of the calls
        // above.
        EXPECT_EQ(socket->m_readQueue->m_put.load(), 0);
        EXPECT_EQ(socket->m_writeQueue->m_put.load(), 0);
    }
    // Pumping events gives any completion that had been queued a chance to reach NeverCalled and
    // fail the test.
    pump_for(20);
}

TEST(AsyncSocket, ConnectedStateSetsBitsTwoAndFour) {
    c_Socket* socket = (new c_Socket())->m_new(String(u"datagram"));
    EXPECT_EQ(socket->m_protocol, BBSocket::kDatagram);
    socket->p_OnConnectComplete2();
    // 7 is the bits 2 and 4 that the test name speaks of, over a remaining 1. A datagram socket
    // also counts as connected after the completion, and it is not listening.
    EXPECT_EQ(socket->m_state, 7);
    EXPECT_TRUE(socket->p_IsConnected());
    EXPECT_FALSE(socket->p_IsListening());
}

using AsyncSocketDeathTest = ::testing::Test;

TEST(AsyncSocketDeathTest, ProtocolWordsAreComparedExactly) {
    // Only the exact lowercase words are accepted, so "Stream" must end the death-test child with
    // exit code 255 and this runtime error message.
    EXPECT_EXIT(fatal_child([] { (new c_Socket())->m_new(String(u"Stream")); }), ::testing::ExitedWithCode(255),
                "Vorlan Runtime Error : Illegal socket protocol\n");
}

}  // namespace
