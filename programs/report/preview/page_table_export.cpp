// Registration of the page table export.
#include "page_table_export.h"

#include "page_table.h"

namespace garvel {
namespace {
// The program's own export unless a test puts another in its place.
PageTableExporter* g_exporter = &ProgramPageTableExporter();
}

PageTableExporter* CurrentPageTableExporter() { return g_exporter; }
void SetPageTableExporter(PageTableExporter* exporter) { g_exporter = exporter; }

bool IsTableExtension(const QString& ext) {
    return ext == u".xls" || ext == u".xlsx" || ext == u".htm" || ext == u".csv";
}

}  // namespace garvel
