/*
 * Owns a malloc'd block of bytes that is freed by the destructor or by Discard, and gives clipped
 * byte, copy and string access to it. Each access first passes its range through clip for the
 * buffer side and, for int arrays, through clip_array, so a range that runs past an end shrinks to
 * what fits and a range that starts outside becomes empty. Strings are encoded or decoded by
 * bbEncodeString and bbDecodeString and copied with the same clipping.
 */
#include "net/databuffer.h"

#include <cstdlib>
#include <cstring>

namespace {

// Bytes available from address on, at most count; 0 for a range that starts outside [0, length]
// (outside what callers may pass, but it must not reach memory it does not own).
int clip(int address, int count, int length) {
    // For example, address 8, count 10 and length 12 give 4; address 12 gives 0; address 13 or a
    // negative address also gives 0.
    if (address < 0 || address > length || count <= 0) return 0;
    return count < length - address ? count : length - address;
}

// The same for an int array's side of a transfer.
int clip_array(int n, int offset, int arrayLength) {
    // n comes from clip; for example n = 4, offset 3 and an array of 5 give 2.
    if (offset < 0 || offset > arrayLength) return 0;
    return n < arrayLength - offset ? n : arrayLength - offset;
}

}  // namespace

BBDataBuffer::~BBDataBuffer() { std::free(m_data); }

bool BBDataBuffer::_New(int length, void* data) {
    if (m_data) return false;
    if (length < 0) length = 0;
    if (!data) {
        // A zero length still asks for one byte, so a null from malloc means memory has run out,
        // not that nothing was requested.
        data = std::malloc(length > 0 ? length : 1);
        if (!data) bbFatalOutOfMemory(length);
    }
    m_data = static_cast<unsigned char*>(data);
    m_length = length;
    return true;
}

void BBDataBuffer::Discard() {
    std::free(m_data);
    // Nulling the pointer makes the destructor's later free do nothing and lets _New take a block
    // again.
    m_data = nullptr;
    m_length = 0;
}

c_DataBuffer* c_DataBuffer::m_new(int length, bool) {
    if (!_New(length)) bbError(String(u"Allocate DataBuffer failed"));
    return this;
}

void c_DataBuffer::p_PokeBytes(int address, Array<int> bytes, int offset, int count) {
    int n = clip_array(clip(address, count, m_length), offset, bytes.Length());
    // Only the low 8 bits are stored: 300 becomes 44.
    for (int i = 0; i < n; ++i) m_data[address + i] = static_cast<unsigned char>(bytes[offset + i]);
}

void c_DataBuffer::p_PeekBytes(int address, Array<int> bytes, int offset, int count) {
    int n = clip_array(clip(address, count, m_length), offset, bytes.Length());
    // The signed char cast turns byte 0xFF into -1.
    for (int i = 0; i < n; ++i) bytes[offset + i] = static_cast<signed char>(m_data[address + i]);
}

Array<int> c_DataBuffer::p_PeekBytes2(int address, int count) {
    int n = clip(address, count, m_length);
    Array<int> bytes(n);
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<signed char>(m_data[address + i]);
    return bytes;
}

void c_DataBuffer::p_CopyBytes(int address, c_DataBuffer* dst, int dstAddress, int count) {
    // The count is clipped to the source first and then to the destination; for example, source
    // length 10, address 6, count 8 gives 4, and a destination of length 5 at dstAddress 3 cuts
    // that to 2.
    int n = clip(dstAddress, clip(address, count, m_length), dst->m_length);
    // memmove picks the safe direction for overlapping ranges in one buffer.
    if (n > 0) std::memmove(dst->m_data + dstAddress, m_data + address, n);
}

int c_DataBuffer::p_PokeString(int address, String s, String encoding) {
    std::string bytes = bbEncodeString(s, encoding);
    int total = static_cast<int>(bytes.size());
    int n = clip(address, total, m_length);
    if (n > 0) std::memcpy(m_data + address, bytes.data(), n);
    // The unclipped total lets a caller see when the string did not fit, which c_HttpRequest
    // checks against its send buffer.
    return total;
}

String c_DataBuffer::p_PeekString(int address, int count, String encoding) {
    int n = clip(address, count, m_length);
    return bbDecodeString(n > 0 ? m_data + address : nullptr, n, encoding);
}

String c_DataBuffer::p_PeekString2(int address, String encoding) {
    // An address past the end makes the count negative, which clip turns into an empty string.
    return p_PeekString(address, m_length - address, encoding);
}
