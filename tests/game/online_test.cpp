/*
 * Tests the online score exchange: how the score record is built and escaped, how a score reply
 * fills the online board, when a send is allowed, and a real HTTP exchange against a local fake
 * server. OnlineTest gives each test a fixed identity, game number and name, and points the score
 * server at a local port with point_at. TearDown restores the server address it saved at
 * construction. Completions arrive only while the async event sources are pumped, so each test
 * that sends waits with pump_until, which TOVA_WebQueue reaching 2 or the sources emptying ends.
 */
#include <malloc.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/socket.h"
#include "tests/game/fixture.h"
#include "tests/support/fake_http_server.h"

namespace {

std::string utf8(const String& s) { return s.ToUtf8(); }

// A score reply: "OnlineScores", then for each difficulty five groups of
// (spare, name, score, spare) and two spare fields.
std::string reply_body() {
    std::string body = "OnlineScores";
    for (int level = 1; level <= 3; ++level) {
        for (int n = 0; n < 5; ++n) {
            // Level 2's place 3 gets an empty score field, which the board test expects to read as
            // 0.
            std::string score = level == 2 && n == 3 ? "" : std::to_string(level * 1000 + n);
            // Level 1 place 0 adds "{x{P10{1000{y": a spare, the name, the score and a spare. With
            // the leading word and two spares per level, the body splits on '{' into 1 + 3 x (5 x
            // 4 + 2) = 67 fields.
            body += "{x{P" + std::to_string(level) + std::to_string(n) + "{" + score + "{y";
        }
        body += "{a{b";
    }
    return body;
}

}  // namespace

class OnlineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bb_tova_TOVA_GameNum = 533;
        bb_tova_TOVA_AllowName = 1;
        bb_tova_TOVA_Levels = 3;
        // The two ids are written back to back at the head of the record, as "20261212191507123".
        bb_tova_TOVA_UserIDA = 20261212;
        bb_tova_TOVA_UserIDB = 191507123;
        set_name("Zed");
    }
    void TearDown() override { game_ScoreServer() = saved_server; }

    // Initialised when the test object is built, before SetUp, so TearDown puts back the address
    // that was there before any point_at.
    String saved_server = game_ScoreServer();

    void point_at(int port) { game_ScoreServer() = String((std::string("127.0.0.1:") + std::to_string(port)).c_str()); }

    // Pumps the event sources until done() holds (at most 10 seconds).
    template <class Done>
    static bool pump_until(Done done) {
        // 20000 rounds of 500 microseconds give the 10-second ceiling; done() is asked once more
        // after the loop so a last-round success is reported.
        for (int i = 0; i < 20000 && !done(); ++i) {
            bb_asyncevent_UpdateAsyncEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    static bool pump_until_answered() {
        return pump_until([] { return bb_tova_TOVA_WebQueue == 2; });
    }
    // Pumps until every socket has left the event sources: then no completion can come any more.
    static bool pump_until_no_sockets() {
        // A socket that is still in the sources could still complete, so the no-second-completion
        // and memory checks wait for this.
        return pump_until([] { return bb_asyncevent__sources->p_Length2() == 0; });
    }
};

// Headers end with a blank line, so a reply body can be appended directly.
const std::string kOk = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

TEST_F(OnlineTest, RecordHoldsIdentityNameNumbersAndBestScores) {
    // Per level, entry 20 x level holds the best score and entry 20 x level + 10 the awards; level
    // 1 sends 120 and 7, level 3 sends 45 and 3.
    const int best[] = {120, 0, 45}, awards[] = {7, 0, 3};
    for (int level = 1; level <= 3; ++level) {
        bb_tova_TOVA_Score[20 * level] = best[level - 1];
        bb_tova_TOVA_Score[20 * level + 10] = awards[level - 1];
        bb_tova_TOVA_Score[20 * level + 1] = 99;  // only the best one is sent
    }
    // The name is padded with spaces to a fixed width and the game number is written as four
    // digits; with argument 2 the record ends after "0002" with no scores.
    EXPECT_EQ(utf8(game_ScoreRecord(0)), "20261212191507123{Zed          {0533{0001{0000{120{7{0{0{45{3{TOVA{");
    EXPECT_EQ(utf8(game_ScoreRecord(2)), "20261212191507123{Zed          {0533{0001{0002{TOVA{");
}

TEST_F(OnlineTest, EscapingReplacesEachReservedCharacterByItsToken) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"&", "*!A!*"}, {"\\", "*!B!*"}, {"'", "*!C!*"}, {"`", "*!D!*"}, {"\"", "*!E!*"}, {"/", "*!F!*"},
        {">", "*!G!*"}, {"#", "*!H!*"},  {"^", "*!I!*"}, {"{", "*!J!*"}, {"}", "*!K!*"},  {"<", "*!L!*"},
        {"|", "*!M!*"}, {"%", "*!P!*"},  {"?", "*!Q!*"}, {"+", "*!R!*"}, {"$", "*!S!*"},  {",", "*!T!*"},
        {" ", "*!U!*"}, {"*!NO=;", "*!NO=;"}, {"a{b{ c", "a*!J!*b*!J!**!U!*c"},
    };
    // The last two cases show that text already shaped like a token passes unchanged, and that
    // each reserved character is replaced wherever it stands.
    for (const Case& c : cases) EXPECT_EQ(utf8(game_EscapeScore(String(c.in))), c.out) << c.in;
}

