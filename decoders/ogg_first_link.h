// The first link of a chained Ogg file, read page by page for libvorbisfile, which of its
// streams came to their end-of-stream page, and the last granule position of each.
//
// libvorbisfile forgets a link's end as the next link begins, and a whole stream ends as one cut
// short does, so the end is watched here, outside it. Only whole pages that libogg has found and
// checked are handed over, one at a time, and nothing from the page that begins the next link
// on: libvorbisfile then reads no page before it needs it, and ends where the first link ends.
// No page of a stream is handed over after its end-of-stream page: a last page written twice or
// a stray copy of an earlier one is no part of the stream, though libvorbisfile would take it
// for a hole. A hostile file reaches no further than libogg lets it.
#pragma once

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <set>

class OggFirstLink {
public:
    // Reads from the file's current position; the caller closes the file.
    explicit OggFirstLink(FILE* file);
    ~OggFirstLink();
    OggFirstLink(const OggFirstLink&) = delete;
    OggFirstLink& operator=(const OggFirstLink&) = delete;

    // Copies up to `count` bytes of the link's pages into `into`: the count copied, 0 once the
    // file or the link has ended.
    size_t Read(void* into, size_t count);
    // True once the end-of-stream page of the stream with this serial number has been handed
    // over.
    bool Ended(long serial) const { return ended_.count(serial) != 0; }
    // The granule position of the last page of this stream handed over that carries packets and
    // gives one; -1 when none has.
    ogg_int64_t LastGranule(long serial) const;

private:
    size_t PageSize() const;
    // Takes the next page of the link into page_; false at the end of the file or the link.
    bool NextPage();

    FILE* file_;
    ogg_sync_state sync_;
    ogg_page page_{};
    size_t handed_ = 0;       // bytes of page_ handed over
    bool pastBegin_ = false;  // a page that begins no stream has come
    bool linkOver_ = false;   // the next link has begun
    std::set<long> ended_;  // the streams whose end-of-stream page came
    std::map<long, ogg_int64_t> lastGranules_;  // by serial number
};
