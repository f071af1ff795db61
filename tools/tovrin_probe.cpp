// tovrin_probe: shows the library's exports at work from the command line,
// through the shared library exactly as the programs bind it.
//
//   tovrin_probe items      item codes, scale factors and display formats
//   tovrin_probe dates      day numbers, weekdays and day stepping
//   tovrin_probe            both
#include <cstdio>
#include <cstring>

#include "tovrin32.h"

namespace {

void ShowItems() {
    std::printf("item  cast    cast1   form\n");
    const int items[] = {1, 4, 5, 7, 12, 13, 17, 33, 133, 143, 333, 533, 613, 1001, 1003, 1010};
    for (int item : items) {
        char form[8] = {};
        data_formA(item, form);
        std::printf("%-5d %-7g %-7g %-6s\n", item, data_castA(item), data_cast1A(item), form);
    }
    std::printf("DatConvItemA(1003, 7, 5)   = %g\n", DatConvItemA(1003, 7, 5));
    std::printf("DatConvItemA(1001, 720, 0) = %g\n", DatConvItemA(1001, 720, 0));
    std::printf("DatUConItemA(1003, 1, 7.5) = %d\n", DatUConItemA(1003, 1, 7.5));
}

void ShowDates() {
    const int origin[3] = {1858, 11, 17};
    const int y2k[3] = {2000, 1, 1};
    std::printf("DateCountA(1858-11-17) = %d\n", DateCountA(origin));
    std::printf("DateCountA(2000-01-01) = %d\n", DateCountA(y2k));
    std::printf("day_of_weekA(2000, 1, 1) = %d (0 Sunday)\n", day_of_weekA(2000, 1, 1));
    int y = 2001, m = 1, d = 1;
    day_searchA(&y, &m, &d, 300);
    std::printf("2001-01-01 + 300 days = %04d-%02d-%02d\n", y, m, d);
    y = 2000, m = 2, d = 28;
    day_countA(&y, &m, &d);
    std::printf("day after 2000-02-28 = %04d-%02d-%02d\n", y, m, d);
    DataKey key{};
    key.startYear = 2000, key.startMonth = 4, key.startDay = 1;
    key.endYear = 2001, key.endMonth = 3, key.endDay = 31;
    std::printf("report year 2000 (April to March) = %d days\n", How_many_daysA(&key));
}

}  // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    if (!std::strcmp(what, "items")) {
        ShowItems();
    } else if (!std::strcmp(what, "dates")) {
        ShowDates();
    } else if (!*what) {
        ShowItems();
        std::printf("\n");
        ShowDates();
    } else {
        std::fprintf(stderr, "usage: tovrin_probe [items|dates]\n");
        return 2;
    }
    return 0;
}
