/*
 * tovrin32.h - the public interface of libtovrin32.so.
 *
 * Every function the programs bind by name is declared here, in C linkage,
 * with the argument order and result codes the programs rely on. Records
 * cross the boundary by reference with a fixed little-endian layout; texts
 * cross as zero-terminated CP932 strings, paths as UTF-8. Nothing here
 * depends on Qt or on C++.
 *
 * The library is not re-entrant: a call made while another call is running
 * (from a second thread, or from an event handler the library's message pump
 * runs) is refused with TOVRIN_BUSY, except ProgressStatus, OutPutListMax and
 * MirovantCancel, which a program may call at any time.
 */
#ifndef TOVRIN32_H
#define TOVRIN32_H

#include <stdint.h>

#if defined(TOVRIN32_BUILD)
#define TOVRIN32_API __attribute__((visibility("default")))
#else
#define TOVRIN32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes shared by the data functions. Functions that count return the
 * count instead of TOVRIN_OK. */
enum {
    TOVRIN_OK = 0,
    TOVRIN_ERR_OPEN = -1, /* a file failed to open */
    TOVRIN_ERR_NAME = -2, /* no file name follows from the data key */
    TOVRIN_ERR_SIZE = -3, /* size mismatch, or the file lacks the item */
    TOVRIN_BUSY = -10     /* another call of the library is running */
};

/* Size of the buffer a caller supplies for a file name the library returns
 * (UTF-8, with its terminating zero). A longer name is refused, not cut. */
enum { TOVRIN_FILE_NAME_SIZE = 512 };

/* Size of the buffer for an area name of the limit table (CP932, with its
 * terminating zero); a longer name is cut on a character boundary. */
enum { TOVRIN_AREA_NAME_SIZE = 128 };

/* Message box styles understood by the host's message callback (the values
 * of the usual desktop message-box flags, so a host can map them directly). */
enum {
    TOVRIN_MB_OK = 0x00,
    TOVRIN_MB_OKCANCEL = 0x01,
    TOVRIN_MB_YESNO = 0x04,
    TOVRIN_MB_ICONSTOP = 0x10,
    TOVRIN_MB_ICONQUESTION = 0x20,
    TOVRIN_MB_ICONEXCLAMATION = 0x30,
    TOVRIN_MB_ICONINFORMATION = 0x40,
    /* Added to the style of a notice that a file the library read is
     * damaged ("File Damaged :" and "over all:"): a host may count these,
     * as the report program's batch run does for its exit code. */
    TOVRIN_MB_DAMAGED_FILE = 0x10000
};

/* The key every data function takes: the programs zero it and fill what the
 * call needs. Fields 8 and 13 are carried along and never read. */
typedef struct DataKey {
    int16_t station;    /* 1 to 99 */
    int16_t category;   /* index into "ANCVSWE" */
    int16_t periodType; /* 0 day, 1 month, 2 report year, 3 free period */
    int16_t kind;       /* 0 R preliminary, 1 T confirmed, 2 F final, 3 B, 999 K */
    int16_t startYear;
    int16_t startMonth;
    int16_t startDay;
    int16_t startHour;
    int16_t startFifth;
    int16_t endYear;
    int16_t endMonth;
    int16_t endDay;
    int16_t endHour;
    int16_t endFifth;
} DataKey;

/* ---- Host callbacks -------------------------------------------------------
 * The library shows no windows. Its messages and its message pump go through
 * these callbacks; with none registered, messages are written to standard
 * error and the pump does nothing, so batch runs never block.
 * The message callback gets CP932 texts and the TOVRIN_MB_* style flags and
 * returns the button pressed (the host's own numbering; the library only
 * shows notices). Pass null to unregister. */
typedef int32_t (*TovrinMessageFn)(const char* text, const char* caption, int32_t flags,
                                   void* context);
typedef void (*TovrinPumpFn)(void* context);
TOVRIN32_API void SetHostCallbacks(TovrinMessageFn message, TovrinPumpFn pump, void* context);

/* ---- Frame ------------------------------------------------------------- */
TOVRIN32_API int32_t WEP(int32_t reserved);
TOVRIN32_API int32_t RetCtrlWindows(void);
TOVRIN32_API void MirovantCancel(void);
TOVRIN32_API int16_t ProgressStatus(void);
TOVRIN32_API int16_t OutPutListMax(void);
TOVRIN32_API char* ProgressMsg(char* out);
TOVRIN32_API int32_t UseDataSet(int16_t kind, int32_t a, int32_t b);