TEST_F(OnlineTest, ScoreReplyFillsTheOnlineBoard) {
    bb_tova_TOVA_CanSend = 0;
    // Entry 20 x level + n gets the group's name and score, so level 3 place 4 lands in entry 64.
    game->p_ManageOnline(String(reply_body().c_str()));
    EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 1);
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
    for (int level = 1; level <= 3; ++level)
        for (int n = 0; n < 5; ++n) {
            int e = 20 * level + n;
            EXPECT_EQ(utf8(bb_tova_TOVA_OnName[e]), std::string(1, 'P') + std::to_string(level * 10 + n));
            EXPECT_EQ(bb_tova_TOVA_OnScore[e], level == 2 && n == 3 ? 0 : level * 1000 + n);
        }
}

TEST_F(OnlineTest, OtherRepliesLeaveTheBoardAlone) {
    bb_tova_TOVA_OnScore[20] = 5;
    // The leading word must match exactly; with the "X" the reply is ignored and the board stays
    // hidden.
    game->p_ManageOnline(String(u"OnlineScoresX{a{b{1"));
    EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 0);
    EXPECT_EQ(bb_tova_TOVA_OnScore[20], 5);
}

// The board reads up to the last place's score: 64 fields. A reply with fewer keeps the board,
// and whether it is shown, as they were.
TEST_F(OnlineTest, AShortScoreReplyKeepsTheOldBoard) {
    std::vector<std::string> fields;
    std::string body = reply_body();
    // Running to at == size keeps a trailing empty field, so the split matches the reply's field
    // count exactly.
    for (size_t at = 0, next; at <= body.size(); at = next + 1) {
        next = body.find('{', at);
        if (next == std::string::npos) next = body.size();
        fields.push_back(body.substr(at, next - at));
    }
    ASSERT_EQ(fields.size(), 67u);
    // Level 3 place 4's score is field 63, so 64 fields are the fewest the board reads; 63 falls
    // one short.
    for (size_t count : {67, 64, 63, 4, 1}) {
        SCOPED_TRACE(count);
        std::string reply = fields[0];
        for (size_t i = 1; i < count; ++i) reply += "{" + fields[i];
        for (int e = 20; e < 80; ++e) {
            bb_tova_TOVA_OnScore[e] = 7;
            bb_tova_TOVA_OnName[e] = String(u"Old");
        }
        bb_tova_TOVA_OnlineBoard = 1;
        bb_tova_TOVA_CanSend = 0;
        game->p_ManageOnline(String(reply.c_str()));
        bool read = count >= 64;
        // Every reply with the leading word allows the next send, whether or not it was long
        // enough to read.
        EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
        EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 1);
        EXPECT_EQ(bb_tova_TOVA_OnScore[20], read ? 1000 : 7);
        EXPECT_EQ(utf8(bb_tova_TOVA_OnName[64]), read ? "P34" : "Old");
        EXPECT_EQ(bb_tova_TOVA_OnScore[64], read ? 3004 : 7);
    }
    // A board never filled stays hidden.
    bb_tova_TOVA_OnlineBoard = 0;
    // Too short to read, so the board was never filled and stays hidden.
    game->p_ManageOnline(String(u"OnlineScores{x{Amy{77"));
    EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 0);
}

