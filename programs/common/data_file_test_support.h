// Test helpers that read monthly data files with plain loops over their
// bytes, independently of the library's readers: a 16-bit item count, the
// item codes, then one record of 16-bit values per hour from day 1 hour 0,
// all little-endian. Used to recount what the programs show.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <vector>

#include "data_file_names.h"
#include "default_job.h"
#include "program_start.h"

namespace ambrix::testing {

struct MonthFile {
    std::vector<int16_t> codes;
    QByteArray bytes;

    static std::optional<MonthFile> Read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        MonthFile m;
        m.bytes = f.readAll();
        if (m.bytes.size() < 2) return std::nullopt;
        const int count = Word(m.bytes, 0) & 0x7fff;
        if (m.bytes.size() < 2 + 2 * count) return std::nullopt;
        for (int i = 0; i < count; ++i) m.codes.push_back(Word(m.bytes, 2 + 2 * i));
        return m;
    }
    static int16_t Word(const QByteArray& b, qsizetype at) {
        const auto lo = static_cast<uint8_t>(b[at]);
        const auto hi = static_cast<uint8_t>(b[at + 1]);
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    int Column(int16_t code) const {
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<int>(i);
        return -1;
    }
    // The stored value of the item at day (from 1) and hour (0 to 23);
    // nullopt when the file lacks the item or the hour.
    std::optional<int16_t> Value(int16_t code, int day, int hour) const {
        const int column = Column(code);
        if (column < 0) return std::nullopt;
        const qsizetype count = static_cast<qsizetype>(codes.size());
        const qsizetype at = 2 + 2 * count + ((static_cast<qsizetype>(day) - 1) * 24 + hour) * 2 * count + 2 * column;
        if (at + 2 > bytes.size()) return std::nullopt;
        return Word(bytes, at);
    }
};

inline std::optional<MonthFile> ReadMonthFile(int year, int month, int station, int kind) {
    return MonthFile::Read(DataFileNameGet(year, month, station, kind));
}

// A copy of the sample job (with its monthly data files) in a temporary
// folder, set as the program folder with the default job read by the
// library. dataMissing() is true only when the checkout has no generated
// data files: the one reason a test may skip. A copy or set-up that fails
// leaves error() saying why, and the test fails on it (AMBRIX_SAMPLE_JOB_GTEST
// and AMBRIX_SAMPLE_JOB_QTEST below do both).
class SampleJobCopy {
public:
    SampleJobCopy() {
        const QString sample = QStringLiteral(AMBRIX_SOURCE_DIR "/sample");
        if (!QFile::exists(sample + QStringLiteral("/Data01/200304.01T"))) {
            missing_ = true;
            return;
        }
        if (!dir_.isValid()) {
            error_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
            return;
        }
        QProcess cp;
        // The copy keeps the files' times: which of a month's two data files is
        // the newer must not depend on the order cp copies them in.
        cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral("--preserve=timestamps"), sample,
                                        dir_.path() + QStringLiteral("/job")});
        if (!cp.waitForFinished(120000) || cp.exitStatus() != QProcess::NormalExit || cp.exitCode() != 0) {
            error_ = QStringLiteral("copying the sample job failed: ") + cp.errorString() + QStringLiteral(" ") +
                     QString::fromLocal8Bit(cp.readAllStandardError()).trimmed();
            return;
        }
        ProgramFolderSet(dir_.path() + QStringLiteral("/job"));
        if (JobDefaultsSet() != JobSetup::Ok) {
            error_ = QStringLiteral("the copied sample job's defaults could not be read");
            return;
        }
        valid_ = true;
    }
    ~SampleJobCopy() { ProgramFolderSet(QString()); }
    bool valid() const { return valid_; }
    bool dataMissing() const { return missing_; }
    const QString& error() const { return error_; }
    QString path(const QString& relative = QString()) const { return dir_.path() + QStringLiteral("/job/") + relative; }

private:
    QTemporaryDir dir_;
    bool valid_ = false;
    bool missing_ = false;
    QString error_;
};

// In a Google Test body: skip when the generated data are missing, fail
// (and leave the test) when the copy or its set-up failed.
#define AMBRIX_SAMPLE_JOB_GTEST(job)                                                            \
    do {                                                                                        \
        if ((job).dataMissing())                                                                \
            GTEST_SKIP() << "the sample job has no monthly data files (run scripts/setup)";     \
        ASSERT_TRUE((job).valid()) << (job).error().toStdString();                              \
    } while (false)

// The same in a Qt Test function.
#define AMBRIX_SAMPLE_JOB_QTEST(job)                                                            \
    do {                                                                                        \
        if ((job).dataMissing()) QSKIP("the sample job has no monthly data files (run scripts/setup)"); \
        QVERIFY2((job).valid(), qPrintable((job).error()));                                     \
    } while (false)

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace ambrix::testing
