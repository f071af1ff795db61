// The editor's selection for the exchange of several items and for the
// conversion of stored files: a station, a period of whole days and a list
// of item numbers. The selection dialog (frmExchangeSelect) fills all of it; the
// linear conversion window fills only the item list. It lives for the
// program's run and keeps the last values written into it.
//
// Also the item numbers of the outside authority's text layouts, which the
// selection dialog needs to find the items of import files and the text
// exchange uses to write and read them.
#pragma once

#include <QDate>
#include <cstdint>
#include <vector>

namespace fennor {

// More item numbers than a data file may hold are never listed.
inline constexpr int kExchangeItemsMax = 1001;

struct ExchangeSelectionRecord {
    int16_t StationNo = 0;
    QDate Start;  // first day of the period
    QDate End;    // last day of the period, included
    // Item numbers in list order, at most kExchangeItemsMax; hourly and
    // instantaneous codes as the data files number them.
    std::vector<int16_t> Items;

    int16_t Count() const { return static_cast<int16_t>(Items.size()); }
};

ExchangeSelectionRecord& ExchangeSelection();

// Layouts of the outside authority's text files.
enum ExchangeTextLayout : int16_t { kLayoutEws = 0, kLayoutAcos = 1, kLayoutCsv = 2 };

// The item's code in a text file of the layout: the EWS layout numbers two
// items apart (7, the sum of 8 and 19, is 30 there; methane 19 is 7); the
// other layouts use the item numbers. ItemCodeFromText is the inverse.
int16_t ItemCodeToText(int16_t item, int16_t layout);
int16_t ItemCodeFromText(int16_t code, int16_t layout);

}  // namespace fennor
