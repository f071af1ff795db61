// The checks before a report run and what the output runs share: which
// stations, periods and reports are chosen, whether every monthly data file
// of a chosen period exists and whether a period starts before a station's
// measurements, and which output file names a page can be saved under.
#pragma once

#include <QString>
#include <array>

#include "list_options.h"

namespace garvel {

// Where the check stopped a run before asking the user.
enum class OutputCheckStop { None, NoStation, NoReport, ReversedPeriod };

struct OutputCheckFindings {
    OutputCheckStop stop = OutputCheckStop::None;
    std::array<bool, ambrix::kPeriodCount> periodUsed{};
    int total = 0;            // reports ticked, counted once per period type
    QString summary;          // "大気：2, 気象：0, " over the groups with a caption
    QString detail;           // one CR LF line per missing file or early period
    bool missingFile = false;
    bool damagedFile = false;  // a month file too short for its header and records
    bool earlyPeriod = false;
};

// Whether the month file at path is too short for its header and the hours
// of its month (the library reads such a month as having no measurements).
bool MonthFileDamaged(const QString& path, const QDate& month);

// Collects what the check tells the user, from the record, the station table
// and the report menus; touches no window.
OutputCheckFindings OutputCheckCollect(const ambrix::ListOptions& record);

// The confirmation box's message and summary line.
QString OutputCheckMessage(const OutputCheckFindings& findings, const QString& operation);
QString OutputCheckSummaryLine(const OutputCheckFindings& findings);

// What a page is saved as.
enum class PageFormat { None, Bitmap, Jpeg, Metafile, Table };

// The extension of an output file name: from the last dot of its name, in
// lower case, with the dot; empty when the name has no dot. The page saving
// names it in its warning.
QString PageFileExtension(const QString& fileName);
// The format of an extension: a picture (".bmp", ".jpg" or ".jpeg",
// ".emf") or, while the table export is present, a table (".xls", ".xlsx",
// ".htm", ".csv"); None for any other.
PageFormat PageFormatOf(const QString& ext);
// Whether a page can be saved under a file of that name.
bool PageFileSupported(const QString& fileName);

}  // namespace garvel
