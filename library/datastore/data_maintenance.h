// Maintenance of the confirmed (T) data files the editor works on: making
// sure a month's files exist, adding an item to a month's item list, making
// hourly items from their instantaneous values, converting an item linearly
// or through a two-segment power formula, and copying or deleting whole month
// files. Every change that touches more than one record is built in memory
// and written back through DataFileBatch, so a failure leaves the old files.
// The exports are in maintenance_exports.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "monthly_file.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kAirInstantCount = 12;   // air and water: instantaneous values per hour
inline constexpr int32_t kLevelInstantCount = 6;  // noise, low-frequency sound, vibration
inline constexpr double kSingleSegmentThreshold = 100000.0;

// The T files of the start month and of the next month exist afterwards
// (EnsureDataFile; overwrite 1 copies the month's R file over an existing T
// file). 1; -2 when no file name follows; -1 when a file could not be written.
int32_t TMPFileCreate(const ListColumn& request, int32_t overwrite);

// Appends to codes the codes that belong to item, those already present
// skipped. False (codes unchanged) when the list would hold more than
// kMaxItems codes.
//   air: the hourly code; for an instantaneous code also the base's
//     instantaneous codes 1 to 12;
//   water: the hourly code and the negated code of a two-part item; for an
//     instantaneous code also the instantaneous codes 1 to 12 (and their
//     negated codes);
//   noise, low-frequency sound, vibration: the item itself, the hourly level
//     values of its measurement point (noise 31, 33, 35, 36, 37, 38, 39 plus
//     100 per point; low-frequency the same plus 300; vibration 532, 533,
//     534, 536, 537, 539), and the instantaneous codes 1 to 6 of the item's
//     own level value; for an instantaneous code those of every level value.
bool AddItemCodes(int32_t item, std::vector<int16_t>& codes);

// Copies, for every record, the values of the columns both images hold
// (matched by code) from one image into the other.
void CopyColumns(const DataImage& from, DataImage& to);

// Rebuilds the T file of a month with the old item list plus AddItemCodes
// (item); the old file stays as the month's K file. The month's file is
// rebuilt only when its list grows. 0 rebuilt or nothing to add; -1 the
// month has no T file or it could not be written; -2 no name; -3 a damaged
// file or more than kMaxItems items.
int32_t ExtendMonthFile(int32_t year, int32_t month, int32_t station, int32_t item);

// ExtendMonthFile for the start month and the next month, both written
// together. 1; -1, -2, -3 as ExtendMonthFile for the start month, or -1
// when the files could not be written.
int32_t DatFileExtention(const ListColumn& request, int32_t item);

// What one value adds to a sum: 0 for a value with a status (count
// unchanged); otherwise count grows by 1 and the result is 0 for 0,
// 10^(value x 0.01) for item 38 (a power), else the value.
double AccumValue(int32_t item, int32_t& count, double value);
// The mean of count values summed by AccumValue: -999.0 for no value, 0.0
// for a sum of 0; for item 38 turned back into a level (100 log10); rounded
// to 1 / data_cast1A for items whose code without sign is 1000 or more, else
// to 1.
double MeanValue(int32_t item, int32_t count, double sum);

// The hourly value of an air item made from its n instantaneous values of
// one hour: the most frequent direction for item 13 (calm when the hour
// has only calms), the sum for rainfall and radiation (16, 17, 20), else
// the mean rounded to whole stored units; -999 when no value is usable.
int16_t AirHourValue(int32_t base, const int16_t* values, int32_t n);

// Recomputes over the start month the hourly item of the first listed
// instantaneous (or level) item from its instantaneous values. An hour
// whose instantaneous values are all missing keeps the hourly value it
// holds. 1 (also when nothing is made); -1 for a negative station, count < 1
// or a write failure; -2 when the T file cannot be named.
int32_t AutoMakeItem(const ListColumn& request, int32_t count, const int16_t* items);

// Y = a x + b over the request's period for each listed item of the start
// month's T file. 0; -1 for a station below 1, a bad period or a write
// failure; the start month file's own error when it cannot be read.
int32_t LineConvert(const ListColumn& request, double a, double b, int32_t count, const int16_t* items);

// The target item made from the source item by a two-segment power formula
// over the request's period. 0; -1 for a station below 1, a bad period or a
// write failure; the error of DatFileExtention when the target cannot be
// added.
int32_t DatMakeConv(const ListColumn& request, int32_t mode, int32_t target, int32_t source, const double* table);

// Copies each month file of the station from the start month to the end
// month from one kind to another. 0; -1 for a reversed period or a file
// that could not be written; -2 for a kind that names no file.
int32_t CopyDataFiles(const ListColumn& request, int32_t fromKind, int32_t toKind);

// Deletes the R, T and F files of each month from the start month to the
// end month, and with withControl 1 the station control file. 0; -1 for a
// reversed period.
int32_t DeleteDataFiles(const ListColumn& request, int32_t withControl);

}  // namespace tovrin
