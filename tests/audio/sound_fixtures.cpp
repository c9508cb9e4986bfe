/*
 * Builds the tests' sound data: little-endian integers assembled into WAV chunks, sampled sines,
 * temporary files, Ogg Vorbis files made by running oggenc, and Ogg files taken apart and rebuilt
 * with libogg. OggPages and OggPackets both load a whole file into one libogg sync state, then
 * split it into page byte strings or into the packets of the first logical stream. OggFile writes
 * packets back out under a fixed serial number. EndOnEmptyPage and Grouped edit pages in place, so
 * they set each changed page's checksum again through PageIn before joining the bytes.
 */
#include "tests/audio/sound_fixtures.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fixtures {

// Low byte first, so 0x1234 gives the bytes 0x34 then 0x12.
std::string U16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The low half goes first, so the whole 32-bit value stays little-endian.
std::string U32(uint32_t value) {
    return U16(static_cast<uint16_t>(value & 0xFFFF)) + U16(static_cast<uint16_t>(value >> 16));
}

std::string Chunk(const std::string& tag, const std::string& payload) {
    return Chunk(tag, static_cast<uint32_t>(payload.size()), payload);
}

// The size is written as given, so it may disagree with the payload's real length.
std::string Chunk(const std::string& tag, uint32_t size, const std::string& payload) {
    return tag + U32(size) + payload;
}

std::string Fmt(uint16_t formatTag, uint16_t channels, uint32_t hertz, uint16_t bits) {
    // For example, 2 channels of 16 bits give an align of 4, and at 44100 hertz a byte rate of
    // 176400. Because bits / 8 truncates, 12 bits counts as 1 byte.
    uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    return U16(formatTag) + U16(channels) + U32(hertz) + U32(hertz * align) + U16(align) +
           U16(bits);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size
    // itself.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Wav(uint16_t channels, uint32_t hertz, uint16_t bits, const std::string& data) {
    // Format tag 1 is plain PCM.
    return Riff(Chunk("fmt ", Fmt(1, channels, hertz, bits)) + Chunk("data", data));
}

std::vector<int16_t> Sine(const std::vector<double>& hz, int hertz, int frames, double amplitude) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        for (double f : hz) {
            // A frequency of 0 gives sin(0) on every frame, which is silence for that channel.
            double v = amplitude * std::sin(2 * M_PI * f * i / hertz);
            // An amplitude of 0.5 peaks at 16384, because 16383.5 rounds away from zero.
            samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
    }
    return samples;
}

std::string Bytes(const std::vector<int16_t>& samples) {
    std::string out;
    // The cast to unsigned keeps the two's-complement bits, so -1 is written as 0xFFFF.
    for (int16_t s : samples) out += U16(static_cast<uint16_t>(s));
    return out;
}

