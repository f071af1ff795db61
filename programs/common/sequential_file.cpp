// Records of comma-separated fields: writing, reading, whole-file saving.
#include "sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

#include "common_texts.h"
#include "file_utils.h"
#include "leftover_files.h"
#include "message_sink.h"
#include "text_codec.h"

namespace ambrix {

// Turns fields into lines of CP932 text and back, and reads and replaces whole files. On the way
// out a record joins its fields, SequentialFile collects the lines and encodes them in Bytes, and
// SaveWholeFile puts the bytes in place; one bad field clears ok_ for good, so Save refuses before
// it touches the disk. On the way in the text is decoded once, NextField moves pos_ through it,
// and the typed reads convert what it returns. A failed read blocks the later ones until SetData.
// Separate must come first in every field method, as it puts the comma before all fields but the
// first.
void SequentialRecord::Separate() {
    if (!first_) line_ += u',';
    first_ = false;
}

SequentialRecord& SequentialRecord::Text(const QString& text) {
    Separate();
    // The format has no escape: the reader would end the text at an inner quote, and a line end
    // would split the record in two.
    if (text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n')) ok_ = false;
    line_ += u'"' + text + u'"';
    return *this;
}

SequentialRecord& SequentialRecord::Int(qint64 value) {
    Separate();
    line_ += QString::number(value);
    return *this;
}

SequentialRecord& SequentialRecord::Real(double value) {
    Separate();
    // Zero is caught here as well because to_chars would write negative zero as "-0".
    if (value == 0.0 || !std::isfinite(value)) {
        // No file of the system holds an infinity; 0 keeps the file readable.
        line_ += u'0';
        if (!std::isfinite(value)) ok_ = false;
        return *this;
    }
    char buffer[64];
    // Without a format argument to_chars gives the shortest text that reads back to the same
    // value, whatever the locale. It adds no terminating zero, so the length comes from end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line_ += QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
    return *this;
}

SequentialRecord& SequentialRecord::Single(float value) {
    Separate();
    if (value == 0.0f || !std::isfinite(value)) {
        line_ += u'0';
        if (!std::isfinite(value)) ok_ = false;
        return *this;
    }
    char buffer[32];
    // The float overload counts digits for single precision: 0.1f becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line_ += QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
    return *this;
}

SequentialRecord& SequentialRecord::Date(const QDate& date) {
    Separate();
    if (!date.isValid()) ok_ = false;
    // An invalid date has an empty text and leaves "##" in the line, which ok_ keeps from being
    // saved.
    line_ += u'#' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'#';
    return *this;
}

void SequentialFile::Append(const SequentialRecord& record) {
    if (!record.ok()) ok_ = false;
    lines_.append(record.line());
}

std::optional<QByteArray> SequentialFile::Bytes() const {
    if (!ok_) return std::nullopt;
    QByteArray bytes;
    for (const QString& line : lines_) {
        // A single character without a CP932 form gives up the whole file, so no replacement
        // character gets into it.
        auto encoded = ToCp932Strict(line);
        if (!encoded) return std::nullopt;
        bytes += *encoded;
        bytes += "\r\n";
    }
    return bytes;
}

bool SequentialFile::Save(const QString& path) const {
    auto bytes = Bytes();
    // Without bytes SaveWholeFile is not called at all, so the old file is not touched.
    return bytes && SaveWholeFile(path, *bytes);
}

bool SequentialReader::Open(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        // Drops the text of an earlier file, so that a failed Open cannot go on serving it.
        text_.clear();
        pos_ = 0;
        ok_ = false;
        return false;
    }
    SetData(*bytes);
    return true;
}

void SequentialReader::SetData(const QByteArray& cp932) {
    text_ = FromCp932(cp932);
    pos_ = 0;
    ok_ = true;
    // A comma pending from earlier data would make the first field of the new text come out empty.
    afterComma_ = false;
}

bool SequentialReader::AtEnd() const {
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        QChar c = text_[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
    }
    return true;
}

// Returns the next field and leaves pos_ behind its separator; afterComma_ remembers whether that
// was a comma. "1,,3" gives "1", an empty field and "3".
bool SequentialReader::NextField(QString& out) {
    if (!ok_) return false;
    const qsizetype n = text_.size();
    while (pos_ < n && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    // A comma right before a line end leaves an empty last field; otherwise
    // blank lines between records carry no field.
    if (afterComma_ && (pos_ >= n || isLineEnd(text_[pos_]))) {
        // With "1," on one line and "2" on the next, the fields are "1", an empty one and "2". The
        // line end is consumed here so that it does not count again.
        afterComma_ = false;
        out.clear();
        if (pos_ < n && text_[pos_] == u'\r') ++pos_;
        if (pos_ < n && text_[pos_] == u'\n') ++pos_;
        return true;
    }
    while (pos_ < n && isLineEnd(text_[pos_])) {
        ++pos_;
        while (pos_ < n && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;
    }
    if (pos_ >= n) {
        // The end of the data counts as a failure, so a reader that wants to know beforehand asks
        // AtEnd.
        ok_ = false;
        return false;
    }
    QChar open = text_[pos_];
    if (open == u'"' || open == u'#') {
        // The closing mark must equal the opening one, and commas before it belong to the field.
        // If it is missing, the field stops at the line end and does not swallow the next record.
        qsizetype start = pos_ + 1;
        qsizetype end = start;
        while (end < n && text_[end] != open && !isLineEnd(text_[end])) ++end;
        out = text_.mid(start, end - start);
        pos_ = end < n && text_[end] == open ? end + 1 : end;
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_])) ++pos_;
    } else {
        qsizetype end = pos_;
        while (end < n && text_[end] != u',' && !isLineEnd(text_[end])) ++end;
        out = text_.mid(pos_, end - pos_).trimmed();
        pos_ = end;
    }
    // Only one separator is consumed, with CR LF taken as one, so that an empty field after a
    // comma is still seen by the next call.
    afterComma_ = pos_ < n && text_[pos_] == u',';
    if (afterComma_) {
        ++pos_;
    } else if (pos_ < n && text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < n && text_[pos_] == u'\n') ++pos_;
    } else if (pos_ < n && text_[pos_] == u'\n') {
        ++pos_;
    }
    return true;
}

