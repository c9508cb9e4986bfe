/*
 * Splits a URL by searching for each separator's first place in turn: "?" and "#" bound every
 * earlier search, "://" ends the scheme, "@" ends user information, then the first ":" or "/"
 * picks port or path. Fields start at their defaults, so absent parts keep the default scheme and
 * port and the path "/".
 */
#include "net/url.h"

namespace {

// A position at or past limit counts as absent (-1).
int before(int position, int limit) { return position >= 0 && position < limit ? position : -1; }

}  // namespace

c_Url* c_Url::m_new(String url, String defaultScheme, int defaultPort) {
    m_defaultScheme = defaultScheme;
    m_defaultPort = defaultPort;
    p_Set2(url);
    return this;
}

void c_Url::p_Set2(String url) {
    m_url = url;
    m_scheme = m_defaultScheme;
    m_username = m_password = m_domain = m_query = m_fragment = String();
    m_port = m_defaultPort;
    m_path = String(u"/");

    int length = url.Length();
    int q = url.Find(String(u"?"));
    int h = url.Find(String(u"#"));
    if (q >= 0 && h >= 0 && q > h) q = -1;  // the "?" belongs to the fragment
    // The domain, port and path stop here; e.g. "a.com:81/p?x" gives end 10, domain "a.com", port
    // 81, path "/p" and query "x".
    int end = q >= 0 ? q : h >= 0 ? h : length;

    int start = 0;
    int s = before(url.Find(String(u"://")), end);
    if (s >= 0) {
        m_scheme = url.Slice(0, s);
        start = s + 3;
    }

    int a = before(url.Find(String(u"@"), start), end);
    if (a >= 0) {
        // Only the first ":" before the "@" splits user from password, so any later colons stay in
        // the password.
        int c = before(url.Find(String(u":"), start), a);
        if (c >= 0) {
            m_username = url.Slice(start, c);
            m_password = url.Slice(c + 1, a);
        } else {
            m_username = url.Slice(start, a);
        }
        start = a + 1;
    }

    int c = before(url.Find(String(u":"), start), end);
    int d = before(url.Find(String(u"/"), start), end);
    if (c >= 0 && (d < 0 || c < d)) {
        m_domain = url.Slice(start, c);
        // A port that is not digits gives 0 through ToInt.
        m_port = url.Slice(c + 1, d >= 0 ? d : end).ToInt();
    } else {
        m_domain = url.Slice(start, d >= 0 ? d : end);
    }
    if (d >= 0) m_path = url.Slice(d, end);

    if (q >= 0) m_query = url.Slice(q + 1, h >= 0 ? h : length);
    if (h >= 0) m_fragment = url.Slice(h + 1, length);
}

String c_Url::p_FullPath() {
    String full = m_path;
    if (m_query.Length() > 0) full += String(u"?") + m_query;
    if (m_fragment.Length() > 0) full += String(u"#") + m_fragment;
    return full;
}
