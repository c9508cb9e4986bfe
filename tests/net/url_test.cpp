/*
 * Table-driven checks of the URL parser with default scheme http and default port 80. Each case
 * gives an input and the scheme, user information, domain, port, path, query, fragment and full
 * path expected from it, and the table covers separators found in unusual places. A second test
 * parses again with p_Set2 and checks that parts from the earlier text are cleared rather than
 * kept.
 */
#include <gtest/gtest.h>

#include "tests/net/net_test_support.h"

namespace {

// Turns a zero-terminated UTF-16 literal into a String, so the table can hold plain u"" literals.
String str(const char16_t* text) { return String::FromZeroTerminated(text); }

// The expected values for one input. fullPath is the path, then "?query" if the query is
// non-empty, then "#fragment" if the fragment is non-empty, so "/p?#" gives just "/p".
struct UrlCase {
    const char16_t* text;
    const char16_t* scheme;
    const char16_t* username;
    const char16_t* password;
    const char16_t* domain;
    int port;
    const char16_t* path;
    const char16_t* query;
    const char16_t* fragment;
    const char16_t* fullPath;
};

// The cases show several rules. An empty input gives all the defaults with path "/". A ":" after
// the first "/" stays in the path. An empty or non-numeric port gives 0, not the default 80, as in
// "host:" and "host:abc".
const UrlCase kUrlCases[] = {
    {u"", u"http", u"", u"", u"", 80, u"/", u"", u"", u"/"},
    {u"http://example.com/Scores.php?Game=0001&Score=x", u"http", u"", u"", u"example.com", 80,
     u"/Scores.php", u"Game=0001&Score=x", u"", u"/Scores.php?Game=0001&Score=x"},
    {u"ftp://user:pw@host:21/a/b?q#f", u"ftp", u"user", u"pw", u"host", 21, u"/a/b", u"q", u"f", u"/a/b?q#f"},
    // No "://": authority and path from the start, default scheme.
    {u"host.org:8080/x", u"http", u"", u"", u"host.org", 8080, u"/x", u"", u"", u"/x"},
    {u"host.org/x:99", u"http", u"", u"", u"host.org", 80, u"/x:99", u"", u"", u"/x:99"},
    // A scheme separator inside the query is no scheme separator.
    {u"host/p?u=http://x", u"http", u"", u"", u"host", 80, u"/p", u"u=http://x", u"", u"/p?u=http://x"},
    // "@" in the query or the fragment is no user information.
    {u"http://host/p?a@b", u"http", u"", u"", u"host", 80, u"/p", u"a@b", u"", u"/p?a@b"},
    {u"http://host#me@x", u"http", u"", u"", u"host", 80, u"/", u"", u"me@x", u"/#me@x"},
    // A ":" after the "@" belongs to the host part.
    {u"http://user@host:81", u"http", u"user", u"", u"host", 81, u"/", u"", u"", u"/"},
    {u"http://host:", u"http", u"", u"", u"host", 0, u"/", u"", u"", u"/"},
    {u"http://host:abc/p", u"http", u"", u"", u"host", 0, u"/p", u"", u"", u"/p"},
    // A "?" after the first "#" stays in the fragment.
    {u"http://host/p#frag?notquery", u"http", u"", u"", u"host", 80, u"/p", u"", u"frag?notquery", u"/p#frag?notquery"},
    {u"http://host/p?#", u"http", u"", u"", u"host", 80, u"/p", u"", u"", u"/p"},
};

TEST(Url, ParsesEveryPartByFirstSeparator) {
    for (const UrlCase& c : kUrlCases) {
        // The input is traced so that a failing field names the case it came from. Comparing
        // through ToUtf8 makes gtest print readable text.
        SCOPED_TRACE(str(c.text).ToUtf8());
        c_Url* url = (new c_Url())->m_new(str(c.text), String(u"http"), 80);
        auto s = [](const char16_t* text) { return str(text).ToUtf8(); };
        EXPECT_EQ(url->m_scheme.ToUtf8(), s(c.scheme));
        EXPECT_EQ(url->m_username.ToUtf8(), s(c.username));
        EXPECT_EQ(url->m_password.ToUtf8(), s(c.password));
        EXPECT_EQ(url->p_Domain().ToUtf8(), s(c.domain));
        EXPECT_EQ(url->p_Port(), c.port);
        EXPECT_EQ(url->m_path.ToUtf8(), s(c.path));
        EXPECT_EQ(url->m_query.ToUtf8(), s(c.query));
        EXPECT_EQ(url->m_fragment.ToUtf8(), s(c.fragment));
        EXPECT_EQ(url->p_FullPath().ToUtf8(), s(c.fullPath));
    }
}

TEST(Url, SetAgainForgetsThePreviousParts) {
    c_Url* url = (new c_Url())->m_new(String(u"ftp://u:p@a:1/x?q#f"), String(u"http"), 80);
    // Parsing "b" afterwards brings back the default scheme and port and empties the user name and
    // password, and m_url holds the new text.
    url->p_Set2(String(u"b"));
    EXPECT_EQ(url->m_scheme, String(u"http"));
    EXPECT_EQ(url->m_username, String());
    EXPECT_EQ(url->m_password, String());
    EXPECT_EQ(url->p_Port(), 80);
    EXPECT_EQ(url->p_FullPath(), String(u"/"));
    EXPECT_EQ(url->m_url, String(u"b"));
}

}  // namespace