/* ---- Data file names -------------------------------------------------------
 * Monthly data files live in the job's data folder, one per station, month
 * and kind: "YYYYMM.SS" and the kind letter (R, T, F, B, K; none for kind -1).
 * Names come back as UTF-8 paths. */

/* Builds the name into out (512 bytes) and returns out; null when no name
 * follows (a station outside 1 to 99, an unknown kind, a year outside 0 to
 * 9999, a month outside 1 to 12, a name longer than the buffer) or when the
 * library is busy. With create set, a missing file is made first from its
 * model (the month's preliminary file, an earlier month's item list, or the
 * 76 default items). */
TOVRIN32_API char* MakeDBfnameA(char* out, int32_t year, int32_t month, int32_t station, int32_t kind,
                                int32_t create);
/* Parses the part of path after its last "/" or "\": a data file name
 * ("YYYYMM.SSK", or the yearly "YYYY.SSK" with month 0) or "CONTROL.nn"
 * (station only; kind untouched). Kind from the letter: R 0, T 1, F 2, B 3,
 * S 4, other -1. 0, or -1 when the name is neither. */
TOVRIN32_API int32_t SplitDBfnameA(const char* path, int32_t* year, int32_t* month, int32_t* station,
                                   int32_t* kind);
/* Column of the first code equal to code, or -1 (also when count < 1). */
TOVRIN32_API int32_t FindItemA(int16_t code, int16_t count, const int16_t codes[]);

/* ---- Data ------------------------------------------------------------------
 * Hourly values of one station and kind, by the key's station, kind and
 * dates. Results: 0, TOVRIN_ERR_OPEN (the file cannot be opened or written,
 * or a date, hour or period that does not exist or runs backwards),
 * TOVRIN_ERR_NAME (no file name follows from the key), TOVRIN_ERR_SIZE (a
 * damaged file: more than 1000 items or shorter than its header says; or the
 * file lacks the item where said), TOVRIN_BUSY. Values: -999 missing.
 *
 * Hour arguments run from 0 to 24; hour 24 is hour 0 of the next day (in the
 * next month's file after a month's last day). Items whose code without sign
 * is below 31 or from 600 to 989 are shown as a day of hours 1 to 24. Items 5
 * and 7 always read as the sums of 3 and 4, and of 8 and 19.
 * A write that changes more than one record rewrites the file under a
 * temporary name and renames it, so a failed write leaves the old file whole. */

/* codes: room for 1000 codes. count 0 on failure. No file is made. */
TOVRIN32_API int32_t ReadDBHeadA(int16_t codes[], int16_t* count, const DataKey* key);
/* out: 745 values, day d at out[(d - 1) * 24], days past the month's end
 * -999. 1; -1 for a negative station, item -1 or a month that does not exist. */
TOVRIN32_API int32_t ReadDB1MonthA(const DataKey* key, int32_t item, int16_t out[]);
/* in: 744 values in the layout of ReadDB1MonthA. Writes the station's
 * confirmed (T) file of the start month whatever the key's kind, making it
 * when missing; hour 24 of the last day goes to the next month's T file,
 * which is made only when that value changes what it holds. Only hours
 * whose value changes are written: there, writing 3 or 4 rewrites 5,
 * writing 8 or 19 rewrites 7, and a status written into a noise Leq,
 * low-frequency 331 or vibration 532 also goes into the other level values
 * of that measurement. An item the file lacks is not written (result 0). */
TOVRIN32_API int16_t WriteDB1MonthA(const DataKey* key, int32_t item, const int16_t in[]);
/* out: 25 values of the start day. */
TOVRIN32_API int32_t ReadDSPDayA(int16_t out[], int32_t item, const DataKey* key);
/* The 24 raw records of the start day, buf[hour * N + column]. size: the room
 * of buf in bytes on entry, the bytes read (N * 48) on return; -3 when the
 * day does not fit. */
TOVRIN32_API int32_t ReadDBAll1DayA(int16_t buf[], int16_t* size, const DataKey* key);
/* size must be N * 48 bytes, N the file's item count, else -3 and nothing is
 * written. */
TOVRIN32_API int32_t WriteDBAll1DayA(const int16_t buf[], int16_t size, const DataKey* key);
/* out: 24 values per day of the period, hours 0 to 23. Months without a file
 * read -999. -1 for item -1 or a bad period. */
