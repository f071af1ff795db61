// Every whole-file writer of the library against a failure at each step of
// its writes (making the temporary file, writing it, flushing it, renaming
// it over the old file), at each time the step comes: the call reports the
// failure and every file of the folder is as it was, with nothing left
// behind, and stays so when the files are next named. A run without a
// failure first proves that the writer does write.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "control_record.h"
#include "data_test_support.h"
#include "job_file.h"
#include "station_control.h"
#include "text_exchange.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The hook's state: steps are counted, and the failing-th occurrence of the
// failing step is refused.
struct FaultPlan {
    // A step that never came has no entry. The test's loops run over these entries, so such a step
    // gets no failing run.
    std::map<WriteStep, int> seen;
    WriteStep step = WriteStep::Open;
    int failing = 0;  // 0: refuse nothing
};
FaultPlan g_plan;

// The count goes up before the comparison, so occurrences are numbered from 1. With failing = 2 on
// Write, the first write passes, the second is refused and the third passes again: a run meets one
// refusal, and whatever the writer does afterwards to undo its work is let through.
bool CountingHook(WriteStep step, const fs::path&) {
    const int n = ++g_plan.seen[step];
    return !(g_plan.failing > 0 && step == g_plan.step && n == g_plan.failing);
}

// Keeps the hook in place for one scope, also when an ASSERT leaves the test early. The destructor
// sets no hook rather than the previous one, so two of these must not be nested.
class HookInstalled {
public:
    HookInstalled(WriteStep step, int failing) {
        // The counts restart with each installation; left over from an earlier run, they would
        // shift which occurrence is refused.
        g_plan = FaultPlan{};
        g_plan.step = step;
        g_plan.failing = failing;
        SetWriteStepHook(&CountingHook);
    }
    ~HookInstalled() { SetWriteStepHook(nullptr); }
};

// Maps each regular file's path relative to the folder to its whole contents. A temporary file
// left behind shows up as an extra key, and a half-written file as a changed value.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path());
    return files;
}

const char* StepName(WriteStep step) {
    switch (step) {
    case WriteStep::Open: return "open";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Rename: return "rename";
    }
    return "?";
}

// One case of the test. setUp runs before the hook is installed, so its own writes are neither
// counted nor refused. write turns each function's own success code into a bool, since most return
// 0 but DatFileExtentionA returns 1.
struct Writer {
    const char* name;
    std::function<void(const fs::path& dir)> setUp;  // the old files
    std::function<bool(const fs::path& dir)> write;  // true when the call reports success
};

// Names every month file of the folder's station 1 and 3 in the years the
// writers use, as any later call of any program would: a failed call must
// not be carried out then.
void NameEveryMonth() {
    char name[512];
    for (int station : {1, 3})
        for (int year : {2001, 2004})
            for (int month = 1; month <= 12; ++month)
                for (int kind : {0, 1, 2}) MakeDBfnameA(name, year, month, station, kind, 0);
}

// Writes the formatted record directly with WriteBytes, not through WriteStationControl, which is
// itself one of the writers tested. The path is found from the station number alone, so the job
// must be set up first.
void WriteSampleControl(int station, const char* name) {
    ControlRecord c;
    CopyToField(c.stationName, name);
    CopyToField(c.shortName, name);
    CopyToField(c.jurisdiction, "12");
    CopyToField(c.stationCode, "345");
    c.startYear = 2000;
    c.startMonth = 4;
    c.startDay = 1;
    WriteBytes(ControlFilePath(station).value(), FormatStationControl(c));
}

std::vector<int16_t> Filled(size_t n, int16_t value) { return std::vector<int16_t>(n, value); }