TEST_F(OnlineTest, NothingIsSentWithoutANameLeaveOrPermission) {
    struct Case {
        const char* name;
        int allow, can_send;
    };
    // Each case lacks one condition: the name "Name", no leave to send the name, or a send still
    // pending.
    const Case cases[] = {{"Name", 1, 1}, {"Zed", 0, 1}, {"Zed", 1, 0}};
    for (const Case& c : cases) {
        set_name(c.name);
        bb_tova_TOVA_AllowName = c.allow;
        bb_tova_TOVA_CanSend = c.can_send;
        game->p_SendScores(0);
        EXPECT_EQ(game->m_request, nullptr) << c.name;
        EXPECT_EQ(bb_tova_TOVA_WebQueue, 0);
        EXPECT_EQ(bb_tova_TOVA_CanSend, c.can_send);
    }
}

TEST_F(OnlineTest, SendsTheEscapedScrambledRecordAndReadsTheReply) {
    bb_tova_TOVA_Keyword = String(u"A test keyword, not the game's.");
    // The record is scrambled with this keyword, and the expected path below uses the same
    // scramble.
    bb_tova_Rescramble();
    bb_tova_TOVA_Score[20] = 120;
    FakeHttpServer server({read_request(), send(kOk + reply_body())});
    point_at(server.port());

    game->p_SendScores(0);
    EXPECT_EQ(bb_tova_TOVA_CanSend, 0);
    EXPECT_EQ(bb_tova_TOVA_WebQueue, 1);
    // The received text reads "N/A" until the reply arrives.
    EXPECT_EQ(utf8(bb_tova_TOVA_WebReceived), "N/A");
    ASSERT_TRUE(pump_until_answered());

    std::string request = server.finish();
    // The expected path is built from the same record, scramble and escape, so the request must
    // match it byte for byte.
    std::string path = "/Scores.php?Game=0533&Score=" + utf8(game_EscapeScore(bb_tova_Scramble(game_ScoreRecord(0))));
    EXPECT_EQ(request.rfind("GET " + path + " HTTP/1.0\r\n", 0), 0u) << request;
    // Escaping leaves none of the record's separators or spaces in the URL.
    EXPECT_EQ(path.find_first_of("{ }|"), std::string::npos);
    EXPECT_EQ(utf8(bb_tova_TOVA_WebReceived), reply_body());
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
    EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 1);
    EXPECT_EQ(bb_tova_TOVA_OnScore[60], 3000);
}

TEST_F(OnlineTest, FailedConnectionAllowsTheNextSend) {
    bb_tova_TOVA_OnlineBoard = 1;
    bb_tova_TOVA_OnScore[20] = 8;
    // A refused connection still completes, which resets CanSend and leaves the board as it was.
    point_at(FakeHttpServer::unused_port());
    game->p_SendScores(0);
    ASSERT_TRUE(pump_until_answered());
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
    EXPECT_EQ(bb_tova_TOVA_OnlineBoard, 1);
    EXPECT_EQ(bb_tova_TOVA_OnScore[20], 8);
}

TEST_F(OnlineTest, AnOlderRequestsReplyStillFillsTheBoardButIsNotTheAnswer) {
    // This request is not game->m_request: its reply fills the board, but WebQueue stays 1 because
    // it is not the awaited answer.
    c_HttpRequest* older = new c_HttpRequest();
    older->m_responseText = String(reply_body().c_str());
    gc_assign(game->m_request, new c_HttpRequest());
    bb_tova_TOVA_WebQueue = 1;
    bb_tova_TOVA_CanSend = 0;
    game->p_OnHttpRequestComplete(older);
    EXPECT_EQ(bb_tova_TOVA_WebQueue, 1);
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
    EXPECT_EQ(utf8(bb_tova_TOVA_OnName[20]), "P10");
}

