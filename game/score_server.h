// The score server the game sends its scores to: a setting of the build (SCORE_SERVER, a host
// with an optional ":port"). Left empty, requests go nowhere: they end at once with status -1
// without any name lookup, and the online board stays empty.
#pragma once

#ifndef ZARNOFLICKER_SCORE_SERVER
#define ZARNOFLICKER_SCORE_SERVER ""
#endif

constexpr char16_t kScoreServerDefault[] = u"" ZARNOFLICKER_SCORE_SERVER;
