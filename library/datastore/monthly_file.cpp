// Monthly data files: names, header, records, one item's cell, and the
// making of new files from their models.
#include "monthly_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <string_view>

#include "atomic_file.h"
#include "control_record.h"
#include "damaged_files.h"
#include "data_file_batch.h"
#include "dates.h"
#include "file_resolver.h"
#include "regular_file.h"
#include "host.h"
#include "item_codes.h"
#include "job_file.h"
#include "library_state.h"
#include "list_column.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {

namespace fs = std::filesystem;

// clang-format off
const std::array<int16_t, 76> kDefaultItemList = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    30, 31, 33, 35, 36, 37, 38, 39,
    130, 131, 133, 135, 136, 137, 138, 139,
    230, 231, 233, 235, 236, 237, 238, 239,
    330, 331, 333, 335, 336, 337, 338, 339,
    530, 532, 533, 534, 536, 537, 539,
    1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012,
    -1003, -1004, -1005, -1010, -1011};
// clang-format on

std::atomic<int64_t> g_failDataWriteAfterBytes{-1};

namespace {

constexpr std::string_view kOverAllMessage = "over all:";

// A damaged header is said once per file and run: every read of the month
// (a day view draws it several times, a chart once per series) would show
// the box again, and keys typed meanwhile went to the boxes. The file is
// refused on every read all the same.
void OverAllNotice(const fs::path& path, int32_t count) {
    static std::mutex mutex;
    static std::unordered_set<std::string> told;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!told.insert(path.native()).second) return;
    }
    ShowLibMessage(std::string(kOverAllMessage) + std::to_string(count), TOVRIN_MB_OK | TOVRIN_MB_DAMAGED_FILE);
}

// Kind letters; 0 for the name without a letter.
bool KindLetter(int32_t kind, char* letter) {
    switch (kind) {
    case kKindPreliminary:
        *letter = 'R';
        return true;
    case kKindConfirmed:
        *letter = 'T';
        return true;
    case kKindFinal:
        *letter = 'F';
        return true;
    case kKindFurther:
        *letter = 'B';
        return true;
    case kKindBackup:
        *letter = 'K';
        return true;
    case kKindNoLetter:
        *letter = 0;
        return true;
    default:
        return false;
    }
}

