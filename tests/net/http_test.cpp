// The HTTP client end to end, against a scripted server on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/net_test_support.h"
#include "tests/support/fake_http_server.h"

namespace {

class Recorder : public Object, public virtual c_IOnHttpRequestComplete {
public:
    int m_calls = 0;
    int m_status = 0;
    String m_text;
    void p_OnHttpRequestComplete(c_HttpRequest* request) override {
        ++m_calls;
        m_status = request->m_status;
        m_text = request->p_ResponseText();
    }
};

using Http = ::testing::Test;

struct Completion {
    int calls;
    int status;
    std::string text;
};

// Sends the request with the given time limit, then pumps until it completes and a while
// longer, to see that nothing arrives twice and that the socket ends up closed and gone from
// the event sources. A dripping server sends a byte whenever the last has arrived.
Completion run(c_HttpRequest* request, Recorder* recorder, FakeHttpServer* server = nullptr,
               int timeLimitMillis = 20000) {
    BBSocket::s_ioTimeoutMillis = timeLimitMillis;
    request->p_Send();  // the socket takes its time limit when it opens
    BBSocket::s_ioTimeoutMillis = 20000;
    collect_everything();  // everything in flight is reachable from the registered socket
    EXPECT_TRUE(pump_until([&] {
        if (server) server->keep_dripping(request->m_replyBytes);
        return recorder->m_calls > 0;
    }));
    pump_for(50);
    EXPECT_TRUE(pump_until([&] { return !bb_asyncevent__sources->p_Contains2(request->m_socket); }));
    EXPECT_EQ(request->m_socket->m_socket->m_handle, -1);
    return {recorder->m_calls, recorder->m_status, recorder->m_text.ToUtf8()};
}

std::string url_for(int port, const std::string& target) {
    return "http://127.0.0.1:" + std::to_string(port) + target;
}

struct HttpCase {
    const char* name;
    std::vector<ServerStep> script;
    int status;
    std::string text;
};

const std::string kOk = "HTTP/1.0 200 OK\r\n";

// Runs each case's request to "/" against a server of its own, which may drip its reply, and
// checks the one completion.
void expect_one_completion_each(const std::vector<HttpCase>& cases, int timeLimitMillis = 20000) {
    for (const HttpCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server(c.script);
        Recorder* recorder = new Recorder();
        c_HttpRequest* request =
            (new c_HttpRequest())->m_new2(String(u"GET"), bytes_string(url_for(server.port(), "/")), recorder);
        Completion done = run(request, recorder, &server, timeLimitMillis);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.status, c.status);
        EXPECT_EQ(done.text, c.text);
    }
}

