// File tests, file-name parts, tokens, value conversion, number texts and
// CP932 byte columns.
#include "file_utils.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <charconv>
#include <cmath>
#include <string>

#include "text_codec.h"

namespace ambrix {
namespace {

// Answers small questions about paths, numbers, dates and text columns for the rest of the
// programs. Text becomes a number through ParseDecimal, on which LeadingValue, ValueConv and
// NumFormat all rely, so a change to its grammar reaches each of them. In the other direction
// NumFormat picks between ShortestText and FixedText and then pads the result. The path functions
// divide into those that only cut strings and those that look at the disk, ResolvePath and
// FileExist, which try the exact name before ignoring case. Callers count from 1 while QString
// counts from 0, so the position functions shift by one at their edges.
bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Start of the last path component.
qsizetype LastComponentStart(const QString& path) {
    // Returns the index just after the last separator: 2 for "a/b.c", 0 without a separator, and
    // the full length when the path ends in one.
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return i;
    }
    return 0;
}

// A regular file passes under any mask, a folder only with kFileDirectory; an entry that is
// neither, such as a device, never passes.
bool TypeMatches(const QFileInfo& info, int attributes) {
    if (info.isFile()) return true;
    return info.isDir() && (attributes & kFileDirectory);
}

// Bool is left out on purpose of the list: ValueConv gives it a conversion of its own, and
// NumFormat writes it as text.
bool IsNumericVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsIntegerVariant(const QVariant& v) {
    return IsNumericVariant(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Shortest text that reads back as the same double, in plain notation
// ("12", "3.5", "0.001"); "-0" is written "0".
QString ShortestText(double value) {
    // Both zeros compare equal to 0.0, which is what keeps the sign of -0 out of the text.
    if (value == 0.0) return QStringLiteral("0");
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, end - buffer);
}

// value with exactly decimals digits after the point, rounded half away from
// zero on its shortest decimal form, so that 0.125 gives 0.13 as a person
// expects and not 0.12 as the binary value would.
QString FixedText(double value, int decimals) {
    // Infinity and NaN have no digits to round, so they go out as words.
    if (!std::isfinite(value)) return ShortestText(value);
    char buffer[1200];
    // Works on the absolute value so that the carry below meets digits only; the sign is put back
    // at the end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc()) return QString::number(value, 'f', decimals);
    std::string digits(buffer, end);
    size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // The first dropped digit alone decides: for 0.125 with 2 decimals the fraction is "125" and
    // its third digit, 5, rounds up.
    bool roundUp = fraction.size() > static_cast<size_t>(decimals) && fraction[static_cast<size_t>(decimals)] >= '5';
    // Cuts a long fraction or fills a short one with zeros: "5" becomes "50" for 2 decimals.
    fraction.resize(static_cast<size_t>(decimals), '0');
    // The point is left out so that a carry can cross it: 9.996 with 2 decimals gives "999", which
    // becomes "1000" and then "10.00".
    std::string all = whole + fraction;
    if (roundUp) {
        size_t i = all.size();
        while (i > 0) {
            --i;
            if (all[i] == '9') {
                all[i] = '0';
                if (i == 0) all.insert(all.begin(), '1');
            } else {
                ++all[i];
                break;
            }
        }
    }
    std::string text = all.substr(0, all.size() - static_cast<size_t>(decimals)) + "." +
                       all.substr(all.size() - static_cast<size_t>(decimals));
    // Tested after rounding, so -0.001 with 2 decimals gives "0.00" without a minus sign.
    bool zero = all.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.c_str());
}

}  // namespace

