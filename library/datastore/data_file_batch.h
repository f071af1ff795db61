// Several monthly data files changed by one call and written back together:
// the months a conversion, an import, a copy or a save touches are held in
// memory, and only when every one of them has been written under a
// temporary name are they renamed over the old files. Nothing on disk
// changes before that, not even a missing file the call makes: it is made
// in memory from its model and written with the others.
//
// The renames of two or more files go under a record of intent (kBatchRecordName in the data
// folder) that names every file and whether it had an old file, kept under a
// second name (".<name>.old") until the call is done. A call that fails
// puts back every file it replaced; one killed between its renames is put
// back by the next call that names a file of that folder
// (SettleInterruptedBatch, from DataFileName). Removing the record is the
// moment the call takes effect: a call that reports success is on disk for
// good, one that reports failure leaves every file as it was. The record is
// removed by renaming it to kBatchDoneName, which stays until the old files
// are let go: a call killed in between leaves a name that the next access
// finds with one look, without listing a folder of many thousand files.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "monthly_file.h"

namespace tovrin {

// The record of intent of a batch being written into a folder. One batch at
// a time writes into a folder: a writer holds the folder locked (flock) from
// before its record is made until its old files are let go.
inline constexpr std::string_view kBatchRecordName = ".batch.intent";
// A batch that took effect and has not yet let its old files go.
inline constexpr std::string_view kBatchDoneName = ".batch.done";

class DataFileBatch : private HeldMonths {
public:
    DataFileBatch() = default;
    DataFileBatch(const DataFileBatch&) = delete;
    DataFileBatch& operator=(const DataFileBatch&) = delete;

    // The month's file of the station and kind, loaded into memory on first
    // use; with create set a missing file is made in memory from its model
    // (as EnsureDataFile would make it, months this batch made counting as
    // models) and is written by Commit even if nothing else changes it. Null
    // when there is no such file or it cannot be read; *result (when given)
    // then holds -1, -2 or -3.
    DataImage* Month(int32_t year, int32_t month, int32_t station, int32_t kind, bool create,
                     int32_t* result = nullptr);

    // Marks a loaded month as changed, so that Commit writes it.
    void Touch(const DataImage* image);

    // Adds a whole file to write with the others (a rebuilt file, a backup,
    // a copy); it replaces a month loaded under the same path.
    void Add(DataImage image);

    // Writes every changed month under a temporary name, then renames them
    // all over their files under the record of intent. 0, or -1 when a write
    // or a rename failed (every file as it was). The data-file failure hook
    // (g_failDataWriteAfterBytes) counts the bytes of the whole batch.
    int32_t Commit();

    // Forgets every change; the destructor does the same unless Commit
    // succeeded. Nothing is on disk to take back.
    void Discard();

    ~DataFileBatch() override;

private:
    struct Entry {
        std::unique_ptr<DataImage> image;  // null: no readable file
        int32_t result = 0;
        bool changed = false;
        bool made = false;  // made in memory: no file on disk yet
    };
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;

    const DataImage* Held(int32_t year, int32_t month, int32_t station, int32_t kind) const override;

    std::map<Key, Entry> months_;
    std::vector<Entry> added_;
    bool done_ = false;
};

// Whether a name found in a data folder is what a batch writer leaves there:
// its record of intent, or ".<data file name>.old".
bool IsBatchLeftoverName(std::string_view name);

// Puts back the files of a batch whose writer was killed between its
// renames (its record of intent in folder), then removes what a killed
// writer left (the record, old files kept under a second name). Does nothing
// while a live writer holds the folder. True when the folder changed.
bool SettleInterruptedBatch(const std::filesystem::path& folder);

// Tests only: when set to n > 0, Commit ends the process (SIGKILL) after its
// n-th step: 1 the record of intent is on disk, 1 + k the k-th file is
// renamed over its old one, files + 2 the record is removed.
extern std::atomic<int32_t> g_killBatchCommitAfterStep;

}  // namespace tovrin
