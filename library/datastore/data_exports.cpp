// The exported data functions: each claims the library, copies the caller's
// key into the shared request and runs its body (data_functions.h).
#include "data_functions.h"
#include "library_state.h"
#include "list_column.h"
#include "tovrin32.h"

using namespace tovrin;

namespace {

// Runs body with the shared request filled from key, or refuses when the
// library is busy with another call.
template <class Body>
auto WithRequest(const DataKey* key, Body body) -> decltype(body(State().request)) {
    // The claim is a local object, so it lasts through the copy and the body and ends on every way
    // out. It has to come before the shared request is touched.
    ExclusiveCall call;
    // Leaving here keeps the request of the call in progress intact. The code is converted to the
    // body's own return type.
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    // The key is read here, so each export turns a null key away before calling in.
    CopyDataKey(&request, key);
    // The body sees the one shared request, not a copy of its own, so it must finish with the
    // reference before it returns.
    return body(request);
}

}  // namespace

extern "C" {

TOVRIN32_API int32_t ReadDBHeadA(int16_t codes[], int16_t* count, const DataKey* key) {
    // The pointer checks come before the claim: a null argument gives TOVRIN_ERR_OPEN even while
    // another call is running.
    if (!codes || !count || !key) return TOVRIN_ERR_OPEN;
    // Capturing by reference is enough, since WithRequest runs the lambda before it returns and
    // does not keep it.
    return WithRequest(key, [&](const ListColumn& r) { return ReadDBHead(codes, count, r); });
}

TOVRIN32_API int32_t ReadDB1MonthA(const DataKey* key, int32_t item, int16_t out[]) {
    if (!key || !out) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadDB1Month(r, item, out); });
}

TOVRIN32_API int16_t WriteDB1MonthA(const DataKey* key, int32_t item, const int16_t in[]) {
    if (!key || !in) return TOVRIN_ERR_OPEN;
    // This export returns 16 bits where the others return 32, so any result, TOVRIN_BUSY included,
    // must fit an int16_t to reach the caller unchanged.
    return static_cast<int16_t>(
        WithRequest(key, [&](const ListColumn& r) { return WriteDB1Month(r, item, in); }));
}

TOVRIN32_API int32_t ReadDSPDayA(int16_t out[], int32_t item, const DataKey* key) {
    if (!out || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadDSPDay(out, item, r); });
}

TOVRIN32_API int32_t ReadDBAll1DayA(int16_t buf[], int16_t* size, const DataKey* key) {
    if (!buf || !size || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadDBAll1Day(buf, size, r); });
}

TOVRIN32_API int32_t WriteDBAll1DayA(const int16_t buf[], int16_t size, const DataKey* key) {
    // Only pointers are checked; size reaches WriteDBAll1Day as given, zero or negative included.
    if (!buf || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return WriteDBAll1Day(buf, size, r); });
}

TOVRIN32_API int32_t ReadDBSinceA(int16_t out[], int32_t item, const DataKey* key) {
    if (!out || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadDBSince(out, item, r); });
}

TOVRIN32_API int32_t WriteDBSinceA(const int16_t in[], int32_t item, const DataKey* key) {
    if (!in || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return WriteDBSince(in, item, r); });
}

TOVRIN32_API int32_t SearchDBSinceA(int32_t hits[], int32_t item, const DataKey* key, double low, double high) {
    if (!hits || !key) return TOVRIN_ERR_OPEN;
    // The bounds are passed on in the order given, neither compared nor swapped here.
    return WithRequest(key, [&](const ListColumn& r) { return SearchDBSince(hits, item, r, low, high); });
}

TOVRIN32_API int32_t ReadTBLSinceA(int16_t buf[], int16_t limit, const DataKey* key) {
    if (!buf || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadTBLSince(buf, limit, r); });
}

TOVRIN32_API int32_t ReadDBTimeA(int16_t* out, int32_t item, const DataKey* key, int32_t hour) {
    if (!out || !key) return TOVRIN_ERR_OPEN;
    // item and hour are both int32_t, so exchanging them would still compile; keep the order.
    return WithRequest(key, [&](const ListColumn& r) { return ReadDBTime(out, item, r, hour); });
}

TOVRIN32_API int32_t WriteDBTimeA(int16_t value, int32_t item, const DataKey* key, int32_t hour) {
    // The value comes by value, which leaves the key as the only pointer to check.
    if (!key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return WriteDBTime(value, item, r, hour); });
}

TOVRIN32_API int32_t ReadDBRecA(int16_t buf[], const DataKey* key, int32_t hour) {
    if (!buf || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return ReadDBRec(buf, r, hour); });
}

TOVRIN32_API int32_t WriteDBRecA(const int16_t buf[], const DataKey* key, int32_t hour) {
    if (!buf || !key) return TOVRIN_ERR_OPEN;
    return WithRequest(key, [&](const ListColumn& r) { return WriteDBRec(buf, r, hour); });
}

}  // extern "C"