// Games 1, 6, 11, ... and every new best send the scores.
TEST_F(OnlineTest, EndOfGameSendsOnCountOrNewBest) {
    struct Case {
        int played_before;
        float score;
        bool sends;
    };
    // Played counts 0, 5 and 10 make games 1, 6 and 11, which send; 2 with score 50 beats the best
    // of 10; 1 and 3 with no new best stay silent.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {5, 0, true}, {10, 0, true}, {2, 50, true}, {3, 0, false}};
    point_at(FakeHttpServer::unused_port());
    for (const Case& c : cases) {
        bb_tova_TOVA_Set[kSetGamesPlayed] = c.played_before;
        bb_tova_TOVA_Score[40] = 10;
        bb_tova_TOVA_GameType = 2;
        game_plr(kPlrScore) = c.score;
        bb_tova_TOVA_CanSend = 1;
        bb_tova_TOVA_WebQueue = 0;
        game->p_GotoMenu();
        EXPECT_EQ(bb_tova_TOVA_WebQueue == 1, c.sends) << c.played_before << " " << c.score;
        if (c.sends) {
            // Each send waits for its completion so that the next case starts with no exchange
            // pending.
            ASSERT_TRUE(pump_until_answered());
        }
    }
}

// One time limit for the whole exchange, however the server spaces its bytes: silent, or
// dripping a byte whenever the last has arrived, it gets one completion with -1, its socket
// leaves the event sources, and the next send goes out.
TEST_F(OnlineTest, AServerThatNeverFinishesEndsTheExchangeOnceAtTheTimeLimit) {
    struct Case {
        const char* name;
        std::vector<ServerStep> script;
    };
    const Case cases[] = {
        {"silent", {read_request(), stall()}},
        {"dripping", {read_request(), send(kOk), drip(reply_body())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server(c.script);
        point_at(server.port());
        bb_tova_TOVA_OnScore[60] = 0;
        bb_tova_TOVA_WebQueue = 0;
        BBSocket::s_ioTimeoutMillis = 300;
        game->p_SendScores(0);
        // The socket takes its 300 ms limit when it opens, so restoring the default here leaves
        // later sockets unaffected.
        BBSocket::s_ioTimeoutMillis = 20000;  // the socket took its limit when it opened
        ASSERT_TRUE(pump_until([&] {
            // Given the bytes received so far, the server sends one more byte only once the last
            // has arrived, so the reply never stalls long enough to hit a per-read limit.
            server.keep_dripping(game->m_request->m_replyBytes);
            return bb_tova_TOVA_WebQueue == 2;
        }));
        EXPECT_EQ(game->m_request->m_status, -1);
        EXPECT_EQ(utf8(bb_tova_TOVA_WebReceived), "");
        EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
        bb_tova_TOVA_WebQueue = 0;
        ASSERT_TRUE(pump_until_no_sockets());
        // WebQueue was reset to 0 above, so a second completion would show here as 2.
        EXPECT_EQ(bb_tova_TOVA_WebQueue, 0);  // no second completion

        FakeHttpServer answering({read_request(), send(kOk + reply_body())});
        point_at(answering.port());
        game->p_SendScores(0);
        ASSERT_TRUE(pump_until_answered());
        EXPECT_EQ(bb_tova_TOVA_OnScore[60], 3000);
    }
}

// Every exchange's socket, queues, operations and buffers go once the exchange is over.
TEST_F(OnlineTest, TwoThousandExchangesLeaveTheLiveBytesAndTheHeapFlat) {
    constexpr int kExchanges = 2000, kWarmUp = 100;
    // The server answers only the even exchanges, 1000 in all; the odd ones go to a refused port.
    FakeHttpServer server({read_request(), send(kOk + reply_body())}, kExchanges / 2);
    const int refused = FakeHttpServer::unused_port();
    struct Usage {
        long long live, heap;
    };
    auto usage = [] {
        EXPECT_TRUE(pump_until_no_sockets());
        collect_everything();
        return Usage{gc_alloced_bytes, static_cast<long long>(mallinfo2().uordblks)};
    };
    Usage before{};
    for (int i = 0; i < kExchanges; ++i) {
        // Measuring from exchange 100 leaves out whatever the first exchanges allocate once.
        if (i == kWarmUp) before = usage();
        point_at(i % 2 ? refused : server.port());
        bb_tova_TOVA_WebQueue = 0;
        game->p_SendScores(0);
        ASSERT_TRUE(pump_until_answered()) << i;
        ASSERT_EQ(utf8(bb_tova_TOVA_WebReceived), i % 2 ? "" : reply_body()) << i;
    }
    Usage after = usage();
    // Over 1900 exchanges, 64 KiB of growth is under about 35 live bytes per exchange.
    EXPECT_LT(after.live - before.live, 64 * 1024);
    EXPECT_LT(after.heap - before.heap, 1024 * 1024);
}