bool SequentialReader::ReadText(QString& out) {
    QString field;
    if (!NextField(field)) return false;
    out = field;
    return true;
}

bool SequentialReader::ReadReal(double& out) {
    QString field;
    if (!NextField(field)) return false;
    // An empty number field counts as zero and not as a fault: "1,,3" reads as 1, 0, 3.
    if (field.isEmpty()) {
        out = 0.0;
        return true;
    }
    auto value = ParseDecimal(field);
    if (!value || !std::isfinite(*value)) {
        ok_ = false;
        return false;
    }
    out = *value;
    return true;
}

bool SequentialReader::ReadInt(qint64& out) {
    // Goes through ReadReal, so a fraction is accepted: in the default rounding mode 2.5 gives 2
    // and 3.5 gives 4.
    double value = 0.0;
    if (!ReadReal(value)) return false;
    // Whole fields are rounded as a number field of the old readers was:
    // to the nearest integer, halves to even.
    double rounded = std::nearbyint(value);
    // Below 2^53, about 9.007e15, a double holds every whole number exactly; the limit stays under
    // that and well inside qint64, so the cast loses nothing.
    if (rounded < -9.0e15 || rounded > 9.0e15) {
        ok_ = false;
        return false;
    }
    out = static_cast<qint64>(rounded);
    return true;
}

bool SequentialReader::ReadInt32(int& out) {
    qint64 value = 0;
    if (!ReadInt(value)) return false;
    // Tested before the narrowing, which would otherwise change the value without notice; out
    // keeps its old content on failure.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ok_ = false;
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool SequentialReader::ReadInt16(qint16& out) {
    qint64 value = 0;
    if (!ReadInt(value)) return false;
    // 40000 passes ReadInt32 but stops the reader here, as the largest qint16 is 32767.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        ok_ = false;
        return false;
    }
    out = static_cast<qint16>(value);
    return true;
}

bool SequentialReader::ReadDate(QDate& out) {
    QString field;
    if (!NextField(field)) return false;
    // NextField has already taken off the # marks, so the bare date text arrives here.
    QDateTime value = ParseDateText(field);
    if (!value.isValid()) {
        ok_ = false;
        return false;
    }
    out = value.date();
    return true;
}

// Takes the text raw, unlike NextField: quotes, commas and leading blanks stay, and an empty line
// counts as a line. A last line without a line end is still returned, and a final CR LF adds no
// empty line after it.
bool SequentialReader::ReadLine(QString& out) {
    if (!ok_ || pos_ >= text_.size()) {
        ok_ = false;
        return false;
    }
    qsizetype end = pos_;
    while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n') ++end;
    out = text_.mid(pos_, end - pos_);
    pos_ = end;
    afterComma_ = false;
    if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    return true;
}

