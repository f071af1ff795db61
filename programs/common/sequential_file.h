// The text files the programs write and read as records of comma-separated
// fields ("MASTER.JOB", the instance flag files, "List.opt", "Desp.opt",
// "Scale.opt"): one record per CR LF line, texts in double quotes, numbers in
// the C locale in their shortest form, dates as #yyyy-mm-dd#. Also the
// line reader of the programs' plain text files and the one whole-file
// writer of the Qt side (temporary file, then rename).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace ambrix {

// One record (one line) as it is written.
class SequentialRecord {
public:
    // A text field in double quotes. A text holding a double quote cannot be
    // written so that it reads back, and makes the record unusable (ok()).
    SequentialRecord& Text(const QString& text);
    SequentialRecord& Int(qint64 value);
    // The shortest form that reads back to the same value ("5", "-1", "0.4").
    SequentialRecord& Real(double value);
    // The shortest form that reads back to the same single-precision value.
    SequentialRecord& Single(float value);
    SequentialRecord& Date(const QDate& date);

    bool ok() const { return ok_; }
    // The fields joined with "," (no line end).
    const QString& line() const { return line_; }

private:
    void Separate();
    QString line_;
    bool first_ = true;
    bool ok_ = true;
};

// The records of a file, written whole in CP932 with CR LF line ends.
class SequentialFile {
public:
    void Append(const SequentialRecord& record);
    // False (and the file untouched) when a record was unusable, a text has
    // no CP932 form, or the write failed.
    bool Save(const QString& path) const;
    // The bytes Save writes; nullopt in the cases Save refuses.
    std::optional<QByteArray> Bytes() const;

private:
    QStringList lines_;
    bool ok_ = true;
};

// Reads the fields of such a file one by one, in the manner of the files'
// old readers: blanks before a field are skipped, a quoted text runs to its
// closing quote, an unquoted field to the next "," or line end, and a line
// end separates fields as a comma does. The first failure (end of data, a
// number field that is not a number or out of range) makes this and every
// later read fail, so a reader can stop silently and keep what it has.
class SequentialReader {
public:
    SequentialReader() = default;
    explicit SequentialReader(const QByteArray& cp932) { SetData(cp932); }
    // Reads the whole file (ReadWholeFile); false when it cannot be read.
    bool Open(const QString& path);
    void SetData(const QByteArray& cp932);

    bool ReadText(QString& out);
    bool ReadInt(qint64& out);
    bool ReadInt32(int& out);
    bool ReadInt16(qint16& out);
    bool ReadReal(double& out);
    bool ReadDate(QDate& out);
    // The rest of the current line (without its line end).
    bool ReadLine(QString& out);

    // True when only blanks and line ends are left.
    bool AtEnd() const;
    bool ok() const { return ok_; }

private:
    bool NextField(QString& out);
    QString text_;
    qsizetype pos_ = 0;
    bool ok_ = false;
    bool afterComma_ = false;
};

// The most bytes a text file of the system may hold: tables, option files,
// the item list, menus, report definitions, flag files and the exchange
// schema are a few kilobytes each, so a file this large is none of them.
inline constexpr qint64 kTextFileMaxBytes = qint64(1) << 20;

// Reads a file whole for one of the programs' readers. What is not a regular
// file (a folder, a FIFO, a device, a link to one) is refused before it is
// opened for reading, so that no reader blocks or reads without end; so is a
// file of more than maxBytes. A refused file is named in a message, once as
// long as it stays as it is (readers ask again and again); refused, when
// given, tells the caller so. A missing or unreadable file is not told here:
// the readers end silently then.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes = kTextFileMaxBytes,
                                        bool* refused = nullptr);

// The lines of a CP932 text file, CR LF and LF alike, without line ends;
// nullopt when it cannot be read or is refused (ReadWholeFile).
std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes = kTextFileMaxBytes);

// Writes a file whole: a temporary file in the same folder, flushed, then
// renamed over path. On failure the old file stays as it was.
// error, when given, receives the reason of a failure.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same for a file made piece by piece: write puts the whole content into
// the temporary file and returns false when it could not.
bool SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// The steps of SaveWholeFile. Tests make any of them fail through the hook:
// it is asked before each step, and a step it refuses fails as the step
// itself would. Null (the default) refuses nothing.
enum class SaveStep { Open, Write, Flush, Rename };
using SaveStepHook = bool (*)(SaveStep step, const QString& path);
void SetSaveStepHook(SaveStepHook hook);

}  // namespace ambrix
