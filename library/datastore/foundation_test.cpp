// The shared helpers: CP932 codec and byte widths, C-locale numbers, the
// case-insensitive resolver, little-endian fields and the atomic writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <clocale>
#include <csignal>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "atomic_file.h"
#include "codec.h"
#include "file_resolver.h"
#include "little_endian.h"
#include "numbers.h"
#include "text_bytes.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("ambrix-test-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

void WriteText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

TEST(Codec, RoundTripsTheExtensionsOfCodePage932) {
    // "～" (full-width tilde), NEC row 13 "①", an IBM extension "髙", half-width katakana.
    const std::string utf8 = "観測業務1 ～①髙ｱｲ";
    auto cp932 = Utf8ToCp932(utf8);
    ASSERT_TRUE(cp932.has_value());
    EXPECT_EQ(cp932->substr(10, 2), "\x81\x60");  // the tilde is 0x8160 in CP932
    auto back = Cp932ToUtf8(*cp932);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, utf8);
}

TEST(Codec, RefusesOrReplacesBadBytes) {
    const std::string bad = "A\x81";  // a lead byte with nothing after it
    EXPECT_FALSE(Cp932ToUtf8(bad).has_value());
    EXPECT_EQ(Cp932ToUtf8Lossy(bad), "A?");
    EXPECT_FALSE(Utf8ToCp932("\xE2\x82").has_value());  // cut UTF-8
    EXPECT_EQ(Utf8ToCp932Lossy("x\xF0\x9F\x98\x80y"), "x?y");  // no emoji in CP932
    EXPECT_EQ(Cp932ToUtf8Lossy(""), "");
}

TEST(TextBytes, WidthsCountBytes) {
    const std::string name = *Utf8ToCp932("測定局ｱ");  // three full-width, one half-width katakana
    EXPECT_EQ(Cp932Columns(name), 7u);
    EXPECT_EQ(Cp932CutToColumns(name, 5), name.substr(0, 4));  // never half a character
    EXPECT_EQ(Cp932CutToColumns(name, 7), name);
    EXPECT_EQ(Cp932Columns(std::string_view("ab\0cd", 5)), 2u);
    // A lead byte at the very end is one byte: a walk stops at the end.
    const std::string damaged = "a\x82";
    EXPECT_EQ(Cp932CharLength(damaged, 1), 1u);
    EXPECT_EQ(Cp932CharLength(damaged, 2), 0u);
    EXPECT_EQ(Cp932CharLength("\xB1", 0), 1u);  // half-width katakana
}

// A page's numbers are appended in place (and a mark is known by its
// units) instead of through FormatFixed: the text must be FormatFixed's to
// the byte, ties and values a hair beside a half included, and two values
// of equal units and sign must print alike.
TEST(Numbers, AppendedFixedTextsAreFormatFixedsTexts) {
    std::vector<double> values = {0.0, -0.0, 0.05, -0.05, 0.25, 0.35, 0.45, 2.345, 1.25, -1.25, 0.95, 9.95,
                                  99.95, 123456.75, 999999999.5, 1e9, 1e12, -1e15, 1e300, 5e-324, 0.04999999999999999,
                                  0.15000000000000002, 72.8, 206.0, 100.4, -0.04};
    for (int k = -4000; k <= 4000; ++k) {
        values.push_back(k / 20.0);
        values.push_back(std::nextafter(k / 20.0, 1e9));
        values.push_back(std::nextafter(k / 20.0, -1e9));
        values.push_back(k * 0.1 + 0.05);
    }
    uint64_t seed = 12345;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back((static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5) * 2000.0);
    }
    for (int decimals = 0; decimals <= 4; ++decimals)
        for (double v : values) {
            std::string out = "x";
            AppendFixed(out, v, decimals);
            ASSERT_EQ(out, "x" + FormatFixed(v, decimals)) << v << " with " << decimals;
            uint64_t units = 0;
            if (!FixedUnits(v, decimals, &units)) continue;
            // Units and sign bit are the text.
            std::string digits = std::to_string(units);
            if (decimals > 0) {
                if (digits.size() <= static_cast<size_t>(decimals))
                    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
                digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
            }
            ASSERT_EQ((std::signbit(v) ? "-" : "") + digits, FormatFixed(v, decimals)) << v;
        }
    std::string out;
    AppendInt(out, -32768);
    AppendInt(out, 7);
    EXPECT_EQ(out, "-327687");
}

