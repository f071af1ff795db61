// Explicit little-endian reads and writes of the binary files' fields, so
// the on-disk layout never depends on the host's byte order or alignment.
#pragma once

#include <bit>
#include <cstdint>

namespace tovrin {

// The two bytes are promoted to int before the shift, so p[1] << 8 keeps its bits: bytes 34 12
// give 0x1234.
inline uint16_t LoadLE16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// The cast keeps the bit pattern, so bytes FF FF read as -1.
inline int16_t LoadLE16s(const unsigned char* p) { return static_cast<int16_t>(LoadLE16(p)); }

inline uint32_t LoadLE32(const unsigned char* p) {
    // Each byte is widened to uint32_t first; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadLE32s(const unsigned char* p) { return static_cast<int32_t>(LoadLE32(p)); }

inline uint64_t LoadLE64(const unsigned char* p) {
    return static_cast<uint64_t>(LoadLE32(p)) | (static_cast<uint64_t>(LoadLE32(p + 4)) << 32);
}
// An 8-byte IEEE real.
inline double LoadLEReal(const unsigned char* p) { return std::bit_cast<double>(LoadLE64(p)); }

inline void StoreLE16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
// With both overloads a plain int argument is ambiguous, so callers must pass a value typed
// int16_t or uint16_t.
inline void StoreLE16(unsigned char* p, int16_t v) { StoreLE16(p, static_cast<uint16_t>(v)); }

inline void StoreLE32(unsigned char* p, uint32_t v) {
    // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void StoreLE32(unsigned char* p, int32_t v) { StoreLE32(p, static_cast<uint32_t>(v)); }

inline void StoreLE64(unsigned char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void StoreLEReal(unsigned char* p, double v) { StoreLE64(p, std::bit_cast<uint64_t>(v)); }

}  // namespace tovrin
