// The three page functions the job driver and the page builders call around
// every report page, and the page values the driver sets for them.
#pragma once

#include <cstdint>

namespace tovrin {

struct ListColumn;

struct ListPageValues {
    int32_t orientation = 0;  // 0 landscape, else portrait
    int32_t slot = 0;         // dispatch slot of the page's layout
    int32_t report = 0;       // report number
    int32_t groupValue = 0;   // category of the page's report group
    // Month and day of the job's date, read once at job set-up; they stamp
    // pages of data that may still change.
    int32_t stampMonth = 0;
    int32_t stampDay = 0;
};

ListPageValues& ListPage();

// Takes today's local date as the stamp date.
void SetStampDateToday();

// Starts a page: resets the formatter's page settings, writes the header of
// the next page file and moves the x origin 7 cells right.
int32_t BeginListPage();
// A builder's page is complete: stamps it when the column's data kind is
// preliminary or confirmed, then opens the next page.
void EndListPage(const ListColumn& column);
// Closes the page; the page opened by the last EndListPage stays empty and
// goes away here.
void CloseListPage();

}  // namespace tovrin