TEST(Numbers, IgnoreTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    // A locale with a decimal comma, where one is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(FormatReal(0.5), "0.5");
    EXPECT_EQ(FormatReal(12.0), "12");
    EXPECT_EQ(FormatReal(-3.25), "-3.25");
    EXPECT_EQ(FormatReal(-0.0), "0");
    EXPECT_EQ(FormatFixed(2.345, 1), "2.3");
    EXPECT_EQ(FormatFixed(-0.05, 0), "-0");
    EXPECT_EQ(FormatInt(-32768), "-32768");
    EXPECT_EQ(ParseReal(" 1.5 ").value(), 1.5);
    EXPECT_EQ(ParseReal("+2.").value(), 2.0);
    EXPECT_EQ(ParseReal(".25").value(), 0.25);
    EXPECT_FALSE(ParseReal("1,5").has_value());
    EXPECT_FALSE(ParseReal("").has_value());
    EXPECT_FALSE(ParseReal("nan").has_value());
    EXPECT_EQ(ParseInt(" -12 ").value(), -12);
    EXPECT_FALSE(ParseInt("12x").has_value());
    EXPECT_EQ(ParseIntOr("x", 7), 7);
    EXPECT_EQ(LeadingInt("  42abc"), 42);
    EXPECT_EQ(LeadingInt("abc"), 0);
    EXPECT_EQ(LeadingReal(" 0.4 // calm"), 0.4);
    // Every form the writers' shortest form takes.
    EXPECT_EQ(LeadingReal("5e-04"), 0.0005);
    EXPECT_EQ(LeadingReal("1e+05,2"), 100000.0);
    EXPECT_EQ(LeadingReal("-2.5E-10"), -2.5e-10);
    EXPECT_EQ(LeadingReal("+1.5e300"), 1.5e300);
    EXPECT_EQ(LeadingReal("5e"), 5.0);      // no exponent digits: the number before it
    EXPECT_EQ(LeadingReal("1e999"), 0.0);   // out of range, as any text that is no number
    EXPECT_EQ(LeadingReal("inf"), 0.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FileResolver, ExactThenCaseInsensitive) {
    TempDir dir;
    WriteText(dir.path() / "Time.tbt", "x");
    WriteText(dir.path() / "CONTROL.01", "y");
    EXPECT_EQ(ResolveFile(dir.path() / "Time.tbt"), dir.path() / "Time.tbt");
    EXPECT_EQ(ResolveFile(dir.path() / "time.tbt"), dir.path() / "Time.tbt");
    EXPECT_EQ(ResolveFile(dir.path() / "control.01"), dir.path() / "CONTROL.01");
    EXPECT_FALSE(ResolveFile(dir.path() / "road.tbt").has_value());
    EXPECT_FALSE(ResolveFile(dir.path() / "missing" / "time.tbt").has_value());
    fs::create_directory(dir.path() / "folder.tbt");
    EXPECT_FALSE(ResolveFile(dir.path() / "FOLDER.TBT").has_value());  // folders are not files
    EXPECT_EQ(ResolveForWrite(dir.path() / "TIME.TBT"), dir.path() / "Time.tbt");
    EXPECT_EQ(ResolveForWrite(dir.path() / "New.opt"), dir.path() / "New.opt");
}

// A folder of a real network holds thousands of files: misses and other
// spellings are answered from one listing, which follows every change of
// the folder, whoever makes it.
TEST(FileResolver, OneListingServesMissesAndFollowsChanges) {
    TempDir dir;
    for (int i = 0; i < 2000; ++i) WriteText(dir.path() / ("1990" + std::to_string(100000 + i) + ".01R"), "");
    WriteText(dir.path() / "Road.tbt", "r");
    // Settled long ago, so the listing is kept.
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const uint64_t before = FolderScanCount();
    for (int n = 1; n <= 99; ++n) {
        const std::string name = "control." + std::string(n < 10 ? "0" : "") + std::to_string(n);
        EXPECT_FALSE(ResolveFile(dir.path() / name).has_value()) << name;
    }
    EXPECT_EQ(ResolveFile(dir.path() / "ROAD.TBT"), dir.path() / "Road.tbt");
    EXPECT_LE(FolderScanCount() - before, 1u) << "one listing for 100 lookups";

    // Made by another program, then by this library, then removed.
    WriteText(dir.path() / "Late.TBT", "x");
    EXPECT_EQ(ResolveFile(dir.path() / "late.tbt"), dir.path() / "Late.TBT");
    ASSERT_TRUE(WriteFileAtomically(dir.path() / "New.Opt", "y"));
    EXPECT_EQ(ResolveFile(dir.path() / "NEW.OPT"), dir.path() / "New.Opt");
    fs::remove(dir.path() / "Late.TBT");
    EXPECT_FALSE(ResolveFile(dir.path() / "late.tbt").has_value());
    // Two spellings: the first in byte order, whichever was listed first.
    WriteText(dir.path() / "road.TBT", "s");
    EXPECT_EQ(ResolveFile(dir.path() / "ROAD.tbt"), dir.path() / "Road.tbt");
    fs::remove(dir.path() / "Road.tbt");
    EXPECT_EQ(ResolveFile(dir.path() / "ROAD.tbt"), dir.path() / "road.TBT");
}

// A name asked for in another case than the job's files are written in is
// opened under their spelling: a fresh process does not list a folder of
// thousands of month files for it. Only a true miss lists the folder.
TEST(FileResolver, JobSpellingsAreOpenedWithoutListing) {
    TempDir dir;
    for (int i = 0; i < 500; ++i) WriteText(dir.path() / ("1990" + std::to_string(100000 + i) + ".21R"), "");
    WriteText(dir.path() / "Time.tbt", "t");
    WriteText(dir.path() / "CONTROL.01", "c");
    WriteText(dir.path() / "road.tbt", "r");
    WriteText(dir.path() / "iTEM.tbt", "i");
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const uint64_t before = FolderScanCount();
    EXPECT_EQ(ResolveFile(dir.path() / "time.tbt"), dir.path() / "Time.tbt");
    EXPECT_EQ(ResolveFile(dir.path() / "TIME.TBT"), dir.path() / "Time.tbt");
    EXPECT_EQ(ResolveFile(dir.path() / "control.01"), dir.path() / "CONTROL.01");
    EXPECT_EQ(ResolveFile(dir.path() / "Road.TBT"), dir.path() / "road.tbt");
    EXPECT_TRUE(FolderView(dir.path()).Holds("CONTROL.01"));
    EXPECT_FALSE(FolderView(dir.path()).Holds("control.01"));
    EXPECT_FALSE(FolderView(dir.path()).Holds(".199001.21R.pending"));
    EXPECT_EQ(FolderView(dir.path()).Resolve("time.TBT"), dir.path() / "Time.tbt");
    EXPECT_EQ(FolderScanCount() - before, 0u) << "no listing while the file is there under a job's spelling";
    // A spelling no job uses, and a name that is not there at all.
    EXPECT_EQ(ResolveFile(dir.path() / "item.tbt"), dir.path() / "iTEM.tbt");
    EXPECT_FALSE(ResolveFile(dir.path() / "calender.tbt").has_value());
    EXPECT_EQ(FolderScanCount() - before, 1u) << "one listing for the misses";
    // A spelling found once is tried first in another folder too.
    TempDir other;
    WriteText(other.path() / "iTEM.tbt", "i");
    EXPECT_EQ(ResolveFile(other.path() / "ITEM.TBT"), other.path() / "iTEM.tbt");
    EXPECT_EQ(FolderScanCount() - before, 1u);
}

// Names found missing, and a kept listing, answer only for the folder as it
// was: a record of intent another process makes afterwards, or a month file
// written since, is seen at the next look.
TEST(FileResolver, RememberedMissesAndListingsSeeWhatIsMadeLater) {
    TempDir dir;
    WriteText(dir.path() / "200305.01R", "m");
    const auto age = [&] {
        fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    age();
    EXPECT_FALSE(FolderView(dir.path()).Holds(".batch.intent"));
    EXPECT_FALSE(FolderView(dir.path()).Holds(".batch.intent"));
    // Made behind the library's back, as by another process.
    WriteText(dir.path() / ".batch.intent", "r");
    EXPECT_TRUE(FolderView(dir.path()).Holds(".batch.intent"));
    age();  // and long enough ago that the folder's new state is trusted
    EXPECT_TRUE(FolderView(dir.path()).Holds(".batch.intent"));
    fs::remove(dir.path() / ".batch.intent");
    age();
    EXPECT_FALSE(FolderView(dir.path()).Holds(".batch.intent"));
    // A listing taken on a miss, then the month written under another name.
    EXPECT_FALSE(ResolveFile(dir.path() / "200306.01R").has_value());
    EXPECT_EQ(ResolveFile(dir.path() / "200305.01R"), dir.path() / "200305.01R");
    WriteText(dir.path() / "200306.01r", "m");
    age();
    EXPECT_EQ(ResolveFile(dir.path() / "200306.01R"), dir.path() / "200306.01r");
    EXPECT_TRUE(FolderView(dir.path()).Holds("200306.01r"));
}

// A report job checks its tables on every page while it writes pages into
// the same folder: the spelling found is opened again without a lookup, and
// the job's own page writes bring the kept listing up to date.
TEST(FileResolver, JobKeepsSpellingsAndItsOwnWritesKeepTheListing) {
    TempDir dir;
    WriteText(dir.path() / "rOAD.tbt", "r");
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const uint64_t before = FolderScanCount();
    {
        SpellingHold hold;
        EXPECT_EQ(ResolveFile(dir.path() / "road.tbt"), dir.path() / "rOAD.tbt");
        EXPECT_EQ(FolderScanCount() - before, 1u);
        for (int page = 1; page <= 20; ++page) {
            // Another program's file and the job's own page change the folder.
            WriteText(dir.path() / ("other" + std::to_string(page)), "o");
            AtomicFile file(dir.path() / ("page" + std::to_string(page) + ".lbp"), AtomicFile::Durability::kScratch);
            ASSERT_TRUE(file.Open() && file.Write("p") && file.Commit());
            EXPECT_EQ(ResolveFile(dir.path() / "road.tbt"), dir.path() / "rOAD.tbt");
        }
        EXPECT_EQ(FolderScanCount() - before, 1u) << "the spelling kept for the job is opened directly";
        // Gone under that spelling: looked up again.
        fs::rename(dir.path() / "rOAD.tbt", dir.path() / "roAD.tbt");
        EXPECT_EQ(ResolveFile(dir.path() / "road.tbt"), dir.path() / "roAD.tbt");
        EXPECT_EQ(FolderScanCount() - before, 2u);
    }

    // Settled, listed once (a miss); then pages written by the job.
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(ResolveFile(dir.path() / "missing.tbt").has_value());
    const uint64_t listed = FolderScanCount();
    for (int page = 1; page <= 5; ++page) {
        AtomicFile file(dir.path() / ("sHEET" + std::to_string(page) + ".lbp"), AtomicFile::Durability::kScratch);
        ASSERT_TRUE(file.Open() && file.Write("p") && file.Commit());
        EXPECT_FALSE(ResolveFile(dir.path() / "missing.tbt").has_value());
        EXPECT_EQ(ResolveFile(dir.path() / ("sheet" + std::to_string(page) + ".LBP")),
                  dir.path() / ("sHEET" + std::to_string(page) + ".lbp"));
    }
    EXPECT_EQ(FolderScanCount(), listed) << "the listing follows the job's own writes";
    // A change by another program between two writes drops it.
    WriteText(dir.path() / "Foreign.TBT", "f");
    {
        AtomicFile file(dir.path() / "sHEET6.lbp", AtomicFile::Durability::kScratch);
        ASSERT_TRUE(file.Open() && file.Write("p") && file.Commit());
    }
    EXPECT_EQ(ResolveFile(dir.path() / "foreign.tBT"), dir.path() / "Foreign.TBT");
    EXPECT_EQ(FolderScanCount(), listed + 1);
    // A durable write drops it too.
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(ResolveFile(dir.path() / "missing.tbt").has_value());
    ASSERT_TRUE(WriteFileAtomically(dir.path() / "Kept.opt", "k"));
    EXPECT_FALSE(ResolveFile(dir.path() / "missing.tbt").has_value());
    EXPECT_EQ(FolderScanCount(), listed + 3);
}

TEST(FileResolver, BareNames) {
    EXPECT_TRUE(IsBareFileName("AIR01.SCW"));
    EXPECT_FALSE(IsBareFileName(""));
    EXPECT_FALSE(IsBareFileName("../x.fmt"));
    EXPECT_FALSE(IsBareFileName("a/b.fmt"));
    EXPECT_FALSE(IsBareFileName("a\\b.fmt"));
    EXPECT_FALSE(IsBareFileName(".."));
}

TEST(LittleEndian, FieldsRoundTrip) {
    unsigned char b[8] = {};
    StoreLE16(b, static_cast<int16_t>(-999));
    EXPECT_EQ(b[0], 0x19);
    EXPECT_EQ(b[1], 0xFC);
    EXPECT_EQ(LoadLE16s(b), -999);
    StoreLE32(b, static_cast<int32_t>(-2));
    EXPECT_EQ(LoadLE32s(b), -2);
    EXPECT_EQ(b[3], 0xFF);
    StoreLEReal(b, 1.0);
    EXPECT_EQ(b[7], 0x3F);
    EXPECT_EQ(b[6], 0xF0);
    EXPECT_EQ(LoadLEReal(b), 1.0);
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
    TempDir dir;
    const fs::path target = dir.path() / "List.opt";
    WriteText(target, "old");
    ASSERT_TRUE(WriteFileAtomically(target, "new contents\r\n"));
    std::string got;
    ASSERT_TRUE(ReadWholeFile(target, got));
    EXPECT_EQ(got, "new contents\r\n");

    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half"));
        // destroyed without Commit: the target keeps the last good contents
    }
    ASSERT_TRUE(ReadWholeFile(target, got));
    EXPECT_EQ(got, "new contents\r\n");
    // Nothing but the target is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);

    // A folder that does not exist: failure is reported, nothing is created.
    std::error_code ec;
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "no" / "x.opt", "x", &ec));
    EXPECT_TRUE(ec);
    AtomicFile unopened(target);
    EXPECT_FALSE(unopened.Commit());
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, TemporaryFilesOfKilledWritersGoAtTheNextWrite) {
    TempDir dir;
    const fs::path target = dir.path() / "200105.01T";
    // A writer killed between its write and the rename leaves its
    // temporary file behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile file(target);
        if (file.Open() && file.Write("half a month")) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> left = Names(dir.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".200105.01T.", 0), 0u) << left[0];
    // Files that only look alike, and a live writer's file, stay.
    WriteText(dir.path() / ".hidden", "x");
    WriteText(dir.path() / ".notes.txt", "x");
    for (const std::string& name : Names(dir.path()))
        fs::last_write_time(dir.path() / name, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    AtomicFile live(dir.path() / "List.opt");
    ASSERT_TRUE(live.Open());
    ASSERT_TRUE(live.Write("being written"));
    // The write swept the folder before it added its own file.
    std::vector<std::string> withLive = Names(dir.path());
    ASSERT_EQ(withLive.size(), 3u);
    EXPECT_EQ(withLive[0], ".List.opt." + withLive[0].substr(10));
    EXPECT_EQ(std::count(withLive.begin(), withLive.end(), left[0]), 0);
    // A live writer's file, however old, is locked and stays.
    fs::last_write_time(dir.path() / withLive[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));
    EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 0u);
    ASSERT_TRUE(live.Commit());
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{".hidden", ".notes.txt", "List.opt"}));
}

}  // namespace
}  // namespace tovrin
