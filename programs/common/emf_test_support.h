// An enhanced metafile read record by record, independently of the writer:
// each record is a 32-bit type and a 32-bit size (a multiple of four, eight
// at least), the header first and the end-of-file record last, all
// little-endian. Used to check what the programs write as ".emf" without a
// program that opens it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ambrix::testing {

struct EmfRecord {
    uint32_t type;
    size_t offset;
    uint32_t size;
};

inline constexpr uint32_t kEmrHeader = 1;
inline constexpr uint32_t kEmrPolygon = 3;
inline constexpr uint32_t kEmrEof = 14;
inline constexpr uint32_t kEmrExtTextOutW = 84;
inline constexpr uint32_t kEmrPolygon16 = 86;

inline uint32_t EmfU32(const QByteArray& b, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= static_cast<size_t>(b.size())) std::memcpy(&v, b.constData() + at, 4);
    return v;
}

// The records up to the first that does not fit in the file.
inline std::vector<EmfRecord> EmfRecords(const QByteArray& bytes) {
    std::vector<EmfRecord> out;
    size_t at = 0;
    while (at + 8 <= static_cast<size_t>(bytes.size())) {
        const EmfRecord r{EmfU32(bytes, at), at, EmfU32(bytes, at + 4)};
        if (r.size < 8 || r.size % 4 != 0 || at + r.size > static_cast<size_t>(bytes.size())) break;
        out.push_back(r);
        at += r.size;
    }
    return out;
}

// What keeps a reader from taking the file whole; empty when nothing does:
// the records fill the file exactly, the header (with its signature, the
// file's size and the number of records) comes first and the end-of-file
// record last.
inline QString EmfFault(const QByteArray& bytes) {
    const std::vector<EmfRecord> records = EmfRecords(bytes);
    size_t covered = 0;
    for (const EmfRecord& r : records) covered += r.size;
    if (covered != static_cast<size_t>(bytes.size()))
        return QStringLiteral("the records end at byte %1 of %2").arg(covered).arg(bytes.size());
    if (records.size() < 2) return QStringLiteral("fewer than two records");
    if (records.front().type != kEmrHeader || records.front().size < 88) return QStringLiteral("no header first");
    if (bytes.mid(40, 4) != QByteArray(" EMF")) return QStringLiteral("no metafile signature");
    if (EmfU32(bytes, 48) != static_cast<uint32_t>(bytes.size()))
        return QStringLiteral("the header gives %1 bytes, the file has %2").arg(EmfU32(bytes, 48)).arg(bytes.size());
    if (EmfU32(bytes, 52) != records.size())
        return QStringLiteral("the header gives %1 records, the file has %2").arg(EmfU32(bytes, 52)).arg(records.size());
    if (records.back().type != kEmrEof) return QStringLiteral("no end-of-file record last");
    return QString();
}

// The texts of the file's wide-character text records, in order.
inline QStringList EmfTexts(const QByteArray& bytes) {
    QStringList texts;
    for (const EmfRecord& r : EmfRecords(bytes)) {
        if (r.type != kEmrExtTextOutW) continue;
        const uint32_t n = EmfU32(bytes, r.offset + 44);
        const uint32_t off = EmfU32(bytes, r.offset + 48);
        if (off + 2ull * n > r.size) continue;
        QString text;
        for (uint32_t i = 0; i < n; ++i) {
            const size_t at = r.offset + off + 2 * i;
            text += QChar(static_cast<char16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8)));
        }
        texts << text;
    }
    return texts;
}

}  // namespace ambrix::testing