bool PreadAll(int fd, void* buffer, size_t size, int64_t offset) {
    auto* p = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        ssize_t n = ::pread(fd, p, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool PwriteAll(int fd, const void* buffer, size_t size, int64_t offset) {
    const auto* p = static_cast<const unsigned char*>(buffer);
    while (size > 0) {
        ssize_t n = ::pwrite(fd, p, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

int16_t ClampToStored(int32_t sum) {
    if (sum < std::numeric_limits<int16_t>::min() || sum > std::numeric_limits<int16_t>::max()) return kMissing;
    return static_cast<int16_t>(sum);
}

std::optional<fs::path> ExistingDataFile(int32_t year, int32_t month, int32_t station, int32_t kind) {
    auto name = DataFileName(year, month, station, kind, false);
    if (!name) return std::nullopt;
    return ResolveFile(*name);
}

void PreviousMonth(int32_t& year, int32_t& month) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}

// The item list of a model file; empty when it cannot be read.
std::vector<int16_t> ModelItemList(const std::optional<fs::path>& model, int32_t year, int32_t month) {
    if (!model) return {};
    DataFile file;
    if (file.Open(*model, DaysInMonth(year, month), false) != 0) return {};
    return file.codes();
}

}  // namespace

int32_t FindItem(int16_t code, int32_t count, const int16_t* codes) {
    if (!codes) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (codes[i] == code) return i;
    return -1;
}

int32_t ItemPresent(int32_t item, int32_t count, const int16_t* codes) {
    auto code = static_cast<int16_t>(item);
    bool present;
    if (code == 5)
        present = FindItem(3, count, codes) >= 0 && FindItem(4, count, codes) >= 0;
    else if (code == 7)
        present = FindItem(8, count, codes) >= 0 && FindItem(19, count, codes) >= 0;
    else
        present = FindItem(code, count, codes) >= 0;
    return present ? 1 : -1;
}

bool IsDisplayDayItem(int32_t item) {
    int32_t a = std::abs(static_cast<int32_t>(static_cast<int16_t>(item)));
    return a < 31 || (a >= 600 && a <= 989);
}

namespace {

// The file's name in the data folder as this library spells it; the folder
// is empty when no job names one.
std::optional<fs::path> SpelledDataFilePath(int32_t year, int32_t month, int32_t station, int32_t kind,
                                            bool* noFolder, std::string* nameOut) {
    char letter = 0;
    if (!KindLetter(kind, &letter)) return std::nullopt;
    // The name holds four digits of year, two of month and two of station.
    if (station < 1 || station > 99 || year < 0 || year > 9999 || !IsValidMonth(month)) return std::nullopt;
    char name[16];
    auto put = [&](int at, int32_t value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10) name[at + k] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    put(4, month, 2);
    name[6] = '.';
    put(7, station, 2);
    int n = 9;
    if (letter) name[n++] = letter;
    fs::path folder = JobFolderPath(State().job, JobFolder::Data);
    *noFolder = folder.empty();
    if (nameOut) nameOut->assign(name, static_cast<size_t>(n));
    // Without a job the name starts at the root, as the old names started
    // with a backslash: such a file is simply not found.
    fs::path path = folder.empty() ? fs::path("/") : std::move(folder);
    path /= std::string_view(name, static_cast<size_t>(n));
    if (path.native().size() >= kFileNameBufferSize) return std::nullopt;
    return path;
}

// DataFileName's lookup in the data folder through the caller's view of it
// (made here when the caller has none yet). A reader (forOpen) gets the name
// to open, and *absent when the view tells the file is not there; else the
// file's own spelling when it is there, or nullopt.
std::optional<fs::path> LookUpDataFile(const fs::path& path, const std::string& file, int32_t year, int32_t month,
                                       std::optional<FolderView>& view, bool forOpen, bool* absent) {
    // A pair of a month and its next month's first hour that a crash of an
    // earlier build left half written is completed before either file is
    // used.
    if (!view) view.emplace(path.parent_path());
    // Every writer's record and leftover is named with a leading dot.
    if (view->ListsNoHiddenNames()) return forOpen ? view->ResolveForOpen(file, absent) : view->Resolve(file);
    const fs::path dir = view->folder();
    int32_t y = year, m = month;
    PreviousMonth(y, m);
    std::string own;
    own.reserve(file.size() + 9);
    own.append(".").append(file).append(".pending");
    bool completed = false;
    if (view->Holds(own)) CompletePendingPair(dir / own), completed = true;
    if (y >= 0) {
        std::string previous = own;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d%02d", static_cast<int>(y), static_cast<int>(m));
        previous.replace(1, 6, digits, 6);
        if (view->Holds(previous)) CompletePendingPair(dir / previous), completed = true;
    }
    // A call that wrote several files and was killed between its
    // renames is undone before any of them is used.
    // The record of a batch killed before it took effect, the mark of
    // one killed after it did before it let its old files go, or the old
    // file one kept beside this month.
    std::string old = own;
    old.replace(old.size() - 8, 8, ".old");
    bool leftovers =
        view->Holds(std::string(kBatchRecordName)) || view->Holds(std::string(kBatchDoneName)) || view->Holds(old);
    for (const std::string& hidden : view->HiddenNames())
        if (IsBatchLeftoverName(hidden)) leftovers = true;
    if (leftovers) completed = SettleInterruptedBatch(dir) || completed;
    // A completed pair or an undone call changed the folder: it is
    // looked at again.
    if (completed) view.emplace(dir);
    if (forOpen) return view->ResolveForOpen(file, absent);
    return view->Resolve(file);
}

// DataFileName, with the view of the data folder given (see above).
std::optional<fs::path> NameDataFile(int32_t year, int32_t month, int32_t station, int32_t kind, bool create,
                                     std::optional<FolderView>& view, bool forOpen, bool* absent) {
    bool noFolder = true;
    std::string file;
    auto spelled = SpelledDataFilePath(year, month, station, kind, &noFolder, &file);
    if (!spelled) return std::nullopt;
    const fs::path& path = *spelled;
    if (!noFolder) {
        bool missing = false;
        const auto existing = LookUpDataFile(path, file, year, month, view, forOpen, &missing);
        if (forOpen) {
            if (absent) *absent = missing;
            if (missing || !existing || existing->empty() || existing->native().size() >= kFileNameBufferSize)
                return spelled;
            return existing;
        }
        if (existing && existing->native().size() < kFileNameBufferSize) return *existing;
        if (existing) return path;
    } else if (auto existing = ResolveFile(path)) {
        if (existing->native().size() < kFileNameBufferSize) return *existing;
        return path;
    }
    // Nothing is made before a job names its data folder.
    if (create && !noFolder) EnsureDataFile(path, year, month, station, kind, 0);
    return path;
}

}  // namespace

std::optional<fs::path> DataFileName(int32_t year, int32_t month, int32_t station, int32_t kind, bool create) {
    std::optional<FolderView> view;
    return NameDataFile(year, month, station, kind, create, view, false, nullptr);
}

std::optional<fs::path> DataFileToRead(int32_t year, int32_t month, int32_t station, int32_t kind,
                                       std::optional<FolderView>& view, bool* absent) {
    *absent = false;
    return NameDataFile(year, month, station, kind, false, view, true, absent);
}

int32_t SplitDataFileName(std::string_view path, int32_t* year, int32_t* month, int32_t* station, int32_t* kind) {
    if (year) *year = 0;
    if (month) *month = 0;
    if (station) *station = 0;
    size_t cut = path.find_last_of("/\\");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (name.size() != 8 && name.size() != 10) return -1;
    std::string upper(name);
    for (char& c : upper) {
        auto u = static_cast<unsigned char>(c);
        bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '.';
        if (!ok) return -1;
        if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
    }
    auto digits = [&](size_t pos, size_t len, int32_t* out) {
        int32_t v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (upper[i] < '0' || upper[i] > '9') return false;
            v = v * 10 + (upper[i] - '0');
        }
        *out = v;
        return true;
    };
    if (upper.compare(0, 8, "CONTROL.") == 0) {
        int32_t s = 0;
        if (!digits(8, upper.size() - 8, &s) || s <= 0) return -1;
        if (station) *station = s;
        return 0;
    }
    // The name without its last two characters must be a number other than
    // 0: the leading digits up to the point.
    int32_t lead = 0;
    size_t point = upper.find('.');
    if (point == std::string::npos || point == 0 || !digits(0, point, &lead) || lead == 0) return -1;
    // Fixed layout: "YYYY.SSK" or "YYYYMM.SSK". A name that does not fill it
    // with digits and the point is not a data file name.
    int32_t y = 0, m = 0, s = 0;
    if (upper.size() == 8) {
        if (point != 4 || !digits(0, 4, &y) || !digits(5, 2, &s)) return -1;
    } else {
        if (point != 6 || !digits(0, 4, &y) || !digits(4, 2, &m) || !digits(7, 2, &s)) return -1;
    }
    int32_t k;
    switch (upper.back()) {
    case 'R':
        k = 0;
        break;
    case 'T':
        k = 1;
        break;
    case 'F':
        k = 2;
        break;
    case 'B':
        k = 3;
        break;
    case 'S':
        k = 4;
        break;
    default:
        k = -1;
        break;
    }
    if (year) *year = y;
    if (month) *month = m;
    if (station) *station = s;
    if (kind) *kind = k;
    return 0;
}

int32_t ReadDataHeader(int fd, int32_t* count, std::vector<int16_t>& codes, const fs::path& path) {
    *count = 0;
    codes.clear();
    // A header that cannot be read whole is a file too short for its layout.
    unsigned char raw[2];
    if (!PreadAll(fd, raw, 2, 0)) return TOVRIN_ERR_SIZE;
    int32_t n = LoadLE16(raw) & 0x7FFF;
    if (n > kMaxItems) {
        OverAllNotice(path, n);
        return TOVRIN_ERR_SIZE;
    }
    std::vector<unsigned char> bytes(2 * static_cast<size_t>(n));
    if (n > 0 && !PreadAll(fd, bytes.data(), bytes.size(), 2)) return TOVRIN_ERR_SIZE;
    codes.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) codes[i] = LoadLE16s(bytes.data() + 2 * i);
    *count = n;
    return 0;
}

ItemColumns LocateItem(int32_t item, int32_t count, const int16_t* codes) {
    ItemColumns c;
    auto code = static_cast<int16_t>(item);
    if (code == 5 || code == 7) {
        c.derived = true;
        c.first = FindItem(code == 5 ? 3 : 8, count, codes);
        c.second = FindItem(code == 5 ? 4 : 19, count, codes);
    } else {
        c.first = FindItem(code, count, codes);
    }
    return c;
}

int16_t CombineParts(int16_t a, int16_t b) {
    if (a < -990 || b < -990) return kMissing;
    if (a > 990 || b > 990) {
        if (StatusMode() < 2) return -992;
    }
    return ClampToStored(a + b);
}

// ---- DataFile -------------------------------------------------------------

DataFile::~DataFile() { Close(); }

void DataFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The buffer is kept for the next month a reader opens.
    holding_ = false;
    held_.reset();
    heldSize_ = 0;
    count_ = 0;
    records_ = 0;
    codes_.clear();
}