std::optional<double> ParseDecimal(QStringView text) {
    // Checked by hand, not by a pattern: a page of a report holds thousands
    // of numbers. [+-]? (digits [. digits] | . digits) ([eE] [+-]? digits)?
    text = text.trimmed();
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        // Rejects full-width digits too, since they lie outside ASCII.
        if (c.unicode() > 0x7f) return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    // Moves i past a run of digits and returns its length, so a result of 0 means no digit stood
    // there.
    auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t whole = digits();
    size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    // Refuses "", "+" and "."; it also guarantees that s is not empty when its first character is
    // read below.
    if (whole == 0 && fraction == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const char* first = s.data();
    // std::from_chars accepts a leading minus but not a plus.
    if (*first == '+') ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    // A number outside the range of double, such as "1e999", fails here although its form is
    // right.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

double LeadingValue(QStringView text) {
    // The exponent counts only when digits follow it, so "12.5kg" gives 12.5 and "3em" gives 3.
    static const QRegularExpression prefix(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    auto m = prefix.match(text);
    if (!m.hasMatch()) return 0.0;
    auto value = ParseDecimal(m.captured(1));
    return value && std::isfinite(*value) ? *value : 0.0;
}

QDateTime ParseDateText(const QString& text) {
    // The pattern checks the shape alone; values such as month 13 or hour 25 get through it and
    // are refused by the isValid tests below.
    static const QRegularExpression date(QStringLiteral(
        "^\\s*(\\d{1,4})[/-](\\d{1,2})[/-](\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    auto m = date.match(text);
    if (!m.hasMatch()) return {};
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return {};
    QTime t(0, 0);
    if (m.hasCaptured(4)) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!t.isValid()) return {};
    }
    return QDateTime(d, t);
}

namespace {

// A day number counts days from 30 December 1899; its fraction is the time.
QDateTime DateFromDayNumber(double days) {
    static const QDate epoch(1899, 12, 30);
    // The limit comes before the conversion to an integer, which would be undefined for a double
    // too large for it.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return {};
    // floor keeps the fraction positive for days before the epoch: -1.25 is day -2 plus 0.75,
    // hence 28 December 1899, 18:00.
    double whole = std::floor(days);
    // Rounding can reach a full 86400000 ms; because it is added to midnight and not made into a
    // QTime, it runs over into the next day.
    auto msecs = static_cast<qint64>(std::llround((days - whole) * 86400000.0));
    return QDateTime(epoch.addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(msecs);
}

}  // namespace

QString ResolvePath(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    qsizetype start = path.lastIndexOf(u'/') + 1;
    QString name = path.mid(start);
    if (name.isEmpty()) return path;
    QDir dir(start > 0 ? path.left(start) : QStringLiteral("."));
    // Sorted by name, so the same entry wins each time when several differ only in case. The
    // folder part itself has to match exactly.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return path.left(start) + entry;
    }
    return path;
}

bool FileExist(const QString& path, int attributes) {
    if (path.isEmpty()) return false;
    qsizetype start = path.lastIndexOf(u'/') + 1;
    QString folder = start > 0 ? path.left(start) : QStringLiteral(".");
    QString name = path.mid(start);
    // A path ending in "/" has no name to search for and can only mean a folder.
    if (name.isEmpty()) return (attributes & kFileDirectory) && QFileInfo(path).isDir();

    QDir dir(folder);
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (attributes & kFileDirectory) filters |= QDir::Dirs;
    if (name.contains(u'*') || name.contains(u'?')) {
        dir.setFilter(filters);
        dir.setNameFilters({name});  // without QDir::CaseSensitive: matched without regard to case
        return !dir.entryList().isEmpty();
    }
    QFileInfo exact(path);
    // An entry with the exact name settles the question: if it is a folder and folders were not
    // asked for, no other spelling is tried.
    if (exact.exists()) return TypeMatches(exact, attributes);
    const QFileInfoList entries = dir.entryInfoList(filters);
    for (const QFileInfo& entry : entries) {
        // The type is tested for each entry, so a folder spelled alike does not hide a file
        // further on.
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0 && TypeMatches(entry, attributes)) return true;
    }
    return false;
}

QString FileExtGet(const QString& path) {
    // Starts in the last component and takes its first dot: "a.b/day.tar.gz" gives ".tar".
    qsizetype dot = path.indexOf(u'.', LastComponentStart(path));
    return dot < 0 ? QString() : path.mid(dot, 4);
}

QString FileBaseGet(const QString& path) {
    qsizetype start = LastComponentStart(path);
    qsizetype dot = path.lastIndexOf(u'.');
    // Covers both a missing dot (-1) and one that belongs to a folder: "a.b/day" stays whole,
    // while "day.tar.gz" loses only ".gz".
    return dot < start ? path : path.left(dot);
}

QString NullCut(const QString& text) {
    qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int InStrEx(int start, const QString& text, const QString& search, StrCompare compare) {
    qsizetype from = start < 1 ? 0 : start - 1;
    if (from > text.size()) return 0;
    qsizetype at = text.indexOf(search, from, compare == StrCompare::Binary ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The position counts from the start of text, not from start: "b" in "abcabc" from 3 gives 5.
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

int InStrEx(const QString& text, const QString& search, StrCompare compare) {
    return InStrEx(1, text, search, compare);
}

QVariant ValueConv(const QVariant& value, int mode) {
    switch (mode) {
    case 0: {
        if (IsNumericVariant(value)) return value.toDouble();
        // True converts to -1, not 1.
        if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
        return ParseDecimal(value.toString()).value_or(0.0);
    }
    case 1: {
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) return value.toDateTime();
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return QDateTime(value.toDate(), QTime(0, 0));
        // A number is tried before a date, so the text "2.5" is a day number, noon on 1 January
        // 1900, and "20240105" is one too large to use, which ends in today's date.
        std::optional<double> days =
            IsNumericVariant(value) ? std::optional<double>(value.toDouble()) : ParseDecimal(value.toString());
        QDateTime result = days ? DateFromDayNumber(*days) : ParseDateText(value.toString());
        return result.isValid() ? result : QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    case 2: {
        QString text = value.toString();
        qsizetype semicolon = text.indexOf(u';');
        if (semicolon < 0) return QVariant();
        return text.left(semicolon);
    }
    case 3: {
        QString text = value.toString();
        // The length is taken before trimming, so the blanks around a value count towards the
        // three characters.
        if (text.size() < 3) return QString();
        QString trimmed = text.trimmed();
        // A trimmed value of one character has no inner part.
        return trimmed.size() < 2 ? QString() : trimmed.mid(1, trimmed.size() - 2);
    }
    default:
        return QVariant();
    }
}

QString NumFormat(const QVariant& value, int width, int decimals) {
    // The type decides the side of the padding even when the text reads as a number: "3.14159"
    // with width 6 and 2 decimals gives "3.14" and two blanks.
    const bool isText = value.typeId() == QMetaType::QString;
    QString text;
    if (decimals > 0) {
        std::optional<double> number;
        if (IsNumericVariant(value))
            number = value.toDouble();
        else if (isText)
            number = ParseDecimal(value.toString());
        text = number ? FixedText(*number, decimals) : value.toString();
    } else if (IsIntegerVariant(value)) {
        // Integers do not pass through double, which would lose digits above 2^53.
        text = QString::number(value.toLongLong());
    } else if (IsNumericVariant(value)) {
        text = ShortestText(value.toDouble());
    } else if (value.typeId() == QMetaType::QDate) {
        text = value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    } else {
        text = value.toString();
    }
    if (width <= 0) return text;
    return isText ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
}

int ByteCharIndex(const QString& text, int column) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        count += Cp932CharBytes(text[i]);
        // Matches only where a character ends: "aあb" ends characters at bytes 1, 3 and 4, so
        // column 3 gives 2, while column 2 falls inside あ and gives the total, 4.
        if (column > 0 && count == column) return static_cast<int>(i + 1);
    }
    return count;
}

QString ColumnTextSet(int column, const QString& line, const QString& text) {
    const int bytes = Cp932ByteLength(line);
    // The text begins exactly at column: for "ab" and column 5, 5 - 2 - 1 = 2 blanks go between.
    if (bytes < column) return line + QString(column - bytes - 1, u' ') + text;
    const int i = ByteCharIndex(line, column);
    // Replaces character for character: "XY" at column 3 of "abcdef" gives "abXYef". The byte
    // length changes when single-byte and double-byte characters replace each other.
    return line.left(std::max(0, i - 1)) + text + line.mid(std::max<qsizetype>(0, i - 1 + text.size()));
}

QString CmdTokenGet(const QString& commandLine, int n) {
    const qsizetype length = commandLine.size();
    qsizetype p = 0;  // 0-based start of the next token
    QString token;
    for (int k = 1; k <= n; ++k) {
        token.clear();
        // The token was cleared just before, so running out of text leaves it empty.
        if (p >= length) continue;
        if (commandLine[p] == u'"') {
            qsizetype close = commandLine.indexOf(u'"', p + 1);
            // A quote that is never closed takes the rest of the line.
            qsizetype end = close < 0 ? length : close;
            token = commandLine.mid(p + 1, end - p - 1);
            // The blank after a closing quote separates; it is not a token.
            p = end + 1;
            if (p < length && commandLine[p] == u' ') ++p;
        } else {
            // When p already stands on a blank the token is empty and p moves on by one, which is
            // how "a  c" has an empty second token.
            qsizetype blank = commandLine.indexOf(u' ', p);
            qsizetype end = blank < 0 ? length : blank;
            token = commandLine.mid(p, end - p);
            p = end + 1;
        }
    }
    return token;
}

int FieldSplit(const QString& line, QStringList& fields, int n) {
    if (line.isEmpty()) return 0;
    const int count = std::max(n, 0);
    // The slot after the n-th field is never filled; it stays empty even when the line has more
    // fields.
    fields = QStringList(count + 1);
    qsizetype p = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype comma = line.indexOf(u',', p);
        // The last field has no comma after it: "a,b" with n = 2 returns 2 here, whereas "a,b,c"
        // leaves the loop and returns 3.
        if (comma < 0) {
            fields[i] = line.mid(p);
            return i + 1;
        }
        fields[i] = line.mid(p, comma - p);
        p = comma + 1;
    }
    return count + 1;
}

}  // namespace ambrix
