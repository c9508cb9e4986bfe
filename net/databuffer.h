// A fixed block of raw bytes that sockets send from and receive into: clipped byte access,
// overlap-safe copying, and "utf8" or "ascii" text conversion.
#pragma once

#include "runtime/runtime.h"

class BBDataBuffer : public Object {
public:
    unsigned char* m_data = nullptr;  // malloc'd, owned; not reported to the collector
    int m_length = 0;

    ~BBDataBuffer() override;
    // Adopts data (a malloc'd block) or allocates length bytes; false when data is held already.
    bool _New(int length, void* data = nullptr);
    void Discard();
};

class c_DataBuffer : public BBDataBuffer {
public:
    c_DataBuffer* m_new2() { return this; }
    // A second allocation of the same buffer is the fatal error "Allocate DataBuffer failed".
    c_DataBuffer* m_new(int length, bool direct);

    // Ranges running past the end are clipped; values are written as their low 8 bits and read
    // back as signed bytes.
    void p_PokeBytes(int address, Array<int> bytes, int offset, int count);
    void p_PeekBytes(int address, Array<int> bytes, int offset, int count);
    Array<int> p_PeekBytes2(int address, int count);
    // Overlapping ranges within one buffer move intact.
    void p_CopyBytes(int address, c_DataBuffer* dst, int dstAddress, int count);
    // Writes what fits and returns the whole encoded length.
    int p_PokeString(int address, String s, String encoding);
    String p_PeekString(int address, int count, String encoding);
    String p_PeekString2(int address, String encoding);
};

// Text conversion by encoding name ("utf8" or "ascii", case matters); any other name is the
// fatal error "Invalid string encoding:" followed by the name.
std::string bbEncodeString(const String& s, const String& encoding);
String bbDecodeString(const unsigned char* bytes, int n, const String& encoding);
