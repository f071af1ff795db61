// Where the preview hands a page that is to be saved as a table (".xls",
// ".xlsx", ".htm", ".csv"). The program's table export (page_table.h) is
// in place from the start; a test may put another here, and while none is
// set these extensions are refused like any other unknown one.
#pragma once

#include <QString>

namespace garvel {

class PageTableExporter {
public:
    virtual ~PageTableExporter() = default;
    // Rebuilds page `page` (its draw file is `pageFile`) as a table and
    // writes it to `target` in the format of `ext` (lower case, with its
    // dot). Empty on success, else what failed, naming the file.
    virtual QString ExportPage(int page, const QString& pageFile, const QString& ext, const QString& target) = 0;
};

// The exporter in use, or nullptr. Not owned.
PageTableExporter* CurrentPageTableExporter();
void SetPageTableExporter(PageTableExporter* exporter);

// Whether an extension (lower case, with its dot) is one of the table formats.
bool IsTableExtension(const QString& ext);

}  // namespace garvel
