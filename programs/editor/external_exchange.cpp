// The exchange with the outside text layouts and the exchange database.
#include "external_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "default_job.h"
#include "dialog_paths.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "exchange_database.h"
#include "exchange_selection.h"
#include "frmFennor.h"
#include "message_sink.h"
#include "period_series.h"
#include "program_start.h"
#include "station_table.h"
#include "tovrin32.h"
#include "value_checks.h"

namespace fennor {
namespace {

using ambrix::Inform;
using ambrix::Warn;

// Export and import buffers of one month: first parts from 0, second parts
// from kSecondParts, and a spare value.
constexpr int kSecondParts = 768;
constexpr int kMonthBuffer = 2 * kSecondParts + 1;

// The mark of an hour an import did not reach: no import stores it, as it
// lies below every code of the store.
constexpr int16_t kNotRead = std::numeric_limits<int16_t>::min();

bool TwoPart(int16_t item) { return ambrix::TwoPartItemCheck(item); }

// The second part an import gives an hour whose first part it read: the
// one it read too, else the whole value the first part states (a status
// code goes into both parts, as the grid stores it).
int16_t SecondPartOf(int16_t first, int16_t second) {
    if (second != kNotRead) return second;
    return ambrix::InvalidDataCheck(first, 0) ? first : int16_t{0};
}

DataKey PeriodKey(int16_t station, const QDate& start, const QDate& end) {
    DataKey key{};
    key.station = station;
    key.kind = 1;
    ambrix::PeriodDateSet(key, start, 0);
    ambrix::PeriodDateSet(key, end, 1);
    return key;
}

DataKey EditedMonthKey() {
    const QDate month = EditTarget().Month;
    return PeriodKey(EditTarget().StationNo, month, month.addDays(month.daysInMonth() - 1));
}

// The month on screen as both directions of the exchange move it: the key
// of its period, the edited item and its code in the layout, its hours, and
// a buffer of missing values for them.
struct EditedMonthExchange {
    DataKey key;
    int16_t item;
    int16_t code;
    int count;
    std::vector<int16_t> buffer;
};

// None while no month is loaded.
std::optional<EditedMonthExchange> EditedMonthExchangeOf(const frmFennor* editor, int16_t layout) {
    if (!editor || editor->MonRow <= 0) return std::nullopt;
    const DataKey key = EditedMonthKey();
    const int16_t item = ItemCodeMake(-1, -1, -1);
    return EditedMonthExchange{key, item, ItemCodeToText(item, layout), editor->MonRow * kDayHours,
                               std::vector<int16_t>(kMonthBuffer, kMissing)};
}

// The hours of a period as the 16-bit count the exchange uses; 0 when the
// period is none or too long.
int PeriodHours(const DataKey& key) {
    const int32_t days = ambrix::PeriodDays(key);
    if (days <= 0 || days * 24 > 32767) return 0;
    return days * 24;
}

// The period series of the exchange. Air instantaneous codes (600 to 989)
// are stored as the hourly air items are, measurement hour h of a day in
// the record of hour h + 1, and the grid shows them so; their series are
// shifted the same way, so that the displayed month and the stored files
// give a row the same date.
bool HourEndingInstant(int16_t item) { return item >= 600 && item <= 989; }

DataKey OneDayLonger(const DataKey& key) {
    DataKey longer = key;
    ambrix::PeriodDateSet(longer, QDate(key.endYear, key.endMonth, key.endDay).addDays(1), 1);
    return longer;
}

int32_t SeriesRead(std::span<int16_t> series, int16_t item, const DataKey& key) {
    if (!HourEndingInstant(item)) return ambrix::PeriodSeriesRead(series, item, key);
    std::vector<int16_t> work(series.size() + kDayHours, kMissing);
    const int32_t result = ambrix::PeriodSeriesRead(work, item, OneDayLonger(key));
    if (result < 0) return result;
    std::copy_n(work.begin() + 1, series.size(), series.begin());
    return result;
}

int32_t SeriesWrite(std::span<const int16_t> series, int16_t item, const DataKey& key) {
    if (!HourEndingInstant(item)) return ambrix::PeriodSeriesWrite(series, item, key);
    const DataKey longer = OneDayLonger(key);
    std::vector<int16_t> work(series.size() + kDayHours, kMissing);
    // The hours around the period go back as they are stored.
    const int32_t read = ambrix::PeriodSeriesRead(work, item, longer);
    if (read < 0) return read;
    std::copy(series.begin(), series.end(), work.begin() + 1);
    return ambrix::PeriodSeriesWrite(work, item, longer);
}

// Reports a text export's result; true when written.
bool TextWritten(int16_t result, const QString& path, QWidget* parent) {
    if (result == 0) return true;
    Warn((result == -3 ? text::kExportTooWide : text::kExportFailed) + u'\n' + path, parent);
    return false;
}

// One file of the selection export: the key's period, all listed items.
bool SelectionFileExport(const DataKey& key, const QString& path, int16_t layout, QWidget* parent) {
    const ExchangeSelectionRecord& selection = ExchangeSelection();
    if (ExchangeDatabasePath(path)) {
        const int hours = PeriodHours(key);
        if (hours == 0) {
            Warn(text::kExchangePeriodTooLong, parent);
            return false;
        }
        ExchangeDatabaseWriter writer(parent);
        if (!writer.Create(path, key.station)) return false;
        std::vector<int16_t> series(static_cast<size_t>(hours) + 1, kMissing);
        for (int16_t item : selection.Items) {
            // A two-part item goes with its second parts.
            for (int16_t part : TwoPart(item) ? std::vector<int16_t>{item, static_cast<int16_t>(-item)}
                                              : std::vector<int16_t>{item}) {
                std::fill(series.begin(), series.end(), kMissing);
                SeriesRead(std::span<int16_t>(series.data(), static_cast<size_t>(hours)), part, key);
                if (!writer.Add(key, part, hours, series.data())) return false;
            }
        }
        return writer.Finish();
    }
    std::vector<int16_t> codes;
    for (int16_t item : selection.Items) codes.push_back(ItemCodeToText(item, layout));
    const QByteArray name = path.toUtf8();
    return TextWritten(WriteDB2TextA(&key, layout, selection.Count(), selection.Items.data(), codes.data(), nullptr,
                                     name.constData()),
                       path, parent);
}

// Whether an import over the key's period may touch the grid; refuses, after
// telling the user, while the grid holds unsaved edits it would reach.
bool ImportAllowed(frmFennor* editor, const DataKey& key, bool& touched, QWidget* parent) {
    touched = false;
    if (!editor) return true;
    const QDate start(key.startYear, key.startMonth, key.startDay);
    const QDate end(key.endYear, key.endMonth, key.endDay);
    touched = editor->EditedMonthTouched(key.station, QDateTime(start, QTime(0, 0), Qt::UTC),
                                         QDateTime(end.addDays(1), QTime(0, 0), Qt::UTC), ExchangeSelection().Items);
    if (touched && editor->EditFlag != 0) {
        Warn(text::kImportUnsaved, parent);
        return false;
    }
    return true;
}

// Whether the confirmed file holds the month in memory, first parts and,
// for a two-part item, second parts.
bool StoredMonthEqual(int16_t item, int count) {
    const DataKey key = EditTargetKey();
    MonthValues first, second;
    first.fill(kMissing);
    second.fill(kMissing);
    if (ReadDB1MonthA(&key, item, first.data()) != 1) return false;
    if (!std::equal(first.begin(), first.begin() + count, MonthData().begin())) return false;
    if (EditTarget().TwoPart != 1) return true;
    return ReadDB1MonthA(&key, static_cast<int16_t>(-item), second.data()) == 1 &&
           std::equal(second.begin(), second.begin() + count, MonthData2().begin());
}

QString Upper(const QString& s) { return s.toUpper(); }

// The canonical absolute form of a path that may not exist yet: links and
// ".." of its existing part resolved.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    QString c = info.canonicalFilePath();
    if (!c.isEmpty()) return c;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) return folder + u'/' + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

QString FolderOf(ProtectedFolder folder) {
    const ambrix::JobEntry& job = ambrix::CurrentJob();
    switch (folder) {
    case ProtectedFolder::Base:
        return job.baseFolder;
    case ProtectedFolder::Station:
        return job.stationFolder;
    case ProtectedFolder::Work:
        return job.workFolder;
    case ProtectedFolder::Program:
        return ambrix::ProgramFolder();
    }
    return QString();
}

void ProtectWarn(const QString& path, const QString& last, QWidget* parent) {
    Warn(text::kProtectedName + u'\n' + text::kProtectedTarget.arg(path) + u'\n' + last, parent);
}

}  // namespace

