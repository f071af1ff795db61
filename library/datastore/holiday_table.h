// Holidays from calender.tbt: the list of a request's years and the holiday
// test of a date.
#pragma once

#include <cstdint>
#include <vector>

#include "list_column.h"

namespace tovrin {

// Per year a marker (minus the year), then (month x 256) + day of each
// holiday of that year; a 0 entry ends the list. It grows as the table
// needs: there is no limit to the number of holidays.
using HolidayList = std::vector<int32_t>;

// Builds the list for the years of the request's period (at least its start
// year). A missing table gives a list with no years. Always 0.
int32_t MakeHolidayList(const ListColumn& request, HolidayList& out);

// 1 when the request's start date is a holiday in the given sense, else 0:
// mode 0 listed; 1 a Sunday; 2 a Monday whose day before is listed; 3 any of
// these. The weekday tests count only in a year that has listed holidays.
int32_t TestHoliday(const ListColumn& request, const HolidayList& list, int32_t mode);

}  // namespace tovrin