namespace {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileStamp StampOfFile(const struct stat& st) {
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

constexpr size_t kHeldMonthBytes = 64u << 20;  // about 550 months of the default 76 items

struct HeldMonth {
    FileStamp stamp;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    uint64_t used = 0;
};

std::mutex g_heldMutex;
std::unordered_map<std::string, HeldMonth> g_held;
size_t g_heldBytes = 0;
uint64_t g_heldClock = 0;

std::shared_ptr<const std::vector<unsigned char>> HeldMonthFile(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(g_heldMutex);
    auto it = g_held.find(path);
    if (it == g_held.end()) return nullptr;
    if (!(it->second.stamp == stamp)) {
        g_heldBytes -= it->second.bytes->size();
        g_held.erase(it);
        return nullptr;
    }
    it->second.used = ++g_heldClock;
    return it->second.bytes;
}

void KeepMonthFile(const std::string& path, const FileStamp& stamp,
                   const std::shared_ptr<const std::vector<unsigned char>>& bytes) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    auto nanos = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    const int64_t changed = std::max(nanos(stamp.mtime), nanos(stamp.ctime));
    if (nanos(now) - changed < 200000000LL || bytes->size() > kHeldMonthBytes / 8) return;
    std::lock_guard<std::mutex> lock(g_heldMutex);
    auto old = g_held.find(path);
    if (old != g_held.end()) {
        g_heldBytes -= old->second.bytes->size();
        g_held.erase(old);
    }
    while (g_heldBytes + bytes->size() > kHeldMonthBytes && !g_held.empty()) {
        auto oldest = std::min_element(g_held.begin(), g_held.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        g_heldBytes -= oldest->second.bytes->size();
        g_held.erase(oldest);
    }
    g_held[path] = HeldMonth{stamp, bytes, ++g_heldClock};
    g_heldBytes += bytes->size();
}

}  // namespace

void ForgetHeldMonthFile(const fs::path& path) {
    std::lock_guard<std::mutex> lock(g_heldMutex);
    auto it = g_held.find(path.native());
    if (it == g_held.end()) return;
    g_heldBytes -= it->second.bytes->size();
    g_held.erase(it);
}

void ForgetHeldMonthFiles() {
    std::lock_guard<std::mutex> lock(g_heldMutex);
    g_held.clear();
    g_heldBytes = 0;
}

int32_t DataFile::Open(const fs::path& name, int32_t days, bool writable) {
    Close();
    // The exact name's state, looked at once.
    struct stat exact {};
    const bool exactLooked = ::stat(name.c_str(), &exact) == 0;
    if (!writable) {
        // A month read lately and unchanged since costs one stat.
        const struct stat& st = exact;
        if (exactLooked && S_ISREG(st.st_mode)) {
            held_ = HeldMonthFile(name.native(), StampOfFile(st));
            if (held_) {
                path_ = name;
                heldSize_ = held_->size();
                holding_ = true;
                return CheckHeld(days, st.st_size);
            }
        }
    }
    // The exact name is tried first; the resolver is asked only when it is
    // not there, so a file the caller already resolved costs one open. What
    // is not a regular file is never opened: a FIFO would keep the reader
    // waiting for ever. A folder of that name is passed over, since another
    // spelling may be the file; anything else is refused with a message.
    const int flags = writable ? O_RDWR : O_RDONLY;
    const size_t most = writable ? kNoSizeLimit : kDataFileMaxBytes;
    struct stat st {};
    const bool exactIsThere = exactLooked && !S_ISDIR(exact.st_mode);
    FileRefusal refusal = FileRefusal::kNone;
    fd_ = exactIsThere ? OpenRegularFile(name, flags, most, st, &refusal) : -1;
    if (refusal != FileRefusal::kNone) return refusal == FileRefusal::kTooLarge ? TOVRIN_ERR_SIZE : TOVRIN_ERR_OPEN;
    if (fd_ >= 0) {
        path_ = name;
    } else {
        auto found = ResolveFile(name);
        if (!found) return TOVRIN_ERR_OPEN;
        path_ = *found;
        fd_ = OpenRegularFile(path_, flags, most, st, &refusal);
        if (fd_ < 0) return refusal == FileRefusal::kTooLarge ? TOVRIN_ERR_SIZE : TOVRIN_ERR_OPEN;
    }
    if (st.st_size < 0) {
        Close();
        return TOVRIN_ERR_OPEN;
    }
    int32_t r = 0;
    if (writable) {
        r = ReadDataHeader(fd_, &count_, codes_, path_);
    } else {
        // A reader takes the file whole in one read: header and records come
        // from memory after that, and the file is closed at once.
        const FileStamp stamp = StampOfFile(st);
        held_ = HeldMonthFile(path_.native(), stamp);
        bool read = true;
        if (!held_) {
            auto bytes = std::make_shared<std::vector<unsigned char>>();
            bytes->resize(static_cast<size_t>(st.st_size));
            read = bytes->empty() || PreadAll(fd_, bytes->data(), bytes->size(), 0);
            held_ = bytes;
            if (read) KeepMonthFile(path_.native(), stamp, held_);
        }
        heldSize_ = held_->size();
        ::close(fd_);
        fd_ = -1;
        if (!read) {
            Close();
            return TOVRIN_ERR_OPEN;
        }
        holding_ = true;
        return CheckHeld(days, st.st_size);
    }
    if (r == 0) {
        records_ = days > 0 ? days * 24 : 0;
        int64_t need = 2 + 2LL * count_ + 2LL * count_ * records_;
        if (st.st_size < need) r = TOVRIN_ERR_SIZE;
    }
    if (r != 0) Close();
    return r;
}

int32_t DataFile::CheckHeld(int32_t days, int64_t size) {
    int32_t r = ParseHeld();
    if (r == 0) {
        records_ = days > 0 ? days * 24 : 0;
        int64_t need = 2 + 2LL * count_ + 2LL * count_ * records_;
        if (size < need) r = TOVRIN_ERR_SIZE;
    }
    // A month without a file has no measurements; one whose file is too
    // short for its header and records is damaged, and reads as missing.
    // (A header claiming too many items has had its own notice.)
    const bool overAll = heldSize_ >= 2 && (LoadLE16(held_->data()) & 0x7FFF) > kMaxItems;
    if (r == TOVRIN_ERR_SIZE && !overAll)
        NoticeDamagedFile(path_, std::to_string(size) + " bytes, shorter than its header and " +
                                     std::to_string(std::max(days, 0) * 24) +
                                     " hourly records; the month reads as having no measurements");
    if (r != 0) Close();
    return r;
}

int32_t DataFile::ParseHeld() {
    count_ = 0;
    codes_.clear();
    if (heldSize_ < 2) return TOVRIN_ERR_SIZE;
    const unsigned char* p = held_->data();
    int32_t n = LoadLE16(p) & 0x7FFF;
    if (n > kMaxItems) {
        OverAllNotice(path_, n);
        return TOVRIN_ERR_SIZE;
    }
    if (heldSize_ < 2 + 2 * static_cast<size_t>(n)) return TOVRIN_ERR_SIZE;
    codes_.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) codes_[i] = LoadLE16s(p + 2 + 2 * i);
    count_ = n;
    return 0;
}