QString ExchangeExtension(const QString& path) {
    const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const int dot = path.lastIndexOf(u'.');
    return dot > slash ? path.mid(dot) : QString();
}

bool ExchangeDatabasePath(const QString& path) {
    return ExchangeExtension(path).compare(QStringLiteral(".MDB"), Qt::CaseInsensitive) == 0;
}

QString ExchangeMonthFileName(const QString& path, int n) {
    const QString ext = ExchangeExtension(path);
    return path.left(path.size() - ext.size()) + u'_' + QString::number(n) + ext;
}

bool ExtDataExport(int mode, const QString& path, int16_t layout, frmFennor* editor, QWidget* parent) {
    if (mode == -1) {
        std::optional<EditedMonthExchange> month = EditedMonthExchangeOf(editor, layout);
        if (!month) return false;
        auto& [key, item, code, count, buffer] = *month;
        std::copy_n(MonthData().begin(), count, buffer.begin());
        std::copy_n(MonthData2().begin(), count, buffer.begin() + kSecondParts);
        if (ExchangeDatabasePath(path)) {
            if (ambrix::Stations().count < 1) return true;  // no station, nothing to write
            ExchangeDatabaseWriter writer(parent);
            if (!writer.Create(path, key.station) || !writer.Add(key, item, count, buffer.data())) return false;
            if (TwoPart(item) && !writer.Add(key, static_cast<int16_t>(-item), count, buffer.data() + kSecondParts))
                return false;
            return writer.Finish();
        }
        // The library's text export takes a first value of -1 as "read the
        // data files": right only when they hold what memory holds.
        if (buffer[0] == -1 && !StoredMonthEqual(item, count)) {
            Warn(text::kExportSaveFirst, parent);
            return false;
        }
        const QByteArray name = path.toUtf8();
        return TextWritten(WriteDB2TextA(&key, layout, 1, &item, &code, buffer.data(), name.constData()), path,
                           parent);
    }
    const ExchangeSelectionRecord& selection = ExchangeSelection();
    if (!selection.Start.isValid() || !selection.End.isValid() || selection.End < selection.Start) return false;
    if (mode == 0) return SelectionFileExport(PeriodKey(selection.StationNo, selection.Start, selection.End), path,
                                              layout, parent);
    bool all = true;
    QDate monthStart = selection.Start;
    for (int n = 1; monthStart <= selection.End; ++n) {
        const QDate monthEnd =
            std::min(QDate(monthStart.year(), monthStart.month(), monthStart.daysInMonth()), selection.End);
        if (!SelectionFileExport(PeriodKey(selection.StationNo, monthStart, monthEnd), ExchangeMonthFileName(path, n),
                                 layout, parent))
            all = false;
        monthStart = monthEnd.addDays(1);
    }
    return all;
}

