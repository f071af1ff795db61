// QString <-> CP932 through iconv. "CP932" rather than "SHIFT_JIS": the NEC
// and IBM extensions and the full-width tilde must survive a round trip.
#include "text_codec.h"

#include <iconv.h>

#include <cerrno>

namespace ambrix {
namespace {

// iconv handles carry shift state and are not thread-safe, so each thread
// keeps its own; they live as long as the thread.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in whole; with lenient set each bad input sequence (skip()
    // tells its length) becomes "?", else the conversion fails.
    template <typename Skip>
    std::optional<QByteArray> Run(QByteArrayView in, bool lenient, Skip skip) {
        if (!valid()) return std::nullopt;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(in.size() * 3 / 2 + 8);
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = static_cast<size_t>(in.size());
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
            if (!lenient) return std::nullopt;
            size_t n = skip(QByteArrayView(src, static_cast<qsizetype>(srcLeft)));
            if (n == 0 || n > srcLeft) n = srcLeft;
            src += n;
            srcLeft -= n;
            out.append('?');
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return out;
    }

private:
    iconv_t handle_;
};

Converter& ToUtf8() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& ToCp932Converter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

size_t SkipCp932(QByteArrayView s) {
    auto c = static_cast<unsigned char>(s[0]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && s.size() >= 2 ? 2 : 1;
}

size_t SkipUtf8(QByteArrayView s) {
    auto c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    size_t i = 1;
    while (i < n && i < static_cast<size_t>(s.size()) && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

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
    return ToCp932Converter().Run(text.toUtf8(), false, SkipUtf8);
}

std::optional<QString> FromCp932Strict(QByteArrayView cp932) {
    auto utf8 = ToUtf8().Run(cp932, false, SkipCp932);
    if (!utf8) return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QByteArray ToCp932(QStringView text) {
    return ToCp932Converter().Run(text.toUtf8(), true, SkipUtf8).value_or(QByteArray());
}

QString FromCp932(QByteArrayView cp932) {
    return QString::fromUtf8(ToUtf8().Run(cp932, true, SkipCp932).value_or(QByteArray()));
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