namespace {

enum class Refusal { NotRegular, TooLarge };

// Tells that a file was refused, unless this file was told already in the
// state it has now: a scale list asks for its table once per box.
void TellRefused(const QString& path, Refusal why, const struct stat& st, qint64 maxBytes) {
    static QMutex mutex;
    static QSet<QString> told;
    // Device, inode, size and modification time stand for the file's state, so a file that is
    // replaced or changed and refused again is told again.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(path)
                            .arg(int(why))
                            .arg(qulonglong(st.st_dev))
                            .arg(qulonglong(st.st_ino))
                            .arg(qlonglong(st.st_size))
                            .arg(qlonglong(st.st_mtim.tv_sec))
                            .arg(qlonglong(st.st_mtim.tv_nsec));
    {
        // The test and the insert share one lock, so two threads cannot both report a file. It is
        // released before ShowMessage, so an open message holds up no other thread.
        QMutexLocker lock(&mutex);
        if (told.contains(key)) return;
        told.insert(key);
    }
    ShowMessage(why == Refusal::NotRegular ? text::kFileNotRegular + path : text::FileTooLarge(path, maxBytes),
                MessageIcon::Warning);
}

}  // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes, bool* refused) {
    // Cleared first, so that after a nullopt it separates a refused file from one that is missing
    // or unreadable.
    if (refused != nullptr) *refused = false;
    if (path.isEmpty()) return std::nullopt;
    auto refuse = [&](Refusal why, const struct stat& st) -> std::optional<QByteArray> {
        if (refused != nullptr) *refused = true;
        TellRefused(path, why, st, maxBytes);
        return std::nullopt;
    };
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: opening a FIFO for reading waits for a
    // writer, and a device may never end.
    struct stat st {};
    // stat follows links, so a link to a regular file is read and a link to a FIFO is judged as
    // the FIFO.
    if (::stat(native.constData(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return refuse(Refusal::NotRegular, st);
    if (st.st_size > maxBytes) return refuse(Refusal::TooLarge, st);
    // Without blocking, in case the name was given to a FIFO meanwhile; what
    // was opened is looked at again.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refuse(Refusal::NotRegular, opened);
    }
    QByteArray bytes;
    // Takes the size seen through the descriptor, capped at maxBytes because the file may have
    // grown since the first look.
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(opened.st_size, maxBytes)));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        // One call may return less than a buffer, so only 0 means the end. A call interrupted by a
        // signal (EINTR) falls through and is repeated.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // A file that grew past the limit while it was read.
            if (bytes.size() + n > maxBytes) {
                ::close(fd);
                return refuse(Refusal::TooLarge, opened);
            }
            bytes.append(buffer, n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    // What was read before an error is dropped, so a caller does not take part of a file for all
    // of it.
    if (!ok) return std::nullopt;
    return bytes;
}

std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path, maxBytes);
    // An unreadable file gives nullopt, while an empty one gives an empty list.
    if (!bytes) return std::nullopt;
    SequentialReader reader(*bytes);
    QStringList lines;
    QString line;
    while (reader.ReadLine(line)) lines.append(line);
    return lines;
}

namespace {

std::atomic<SaveStepHook> g_saveStepHook{nullptr};

bool Refused(SaveStep step, const QString& path) {
    // Loaded once, so the null test and the call use the same pointer even if the hook is changed
    // in between.
    const SaveStepHook hook = g_saveStepHook.load(std::memory_order_relaxed);
    return hook && !hook(step, path);
}

}  // namespace

// Relaxed order carries the pointer alone; whatever data the hook reads has to be settled before a
// save starts on another thread.
void SetSaveStepHook(SaveStepHook hook) { g_saveStepHook.store(hook, std::memory_order_relaxed); }

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // A short write counts as a failure, so a cut-off content is not renamed into place.
    return SaveWholeFile(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    // What a killed writer left beside the program's own files goes before
    // this write makes its own.
    const QFileInfo target(path);
    if (IsProgramFileName(target.fileName())) SweepSaveTemporaries(target.absolutePath());
    QSaveFile file(path);
    // A refused step leaves no reason of the file's own.
    auto fail = [&] {
        if (error) *error = file.errorString().isEmpty() ? QStringLiteral("I/O error") : file.errorString();
        return false;
    };
    if (Refused(SaveStep::Open, path) || !file.open(QIODevice::WriteOnly)) return fail();
    // Held until the rename, so that no sweep takes it for a leftover.
    HoldTemporaryFile(file.handle());
    // Each step runs only if those before it succeeded, and the hook is asked just before it. The
    // Rename question comes here because commit below does the renaming.
    const bool ok = !Refused(SaveStep::Write, path) && write(file) &&
                    !Refused(SaveStep::Flush, path) && file.flush() && !Refused(SaveStep::Rename, path);
    if (!ok) {
        // The reason is taken first, as cancelWriting puts an error text of its own into the file
        // object.
        fail();
        // After this the temporary file is discarded when the QSaveFile goes out of scope, and
        // path keeps its old content.
        file.cancelWriting();
        return false;
    }
    // commit renames the temporary file over path; if that fails, fail() passes on its reason and
    // returns false.
    return file.commit() || fail();
}

}  // namespace ambrix