TOVRIN32_API int32_t ReadDBSinceA(int16_t out[], int32_t item, const DataKey* key);
/* in: the layout of ReadDBSinceA. Missing files are made; an item a file
 * lacks is not written there. */
TOVRIN32_API int32_t WriteDBSinceA(const int16_t in[], int32_t item, const DataKey* key);
/* hits: room for 10000 hour indexes (from hour 0 of the start day) whose real
 * value (DatConvItemA, with the second part of a two-part item) lies within
 * low and high. Returns the number of hits, at most 10000, or a negative code. */
TOVRIN32_API int32_t SearchDBSinceA(int32_t hits[], int32_t item, const DataKey* key, double low, double high);
/* Whole days of raw records from the start day, buf[(day * 24 + hour) * N +
 * column]; buf holds 24 * limit values. Stops after the end day, when the days
 * read times their item counts reach limit, before a day that would not fit,
 * or at a month without a file. */
TOVRIN32_API int32_t ReadTBLSinceA(int16_t buf[], int16_t limit, const DataKey* key);
/* One value of the start day and hour; -1 (value -999) when no name follows
 * or the file cannot be read. */
TOVRIN32_API int32_t ReadDBTimeA(int16_t* out, int32_t item, const DataKey* key, int32_t hour);
/* Writes one value; a missing file is made; -3 when the file lacks the item. */
TOVRIN32_API int32_t WriteDBTimeA(int16_t value, int32_t item, const DataKey* key, int32_t hour);
/* The whole record of the start day and hour: buf holds the file's item count
 * of values (ReadDBHeadA; 1000 always suffice). A missing file is made. */
TOVRIN32_API int32_t ReadDBRecA(int16_t buf[], const DataKey* key, int32_t hour);
TOVRIN32_API int32_t WriteDBRecA(const int16_t buf[], const DataKey* key, int32_t hour);

/* ---- Data-file maintenance ------------------------------------------------
 * These work on the station's confirmed (T) files unless said otherwise.
 * A change of many records is built in memory and written back whole, all
 * files of one call together: a failed call leaves every file as it was. */

/* Makes sure the T files of the start month and of the next month exist
 * (a copy of the month's preliminary file, else an earlier month's item
 * list, else the 76 default items); overwrite 1 copies the preliminary file
 * over an existing T file. 1; -1 a file could not be written; -2 no name. */
TOVRIN32_API int16_t TMPFileCreateA(const DataKey* key, int32_t overwrite);
/* Adds item and the codes that belong to it (its instantaneous codes, the
 * second part of a two-part water item; for a noise, low-frequency or
 * vibration item the level values of its point and their instantaneous
 * codes) to the T files of the start month and of the next month, keeping
 * every value; the file as it was stays as the month's K file. A month
 * that already holds the codes is left alone. 1; -1 the start month has no
 * T file or the files could not be written; -2 no name; -3 a damaged file
 * or more than 1000 items. */
TOVRIN32_API int16_t DatFileExtentionA(const DataKey* key, int16_t item);
/* Remakes over the start month the hourly item of the first listed
 * instantaneous code (air 600-990, water above 1020) or level code (31-599)
 * from its instantaneous values in the file of the key's kind, into the T
 * file; nothing is made when the T file lacks the hourly item. An hour
 * whose instantaneous values are all missing (-999) keeps its hourly value;
 * otherwise an hour of calms only stores 17, one without a usable direction
 * -999. 1; -1 negative station, count below 1, or a failed write; -2 no
 * name. */
TOVRIN32_API int16_t AutoMakeItemA(const DataKey* key, int16_t count, const int16_t items[]);
/* Y = a X + b over the key's period (start and end hour included; display
 * hours 1 to 24 for air items) for each listed item of the start month's T
 * file. X is the number the editor's grid shows: the stored value for items
 * up to 1000; for water items the real value times data_cast1A, a tenth of
 * that for 1001 to 1008 but 1006, a two-part item's parts joined. Y is
 * truncated toward zero in those units, so the files store what the same
 * conversion of the grid stores. Values with a status stay, and so do those
 * whose result the store cannot hold as a measurement (beyond 16 bits, or a
 * status or flag code). ProgressStatus follows the items. 0; -1 station
 * below 1, a bad period or a failed write; -2/-1/-3 when the start month's T
 * file cannot be read. */