bool ExtDataImport(int mode, const QString& paths, int16_t layout, frmFennor* editor, QWidget* parent) {
    if (mode == -1) {
        std::optional<EditedMonthExchange> month = EditedMonthExchangeOf(editor, layout);
        if (!month) return false;
        auto& [key, item, code, count, buffer] = *month;
        // Hours the file does not reach keep what memory holds.
        std::fill(buffer.begin(), buffer.end(), kNotRead);
        const bool twoPart = TwoPart(item);
        if (ExchangeDatabasePath(paths)) {
            if (MdbDataRead(key, item, count, buffer.data(), paths, parent) < 0) return false;
            if (twoPart &&
                MdbDataRead(key, static_cast<int16_t>(-item), count, buffer.data() + kSecondParts, paths, parent) < 0)
                return false;
        } else {
            const QByteArray name = paths.toUtf8();
            if (ReadDB2TextA(&key, layout, 1, &item, &code, buffer.data(), name.constData()) != 0) {
                Warn(text::kImportFailed + u'\n' + paths, parent);
                return false;
            }
        }
        const auto found = std::count_if(buffer.begin(), buffer.begin() + count, [](int16_t v) { return v != kNotRead; });
        if (found == 0) {
            Inform(text::kImportNothingFound, parent);
            return false;
        }
        // What the import changes is an edit like a typed one: marked, and
        // written by the next save.
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            const int16_t first = buffer[at];
            if (first == kNotRead) continue;
            const int16_t second = twoPart ? SecondPartOf(first, buffer[at + kSecondParts]) : MonthData2()[at];
            if (first == MonthData()[at] && second == MonthData2()[at]) continue;
            MonthData()[at] = first;
            MonthData2()[at] = second;
            MonthEdited().set(at);
        }
        Inform(text::kDone, parent);
        return true;
    }

    const ExchangeSelectionRecord& selection = ExchangeSelection();
    if (!selection.Start.isValid() || !selection.End.isValid() || selection.End < selection.Start) return false;
    const DataKey key = PeriodKey(selection.StationNo, selection.Start, selection.End);
    const int hours = PeriodHours(key);
    if (hours == 0) {
        Warn(text::kExchangePeriodTooLong, parent);
        return false;
    }
    bool touched = false;
    if (!ImportAllowed(editor, key, touched, parent)) return false;

    QStringList files;
    const int n = ambrix::FileListSplit(paths, files);
    std::vector<int16_t> codes;
    for (int16_t item : selection.Items) codes.push_back(ItemCodeToText(item, layout));
    bool any = false;
    QStringList failed;
    for (int f = 1; f <= n; ++f) {
        const QString& file = files[f];
        if (ExchangeDatabasePath(file)) {
            const size_t span = static_cast<size_t>(hours);
            std::vector<int16_t> read(span + 1), readSecond(span + 1), stored(span + 1), storedSecond(span + 1);
            bool fileFailed = false;
            for (int16_t item : selection.Items) {
                // The stored series is the base: hours the database does not
                // hold keep their values.
                std::fill(read.begin(), read.end(), kNotRead);
                const int placed = MdbDataRead(key, item, hours, read.data(), file, parent);
                if (placed < 0) {
                    fileFailed = true;
                    break;  // the file itself is unreadable: told once
                }
                if (placed == 0) continue;
                const bool twoPart = TwoPart(item);
                const auto second = static_cast<int16_t>(-item);
                std::fill(readSecond.begin(), readSecond.end(), kNotRead);
                if (twoPart && MdbDataRead(key, second, hours, readSecond.data(), file, parent) < 0) {
                    fileFailed = true;
                    break;
                }
                const std::span<int16_t> period(stored.data(), span), secondPeriod(storedSecond.data(), span);
                std::fill(stored.begin(), stored.end(), kMissing);
                std::fill(storedSecond.begin(), storedSecond.end(), kMissing);
                if (SeriesRead(period, item, key) != 0 || (twoPart && SeriesRead(secondPeriod, second, key) != 0)) {
                    fileFailed = true;
                    continue;
                }
                for (size_t i = 0; i < span; ++i) {
                    if (read[i] == kNotRead) continue;
                    stored[i] = read[i];
                    if (twoPart) storedSecond[i] = SecondPartOf(read[i], readSecond[i]);
                }
                if (SeriesWrite(period, item, key) != 0 || (twoPart && SeriesWrite(secondPeriod, second, key) != 0))
                    fileFailed = true;
                else
                    any = true;
            }
            if (fileFailed) failed << file;
        } else {
            const QByteArray name = file.toUtf8();
            if (ReadDB2TextA(&key, layout, selection.Count(), selection.Items.data(), codes.data(), nullptr,
                             name.constData()) != 0)
                failed << file;
            else
                any = true;
        }
    }
    if (touched) editor->EditedMonthReload();
    if (!failed.isEmpty()) Warn(text::kImportFailed + u'\n' + failed.join(u'\n'), parent);
    Inform(text::kDone, parent);
    return any;
}