FILE* Open(const std::string& bytes) {
    FILE* file = tmpfile();
    if (!file) throw std::runtime_error("tmpfile failed");
    fwrite(bytes.data(), 1, bytes.size(), file);
    // Rewinding is needed so the reader starts at the first byte rather than at the end of what
    // was written.
    rewind(file);
    return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void EncodeOgg(const std::string& wavBytes, const std::string& oggPath) {
    std::string wavPath = oggPath + ".source.wav";
    WriteFile(wavPath, wavBytes);
    // Both paths are wrapped in single quotes for the shell. -Q silences oggenc and -q 4 sets its
    // quality. The source WAV stays beside the output file.
    std::string command = "oggenc -Q -q 4 -o '" + oggPath + "' '" + wavPath + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("oggenc failed: " + command);
}

namespace {

// A sync state holding the whole file, ready for its pages to be taken.
void SyncOver(ogg_sync_state& sync, const std::string& oggBytes) {
    ogg_sync_init(&sync);
    // The buffer is sized to the whole file, so one ogg_sync_wrote makes every page available at
    // once.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(oggBytes.size()));
    std::memcpy(buffer, oggBytes.data(), oggBytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(oggBytes.size()));
}

// The page held whole in `bytes`, as libogg reads one.
ogg_page PageIn(std::string& bytes) {
    auto* header = reinterpret_cast<unsigned char*>(bytes.data());
    // Byte 26 of a page holds its segment count, and that many lacing bytes follow the 27-byte
    // fixed header. Everything after them counts as the body, so `bytes` must hold exactly one
    // page.
    const long headerLength = 27 + header[26];
    const long bodyLength = static_cast<long>(bytes.size()) - headerLength;
    return {header, headerLength, header + headerLength, bodyLength};
}

}  // namespace

std::vector<std::string> OggPages(const std::string& oggBytes) {
    ogg_sync_state sync;
    SyncOver(sync, oggBytes);
    std::vector<std::string> pages;
    ogg_page page;
    // The loop stops at the first result other than 1, so a page cut short, or bytes that break
    // sync, end the list.
    while (ogg_sync_pageout(&sync, &page) == 1) {
        pages.push_back(std::string(reinterpret_cast<const char*>(page.header), page.header_len) +
                        std::string(reinterpret_cast<const char*>(page.body), page.body_len));
    }
    ogg_sync_clear(&sync);
    return pages;
}

std::string EndOnEmptyPage(const std::string& oggBytes) {
    std::vector<std::string> pages = OggPages(oggBytes);
    std::string& last = pages.back();
    ogg_page lastPage = PageIn(last);
    // The header's fixed part, with the same granule position and serial number.
    std::string end = last.substr(0, 27);
    // Bytes 18 to 21 hold the page sequence number. The granule position and the serial number are
    // copied unchanged from the last page.
    end.replace(18, 4, U32(static_cast<uint32_t>(ogg_page_pageno(&lastPage) + 1)));
    end[5] = 0x04;  // only the end-of-stream mark
    end[26] = 0;    // no segments
    // This clears the end-of-stream flag on the old last page. lastPage points into `last`, so the
    // checksum written next lands in the stored page.
    last[5] = static_cast<char>(last[5] & ~0x04);
    ogg_page_checksum_set(&lastPage);
    ogg_page endPage = PageIn(end);
    // This writes the CRC into bytes 22 to 25 of `end` itself.
    ogg_page_checksum_set(&endPage);
    std::string out;
    for (const std::string& page : pages) out += page;
    return out + end;
}

std::string Grouped(const std::string& first, const std::string& second) {
    std::vector<std::string> ones = OggPages(first), others = OggPages(second);
    ogg_page firstPage = PageIn(ones.at(0));
    const std::string serial = U32(static_cast<uint32_t>(ogg_page_serialno(&firstPage)) + 1);
    for (std::string& other : others) {
        other.replace(14, 4, serial);
        ogg_page page = PageIn(other);
        ogg_page_checksum_set(&page);
    }
    // Both beginning-of-stream pages come first, then the remaining pages alternate, one from each
    // file, until both run out.
    std::string out = ones.at(0) + others.at(0);
    for (size_t i = 1; i < std::max(ones.size(), others.size()); ++i) {
        if (i < ones.size()) out += ones[i];
        if (i < others.size()) out += others[i];
    }
    return out;
}

std::string FixedNoise(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string noise(count, '\0');
    // Only the low 8 bits of each generator output are kept.
    for (char& byte : noise) byte = static_cast<char>(random());
    return noise;
}

std::vector<OggPacket> OggPackets(const std::string& oggBytes) {
    ogg_sync_state sync;
    SyncOver(sync, oggBytes);
    ogg_stream_state stream;
    bool started = false;
    std::vector<OggPacket> packets;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The stream takes the first page's serial number. Pages with any other serial fail
        // ogg_stream_pagein and are skipped, so only the first logical stream is read.
        if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        if (ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet packet;
        // A packet that does not end a page comes out with granule position -1.
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.push_back({std::string(reinterpret_cast<const char*>(packet.packet), packet.bytes),
                               static_cast<long long>(packet.granulepos)});
    }
    if (started) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

std::string OggFile(const std::vector<OggPacket>& packets) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    std::string out;
    auto take = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_page page;
    for (size_t i = 0; i < packets.size(); ++i) {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[i].bytes.data()));
        packet.bytes = static_cast<long>(packets[i].bytes.size());
        packet.b_o_s = i == 0;
        packet.e_o_s = i + 1 == packets.size();
        packet.granulepos = packets[i].granule;
        packet.packetno = static_cast<ogg_int64_t>(i);
        ogg_stream_packetin(&stream, &packet);
        // Flushing after packets 0 and 2 puts the identification header on its own page and the
        // next two headers on one more page. Audio pages follow ogg_stream_pageout's own sizing,
        // and the final flush writes out whatever remains.
        if (i == 0 || i == 2) {
            while (ogg_stream_flush(&stream, &page)) take(page);
        } else {
            while (ogg_stream_pageout(&stream, &page)) take(page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) take(page);
    ogg_stream_clear(&stream);
    return out;
}

}  // namespace fixtures
