/*
 * Writes finished sample buffers to disk: mono 16-bit PCM WAV and stereo Ogg Vorbis. The WAV is
 * assembled in memory, header and samples together, then written in one fwrite. The Ogg path emits
 * the three Vorbis header packets and flushes them. It then feeds 4096-frame chunks to the encoder
 * and drains blocks, packets and pages after each. A zero-length write ends the stream, and a
 * final flush writes what remains. Files are held in a unique_ptr that calls fclose on every
 * return path.
 */
#include "tools/datagen/sound_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace datagen {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// A failed fopen gives an empty File that tests false, and fclose is never called on it.
File open_for_writing(const std::string& path) {
    return File(std::fopen(path.c_str(), "wb"), &std::fclose);
}

// Little-endian, low byte first: 0x1234 is written as 0x34, 0x12.
void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Scaling by 32767 keeps the range symmetric: -1 gives -32767, and 0.5 gives 16384 after rounding.
int16_t to_pcm(float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

// Writes the pages the stream has ready (all of them when flushing); `end` is set once the
// last page of the stream has been written.
bool write_pages(FILE* file, ogg_stream_state& stream, bool flush, bool& end) {
    ogg_page page;
    // pageout only yields full pages; flush also forces out a partial one, which is needed after
    // the headers and at the end.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, file) != static_cast<size_t>(page.body_len)) {
            return false;
        }
        if (ogg_page_eos(&page)) end = true;
    }
    return true;
}

}  // namespace

bool write_wav(const std::string& path, const Samples& samples, int rate) {
    // Two bytes per mono sample; the RIFF size, 36 plus data, is the whole file minus its first 8
    // bytes.
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Byte rate and block align for one 16-bit channel.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    // The cast keeps the two's-complement bits of negative samples for put16.
    for (float s : samples) put16(out, static_cast<uint16_t>(to_pcm(s)));
    File file = open_for_writing(path);
    return file && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}

bool write_ogg(const std::string& path, const Samples& left, const Samples& right, int rate, float quality) {
    File file = open_for_writing(path);
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only info needs clearing; File closes the file.
    if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed stream serial number: the same music gives the same file.
    ogg_stream_init(&stream, 533);

    // The three header packets must precede all audio, and flushing them puts the audio on pages
    // of its own.
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    bool end = false;
    bool ok = write_pages(file.get(), stream, true, end);

    // A longer channel's extra samples are dropped.
    const size_t frames = std::min(left.size(), right.size());
    const size_t chunk = 4096;
    for (size_t at = 0; ok && !end;) {
        // Zero frames written tells the encoder that the stream ends.
        const size_t n = std::min(chunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = left[at + i];
                buffer[1][i] = right[at + i];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        at += n;
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ok = write_pages(file.get(), stream, false, end);
            }
        }
        // After the end-of-stream write has been drained there is nothing left to encode.
        if (n == 0) break;
    }
    ok = ok && write_pages(file.get(), stream, true, end);

    // States are cleared in reverse order of creation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

}  // namespace datagen