TOVRIN32_API int32_t LineConvertA(const DataKey* key, double a, double b, int16_t count, const int16_t items[]);
/* Makes target from source over the key's period: y = a1 (x + c1)^p1 + b1
 * below the threshold, else a2 (x + c2)^p2 + b2; table = {a1, c1, b1, p1,
 * threshold, a2, c2, b2, p2}; mode 0 uses the first segment only. A target
 * missing from the start month's T file is added first. 0; -1 station below
 * 1, a bad period or a failed write; DatFileExtentionA's code when the target
 * cannot be added. */
TOVRIN32_API int32_t DatMakeConvA(const DataKey* key, int16_t mode, int16_t target, int16_t source,
                                  const double table[]);
/* Copies each month file of the station from the start month to the end
 * month from one kind to the other, replacing existing files. 0; -1 the end
 * date is before the start date, or a file could not be written; -2 a kind
 * that names no file. */
TOVRIN32_API int16_t CopyDataFileA(const DataKey* key, int16_t fromKind, int16_t toKind);
/* Deletes the R, T and F files of each month from the start month to the end
 * month; withControl 1 also deletes the station control file. 0; -1 the end
 * date is before the start date. */
TOVRIN32_API int16_t DellDataFileA(const DataKey* key, int16_t withControl);

/* ---- Text exchange ----------------------------------------------------------
 * Monthly data as text in three layouts: 0 lines (a header and 31 day lines
 * per item and month), 1 fixed 128-byte records (32 per item and month), 2
 * comma-separated lines (32 per item and month; water items from 1001 in
 * display units, the real value times data_castA). The station is named by
 * its short name (9 bytes), jurisdiction and station code (3 bytes each)
 * from its control file; years have two digits (00-30 read as 2000-2030).
 * textCodes: the item's code in the file, or textCodes[0] == -1 for the
 * item numbers themselves. values: 32 days x 24 values of one item and
 * month, day d at (d - 1) * 24, for a two-part item followed from element
 * 768 by its second parts (1536 values); values[0] == -1 means the data
 * files. path: UTF-8. */

/* Writes the listed items of each month of the key's period that the
 * month's file of the key's kind holds. The file is written whole. 0; -1 a
 * negative station, an unreadable control file, an unknown layout or period,
 * or a file that cannot be written; -3 a text code or value that does not
 * fit its fixed field (layouts 0 and 1; nothing written). */
TOVRIN32_API int16_t WriteDB2TextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                   const int16_t textCodes[], const int16_t values[], const char* path);
/* Reads the station's blocks of listed text codes whose month lies in the
 * key's period (months, days and hours outside them are skipped) into values
 * (a later month overwrites an earlier one), or with values[0] == -1 into the
 * T files, made when missing; all months are written together, so a failure
 * leaves every data file as before. Day lines cut short, malformed or of an
 * impossible day, and values that are no number or no stored value (below
 * -999, above 32766), are not taken: their hours keep what they hold, and a
 * message tells how many were refused and where. 0; -1 a negative station,
 * an unreadable control file or text file, an empty period, an unknown
 * layout, or a failed write. */
TOVRIN32_API int16_t ReadDB2TextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                  const int16_t textCodes[], int16_t values[], const char* path);
/* The text codes of the station's blocks in the file, once per block: layout
 * 0 only listed codes of months in the period, layouts 1 and 2 all. found
 * holds TOVRIN_TEXT_FOUND_SIZE codes; more are not reported. The count, or
 * -1 as ReadDB2TextA. */
enum { TOVRIN_TEXT_FOUND_SIZE = 1000 };
TOVRIN32_API int32_t SearchDBTextA(const DataKey* key, int16_t layout, int16_t count, const int16_t items[],
                                   const int16_t textCodes[], int16_t found[], const char* path);

/* ---- Items and values ---------------------------------------------------
 * Item arguments are 32-bit integers holding a 16-bit item number. */
TOVRIN32_API void data_formA(int32_t item, char* out); /* out: at least 6 bytes */
TOVRIN32_API double data_castA(int32_t item);
TOVRIN32_API double data_cast1A(int32_t item);
TOVRIN32_API double data_cast2A(int32_t item);
TOVRIN32_API double DatConvItemA(int16_t item, int16_t raw, int16_t second);
/* Part 0: the integer part (truncated), or for a one-column water item the
 * value times data_cast1A, rounded; part 1: the fractional part of a
 * two-part item times data_cast1A, rounded (0 for other items). -999 for a
 * value with a status or one the 16-bit store cannot hold. */
TOVRIN32_API int16_t DatUConItemA(int16_t item, int16_t part, double value);

