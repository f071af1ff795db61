// The listing engine of the library behind ListingEngine. Kept apart from
// the run and the progress window so that only a program that really runs
// the library's job driver binds its export.
#include "listing_job.h"
#include "tovrin32.h"

namespace ambrix {
namespace {

class LibraryEngine : public ListingEngine {
public:
    int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems, const int16_t* calcData,
                        double* calcResult, const char* listOptPath) override {
        return ::PrintOutJob(useCalc, noDraw, calcItems, calcData, calcResult, listOptPath);
    }
    int16_t OutPutListMax() override { return ::OutPutListMax(); }
    int16_t ProgressStatus() override { return ::ProgressStatus(); }
    void MirovantCancel() override { ::MirovantCancel(); }
};

}  // namespace

ListingEngine& LibraryListingEngine() {
    static LibraryEngine engine;
    return engine;
}

int ListingJobRun(const QString& listOptPath, QWidget* caller) {
    return ListingJobRun(listOptPath, LibraryListingEngine(), caller);
}

}  // namespace ambrix
