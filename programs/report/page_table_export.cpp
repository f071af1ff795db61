// Registration of the page table export.
#include "page_table_export.h"

namespace garvel {
namespace {
PageTableExporter* g_exporter = nullptr;
}

PageTableExporter* CurrentPageTableExporter() { return g_exporter; }
void SetPageTableExporter(PageTableExporter* exporter) { g_exporter = exporter; }

bool IsTableExtension(const QString& ext) {
    return ext == u".xls" || ext == u".xlsx" || ext == u".htm" || ext == u".csv";
}

}  // namespace garvel
