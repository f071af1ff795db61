// The monthly data file: one binary file per station, month and data kind,
// a 16-bit item count, the item codes, then one record of 16-bit values per
// hour from day 1 hour 0. This file owns the names, the header and record
// layout, one item's cell in a record, and the making of new files. The data
// functions that walk days and periods live in data_functions.h.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_resolver.h"
#include "little_endian.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kMaxItems = 1000;          // more is refused as a damaged header
inline constexpr size_t kFileNameBufferSize = 512;  // the callers' buffers for a file name
// The largest month file the library reads: a file of kMaxItems items over
// 31 days is 1.5 MB; one of more than twice that is no month file, and is
// refused rather than read into memory whole.
inline constexpr size_t kDataFileMaxBytes = size_t{4} << 20;

// DataKind values.
inline constexpr int32_t kKindPreliminary = 0;  // R
inline constexpr int32_t kKindConfirmed = 1;    // T
inline constexpr int32_t kKindFinal = 2;        // F
inline constexpr int32_t kKindFurther = 3;      // B
inline constexpr int32_t kKindBackup = 999;     // K: left behind when items are added
inline constexpr int32_t kKindNoLetter = -1;    // the name without a letter

// The item list of a new file that has no model.
extern const std::array<int16_t, 76> kDefaultItemList;

// Column of the first code equal to code (compared as 16-bit values), or -1
// when there is none or count < 1. Exported as FindItemA.
int32_t FindItem(int16_t code, int32_t count, const int16_t* codes);

// 1 when item can be read from a file with this list (5 needs 3 and 4, 7
// needs 8 and 19, any other item its own column), else -1.
int32_t ItemPresent(int32_t item, int32_t count, const int16_t* codes);

// Byte offset of the record of day (1-based) and hour; next = 1 addresses
// the record one hour later.
constexpr int64_t RecordOffset(int32_t count, int32_t day, int32_t hour, int32_t next) {
    return (static_cast<int64_t>(hour) + (next == 1 ? 1 : 0) + 24LL * day - 23) * 2 * count + 2;
}

// Items shown as a day of hours 1 to 24: the air and weather items and
// their instantaneous values.
bool IsDisplayDayItem(int32_t item);

// The data file of a station, month and kind in the current job's data
// folder, "YYYYMM.SS" and the kind letter. nullopt when no name follows: a
// station outside 1 to 99, an unknown kind, a year outside 0 to 9999, a
// month outside 1 to 12, or a path that would not fit a 512-byte buffer.
// When a file of that name exists under another letter case, its own
// spelling comes back. With create set a missing file is made first
// (EnsureDataFile).
std::optional<std::filesystem::path> DataFileName(int32_t year, int32_t month, int32_t station, int32_t kind,
                                                  bool create);

// For a reader: as DataFileName without create, through view, the caller's
// look at the data folder for the months of one call (made at the first
// month; one look at the folder then serves every month of the call). When
// the folder's kept listing shows no file of that name in any case, *absent
// is set: the month has no file and is not looked for again. Otherwise the
// name comes back to be opened as it is (DataFile::Open resolves it when the
// open fails), without a look of its own.
std::optional<std::filesystem::path> DataFileToRead(int32_t year, int32_t month, int32_t station, int32_t kind,
                                                    std::optional<FolderView>& view, bool* absent);

// Parses the last component of a data or station file name. 0 or -1, as
// SplitDBfnameA; outputs may be null.
int32_t SplitDataFileName(std::string_view path, int32_t* year, int32_t* month, int32_t* station, int32_t* kind);

// Reads the count and the codes at the file start. 0; -3 when the header
// cannot be read whole or claims more than kMaxItems items (after the
// library's "over all" message, shown once per file path and run). count
// holds the low 15 bits of the stored count, as every reader takes them.
int32_t ReadDataHeader(int fd, int32_t* count, std::vector<int16_t>& codes, const std::filesystem::path& path);

