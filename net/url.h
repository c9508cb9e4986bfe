// A URL split into scheme, user information, domain, port, path, query and fragment: every
// split is a search for the first separator; nothing is decoded or validated.
#pragma once

#include "runtime/runtime.h"

class c_Url : public Object {
public:
    String m_defaultScheme;
    int m_defaultPort = 0;
    String m_url;
    String m_scheme;
    String m_username;
    String m_password;
    String m_domain;
    int m_port = 0;
    String m_path;
    String m_query;
    String m_fragment;

    c_Url* m_new(String url, String defaultScheme, int defaultPort);
    c_Url* m_new2() { return this; }
    void p_Set2(String url);
    // The request target: path, then "?" query and "#" fragment when they are not empty.
    String p_FullPath();
    String p_Domain() { return m_domain; }
    int p_Port() { return m_port; }
};
