// Data files written back together; see data_file_batch.h.
#include "data_file_batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "atomic_file.h"
#include "dates.h"
#include "file_resolver.h"
#include "tovrin32.h"

namespace tovrin {

namespace fs = std::filesystem;

namespace {

// A second name (a hard link) for the file at target while a batch replaces
// it: "." + its name + ".old". kept stays empty when there is no old file.
bool KeepOldFile(const fs::path& target, fs::path& kept) {
    kept.clear();
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
    fs::path name = target.parent_path() / ("." + target.filename().string() + ".old");
    ::unlink(name.c_str());
    if (::link(target.c_str(), name.c_str()) != 0) return false;
    kept = std::move(name);
    return true;
}

}  // namespace

DataImage* DataFileBatch::Month(int32_t year, int32_t month, int32_t station, int32_t kind, bool create,
                                int32_t* result) {
    Key key{year, month, station, kind};
    auto found = months_.find(key);
    if (found == months_.end()) {
        Entry entry;
        auto name = DataFileName(year, month, station, kind, false);
        if (!name) {
            entry.result = TOVRIN_ERR_NAME;
        } else {
            if (create && !ResolveFile(*name)) {
                EnsureDataFile(*name, year, month, station, kind, 0);
                if (auto made = ResolveFile(*name)) entry.made = *made;
            }
            DataFile file;
            entry.result = file.Open(*name, DaysInMonth(year, month), false);
            if (entry.result == 0) {
                entry.image = std::make_unique<DataImage>();
                if (!entry.image->Load(file)) {
                    entry.image.reset();
                    entry.result = TOVRIN_ERR_OPEN;
                }
            }
        }
        found = months_.emplace(key, std::move(entry)).first;
    }
    if (result) *result = found->second.result;
    return found->second.image.get();
}

void DataFileBatch::Touch(const DataImage* image) {
    for (auto& [key, entry] : months_)
        if (entry.image.get() == image) entry.changed = true;
}

void DataFileBatch::Add(DataImage image) {
    for (auto& [key, entry] : months_)
        if (entry.image && entry.image->path() == image.path()) entry.changed = false;
    Entry entry;
    entry.image = std::make_unique<DataImage>(std::move(image));
    entry.changed = true;
    added_.push_back(std::move(entry));
}

int32_t DataFileBatch::Commit() {
    std::vector<std::unique_ptr<AtomicFile>> staged;
    int64_t failAfter = g_failDataWriteAfterBytes.exchange(-1);
    std::vector<Entry*> all;
    for (auto& [key, entry] : months_) all.push_back(&entry);
    for (auto& entry : added_) all.push_back(&entry);
    for (Entry* e : all) {
        Entry& entry = *e;
        if (!entry.changed || !entry.image) continue;
        const std::string& bytes = entry.image->bytes();
        auto file = std::make_unique<AtomicFile>(ResolveForWrite(entry.image->path()));
        if (!file->Open()) {
            Discard();
            return TOVRIN_ERR_OPEN;
        }
        if (failAfter >= 0 && static_cast<uint64_t>(failAfter) < bytes.size()) {
            // The disk fills up inside this file: part of it is written, then
            // the write fails.
            file->Write(std::string_view(bytes).substr(0, static_cast<size_t>(failAfter)));
            Discard();
            return TOVRIN_ERR_OPEN;
        }
        if (failAfter >= 0) failAfter -= static_cast<int64_t>(bytes.size());
        if (!file->Write(bytes)) {
            Discard();
            return TOVRIN_ERR_OPEN;
        }
        staged.push_back(std::move(file));
    }
    // Every file is complete under its temporary name; now they replace the
    // old ones. Each old file stays reachable under a second name until all
    // are replaced, so that a replacement that fails puts back the ones
    // replaced before it.
    std::vector<fs::path> kept(staged.size());
    for (size_t i = 0; i < staged.size(); ++i) {
        if (!KeepOldFile(staged[i]->target(), kept[i])) {
            for (const fs::path& k : kept)
                if (!k.empty()) ::unlink(k.c_str());
            Discard();
            return TOVRIN_ERR_OPEN;
        }
    }
    size_t replaced = 0;
    while (replaced < staged.size() && staged[replaced]->Commit()) ++replaced;
    if (replaced < staged.size()) {
        for (size_t i = replaced; i-- > 0;) {
            const fs::path& target = staged[i]->target();
            if (kept[i].empty()) ::unlink(target.c_str());
            else std::rename(kept[i].c_str(), target.c_str());
        }
        for (size_t i = replaced; i < staged.size(); ++i)
            if (!kept[i].empty()) ::unlink(kept[i].c_str());
        Discard();
        return TOVRIN_ERR_OPEN;
    }
    for (const fs::path& k : kept)
        if (!k.empty()) ::unlink(k.c_str());
    done_ = true;
    return 0;
}

void DataFileBatch::Discard() {
    for (auto& [key, entry] : months_) {
        if (entry.made.empty()) continue;
        std::error_code ec;
        fs::remove(entry.made, ec);
    }
    months_.clear();
    added_.clear();
}

DataFileBatch::~DataFileBatch() {
    if (!done_) Discard();
}

}  // namespace tovrin
