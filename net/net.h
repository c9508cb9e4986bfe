// Networking and asynchronous I/O: byte buffers, IPv4 sockets, per-socket operation queues
// with the event pump that completes them on the main thread, the HTTP/1.0 client and the URL
// parser.
#pragma once

#include "net/asyncevent.h"
#include "net/databuffer.h"
#include "net/http.h"
#include "net/socket.h"
#include "net/url.h"

// Net's module defaults (the event sources) and collector roots, for the program's start-up.
void bb_net_Defaults();
void bb_net_Roots();
