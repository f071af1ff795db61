// The exported data-file maintenance and text-exchange functions: each
// claims the library, copies the caller's key into the shared request and
// runs its body (data_maintenance.h, text_exchange.h).
#include <filesystem>
#include <string>

#include "data_maintenance.h"
#include "library_state.h"
#include "list_column.h"
#include "text_exchange.h"
#include "tovrin32.h"

using namespace tovrin;

namespace {

// Runs body with the shared request filled from key, or refuses when the
// library is busy with another call.
template <class Body>
int32_t WithRequest(const DataKey* key, Body body) {
    // A null key is refused before the library is claimed, so the caller gets this code even while
    // another call is running.
    if (!key) return TOVRIN_ERR_OPEN;
    // The claim lasts until this function returns, so it covers both the filling of the shared
    // request and the whole run of body.
    ExclusiveCall call;
    // This check must come before the request is touched, or a refused call would overwrite the
    // key the running call is working from.
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    CopyDataKey(&request, key);
    // The body gets the shared request itself, read-only and not a copy, so it must be done with
    // it when it returns and the claim ends.
    return body(static_cast<const ListColumn&>(request));
}

// The string must not be null, since std::string cannot be built from a null pointer; the text
// functions below check their path before they get here.
std::filesystem::path PathOf(const char* utf8) { return std::filesystem::path(std::string(utf8)); }

}  // namespace

extern "C" {

TOVRIN32_API int16_t TMPFileCreateA(const DataKey* key, int32_t overwrite) {
    // WithRequest returns 32 bits and this export returns 16, so the body's result and the refusal
    // codes alike are narrowed here.
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) { return TMPFileCreate(r, overwrite); }));
}

TOVRIN32_API int16_t DatFileExtentionA(const DataKey* key, int16_t item) {
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) { return DatFileExtention(r, item); }));
}

TOVRIN32_API int16_t AutoMakeItemA(const DataKey* key, int16_t count, const int16_t items[]) {
    // Only the key is checked on this side; count and items go to the body as the caller gave
    // them.
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) { return AutoMakeItem(r, count, items); }));
}

TOVRIN32_API int32_t LineConvertA(const DataKey* key, double a, double b, int16_t count, const int16_t items[]) {
    // The 32-bit result is handed back whole, unlike in the 16-bit exports.
    return WithRequest(key, [&](const ListColumn& r) { return LineConvert(r, a, b, count, items); });
}

TOVRIN32_API int32_t DatMakeConvA(const DataKey* key, int16_t mode, int16_t target, int16_t source,
                                  const double table[]) {
    return WithRequest(key, [&](const ListColumn& r) { return DatMakeConv(r, mode, target, source, table); });
}

TOVRIN32_API int16_t CopyDataFileA(const DataKey* key, int16_t fromKind, int16_t toKind) {
    return static_cast<int16_t>(
        WithRequest(key, [&](const ListColumn& r) { return CopyDataFiles(r, fromKind, toKind); }));
}

TOVRIN32_API int16_t DellDataFileA(const DataKey* key, int16_t withControl) {
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) { return DeleteDataFiles(r, withControl); }));
}

TOVRIN32_API int16_t WriteDB2TextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                   const int16_t textCodes[], const int16_t values[], const char* path) {
    // The path is tested first, so a null path gives this code whatever the key or the library's
    // state.
    if (!path) return TOVRIN_ERR_OPEN;
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) {
        // The exported form keeps its documented marker: no array, or -1 in
        // its first value, means the data files.
        const ExchangeValues source =
            values && values[0] != -1 ? ExchangeValues::kFromArray : ExchangeValues::kFromDataFiles;
        // The array is passed on in either case, and source tells which one counts. Values
        // starting 5, -1 are taken from the array, while values starting -1, 5 select the data
        // files, so an array meant as the source cannot begin with -1.
        return WriteDB2Text(r, layout, count, items, textCodes, source, values, PathOf(path));
    }));
}

TOVRIN32_API int16_t ReadDB2TextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                  const int16_t textCodes[], int16_t values[], const char* path) {
    if (!path) return TOVRIN_ERR_OPEN;
    return static_cast<int16_t>(WithRequest(key, [&](const ListColumn& r) {
        // The lambda may capture by reference because WithRequest runs it before returning and
        // does not keep it.
        return ReadDB2Text(r, layout, count, items, textCodes, values, PathOf(path));
    }));
}

TOVRIN32_API int32_t SearchDBTextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                   const int16_t textCodes[], int16_t found[], const char* path) {
    if (!path) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) {
        return SearchDBText(r, layout, count, items, textCodes, found, PathOf(path));
    });
}

}  // extern "C"