/* ---- Dates --------------------------------------------------------------
 * Gregorian dates as year, month (1 to 12), day. A month outside 1 to 12 is
 * refused: day_of_monthA gives 0, day_of_weekA -1, and the steppers return -1
 * and leave the date unchanged. */
TOVRIN32_API int32_t DateCountA(const int32_t date[3]); /* Modified Julian Day */
TOVRIN32_API int32_t day_countA(int32_t* year, int32_t* month, int32_t* day);
TOVRIN32_API int32_t day_searchA(int32_t* year, int32_t* month, int32_t* day, int32_t n);
TOVRIN32_API int32_t day_of_monthA(int32_t year, int32_t month);
TOVRIN32_API int32_t day_of_weekA(int32_t year, int32_t month, int32_t day);
TOVRIN32_API int32_t How_many_daysA(const DataKey* key);

/* ---- Job file -----------------------------------------------------------
 * path is the job file's path as UTF-8. JobCtlReadA reads the header and
 * the line of job `job` into the library's job records, from whose folders
 * every later file name is built: 0 found; 1 the file ends before the job
 * (the job record is then empty); -1 the file cannot be opened (the records
 * keep what they held). JobCtlWriteA writes the two records back over the
 * header line and that job's line, keeping every other line as it was,
 * whole or not at all (no limit on the number or length of lines): 0
 * written; -1 not written (also when the job has no place in the file:
 * below 1, or more than one past its last job). */
TOVRIN32_API int16_t JobCtlReadA(int32_t job, const char* path);
TOVRIN32_API int16_t JobCtlWriteA(int32_t job, const char* path);

/* ---- Stations ---------------------------------------------------------
 * One station as the programs see it. The library reads and writes only the
 * fields below, at these byte offsets, little-endian; reserved belongs to the
 * caller and is never touched.
 *   0 version; 8 start year, month, day, hour, minute, station number;
 *   48 twenty reals; 208 thirty-three 16-bit settings (274 bytes in all).
 * schedules[k] = {count per hour, start time, required time, interval} for
 * k = 0 air, 1 noise, 2 low-frequency sound, 3 vibration, 4 water. */
typedef struct StationRecord {
    double version; /* 0, 1 or 2: the layout the control file was read from */
    int16_t startYear;
    int16_t startMonth;
    int16_t startDay;
    int16_t startHour;
    int16_t startMinute;
    int16_t stationNumber;
    uint8_t reserved[28];
    double calmWindSpeed;
    double waterDepth;
    double ssCoefficients1[4];
    double ssCoefficients2[5];
    double flowCoefficients1[4];
    double flowCoefficients2[5];
    int16_t schedules[5][4];
    int16_t noiseEnvironmentalStandard;
    int16_t noiseRequestLimit;
    int16_t noiseRegulationStandard1;
    int16_t noiseRegulationStandard2;
    int16_t noiseManagementTarget;
    int16_t vibrationRequestLimit;
    int16_t vibrationRegulationStandard1;
    int16_t vibrationRegulationStandard2;
    int16_t vibrationManagementTarget;
    int16_t spareSetting; /* kept in memory, no line in the file */
    int16_t lowFrequencyManagementTarget;
    int16_t waterEnvironmentalStandard;
    int16_t noisePointCount;
} StationRecord;

/* The ten texts of a station travel in separate CP932 buffers, in this order
 * and of at least these sizes (bytes, terminating zero included):
 *   name 21, shortName 21, furtherText 21, telephone 33, address 33,
 *   jurisdiction 9, stationCode 10, point1 21, point2 21, point3 21.
 * ReadStaDataA writes each text and its zero and nothing after it; a null
 * buffer is skipped. WriteStaDataA reads each text up to its zero or its size
 * (a longer text is cut on a character boundary); a null text is empty. */

/* How many of CONTROL.01 to CONTROL.99 exist in the job's station folder. */
TOVRIN32_API int16_t GetStationNumberA(void);
/* 0 when read; -1 no readable control file; -2 station outside 1 to 99 or a
 * null record. On failure nothing is copied. */
TOVRIN32_API int16_t ReadStaDataA(int32_t station, StationRecord* record, char* name, char* shortName,
                                  char* furtherText, char* telephone, char* address, char* jurisdiction,
                                  char* stationCode, char* point1, char* point2, char* point3);
/* Writes the station's control file (always the newest layout), whole or not
 * at all. 0 written; -1 not written; -2 bad station or null record. */
TOVRIN32_API int16_t WriteStaDataA(int32_t station, const StationRecord* record, const char* name,
                                   const char* shortName, const char* furtherText, const char* telephone,
                                   const char* address, const char* jurisdiction, const char* stationCode,
                                   const char* point1, const char* point2, const char* point3);
