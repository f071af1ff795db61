// The page state that the preview window shares with the output runs: which
// page is shown, saved or printed, how many pages the last run made, the
// output file chosen, and the printer settings a print run keeps from its
// first page. One set for the whole program; only one output run drives the
// preview at a time.
#pragma once

#include <QString>
#include <cstdint>

namespace garvel {

struct PageState {
    int32_t pageCurrent = 1;
    int32_t pageFirst = 1;  // always 1
    int32_t pageMax = 0;
    QString outputFileName;

    // Printer memory of a print run.
    QString prnDeviceName;
    int16_t prnPaperSize = 9;    // paper-size code (A4)
    int16_t prnOptionValue = 0;  // the duplex mode, kept from the first page
    double prnPaperFactor = 1.0;
};

PageState& Pages();

}  // namespace garvel