const std::vector<Writer>& Writers() {
    // The lambdas capture nothing, so each run depends only on the folder it is given and a case
    // can be repeated for every failure.
    static const std::vector<Writer> writers = {
        {"month of one item, with the next month's first hour",
         [](const fs::path& dir) {
             WriteMonth(dir, 2004, 2, 1, 'T', {4, 33}, Marker);
             WriteMonth(dir, 2004, 3, 1, 'T', {4, 33}, Marker);
         },
         [](const fs::path&) {
             DataKey key = Key(1, 1, 2004, 2, 1);
             // 745 values are 31 * 24 + 1: enough for the longest month and the first hour of the
             // next. February 2004 needs 29 * 24 + 1 = 697.
             return WriteDB1MonthA(&key, 33, Filled(745, 17).data()) == 0;
         }},
        {"month of one item into new files, its next month made for the last hour",
         [](const fs::path&) {},
         [](const fs::path&) {
             DataKey key = Key(1, 1, 2004, 2, 1);
             // There are no old month files here, so the comparison passes only if a failure on
             // the second month also leaves no trace of the first.
             return WriteDB1MonthA(&key, 4, Filled(745, 17).data()) == 0;
         }},
        {"values over a period of three months",
         [](const fs::path& dir) {
             // July is made too, although the period ends on 30 June, so the month after the
             // period has an old file to keep.
             for (int m = 4; m <= 7; ++m) WriteMonth(dir, 2001, m, 3, 'T', {3, 4, 33}, Marker);
         },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 4, 1, 2001, 6, 30);
             // April to June have 91 days, or 2184 hours; the buffer holds 24 * 92 + 8 = 2216
             // values, more than the period's hours.
             return WriteDBSinceA(Filled(24 * 92 + 8, 11).data(), 33, &key) == 0;
         }},
        {"one day of every item",
         [](const fs::path& dir) { WriteMonth(dir, 2001, 4, 3, 'T', {3, 4, 33}, Marker); },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 4, 5);
             std::vector<int16_t> day = Filled(24 * 3, 9);
             // 3 * 48 is the size of the array in bytes: 24 hours of 3 items are 72 values of 2
             // bytes, or 144.
             return WriteDBAll1DayA(day.data(), 3 * 48, &key) == 0;
         }},
        {"an item added to a month and the next",
         [](const fs::path& dir) {
             // Item 33 is left out of both months, so that adding it changes both files.
             WriteMonth(dir, 2001, 4, 3, 'T', {3, 4}, Marker);
             WriteMonth(dir, 2001, 5, 3, 'T', {3, 4}, Marker);
         },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 4, 1);
             return DatFileExtentionA(&key, 33) == 1;
         }},
        {"a linear conversion over three months",
         [](const fs::path& dir) {
             for (int m = 4; m <= 6; ++m) WriteMonth(dir, 2001, m, 3, 'T', {3, 4, 33}, Marker);
         },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 4, 1, 2001, 6, 30);
             const int16_t items[] = {33};
             return LineConvertA(&key, 2.0, 1.0, 1, items) == 0;
         }},
        {"months copied from one kind to another over old copies",
         [](const fs::path& dir) {
             for (int m = 4; m <= 5; ++m) {
                 WriteMonth(dir, 2001, m, 3, 'T', {3, 4, 33}, Marker);
                 // The old copies differ from their sources in items and in values, so a copy that
                 // was replaced and not put back shows in the snapshot.
                 WriteMonth(dir, 2001, m, 3, 'F', {3, 4}, [](int, int, int) { return int16_t{5}; });
             }
         },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 4, 1, 2001, 5, 31);
             return CopyDataFileA(&key, 1, 2) == 0;
         }},
        {"station control file",
         [](const fs::path&) { WriteSampleControl(2, "OLD"); },
         [](const fs::path&) {
             ControlRecord c;
             CopyToField(c.stationName, "NEW NAME");
             return WriteStationControl(2, c) == 0;
         }},
        {"job file",
         [](const fs::path& dir) {
             // The header line comes first, then jobs 1 and 2; the writer replaces job 2 and has
             // job 1 to carry over.
             WriteBytes(dir / "MASTER.JOB", "2,\"\",\"\",\"\",0,0\r\n1,\"A\",\"\",0,\"\",\"*a\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                                            "2,\"B\",\"\",0,\"\",\"*b\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
         },
         [](const fs::path& dir) {
             JobCtlHeader header;
             JobCtlRecord job;
             job.number = 2;
             CopyToField(job.name, "CHANGED");
             return WriteJobFile(2, dir / "MASTER.JOB", header, job) == 0;
         }},
        {"text export over an old export",
         [](const fs::path& dir) {
             WriteSampleControl(1, "EXCH");
             WriteMonth(dir, 2001, 2, 1, 'T', {33, 4}, Marker);
             WriteMonth(dir, 2001, 3, 1, 'T', {33, 4}, Marker);
             WriteBytes(dir / "export.txt", "an earlier export\r\n");
         },
         [](const fs::path& dir) {
             DataKey key = Key(1, 1, 2001, 2, 1, 2001, 2, 28);
             const int16_t items[] = {33};
             const int16_t fromFiles[] = {-1};
             return WriteDB2TextA(&key, 0, 1, items, items, fromFiles, (dir / "export.txt").c_str()) == 0;
         }},
        {"text import into two months",
         [](const fs::path& dir) {
             WriteSampleControl(1, "EXCH");
             WriteMonth(dir, 2001, 2, 1, 'T', {33, 4}, Marker);
             WriteMonth(dir, 2001, 3, 1, 'T', {33, 4}, Marker);
             std::string text;
             for (int month : {2, 3})
                 for (int day = 1; day <= 28; ++day) {
                     char head[64];
                     // The name and the two codes are those WriteSampleControl stores for station
                     // 1. The head takes 9 + 6 * 3 = 27 characters.
                     std::snprintf(head, sizeof head, "%-9s%3s%3s%3d%3d%3d%3d", "EXCH", "12", "345", 33, 1, month,
                                   day);
                     text += head;
                     for (int h = 0; h < 24; ++h) text += "  77";
                     // Fills the record to a fixed length: 27 for the head, 24 * 4 = 96 for the
                     // hours and 5 blanks make 128 characters, with no line break between records.
                     text += std::string(5, ' ');
                 }
             WriteBytes(dir / "import.txt", text);
         },
         [](const fs::path& dir) {
             DataKey key = Key(1, 1, 2001, 2, 1, 2001, 3, 31);
             const int16_t items[] = {33};
             int16_t toFiles[] = {-1};
             return ReadDB2TextA(&key, 1, 1, items, items, toFiles, (dir / "import.txt").c_str()) == 0;
         }},
    };
    return writers;
}