int32_t DataFile::Column(int32_t item) const { return FindItem(static_cast<int16_t>(item), count_, codes_.data()); }

bool DataFile::ReadRecords(int32_t first, int32_t n, std::vector<unsigned char>& bytes) const {
    if (!IsOpen() || first < 0 || n < 0 || first > records_ - n) return false;
    size_t size = 2 * static_cast<size_t>(count_) * static_cast<size_t>(n);
    const int64_t offset = RecordOffset(count_, 1, 0, 0) + 2LL * count_ * first;
    if (holding_) {
        // Open checked the file holds all its records.
        const unsigned char* from = held_->data() + offset;
        bytes.assign(from, from + size);
        return true;
    }
    bytes.resize(size);
    if (size == 0) return true;
    return PreadAll(fd_, bytes.data(), size, RecordOffset(count_, 1, 0, 0) + 2LL * count_ * first);
}

bool DataFile::ReadRecord(int32_t index, int16_t* values) const {
    std::vector<unsigned char> bytes;
    if (!ReadRecords(index, 1, bytes)) return false;
    for (int32_t i = 0; i < count_; ++i) values[i] = LoadLE16s(bytes.data() + 2 * i);
    return true;
}

bool DataFile::WriteRecord(int32_t index, const int16_t* values) {
    std::vector<unsigned char> bytes(2 * static_cast<size_t>(count_));
    for (int32_t i = 0; i < count_; ++i) StoreLE16(bytes.data() + 2 * i, values[i]);
    return WriteRecordBytes(index, bytes);
}

