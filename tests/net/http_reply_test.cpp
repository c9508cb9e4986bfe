// The reply reader fed chunk by chunk, without sockets: the next receive's offset is what the
// reader returns, as the request does with the socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/net_test_support.h"

namespace {

struct Outcome {
    int status;
    std::string text;
    int received;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.status << ", \"" << o.text << "\", " << o.received << "}";
}

c_HttpRequest* opened_request() {
    c_HttpRequest* request = (new c_HttpRequest())->m_new2(String(u"GET"), String(u"http://h/"), nullptr);
    request->m_lines->p_Clear();  // as the connect does
    return request;
}

// Feeds the chunks in order, then the server's close, and reports what the listener would see.
Outcome feed(const std::vector<std::string>& chunks) {
    c_HttpRequest* request = opened_request();
    c_DataBuffer* buffer = request->m_receiveBuffer;
    int next = 0;
    for (const std::string& chunk : chunks) {
        int room = buffer->m_length - next;
        int n = static_cast<int>(chunk.size()) < room ? static_cast<int>(chunk.size()) : room;
        for (int i = 0; i < n; ++i) buffer->m_data[next + i] = static_cast<unsigned char>(chunk[i]);
        next = request->p_ReadReply(buffer, next, n);
        if (next < 0) break;
    }
    if (next >= 0) request->p_ReadReply(buffer, next, 0);
    return {request->m_status, request->m_responseText.ToUtf8(), request->m_received};
}

// Every way of cutting the reply into chunks of one size.
std::vector<std::string> chunked(const std::string& reply, size_t size) {
    std::vector<std::string> chunks;
    for (size_t at = 0; at < reply.size(); at += size) chunks.push_back(reply.substr(at, size));
    return chunks;
}

struct ReplyCase {
    const char* name;
    std::string reply;
    Outcome expected;
};

TEST(HttpReply, StatusLineHeaderAndBodyWhateverTheChunking) {
    const ReplyCase cases[] = {
        {"plain", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nHello World", {200, "Hello World", 11}},
        {"utf8 body", "HTTP/1.0 200 OK\r\nX-Name: \xc3\xa9\r\n\r\n\xc3\xa9\xe4\xb8\xad", {200, "\xc3\xa9\xe4\xb8\xad", 5}},
        {"lower case", "http/1.1 200 ok\r\n\r\nbody", {200, "body", 4}},
        {"line feeds alone", "HTTP/1.0 404 Not Found\nX-A: b\n\nmissing", {404, "missing", 7}},
        {"padded status line", "  HTTP/1.0 302 Found \t\r\n\r\n", {302, "", 0}},
        {"no body", "HTTP/1.0 204 No Content\r\n\r\n", {204, "", 0}},
        {"two parts only", "HTTP/1.0 200\r\n\r\nbody", {-1, "", 0}},
        {"blank first line", "\r\nHTTP/1.0 200 OK\r\n\r\nbody", {-1, "", 0}},
        {"garbage", "garbage here\r\n\r\nbody", {-1, "", 0}},
        {"not http", "FTP/1.0 200 OK\r\n\r\nbody", {-1, "", 0}},
        {"closed in the header", "HTTP/1.0 200 OK\r\nX-A:", {-1, "", 0}},
        {"nothing", "", {-1, "", 0}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(feed({c.reply}), c.expected);
        // Chunks of one size: a split line is moved to the buffer's start and finished later.
        for (size_t size = 1; size <= c.reply.size(); ++size) {
            SCOPED_TRACE(size);
            Outcome got = feed(chunked(c.reply, size));
            EXPECT_EQ(got.status, c.expected.status);
            EXPECT_EQ(got.text, c.expected.text);
        }
    }
}

TEST(HttpReply, BodyBytesOfTheHeadersLastReceiveBecomeTheFirstPiece) {
    c_HttpRequest* request = opened_request();
    c_DataBuffer* buffer = request->m_receiveBuffer;
    std::string head = "HTTP/1.0 200 OK\r\n\r\nab";
    buffer->p_PokeString(0, bytes_string(head), String(u"ascii"));
    ASSERT_EQ(request->p_ReadReply(buffer, 0, static_cast<int>(head.size())), 0);
    buffer->p_PokeString(0, String(u"cd"), String(u"ascii"));
    ASSERT_EQ(request->p_ReadReply(buffer, 0, 2), 0);
    ASSERT_EQ(request->m_response->p_Length2(), 2);
    EXPECT_EQ(request->m_response->p_Get(0), String(u"ab"));
    EXPECT_EQ(request->m_response->p_Get(1), String(u"cd"));
    EXPECT_EQ(request->m_received, 4);
}

// Whatever the receives cut, the body decodes as the same bytes in one piece do: a character cut
// between two receives arrives whole, and an invalid or unfinished sequence anywhere gives the
// raw bytes of the whole body.
TEST(HttpReply, TheBodyIsDecodedAsAWholeWhereverTheReceivesCutIt) {
    const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
    const struct {
        const char* name;
        std::string body;
        std::u16string text;
    } cases[] = {
        {"a two- and a three-byte character", "a\xc3\xa9\xe4\xb8\xad", u"a\u00e9\u4e2d"},
        {"the last character cut short", "a\xc3\xa9\xe4\xb8", {u'a', 0xFFC3, 0xFFA9, 0xFFE4, 0xFFB8}},
        {"an invalid byte", "a\xc3\xa9\xff", {u'a', 0xFFC3, 0xFFA9, 0xFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply = head + c.body;
        Outcome expected{200, String(c.text.data(), static_cast<int>(c.text.size())).ToUtf8(),
                         static_cast<int>(c.body.size())};
        EXPECT_EQ(feed({reply}), expected);
        // Two or three receives, cut anywhere in the head or the body.
        for (size_t i = 1; i < reply.size(); ++i) {
            for (size_t j = i; j < reply.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "cut at " << i << " and " << j);
                std::vector<std::string> chunks = {reply.substr(0, i), reply.substr(i, j - i), reply.substr(j)};
                if (i == j) chunks.erase(chunks.begin() + 1);
                EXPECT_EQ(feed(chunks), expected);
            }
        }
    }
}

TEST(HttpReply, FailuresEndTheRequestWithStatusMinusOneAndNoText) {
    // A receive error after the status line, a reply past the cap, and a header line that
    // cannot fit in the buffer.
    std::string ok = "HTTP/1.0 200 OK\r\n\r\npartial";
    c_HttpRequest* request = opened_request();
    request->m_receiveBuffer->p_PokeString(0, bytes_string(ok), String(u"ascii"));
    ASSERT_EQ(request->p_ReadReply(request->m_receiveBuffer, 0, static_cast<int>(ok.size())), 0);
    EXPECT_EQ(request->p_ReadReply(request->m_receiveBuffer, 0, -1), -1);
    EXPECT_EQ(request->m_status, -1);
    EXPECT_EQ(request->m_response, nullptr);

    std::string big = ok + std::string(c_HttpRequest::kMaxReplyBytes, 'x');
    Outcome capped = feed(chunked(big, c_HttpRequest::kReceiveBufferBytes));
    EXPECT_EQ(capped.status, -1);
    EXPECT_EQ(capped.text, "");

    std::string longLine = "HTTP/1.0 200 OK\r\nX: " + std::string(c_HttpRequest::kReceiveBufferBytes, 'y');
    EXPECT_EQ(feed(chunked(longLine, 1000)), (Outcome{-1, "", 0}));
}

}  // namespace
