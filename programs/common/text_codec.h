// The programs' one place where text changes encoding: QString to and from
// CP932 bytes, the encoding of every file and of every text that crosses the
// library boundary. Qt has no CP932 codec of its own without ICU, so this
// goes through iconv, as the library's codec does. Nothing else on the Qt
// side converts; the printer library uses this module too.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace ambrix {

// Strict conversions: nullopt when a character has no counterpart, so that a
// caller can refuse a text (a path that CP932 cannot spell) instead of
// writing a damaged one.
std::optional<QByteArray> ToCp932Strict(QStringView text);
std::optional<QString> FromCp932Strict(QByteArrayView cp932);

// Lenient conversions for display and messages: an unconvertible character
// becomes "?" and the rest is kept.
QByteArray ToCp932(QStringView text);
QString FromCp932(QByteArrayView cp932);

// Bytes that one UTF-16 unit takes in CP932: 1 for ASCII and half-width
// katakana, 2 for the double-byte characters, 1 for a character CP932 lacks
// (it is written as "?").
int Cp932CharBytes(QChar c);

// CP932 byte length of a text, the sum of Cp932CharBytes.
int Cp932ByteLength(QStringView text);

}  // namespace ambrix
