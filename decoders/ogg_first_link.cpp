#include "decoders/ogg_first_link.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr long kChunk = 4096;

}  // namespace

OggFirstLink::OggFirstLink(FILE* file) : file_(file) { ogg_sync_init(&sync_); }

OggFirstLink::~OggFirstLink() { ogg_sync_clear(&sync_); }

size_t OggFirstLink::Read(void* into, size_t count) {
    if (handed_ == PageSize() && !NextPage()) return 0;
    // A page's header and body lie apart: this hands over from one of them.
    const auto header = static_cast<size_t>(page_.header_len);
    const bool inHeader = handed_ < header;
    const unsigned char* from = inHeader ? page_.header + handed_ : page_.body + (handed_ - header);
    const size_t n = std::min(count, (inHeader ? header : PageSize()) - handed_);
    std::memcpy(into, from, n);
    handed_ += n;
    return n;
}

ogg_int64_t OggFirstLink::LastGranule(long serial) const {
    const auto granule = lastGranules_.find(serial);
    return granule == lastGranules_.end() ? -1 : granule->second;
}

size_t OggFirstLink::PageSize() const {
    return static_cast<size_t>(page_.header_len) + static_cast<size_t>(page_.body_len);
}

bool OggFirstLink::NextPage() {
    ogg_page page;
    while (!linkOver_) {
        const int got = ogg_sync_pageout(&sync_, &page);
        if (got == 1) {
            const bool begins = ogg_page_bos(&page) != 0;
            // As libvorbisfile reads a file, a stream that begins after pages of the streams
            // begun before it begins the next link. That page is not handed over.
            if (begins && pastBegin_) {
                linkOver_ = true;
                return false;
            }
            const long serial = ogg_page_serialno(&page);
            if (ended_.count(serial) != 0) continue;
            pastBegin_ = pastBegin_ || !begins;
            if (ogg_page_eos(&page)) ended_.insert(serial);
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            if (page.body_len > 0 && granule != -1) lastGranules_[serial] = granule;
            page_ = page;
            handed_ = 0;
            return true;
        }
        if (got == 0) {
            // libogg wants more bytes. A buffer it cannot grow ends the link as the file's end
            // would, before the end-of-stream page.
            char* buffer = ogg_sync_buffer(&sync_, kChunk);
            const size_t read = buffer ? std::fread(buffer, 1, kChunk, file_) : 0;
            if (read == 0) return false;
            ogg_sync_wrote(&sync_, static_cast<long>(read));
        }
        // Otherwise bytes that begin no page were skipped.
    }
    return false;
}