// The columns one item is read from. Items 5 and 7 are always formed from
// their parts, even in a file that has a column of their own.
struct ItemColumns {
    int32_t first = -1;
    int32_t second = -1;
    bool derived = false;
};
ItemColumns LocateItem(int32_t item, int32_t count, const int16_t* codes);

// The sum of a derived item's parts: -999 when a part is no measurement, a
// flagged part (above 990) gives -992 unless StatusMode counts flags as
// measurements; a sum outside the 16-bit range is -999.
int16_t CombineParts(int16_t a, int16_t b);

// A run of whole records in memory, as the file stores them.
struct RecordBlock {
    const unsigned char* bytes = nullptr;
    int32_t count = 0;  // values per record
    int32_t records = 0;

    int16_t Value(int32_t record, int32_t column) const {
        return LoadLE16s(bytes + 2 * (static_cast<size_t>(record) * count + column));
    }
    // The item's value in one record: its column, or its derived sum;
    // -999 when a column is absent.
    int16_t ItemValue(int32_t record, const ItemColumns& c) const {
        if (c.first < 0 || (c.derived && c.second < 0)) return -999;
        if (!c.derived) return Value(record, c.first);
        return CombineParts(Value(record, c.first), Value(record, c.second));
    }
};

// One open data file with its header checked: at most kMaxItems items and
// long enough for days x 24 records. Records are read and written in place;
// a change of more than one record goes through DataImage instead.
class DataFile {
public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Opens the file that name names (through the resolver). 0; -1 when it
    // does not exist or cannot be opened; -3 for a damaged header or a file
    // shorter than its header and records. A file opened for reading is
    // read whole at once and served from memory.
    int32_t Open(const std::filesystem::path& name, int32_t days, bool writable);
    void Close();
    bool IsOpen() const { return fd_ >= 0 || holding_; }

    const std::filesystem::path& path() const { return path_; }
    int32_t count() const { return count_; }
    const std::vector<int16_t>& codes() const { return codes_; }
    int32_t records() const { return records_; }
    int32_t Column(int32_t item) const;

    // Reads n whole records from record index first (0 is day 1 hour 0)
    // into bytes. False outside the file's records or on a read error.
    bool ReadRecords(int32_t first, int32_t n, std::vector<unsigned char>& bytes) const;
    bool ReadRecord(int32_t index, int16_t* values) const;
    bool WriteRecord(int32_t index, const int16_t* values);
    bool WriteRecordBytes(int32_t index, const std::vector<unsigned char>& bytes);

    // The whole file's bytes.
    bool ReadAll(std::string& bytes) const;
    // All records of a file opened for reading, in place; empty otherwise.
    RecordBlock Records() const;
    // The bytes Records() points into, shared and never changed: they stay
    // valid for as long as they are held, also after the file is closed.
    // Null unless the file was opened for reading.
    std::shared_ptr<const std::vector<unsigned char>> HeldBytes() const { return holding_ ? held_ : nullptr; }

private:
    int32_t ParseHeld();
    int32_t CheckHeld(int32_t days, int64_t size);

    int fd_ = -1;
    bool holding_ = false;
    std::shared_ptr<const std::vector<unsigned char>> held_;
    size_t heldSize_ = 0;
    std::filesystem::path path_;
    int32_t count_ = 0;
    int32_t records_ = 0;
    std::vector<int16_t> codes_;
};

// Readers keep the bytes of the month files they read lately, each with the
// file's identity, size and times: a file read again while all of these are
// as they were is taken from memory. A file changed less than a moment
// before it was read is not kept (a change within the same tick of the
// file system's clock would leave its times as they were).
void ForgetHeldMonthFile(const std::filesystem::path& path);
void ForgetHeldMonthFiles();

// A data file held whole in memory to change many records and write it back
// in one piece (temporary file and rename). Bytes past the last record are
// kept as they were.
class DataImage {
public:
    // Loads the open file; false on a read error.
    bool Load(const DataFile& file);
    // Takes a file's bytes that are not on disk yet (a new or rebuilt file);
    // false when they do not hold a header and days x 24 records.
    bool Assign(std::filesystem::path path, std::string bytes, int32_t days);
    // Takes a whole file's bytes as they are (a copy of another file): the
    // records are not looked at, so an image taken this way is only written.
    void Take(std::filesystem::path path, std::string bytes);