bool DataFile::WriteRecordBytes(int32_t index, const std::vector<unsigned char>& bytes) {
    if (fd_ < 0 || index < 0 || index >= records_ || bytes.size() != 2 * static_cast<size_t>(count_)) return false;
    if (bytes.empty()) return true;
    ForgetHeldMonthFile(path_);
    return PwriteAll(fd_, bytes.data(), bytes.size(), RecordOffset(count_, 1, 0, 0) + 2LL * count_ * index);
}

RecordBlock DataFile::Records() const {
    if (!holding_) return {};
    return RecordBlock{held_->data() + RecordOffset(count_, 1, 0, 0), count_, records_};
}

bool DataFile::ReadAll(std::string& bytes) const {
    if (holding_) {
        bytes.assign(reinterpret_cast<const char*>(held_->data()), heldSize_);
        return true;
    }
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size < 0) return false;
    bytes.resize(static_cast<size_t>(st.st_size));
    return bytes.empty() || PreadAll(fd_, bytes.data(), bytes.size(), 0);
}

// ---- DataImage ------------------------------------------------------------

bool DataImage::Load(const DataFile& file) {
    if (!file.ReadAll(bytes_)) return false;
    path_ = file.path();
    count_ = file.count();
    records_ = file.records();
    codes_ = file.codes();
    header_ = 2 + 2 * static_cast<size_t>(count_);
    // The file was checked when it was opened; a file that shrank since is
    // refused rather than read past.
    return bytes_.size() >= header_ + 2 * static_cast<size_t>(count_) * records_;
}