TEST_F(Http, EachReplyEndsInExactlyOneCompletion) {
    const HttpCase cases[] = {
        {"normal reply in pieces",
         {read_request(), send(kOk + "Content-Type: text/plain\r\n\r\nOnlineScores{"), pause(30), send("a{1")},
         200,
         "OnlineScores{a{1"},
        {"lower-case status line", {read_request(), send("http/1.1 200 ok\r\n\r\nbody")}, 200, "body"},
        {"two-part status line", {read_request(), send("HTTP/1.0 200\r\n\r\nbody")}, -1, ""},
        {"blank first line", {read_request(), send("\r\n" + kOk + "\r\nbody")}, -1, ""},
        {"line feeds alone", {read_request(), send("HTTP/1.0 404 Not Found\nServer: x\n\nnone")}, 404, "none"},
        {"header line split across receives",
         {read_request(), send("HTTP/1.0 20"), pause(30), send("1 Created\r\nX-"), pause(30), send("A: b\r\n\r\nok")},
         201,
         "ok"},
        {"body in the blank line's receive", {read_request(), send(kOk + "\r\nfirst"), pause(30), send("second")}, 200,
         "firstsecond"},
        {"reset before reading", {reset()}, -1, ""},
        {"closed after the request", {read_request()}, -1, ""},
        {"reset after the status line", {read_request(), send(kOk + "\r\npartial"), pause(30), reset()}, -1, ""},
        {"garbage", {read_request(), send("\x01\x02garbage\xff\r\n\r\n")}, -1, ""},
        {"8 MiB reply", {read_request(), send(kOk + "\r\n" + std::string(8 << 20, 'x'))}, -1, ""},
    };
    for (const HttpCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server(c.script);
        Recorder* recorder = new Recorder();
        c_HttpRequest* request = (new c_HttpRequest())->m_new2(
            String(u"GET"), bytes_string(url_for(server.port(), "/Scores.php?Game=0001&Score=*!J!*a")), recorder);
        Completion done = run(request, recorder);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.status, c.status);
        EXPECT_EQ(done.text, c.text);
        std::string sent = server.finish();
        if (c.script[0].kind == ServerStep::ReadRequest) {
            EXPECT_EQ(sent, "GET /Scores.php?Game=0001&Score=*!J!*a HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        }
    }
}

// One time limit for the whole exchange: a reply still unfinished then ends the request, also
// when its bytes keep coming one by one, each well within the limit of a single receive.
TEST_F(Http, AReplyUnfinishedAtTheTimeLimitEndsInOneCompletionWithMinusOne) {
    const std::vector<HttpCase> cases = {
        {"silent after the status line", {read_request(), send(kOk), stall()}, -1, ""},
        {"dripping body", {read_request(), send(kOk + "\r\n"), drip("OnlineScores{")}, -1, ""},
    };
    expect_one_completion_each(cases, 300);
}

// Dripped one byte per receive, every character is cut between receives; the text is the one that
// the same bytes in one piece give, the raw bytes of the whole body when its last character is
// cut short.
TEST_F(Http, TheBodyIsDecodedAsAWholeHoweverItArrives) {
    const std::string body = "OnlineScores{\xc3\xa9\xe4\xb8\xad";
    const std::string cut = body.substr(0, body.size() - 1);
    const std::u16string raw = u"OnlineScores{\xffc3\xffa9\xffe4\xffb8";
    const std::string rawText = String(raw.data(), static_cast<int>(raw.size())).ToUtf8();
    const std::vector<HttpCase> cases = {
        {"in one piece", {read_request(), send(kOk + "\r\n" + body)}, 200, "OnlineScores{\xc3\xa9\xe4\xb8\xad"},
        {"a byte per receive", {read_request(), send(kOk + "\r\n"), drip_once(body)}, 200,
         "OnlineScores{\xc3\xa9\xe4\xb8\xad"},
        {"cut short, in one piece", {read_request(), send(kOk + "\r\n" + cut)}, 200, rawText},
        {"cut short, a byte per receive", {read_request(), send(kOk + "\r\n"), drip_once(cut)}, 200, rawText},
    };
    expect_one_completion_each(cases);
}

TEST_F(Http, NoServerOrNoUsableHostOrPortCompletesWithMinusOne) {
    // A port outside 1..65535 connects nowhere, not to the listener it names when cut to 16 bits.
    FakeHttpServer listener({}, 0);
    int port = listener.port();
    const std::string urls[] = {
        url_for(FakeHttpServer::unused_port(), "/"),
        "http:///nohost",
        "http://" + std::string(1100, 'a') + "/",
        url_for(port + 65536, "/"),
        "http://127.0.0.1:-" + std::to_string(65536 - port) + "/",
        "http://127.0.0.1:0/",
        "http://127.0.0.1:/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url.substr(0, 40));
        Recorder* recorder = new Recorder();
        c_HttpRequest* request = (new c_HttpRequest())->m_new2(String(u"GET"), bytes_string(url), recorder);
        Completion done = run(request, recorder);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.status, -1);
        EXPECT_EQ(done.text, "");
    }
    EXPECT_FALSE(listener.connection_waiting());
}

TEST_F(Http, ABodyFollowsTheHeadWithItsTypeAndLength) {
    FakeHttpServer server({read_request(), send(kOk + "\r\nthanks")});
    Recorder* recorder = new Recorder();
    c_HttpRequest* request =
        (new c_HttpRequest())->m_new2(String(u"POST"), bytes_string(url_for(server.port(), "/form#top")), recorder);
    request->p_Send2(String(u"a=\u00e9"), String(u"text/plain"), String(u"utf8"));
    EXPECT_TRUE(pump_until([&] { return recorder->m_calls > 0; }));
    EXPECT_EQ(recorder->m_status, 200);
    EXPECT_EQ(recorder->m_text, String(u"thanks"));
    EXPECT_EQ(server.finish(),
              "POST /form#top HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n"
              "Content-Length: 4\r\n\r\na=\xc3\xa9");
}

}  // namespace