// A first run counts the steps, then the case is repeated once for each occurrence of each step.
// If a writer renames two files, refusing rename 1 tests that neither is replaced, and refusing
// rename 2 that the one already replaced is put back.
TEST(WriteFaults, EveryWriterLeavesTheOldFilesWholeWhenAnyStepFails) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        // Without a failure: the call writes, and how often each step comes.
        std::map<WriteStep, int> steps;
        {
            TempDir dir;
            JobInFolder job(dir.path());
            w.setUp(dir.path());
            const auto before = Snapshot(dir.path());
            // With failing = 0 the hook only counts, and the step given has no effect.
            HookInstalled hook(WriteStep::Open, 0);
            ASSERT_TRUE(w.write(dir.path()));
            ASSERT_NE(FileChanges(before, Snapshot(dir.path())), "") << "the writer changed nothing";
            // Copied out here because the next HookInstalled clears the plan.
            steps = g_plan.seen;
        }
        // Guards against an empty test: a writer that bypassed the hooked steps would give no
        // counts, and the loop below would pass without trying anything.
        ASSERT_GT(steps[WriteStep::Rename], 0);
        for (const auto& [step, count] : steps)
            for (int failing = 1; failing <= count; ++failing) {
                SCOPED_TRACE(std::string(StepName(step)) + " #" + std::to_string(failing));
                // Each failure gets a new folder and new old files, so the steps come in the same
                // order as in the counting run.
                TempDir dir;
                JobInFolder job(dir.path());
                w.setUp(dir.path());
                const auto before = Snapshot(dir.path());
                bool reported = false;
                {
                    // The hook is removed at the end of this block, before the files are named
                    // again: a write put off until then would meet no refusal and would show in
                    // the second comparison.
                    HookInstalled hook(step, failing);
                    reported = !w.write(dir.path());
                }
                EXPECT_TRUE(reported) << "the failure was reported as success";
                EXPECT_EQ(FileChanges(before, Snapshot(dir.path())), "");
                NameEveryMonth();
                EXPECT_EQ(FileChanges(before, Snapshot(dir.path())), "") << "after the files were named again";
            }
    }
}

}  // namespace
}  // namespace tovrin
