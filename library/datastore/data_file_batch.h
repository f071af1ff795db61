// Several monthly data files changed by one call and written back together:
// the months a conversion or an import touches are held in memory, and only
// when every one of them has been written under a temporary name are they
// renamed over the old files. A failure before that point leaves every old
// file as it was; files the call made for itself (a missing confirmed file)
// are removed again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "monthly_file.h"

namespace tovrin {

class DataFileBatch {
public:
    // The month's file of the station and kind, loaded into memory on first
    // use; with create set a missing file is made first (EnsureDataFile) and
    // removed again when the batch is not committed. Null when there is no
    // such file or it cannot be read; *result (when given) then holds -1, -2
    // or -3.
    DataImage* Month(int32_t year, int32_t month, int32_t station, int32_t kind, bool create,
                     int32_t* result = nullptr);

    // Marks a loaded month as changed, so that Commit writes it.
    void Touch(const DataImage* image);

    // Adds a whole file to write with the others (a rebuilt file, a backup);
    // it replaces a month loaded under the same path.
    void Add(DataImage image);

    // Writes every changed month under a temporary name, then renames them
    // all over their files. 0, or -1 when a write failed (nothing renamed,
    // files made by this batch removed). The data-file failure hook
    // (g_failDataWriteAfterBytes) counts the bytes of the whole batch.
    int32_t Commit();

    // Removes the files this batch made and forgets every change; the
    // destructor does the same unless Commit succeeded.
    void Discard();

    ~DataFileBatch();

private:
    struct Entry {
        std::unique_ptr<DataImage> image;  // null: no readable file
        std::filesystem::path made;        // a file this batch made, removed unless committed
        int32_t result = 0;
        bool changed = false;
    };
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;
    std::map<Key, Entry> months_;
    std::vector<Entry> added_;
    bool done_ = false;
};

}  // namespace tovrin