const std::vector<ProtectedFile>& ProtectedFileList() {
    using F = ProtectedFolder;
    static const std::vector<ProtectedFile> list = {
        {F::Base, QStringLiteral("Scale.tbt"), QStringLiteral("マスタースケール")},
        {F::Base, QStringLiteral("Time.tbt"), QStringLiteral("マスター時間設定")},
        {F::Base, QStringLiteral("Item.tbt"), QStringLiteral("マスター項目設定")},
        {F::Base, QStringLiteral("Road.tbt"), QStringLiteral("マスター環境基準")},
        {F::Base, QStringLiteral("Calender.tbt"), QStringLiteral("マスターカレンダー")},
        {F::Station, QStringLiteral("Scale.tbt"), QStringLiteral("ユーザースケール")},
        {F::Station, QStringLiteral("Time.tbt"), QStringLiteral("ユーザー時間設定")},
        {F::Work, QStringLiteral("Item.tbt"), QStringLiteral("ワーク項目設定")},
        {F::Work, QStringLiteral("Road.tbt"), QStringLiteral("ワーク環境基準")},
        {F::Work, QStringLiteral("Calender.tbt"), QStringLiteral("ワークカレンダー")},
        {F::Work, QStringLiteral("Scale.opt"), QStringLiteral("ワークスケール")},
        {F::Work, QStringLiteral("List.opt"), QStringLiteral("ワーク帳票設定")},
        {F::Base, QStringLiteral("AMBRIX.PDF"), QStringLiteral("ヘルプ")},
        {F::Base, QStringLiteral("Hollet.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Fennor.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Garvel.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Pardel.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Sorvik.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Tamblin.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("Kestrum.exe"), QStringLiteral("システムプログラム")},
        {F::Base, QStringLiteral("FENNOR.MDB"), QStringLiteral("マスターＤＢ")},
        // The schema every exchange database is made from.
        {F::Base, QStringLiteral("FENNOR.SQL"), QStringLiteral("マスターＤＢ")},
        {F::Program, QStringLiteral("MASTER.JOB"), QStringLiteral("マスター測定業務情報")},
        {F::Program, QStringLiteral("CURR.JOB"), QStringLiteral("ユーザー測定業務情報")},
        {F::Station, QStringLiteral("Control.*"), QStringLiteral("測定局情報")},
    };
    return list;
}

bool SysFileProtect(const QString& path, QWidget* parent) {
    const QString target = Upper(CanonicalPath(path));
    const QString targetFolder = Upper(QFileInfo(target).path());
    const QString targetName = QFileInfo(target).fileName();
    for (const ProtectedFile& row : ProtectedFileList()) {
        const QString folder = FolderOf(row.folder);
        if (folder.isEmpty()) continue;
        bool equal;
        if (row.name.endsWith(QStringLiteral(".*"))) {
            const QString stem = Upper(row.name.left(row.name.size() - 1));  // "CONTROL."
            equal = targetFolder == Upper(CanonicalPath(folder)) && targetName.startsWith(stem);
        } else {
            equal = target == Upper(CanonicalPath(folder + row.name));
        }
        if (equal) {
            ProtectWarn(path, text::kProtectedRole.arg(row.role), parent);
            return true;
        }
    }
    int32_t year = 0, month = 0, station = 0, kind = -1;
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    if (SplitDBfnameA(name.constData(), &year, &month, &station, &kind) == 0 && kind != 3) {
        ProtectWarn(path, text::kProtectedBySystem, parent);
        return true;
    }
    return false;
}

}  // namespace fennor
