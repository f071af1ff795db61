// The item table "Item.tbt" of the work folder (written outside the system):
// one row per item class with its names and the units the analysis program
// labels its day view and its charts with. Rows are found by position, and
// the position of an item follows from its code (ItemTableRow).
//
// Line 1 is a heading. Every further line is the next row, except comment
// lines ("//") and empty lines; at most 100 rows are read. Columns are cut
// at CP932 byte positions 1-5 (number), 6-15 (name), 16-30 (unit of the day
// view and the wind roses), 31-64 (long name) and 65 on, 13 characters (unit
// of the change charts); a double-byte character that straddles a column
// boundary belongs to the column its first byte lies in, and a line that
// ends early gives empty columns from there.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace hollet {

inline constexpr int kItemTableRows = 100;

struct ItemTable {
    // Index 0 is never filled: row 0 stands for the codes without a row.
    std::array<int16_t, kItemTableRows + 1> number{};
    std::array<QString, kItemTableRows + 1> name;
    std::array<QString, kItemTableRows + 1> unit;
    std::array<QString, kItemTableRows + 1> longName;
    std::array<QString, kItemTableRows + 1> chartUnit;
};

// The program's table, as the last successful read left it.
ItemTable& ItemTableRows();

// Reads "Item.tbt" of the work folder into ItemTableRows(). When the file
// cannot be opened the table keeps what it held; otherwise it is emptied and
// refilled. False when the file could not be opened.
bool ItemTableRead();

// Fills table from the bytes of a whole file (CR LF or LF line ends).
void ItemTableParse(ItemTable& table, const QByteArray& bytes);

// The row of an item code: 1 to 29 the air items themselves, 30 + n, 40 + n
// and 50 + n for the noise points 1 to 3, 60 + n low-frequency sound, 70 + n
// vibration (n the code's last digit), the hourly item's row for the air
// instantaneous codes, 79 + (code - 1000) mod 20 for water; 0 for any
// other code.
int ItemTableRow(int item);

// The unit text of an item: flag 0 the day view's unit, any other flag the
// change charts'. Reads the table again first, so a changed file shows at
// the next label. Empty when the code has no row or the table was never
// read.
QString ItemUnitGet(int16_t item, int16_t flag);

}  // namespace hollet