    const std::filesystem::path& path() const { return path_; }
    const std::string& bytes() const { return bytes_; }

    int32_t count() const { return count_; }
    int32_t records() const { return records_; }
    int32_t Column(int32_t item) const;
    const std::vector<int16_t>& codes() const { return codes_; }

    int16_t Value(int32_t record, int32_t column) const;
    void SetValue(int32_t record, int32_t column, int16_t value);
    RecordBlock Block() const;
    void SetRecord(int32_t record, const int16_t* values);

    // Writes the image over its file. 0, or -1 when the write failed (the
    // old file is then untouched).
    int32_t Commit() const;

private:
    std::filesystem::path path_;
    std::string bytes_;
    int32_t count_ = 0;
    int32_t records_ = 0;
    std::vector<int16_t> codes_;
    size_t header_ = 0;
};

// Completes a month pair left by an earlier build of this library, whose
// record of intent (".<month file>.pending" beside the month's file) holds
// both files whole: writes both images it holds, then removes it. A record
// that cannot be read whole is removed (it was never completed on disk, so
// neither image was written). Writes of several files now go through
// DataFileBatch.
void CompletePendingPair(const std::filesystem::path& intent);

// Writes a data file whole under a temporary name and renames it over
// target. 0, or -1 when it could not be written.
int32_t WriteDataFileWhole(const std::filesystem::path& target, std::string_view bytes);

// One item's value in the record of the request's start day and hour.
// Reading forms the derived items (see LocateItem, CombineParts); writing
// puts value into the item's own column and writes the record back. 0; -1
// for a record outside the file or an I/O error; -3 when the file does not
// hold the item.
int32_t AccessItemCell(DataFile& file, const ListColumn& request, int32_t hour, int32_t item, int16_t* value,
                       bool write);

// Creates the file with this item list and all the month's records, every
// value -999 (instantaneous columns too: nothing has been measured yet). 0,
// -1 when it cannot be written, -3 for a count outside 0 to kMaxItems.
int32_t CreateDataFile(const std::filesystem::path& path, int32_t count, const int16_t* codes);
// The bytes CreateDataFile writes for the station's file of that month.
// Empty for a count outside 0 to kMaxItems.
std::string NewDataFileBytes(int32_t year, int32_t month, int32_t station, int32_t count, const int16_t* codes);

// Makes a missing data file from its model: a copy of the month's
// preliminary file, the item list of an earlier month, or the default list.
// 1 when a file was made or copied, 0 when nothing was done, -1 when the new
// file could not be written or the preliminary file to copy cannot be read.
int32_t EnsureDataFile(const std::filesystem::path& path, int32_t year, int32_t month, int32_t station, int32_t kind,
                       int32_t overwrite);

// Months a caller holds in memory and has not written yet, which a new file
// is modelled on as if they were on disk.
class HeldMonths {
public:
    virtual ~HeldMonths() = default;
    // The image that stands for the station's month file of that kind, or
    // null when the folder's file (if any) stands.
    virtual const DataImage* Held(int32_t year, int32_t month, int32_t station, int32_t kind) const = 0;
};

// What EnsureDataFile would do, without writing: 1 with bytes the new file's
// content, or with bytes empty when nothing is to be written; 0 when nothing
// is made; -1 when the preliminary file to copy cannot be read. held (may be
// null) adds the months a caller is about to write.
int32_t PlanDataFile(const std::filesystem::path& path, int32_t year, int32_t month, int32_t station, int32_t kind,
                     int32_t overwrite, const HeldMonths* held, std::string& bytes);

// Tests only: when set to n >= 0, the next whole-file write of a data file
// stops after n bytes as a failing disk would, and reports the failure.
// Cleared by that write.
extern std::atomic<int64_t> g_failDataWriteAfterBytes;

}  // namespace tovrin