bool DataImage::Assign(fs::path path, std::string bytes, int32_t days) {
    if (bytes.size() < 2) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const int32_t n = LoadLE16(p) & 0x7FFF;
    if (n > kMaxItems || days < 0) return false;
    const size_t header = 2 + 2 * static_cast<size_t>(n);
    const int32_t records = 24 * days;
    if (bytes.size() < header + 2 * static_cast<size_t>(n) * records) return false;
    codes_.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) codes_[i] = LoadLE16s(p + 2 + 2 * i);
    path_ = std::move(path);
    bytes_ = std::move(bytes);
    count_ = n;
    records_ = records;
    header_ = header;
    return true;
}

void DataImage::Take(fs::path path, std::string bytes) {
    path_ = std::move(path);
    bytes_ = std::move(bytes);
    count_ = 0;
    records_ = 0;
    codes_.clear();
    header_ = 0;
}

int32_t DataImage::Column(int32_t item) const { return FindItem(static_cast<int16_t>(item), count_, codes_.data()); }

int16_t DataImage::Value(int32_t record, int32_t column) const {
    return LoadLE16s(reinterpret_cast<const unsigned char*>(bytes_.data()) + header_ +
                     2 * (static_cast<size_t>(record) * count_ + column));
}

void DataImage::SetValue(int32_t record, int32_t column, int16_t value) {
    if (record < 0 || record >= records_ || column < 0 || column >= count_) return;
    StoreLE16(
        reinterpret_cast<unsigned char*>(bytes_.data()) + header_ + 2 * (static_cast<size_t>(record) * count_ + column),
        value);
}

void DataImage::SetRecord(int32_t record, const int16_t* values) {
    for (int32_t c = 0; c < count_; ++c) SetValue(record, c, values[c]);
}

RecordBlock DataImage::Block() const {
    return {reinterpret_cast<const unsigned char*>(bytes_.data()) + header_, count_, records_};
}

int32_t DataImage::Commit() const { return WriteDataFileWhole(path_, bytes_); }

namespace {

constexpr std::string_view kIntentMagic = "Tovrin32 pending pair 1\n";

std::optional<std::string_view> TakeSized(std::string_view& in) {
    if (in.size() < 8) return std::nullopt;
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n |= uint64_t{static_cast<unsigned char>(in[static_cast<size_t>(i)])} << (8 * i);
    in.remove_prefix(8);
    if (n > in.size()) return std::nullopt;
    std::string_view out = in.substr(0, static_cast<size_t>(n));
    in.remove_prefix(static_cast<size_t>(n));
    return out;
}

}  // namespace

