// The HTTP/1.0 client: one request over a fresh stream socket, entirely through the
// asynchronous socket operations, reported once to its listener on the main thread.
#pragma once

#include "net/asyncevent.h"
#include "net/databuffer.h"
#include "net/url.h"

class c_HttpRequest;

class c_IOnHttpRequestComplete : public virtual gc_interface {
public:
    virtual void p_OnHttpRequestComplete(c_HttpRequest* request) = 0;
};

class c_HttpRequest : public Object,
                      public virtual c_IOnConnectComplete,
                      public virtual c_IOnSendComplete,
                      public virtual c_IOnReceiveComplete {
public:
    static constexpr int kSendBufferBytes = 4096;
    static constexpr int kReceiveBufferBytes = 16384;
    // A longer reply ends the request with status -1, so an endless reply cannot use up memory.
    static constexpr int kMaxReplyBytes = 1024 * 1024;

    String m_method;
    c_Url* m_url = nullptr;
    c_IOnHttpRequestComplete* m_listener = nullptr;
    c_DataBuffer* m_body = nullptr;
    int m_bodyLength = 0;
    int m_status = 0;
    // The body's bytes, one piece per receive and one unit per byte; null until a valid status line.
    c_StringStack* m_response = nullptr;
    String m_responseText;  // the body decoded as "utf8", set when the server closes
    int m_received = 0;  // body bytes
    c_StringStack* m_lines = nullptr;
    c_Socket* m_socket = nullptr;
    c_DataBuffer* m_sendBuffer = nullptr;
    c_DataBuffer* m_receiveBuffer = nullptr;
    int m_replyBytes = 0;  // every byte of the reply so far, header included

    c_HttpRequest();
    c_HttpRequest* m_new() { return this; }
    c_HttpRequest* m_new2(String method, String url, c_IOnHttpRequestComplete* listener);
    void p_Open(String method, String url, c_IOnHttpRequestComplete* listener);
    void p_Send();
    void p_Send2(String data, String mimeType, String encoding);
    String p_ResponseText() { return m_responseText; }

    void p_OnConnectComplete(bool connected, c_Socket* source) override;
    void p_OnReceiveComplete(c_DataBuffer* data, int offset, int count, c_Socket* source) override;
    void p_OnSendComplete(c_DataBuffer* data, int offset, int count, c_Socket* source) override;

    // Takes count new reply bytes that stand at offset in buffer (0: the server closed, and the
    // body is decoded). Returns the offset at which the next receive must store its bytes (an
    // unfinished header line is kept in front of it), or -1 when the request is over.
    int p_ReadReply(c_DataBuffer* buffer, int offset, int count);
    void p_Finish();
    void mark() override;

private:
    int read_header(c_DataBuffer* buffer, int offset, int count);
    bool read_status_line();
    void add_body(c_DataBuffer* buffer, int offset, int count);
    String body_text();
    void fail();
};
