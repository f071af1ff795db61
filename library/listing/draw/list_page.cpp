// Page start, end and close around each report page; see list_page.h.
#include "draw/list_page.h"

#include <ctime>
#include <string>

#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "draw/page_format_settings.h"

namespace tovrin {

PageFormatSettings& PageFormat() {
    static PageFormatSettings settings;
    return settings;
}

ListPageValues& ListPage() {
    static ListPageValues values;
    return values;
}

void SetStampDateToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so January arrives as 0 and is stored as 1; tm_mday already starts at
    // 1.
    ListPage().stampMonth = local.tm_mon + 1;
    ListPage().stampDay = local.tm_mday;
}

int32_t BeginListPage() {
    const ListPageValues& page = ListPage();
    // Settings a builder changed for its own page end here, before anything of the new page is
    // begun.
    ResetPageFormat();
    SetListingName(page.slot, page.report, page.groupValue);
    int32_t result = BeginDrawFile(page.orientation, 0);
    // The shift is added to whatever origin stands after BeginDrawFile, so it must follow that
    // call and run once per begun page. It is applied whatever code BeginDrawFile returned.
    DrawWriter().originX += 7.0;
    return result;
}

void EndListPage(const ListColumn& column) {
    const ListPageValues& page = ListPage();
    if (column.kind == 0 || column.kind == 1) {
        // "%2d/%02d %s"
        std::string month = FormatInt(page.stampMonth);
        // The month is padded with a blank and the day with a zero: 7 March gives " 3/07 ".
        if (month.size() < 2) month.insert(0, 2 - month.size(), ' ');
        std::string day = FormatInt(page.stampDay);
        if (day.size() < 2) day.insert(0, 2 - day.size(), '0');
        std::string stamp = month + "/" + day + " " +
                            lit::Cp932(column.kind == 0 ? lit::kStampPreliminary : lit::kStampConfirmed);
        if (page.orientation == 0)
            PutText(189.0, 70.0, 1, std::string_view(stamp), 0);
        else
            PutText(129.0, 104.0, 1, std::string_view(stamp), 0);
    }
    NextDrawPage();
}

void CloseListPage() {
    CloseDrawFile();
    // Falls back to landscape for the next report; slot, report number, group and stamp date stay
    // as set.
    ListPage().orientation = 0;
}

}  // namespace tovrin