void CompletePendingPair(const fs::path& intent) {
    std::error_code ec;
    if (!fs::exists(intent, ec)) return;
    std::string bytes;
    if (!ReadWholeFile(intent, bytes)) return;
    std::string_view in = bytes;
    bool whole = in.substr(0, kIntentMagic.size()) == kIntentMagic;
    if (whole) in.remove_prefix(kIntentMagic.size());
    std::optional<std::string_view> parts[4];
    for (auto& part : parts)
        if (whole && !(part = TakeSized(in))) whole = false;
    bool written = true;
    if (whole) {
        const fs::path folder = intent.parent_path();
        for (int i = 0; i < 4; i += 2) {
            const std::string name(*parts[i]);
            // Only a bare file name of this folder.
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
                written = false;
                break;
            }
            if (WriteDataFileWhole(folder / name, *parts[i + 1]) != 0) written = false;
        }
    }
    // A record that is not whole was never committed; one written whole
    // has done its work. One whose writes failed waits for the next naming.
    if (!whole || written) fs::remove(intent, ec);
}

int32_t WriteDataFileWhole(const fs::path& target, std::string_view bytes) {
    ForgetHeldMonthFile(target);
    AtomicFile file(target);
    if (!file.Open()) return TOVRIN_ERR_OPEN;
    int64_t failAfter = g_failDataWriteAfterBytes.exchange(-1);
    if (failAfter >= 0 && static_cast<uint64_t>(failAfter) < bytes.size()) {
        file.Write(bytes.substr(0, static_cast<size_t>(failAfter)));
        file.Abort();
        return TOVRIN_ERR_OPEN;
    }
    if (!file.Write(bytes) || !file.Commit()) return TOVRIN_ERR_OPEN;
    return 0;
}

int32_t AccessItemCell(DataFile& file, const ListColumn& request, int32_t hour, int32_t item, int16_t* value,
                       bool write) {
    int64_t index = 24LL * (request.start.day - 1) + hour;
    if (index < 0 || index >= file.records()) return TOVRIN_ERR_OPEN;
    std::vector<unsigned char> bytes;
    if (!file.ReadRecords(static_cast<int32_t>(index), 1, bytes)) return TOVRIN_ERR_OPEN;
    if (!write) {
        ItemColumns c = LocateItem(item, file.count(), file.codes().data());
        *value = RecordBlock{bytes.data(), file.count(), 1}.ItemValue(0, c);
        return 0;
    }
    int32_t column = file.Column(item);
    if (column < 0) return TOVRIN_ERR_SIZE;
    StoreLE16(bytes.data() + 2 * column, *value);
    return file.WriteRecordBytes(static_cast<int32_t>(index), bytes) ? 0 : TOVRIN_ERR_OPEN;
}

