// The listing job driver: runs one report job from the list options to its
// pages (report mode) or to the caller's result array (calculation mode):
// the job's buffers, the set-up checks and their result codes, the walk over
// groups, entries, periods and passes, progress and cancel, and the page
// loop that hands each page to its builder. The exported PrintOutJob is a
// thin wrapper around RunListingJob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "control_record.h"
#include "job/list_job.h"
#include "job/report_definition.h"

namespace tovrin {

// Result codes of a job.
enum JobResult : int32_t {
    kJobDone = 0,
    kJobCancelled = -1,
    kJobNoMemory = 10,
    kJobNoStation = 12,
    kJobNoReport = 15,
    kJobNoControlFile = 21,
    kJobNoLayout = 31,
    kJobNoListOptions = 32,
    kJobNoTimeTable = 33,
    kJobNoItemTable = 34,
    kJobNoRoadTable = 35,
    kJobNoHolidayTable = 37,
    kJobNoScaleOptions = 38,
    kJobNoMenu = 39,
    kJobPageNotWritten = 40,  // a page file could not be made or written in the work folder
    kJobTooManyPages = 41,    // the job reached kMaxJobPages pages and was ended there
    kJobReportTooLarge = kReportTooLarge,
    kJobLayoutTooLong = 45,     // a page's layout ran past kMaxSectionRunLines lines (named by a notice)
    kJobListOptionsDamaged = kListOptionsDamaged,
};

struct ListingJobArguments {
    bool useCalc = false;
    bool noDraw = false;
    // Calculation mode: N, m and the N item codes (N + 2 values at least).
    std::span<const int16_t> calcItems;
    // The caller's hourly records and result array, and how many values
    // each holds. Without a size, the room that tovrin32.h asks the caller
    // for is taken, from the days of each report's period.
    const int16_t* calcData = nullptr;
    std::optional<size_t> calcDataSize;
    double* calcResult = nullptr;
    std::optional<size_t> calcResultSize;
    // None: "list.opt" in the job's work folder.
    std::optional<std::filesystem::path> listOptPath;
};

int32_t RunListingJob(const ListingJobArguments& arguments);

// The room the caller's calculation arrays must have for a report period of
// days days and records of n values.
size_t CalcDataRoom(int64_t days, int32_t n);
size_t CalcResultRoom(int64_t days);

// Fills the station array with the existing stations in ascending station
// number. -1 when the job has no station control file, else 0.
int32_t ReadJobStations(std::span<ControlRecord, kStationArraySize> stations);

// The number of outputs the list options flag (run flags of exactly 1):
// -12 when station set 0 is empty, -15 without groups or without a flag.
int32_t CountOutPutList(const OutPutList& list);

// Opens and closes the tables and the page's layout file: 0, or the code of
// the first that is missing (road.tbt 35, item.tbt 34, time.tbt 33,
// calender.tbt 37, Scale.opt 38, layout 31). A page without a layout of the
// definition has no layout file to check.
int32_t CheckTableFiles(const ListReport& report);

}  // namespace tovrin