/* The control file's name (UTF-8) into out, which holds TOVRIN_FILE_NAME_SIZE
 * bytes; null for a station outside 1 to 99 or a name that does not fit. */
TOVRIN32_API char* ControlFileA(int32_t station, char* out);

/* ---- Tables ------------------------------------------------------------
 * The time-band, limit and holiday tables of the job, read into the
 * library's shared request from the key. */
/* Loads the time bands of the key's category into the shared request. The
 * key carries no section or class words, and no export leaves them set in
 * the shared request, so these read section 0 with class words 0. Always 0. */
TOVRIN32_API int32_t ReadTermFormatA(const DataKey* key);
/* Loads one limit row of road.tbt for the key's category (mode 0 or 1, block
 * = the sub-block id, 0 for the first) and copies its area name into name,
 * which holds TOVRIN_AREA_NAME_SIZE bytes (the text for "none" when there is
 * no row). 0 found, -1 not found. */
TOVRIN32_API int32_t ReadRoadFileA(const DataKey* key, int32_t mode, int32_t block, char* name);
/* The four limits of an item in display units, -1.0 where none, for items
 * below 30 and above 600 (classCode is the water class of items above
 * 1000); for items 30 to 600 out is left as it is. Always 0. */
TOVRIN32_API int32_t ReadLimitA(const DataKey* key, int32_t item, int32_t classCode, int32_t section,
                                double out[4]);
/* 1 when the date is a holiday of the holiday table in the sense of mode (0
 * listed, 1 a Sunday, 2 a Monday after a listed day, 3 any of these), else
 * 0. Sundays and substitute Mondays count only in a year that has listed
 * holidays. */
TOVRIN32_API int32_t HorydayA(int32_t year, int32_t month, int32_t day, int32_t mode);

/* ---- Listing job --------------------------------------------------------
 * PrintOutJob runs the report job of a list-options file: listOptPath is its
 * path (UTF-8); null means "list.opt" in the job's work folder.
 * Report mode (0, 0, ...): one draw file per page ("lbp00001" upward) in the
 * work folder, after the previous job's pages are deleted; the three arrays
 * are not touched and may be any addresses.
 * Calculation mode (1, 1, ...): the data come from the caller's arrays instead
 * of the data files, no draw file is written (the old ones are still
 * deleted), and the builders store their results in calcResult, from element
 * 0 on every page. For a report over a period of D days (start to end, both
 * included) the arrays must hold at least:
 *   calcItems:  N + 2 values: N (0 to 1000, the values of one hourly record),
 *               m (the items of the report), then the N item codes;
 *   calcData:   24 x N x D values, the record of hour h of day d (1 for the
 *               period's first day) at (h + 24 d - 24) x N;
 *   calcResult: TOVRIN_CALC_RESULTS_PER_DAY x D + 1 reals, and never fewer
 *               than TOVRIN_CALC_RESULTS_MIN.
 * The engine reads and writes nothing past these: hours past the data read as
 * missing, results past the room are dropped.
 * Results: 0 done; -1 cancelled (MirovantCancel; the pages written stay);
 * 10 memory; 12 station set 0 holds no station; 15 no report flagged;
 * 21 no station control file; 31 a page's layout file is missing;
 * 32 the list options are missing or end early; 33 time.tbt, 34 item.tbt,
 * 35 road.tbt, 37 calender.tbt, 38 Scale.opt missing; 39 no report menu at
 * all; 40 a page file could not be made or written in the work folder (the
 * pages before it stay); 41 the job reached 10000 pages, the most one job
 * writes (the pages written stay); 42 a report whose period or data are more
 * than its page builder's tables hold (refused before any of its pages);
 * TOVRIN_BUSY. A layout whose includes,
 * macros and nested sections would read more than 200000 lines in one
 * section run is refused with 31, and its half-drawn page removed. While the job runs the host's pump callback runs between
 * steps; from there only ProgressStatus (reports begun), OutPutListMax (the
 * job's outputs) and MirovantCancel may be called. */
enum { TOVRIN_CALC_RESULTS_PER_DAY = 10, TOVRIN_CALC_RESULTS_MIN = 341 };
TOVRIN32_API int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems,
                                 const int16_t* calcData, double* calcResult, const char* listOptPath);

#ifdef __cplusplus
}
#endif

#endif /* TOVRIN32_H */