std::string NewDataFileBytes(int32_t year, int32_t month, int32_t /*station*/, int32_t count,
                             const int16_t* codes) {
    if (count < 0 || count > kMaxItems || (count > 0 && !codes)) return {};
    // Every column starts missing, instantaneous ones too: value slots hold
    // measurements only, so a new column is never shown, averaged or made
    // into hourly values as if it had been measured. The minute of an
    // instantaneous measurement is the station's schedule's, not the file's.
    const std::vector<int16_t> record(static_cast<size_t>(count), kMissing);
    const size_t records = 24 * static_cast<size_t>(DaysInMonth(year, month));
    std::string bytes(2 + 2 * static_cast<size_t>(count) * (1 + records), '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    StoreLE16(p, static_cast<int16_t>(count));
    for (int32_t i = 0; i < count; ++i) StoreLE16(p + 2 + 2 * i, codes[i]);
    unsigned char* out = p + 2 + 2 * count;
    for (size_t r = 0; r < records; ++r)
        for (int32_t i = 0; i < count; ++i, out += 2) StoreLE16(out, record[i]);
    return bytes;
}

int32_t CreateDataFile(const fs::path& path, int32_t count, const int16_t* codes) {
    if (count < 0 || count > kMaxItems || (count > 0 && !codes)) return TOVRIN_ERR_SIZE;
    int32_t year = 0, month = 0, station = 0;
    SplitDataFileName(path.native(), &year, &month, &station, nullptr);
    return WriteDataFileWhole(ResolveForWrite(path), NewDataFileBytes(year, month, station, count, codes));
}

int32_t PlanDataFile(const fs::path& path, int32_t year, int32_t month, int32_t station, int32_t kind,
                     int32_t overwrite, const HeldMonths* held, std::string& bytes) {
    bytes.clear();
    // A model is a month the caller holds, else the folder's file.
    struct Model {
        const DataImage* held = nullptr;
        std::optional<fs::path> file;
        explicit operator bool() const { return held || file; }
    };
    const auto model = [&](int32_t y, int32_t m, int32_t k) {
        Model found;
        found.held = held ? held->Held(y, m, station, k) : nullptr;
        if (!found.held) found.file = ExistingDataFile(y, m, station, k);
        return found;
    };
    const auto itemList = [&](const Model& from, int32_t y, int32_t m) {
        if (from.held) return from.held->codes();
        return ModelItemList(from.file, y, m);
    };

    const Model prelim = model(year, month, kKindPreliminary);
    const Model confirmed = model(year, month, kKindConfirmed);
    if (prelim || confirmed) {
        if (confirmed && overwrite == 0) return 0;
        // A new file of the month is a copy of its preliminary file; without
        // one there is nothing to copy and nothing changes.
        if (!prelim) return 1;
        if (prelim.held) {
            bytes = prelim.held->bytes();
            return 1;
        }
        // A preliminary file that is there but cannot be read made nothing.
        if (!ReadWholeFile(*prelim.file, bytes, kDataFileMaxBytes)) {
            bytes.clear();
            return -1;
        }
        std::error_code ec;
        if (fs::equivalent(*prelim.file, ResolveForWrite(path), ec)) bytes.clear();
        return 1;
    }

    int32_t y = year, m = month;
    PreviousMonth(y, m);
    const Model prevPrelim = model(y, m, kKindPreliminary);
    const Model prevConfirmed = model(y, m, kKindConfirmed);
    const bool foundBefore = prevPrelim || prevConfirmed;
    const bool useDefault = (kind == kKindConfirmed && !foundBefore) || (kind == kKindPreliminary && !prevPrelim);
    std::vector<int16_t> list;
    if (useDefault) {
        list.assign(kDefaultItemList.begin(), kDefaultItemList.end());
    } else if (foundBefore) {
        list = itemList(prevConfirmed ? prevConfirmed : prevPrelim, y, m);
    } else {
        // The search stopped a month before; the month before that is the
        // month of record, and only its preliminary file is looked at.
        PreviousMonth(y, m);
        list = itemList(model(y, m, kKindPreliminary), y, m);
    }
    int32_t nameYear = 0, nameMonth = 0;
    SplitDataFileName(path.native(), &nameYear, &nameMonth, nullptr, nullptr);
    bytes = NewDataFileBytes(nameYear, nameMonth, station, static_cast<int32_t>(list.size()), list.data());
    return bytes.empty() ? -1 : 1;
}

int32_t EnsureDataFile(const fs::path& path, int32_t year, int32_t month, int32_t station, int32_t kind,
                       int32_t overwrite) {
    std::string bytes;
    const int32_t r = PlanDataFile(path, year, month, station, kind, overwrite, nullptr, bytes);
    if (r != 1 || bytes.empty()) return r;
    return WriteDataFileWhole(ResolveForWrite(path), bytes) == 0 ? 1 : -1;
}

}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API int32_t FindItemA(int16_t code, int16_t count, const int16_t codes[]) {
    return FindItem(code, count, codes);
}

TOVRIN32_API char* MakeDBfnameA(char* out, int32_t year, int32_t month, int32_t station, int32_t kind, int32_t create) {
    if (!out) return nullptr;
    ExclusiveCall call;
    if (!call) return nullptr;
    auto name = DataFileName(year, month, station, kind, create != 0);
    if (!name) return nullptr;
    const std::string& text = name->native();
    if (text.size() >= kFileNameBufferSize) return nullptr;
    text.copy(out, text.size());
    out[text.size()] = '\0';
    return out;
}

TOVRIN32_API int32_t SplitDBfnameA(const char* path, int32_t* year, int32_t* month, int32_t* station, int32_t* kind) {
    if (!path) return -1;
    return SplitDataFileName(path, year, month, station, kind);
}

}  // extern "C"
