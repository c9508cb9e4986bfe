// The online score exchange: the best scores as one scrambled, escaped record in an HTTP GET to
// the score server, and the server's top scores read back from its reply.
#include "game/game.h"
#include "game/score_server.h"

int bb_tova_TOVA_WebQueue = 0;

namespace {

const char16_t kDefaultName[] = u"Enter Name   ";
const char16_t kReplyTag[] = u"OnlineScores";

// The last 4 characters of "0000" and the number.
String four_digits(int n) {
    String s = String(u"0000") + String(n);
    return s.Slice(s.Length() - 4);
}

String field(const String& s) { return s + String(u"{"); }

// The reply's field holding the score of place n (0..4) of difficulty `level` (1-based); the
// name is the field before it.
int score_field(int level, int n) { return 22 * (level - 1) + 4 * n + 3; }

}  // namespace

String& game_ScoreServer() {
    static String server(kScoreServerDefault);
    return server;
}

String game_EscapeScore(String text) {
    struct Token {
        const char16_t* find;
        const char16_t* token;
    };
    // The tokens hold none of the characters replaced, so the order does not matter.
    static const Token kTokens[] = {
        {u"&", u"*!A!*"}, {u"\\", u"*!B!*"}, {u"'", u"*!C!*"}, {u"`", u"*!D!*"}, {u"\"", u"*!E!*"},
        {u"/", u"*!F!*"}, {u">", u"*!G!*"},  {u"#", u"*!H!*"}, {u"^", u"*!I!*"}, {u"{", u"*!J!*"},
        {u"}", u"*!K!*"}, {u"<", u"*!L!*"},  {u"|", u"*!M!*"}, {u"%", u"*!P!*"}, {u"?", u"*!Q!*"},
        {u"+", u"*!R!*"}, {u"$", u"*!S!*"},  {u",", u"*!T!*"}, {u" ", u"*!U!*"},
    };
    for (const Token& t : kTokens) text = text.Replace(String(t.find, 1), String(t.token, 5));
    return text;
}

String game_ScoreRecord(int mode) {
    String record = field(bb_tova_MyUserID()) + field(bb_tova_MyName()) + field(four_digits(bb_tova_TOVA_GameNum)) +
                    field(four_digits(bb_tova_TOVA_GameVersion)) + field(four_digits(mode));
    if (mode == 0)
        for (int level = 1; level <= bb_tova_TOVA_Levels; ++level) {
            int base = level * kScoreBlock;
            record += field(String(bb_tova_TOVA_Score[base + kScoreBest]));
            record += field(String(bb_tova_TOVA_Score[base + kScoreAwards]));
        }
    return record + String(u"TOVA{");
}

int c_MyGame::p_SendScores(int mode) {
    if (bb_tova_TOVA_AllowName == 0 || bb_tova_TOVA_CanSend != 1 || bb_tova_MyName() == String(kDefaultName))
        return 0;
    bb_tova_TOVA_CanSend = 0;
    String url = String(u"http://") + game_ScoreServer() + String(u"/Scores.php?Game=") +
                 four_digits(bb_tova_TOVA_GameNum) + String(u"&Score=");
    p_GetURL(url, bb_tova_Scramble(game_ScoreRecord(mode)), 1);
    return 0;
}

int c_MyGame::p_GetURL(String url, String data, int flag) {
    if (flag == 1) data = game_EscapeScore(data);
    gc_assign(m_request, (new c_HttpRequest())->m_new2(String(u"GET"), url + data, this));
    m_request->p_Send();
    bb_tova_TOVA_WebQueue = 1;
    bb_tova_TOVA_WebReceived = String(u"N/A");
    return 0;
}

void c_MyGame::p_OnHttpRequestComplete(c_HttpRequest* request) {
    String text = request->p_ResponseText();
    if (request == m_request) {
        bb_tova_TOVA_WebQueue = 2;
        bb_tova_TOVA_WebReceived = text;
    }
    bb_tova_TOVA_CanSend = 1;
    if (text.StartsWith(String(kReplyTag))) p_ManageOnline(text);
}

int c_MyGame::p_ManageOnline(String text) {
    bb_tova_TOVA_CanSend = 1;
    Array<String> fields = text.Split(String(u"{"));
    if (fields.Length() == 0 || fields[0] != String(kReplyTag)) {
        bb_tova_TOVA_OnlineBoard = 0;
        return 0;
    }
    // A reply cut short leaves the board as it was rather than blanking the places it lacks.
    if (bb_tova_TOVA_Levels > 0 && fields.Length() <= score_field(bb_tova_TOVA_Levels, 4)) return 0;
    bb_tova_TOVA_OnlineBoard = 1;
    for (int level = 1; level <= bb_tova_TOVA_Levels; ++level)
        for (int n = 0; n < 5; ++n) {
            int f = score_field(level, n);
            int entry = kScoreBlock * level + n;
            if (entry < 0 || entry >= bb_tova_TOVA_OnScore.Length()) continue;
            bb_tova_TOVA_OnScore[entry] = fields[f].ToInt();
            bb_tova_TOVA_OnName[entry] = fields[f - 1];
        }
    return 0;
}
