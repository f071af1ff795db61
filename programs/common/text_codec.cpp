// QString <-> CP932 on top of the library's codec module (codec.cpp is
// compiled into this static library too), so the programs and the library
// convert with one and the same code.
#include "text_codec.h"

#include <string_view>

#include "codec.h"

namespace ambrix {
namespace {

std::string_view View(QByteArrayView bytes) {
    return std::string_view(bytes.data(), static_cast<size_t>(bytes.size()));
}

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::optional<QByteArray> ToCp932Strict(QStringView text) {
    // A lone surrogate has no UTF-8 form: toUtf8 would quietly replace it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return std::nullopt;
        }
    }
    auto out = tovrin::Utf8ToCp932(View(text.toUtf8()));
    if (!out) return std::nullopt;
    return Bytes(*out);
}

std::optional<QString> FromCp932Strict(QByteArrayView cp932) {
    auto utf8 = tovrin::Cp932ToUtf8(View(cp932));
    if (!utf8) return std::nullopt;
    return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
}

QByteArray ToCp932(QStringView text) { return Bytes(tovrin::Utf8ToCp932Lossy(View(text.toUtf8()))); }

QString FromCp932(QByteArrayView cp932) {
    std::string utf8 = tovrin::Cp932ToUtf8Lossy(View(cp932));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

int Cp932CharBytes(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80) return 1;
    if (u >= 0xFF61 && u <= 0xFF9F) return 1;  // half-width katakana
    if (c.isSurrogate()) return 1;
    auto bytes = ToCp932Strict(QStringView(&c, 1));
    return bytes && !bytes->isEmpty() ? static_cast<int>(bytes->size()) : 1;
}

int Cp932ByteLength(QStringView text) {
    int n = 0;
    for (QChar c : text) n += Cp932CharBytes(c);
    return n;
}

}  // namespace ambrix
