// Damaged-file notices and the text file check; see damaged_files.h.
#include "damaged_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "codec.h"
#include "file_resolver.h"
#include "host.h"
#include "literals.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Larger text files are checked on their first bytes only: the readers read
// lines from the front, and no table or layout of a job comes near it.
constexpr size_t kCheckedBytes = 16u << 20;

std::mutex& NoticeMutex() {
    static std::mutex m;
    return m;
}

std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

struct CheckedFile {
    int64_t size = -1;
    int64_t modified = 0;
    std::optional<std::string> damage;
};

std::map<std::string, CheckedFile>& Checked() {
    static std::map<std::string, CheckedFile> checked;
    return checked;
}

std::string Hex2(unsigned char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[c >> 4], kDigits[c & 15]};
}

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Whole-text UTF-8 with at least one character of three or four bytes (every
// Japanese character is one). Two-byte sequences alone prove nothing: two
// half-width katakana of CP932 can look like one.
bool IsJapaneseUtf8(std::string_view b) {
    bool wide = false;
    for (size_t i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        if (n == 0 || i + n > b.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if (!IsContinuation(static_cast<unsigned char>(b[i + k]))) return false;
        if (n >= 3) wide = true;
        i += n;
    }
    return wide;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

void NoticeDamagedFile(const std::filesystem::path& path, std::string_view what) {
    const std::string name = Utf8ToCp932Lossy(PathToUtf8(path));
    std::string text = std::string(lit::kFileDamaged) + name + " (" + std::string(what) + ")";
    {
        std::lock_guard lock(NoticeMutex());
        if (!Told().insert(text).second) return;
    }
    ShowLibMessage(text, TOVRIN_MB_OK | TOVRIN_MB_DAMAGED_FILE);
}

void ForgetDamagedFileNotices() {
    std::lock_guard lock(NoticeMutex());
    Told().clear();
}

std::optional<std::string> TextFileDamage(std::string_view b) {
    if (b.empty()) return "empty";
    if (b.substr(0, 3) == "\xEF\xBB\xBF") return "UTF-8 text with a byte order mark, not CP932";
    for (size_t i = 0; i < b.size(); ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        // Tab, line ends, form feed and the old end-of-file mark are text.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A)
            return "not a text file: byte 0x" + Hex2(c) + " at offset " + std::to_string(i);
    }
    if (IsJapaneseUtf8(b)) return "UTF-8 text, not CP932";
    for (size_t i = 0; i < b.size(); ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
        if (IsLeadByte(c) && i + 1 < b.size() && IsTrailByte(static_cast<unsigned char>(b[i + 1]))) {
            ++i;
            continue;
        }
        return "not CP932 text: byte 0x" + Hex2(c) + " at offset " + std::to_string(i);
    }
    return std::nullopt;
}

bool CheckTextFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;  // the opener says what is missing
    const std::string key = path.native();
    const int64_t modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    std::optional<std::string> damage;
    bool known = false;
    {
        std::lock_guard lock(NoticeMutex());
        auto it = Checked().find(key);
        if (it != Checked().end() && it->second.size == st.st_size && it->second.modified == modified) {
            damage = it->second.damage;
            known = true;
        }
    }
    if (!known) {
        std::string bytes;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            bytes.resize(std::min<size_t>(static_cast<size_t>(st.st_size), kCheckedBytes));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
        }
        damage = TextFileDamage(bytes);
        std::lock_guard lock(NoticeMutex());
        Checked()[key] = {st.st_size, modified, damage};
    }
    if (!damage) return true;
    NoticeDamagedFile(path, *damage + (*damage == "empty" ? "; nothing read" : "; read as it stands"));
    return false;
}

}  // namespace tovrin
