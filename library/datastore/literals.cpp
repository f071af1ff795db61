// One-time CP932 conversion of the built-in texts.
#include "literals.h"

#include <map>
#include <mutex>

#include "codec.h"

namespace tovrin::lit {

const std::string& Cp932(std::string_view utf8Literal) {
    static std::mutex mutex;
    // Nothing is erased and map nodes stay put on insertion, so a returned reference remains valid
    // after the lock is released.
    static std::map<std::string, std::string, std::less<>> cache;
    std::lock_guard lock(mutex);
    // The transparent std::less<> lets this search by string_view, so a hit builds no temporary
    // string.
    auto it = cache.find(utf8Literal);
    if (it == cache.end())
        it = cache.emplace(std::string(utf8Literal), Utf8ToCp932Lossy(utf8Literal)).first;
    return it->second;
}

}  // namespace tovrin::lit
