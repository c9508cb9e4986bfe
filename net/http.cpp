#include "net/http.h"

#include "net/socket.h"

namespace {

const String kCrLf(u"\r\n");

// Removes every unit of code 32 or less from both ends (a "\r" among them).
String trim_controls(const String& s) {
    int from = 0;
    int to = s.Length();
    while (from < to && s[from] <= 32) ++from;
    while (to > from && s[to - 1] <= 32) --to;
    return s.Slice(from, to);
}

}  // namespace

c_HttpRequest::c_HttpRequest() {
    gc_assign(m_sendBuffer, (new c_DataBuffer())->m_new(kSendBufferBytes, false));
    gc_assign(m_receiveBuffer, (new c_DataBuffer())->m_new(kReceiveBufferBytes, false));
}

c_HttpRequest* c_HttpRequest::m_new2(String method, String url, c_IOnHttpRequestComplete* listener) {
    p_Open(method, url, listener);
    return this;
}

void c_HttpRequest::p_Open(String method, String url, c_IOnHttpRequestComplete* listener) {
    m_method = method;
    c_Url* parsed = (new c_Url())->m_new2();
    gc_assign(m_url, parsed);
    m_url->m_defaultScheme = String(u"http");
    m_url->m_defaultPort = 80;
    m_url->p_Set2(url);
    gc_assign(m_listener, listener);
    m_body = nullptr;
    m_bodyLength = 0;
    m_status = -1;
    m_response = nullptr;
    m_responseText = String();
    m_received = 0;
    m_replyBytes = 0;
    gc_assign(m_lines, (new c_StringStack())->m_new2());
    m_lines->p_Push4(method + String(u" ") + m_url->p_FullPath() + String(u" HTTP/1.0"));
    m_lines->p_Push4(String(u"Host: ") + m_url->p_Domain());
}

void c_HttpRequest::p_Send() {
    gc_assign(m_socket, (new c_Socket())->m_new(String(u"stream")));
    m_socket->p_ConnectAsync(m_url->p_Domain(), m_url->p_Port(), this);
}

void c_HttpRequest::p_Send2(String data, String mimeType, String encoding) {
    gc_assign(m_body, (new c_DataBuffer())->m_new(data.Length() * 3, false));
    m_bodyLength = m_body->p_PokeString(0, data, encoding);
    if (mimeType.Length() > 0) m_lines->p_Push4(String(u"Content-Type: ") + mimeType);
    m_lines->p_Push4(String(u"Content-Length: ") + String(m_bodyLength));
    p_Send();
}

void c_HttpRequest::p_OnConnectComplete(bool connected, c_Socket*) {
    if (!connected) {
        p_Finish();
        return;
    }
    m_lines->p_Push4(String());
    m_lines->p_Push4(String());
    int n = m_sendBuffer->p_PokeString(0, m_lines->p_Join(kCrLf), String(u"ascii"));
    m_lines->p_Clear();
    // A head longer than the buffer is cut at its end rather than sent from past it.
    if (n > kSendBufferBytes) n = kSendBufferBytes;
    if (m_socket->p_IsConnected()) m_socket->p_SendAsync(m_sendBuffer, 0, n, this);
    if (m_socket->p_IsConnected()) m_socket->p_ReceiveAsync(m_receiveBuffer, 0, kReceiveBufferBytes, this);
}

void c_HttpRequest::p_OnSendComplete(c_DataBuffer*, int, int, c_Socket*) {
    if (m_bodyLength != 0 && m_socket->p_IsConnected()) m_socket->p_SendAsync(m_body, 0, m_bodyLength, this);
    m_bodyLength = 0;
}

void c_HttpRequest::p_OnReceiveComplete(c_DataBuffer* data, int offset, int count, c_Socket*) {
    int next = p_ReadReply(data, offset, count);
    if (next < 0) {
        p_Finish();
    } else {
        m_socket->p_ReceiveAsync(data, next, kReceiveBufferBytes - next, this);
    }
}

int c_HttpRequest::p_ReadReply(c_DataBuffer* buffer, int offset, int count) {
    // 0: the server closed the connection, the normal end of a reply.
    if (count == 0) {
        if (m_response) m_responseText = body_text();
        return -1;
    }
    m_replyBytes += count;
    if (count < 0 || m_replyBytes > kMaxReplyBytes) {
        fail();
        return -1;
    }
    if (!m_response) return read_header(buffer, offset, count);
    add_body(buffer, offset, count);
    return 0;
}

// Collects header lines up to the blank line; an unfinished line is moved to the buffer's start.
int c_HttpRequest::read_header(c_DataBuffer* buffer, int offset, int count) {
    int end = offset + count;
    int lineStart = 0;
    for (int i = offset; i < end; ++i) {
        if (buffer->m_data[i] != '\n') continue;
        String line = trim_controls(buffer->p_PeekString(lineStart, i - lineStart, String(u"ascii")));
        lineStart = i + 1;
        if (line.Length() > 0) {
            m_lines->p_Push4(line);
            continue;
        }
        if (!read_status_line()) return -1;
        if (end > lineStart) add_body(buffer, lineStart, end - lineStart);
        return 0;
    }
    int unfinished = end - lineStart;
    // A header line that fills the whole buffer cannot be finished.
    if (unfinished >= kReceiveBufferBytes) return -1;
    if (lineStart > 0 && unfinished > 0) buffer->p_CopyBytes(lineStart, buffer, 0, unfinished);
    return unfinished;
}

bool c_HttpRequest::read_status_line() {
    if (m_lines->p_Length2() == 0) return false;
    Array<String> parts = m_lines->p_Get(0).ToUpper().Split(String(u" "));
    if (parts.Length() < 3 || !parts[0].StartsWith(String(u"HTTP/"))) return false;
    m_status = parts[1].ToInt();
    gc_assign(m_response, (new c_StringStack())->m_new2());
    return true;
}

// A piece keeps its bytes as they came, one unit each: a character cut between two receives
// must arrive whole, so the text is decoded only once the reply is complete.
void c_HttpRequest::add_body(c_DataBuffer* buffer, int offset, int count) {
    m_received += count;
    m_response->p_Push4(buffer->p_PeekString(offset, count, String(u"ascii")));
}

// The whole body decoded as "utf8" at once: one invalid or unfinished sequence anywhere gives
// the raw bytes, wherever the receives cut it.
String c_HttpRequest::body_text() {
    std::string bytes = m_response->p_Join(String()).ToBytes();
    return bbDecodeString(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                          String(u"utf8"));
}

// A broken transfer reports like a failed connect: status -1 and no text.
void c_HttpRequest::fail() {
    m_status = -1;
    m_response = nullptr;
}

void c_HttpRequest::p_Finish() {
    m_socket->p_Close();
    m_listener->p_OnHttpRequestComplete(this);
}

void c_HttpRequest::mark() {
    gc_mark_q(m_url);
    gc_mark_q(m_listener);
    gc_mark_q(m_body);
    gc_mark_q(m_response);
    gc_mark_q(m_lines);
    gc_mark_q(m_socket);
    gc_mark_q(m_sendBuffer);
    gc_mark_q(m_receiveBuffer);
}
