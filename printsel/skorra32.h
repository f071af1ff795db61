/*
 * skorra32.h - the public interface of libskorra32.so, the printer library.
 *
 * Skorra shows the print dialog and hands the chosen printer back as plain
 * integers and a CP932 name buffer. The library keeps no state between calls,
 * writes no file and shows no message of its own.
 */
#ifndef SKORRA32_H
#define SKORRA32_H

#include <stdint.h>

#if defined(SKORRA32_BUILD)
#define SKORRA32_API __attribute__((visibility("default")))
#else
#define SKORRA32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Print-dialog flags, the usual desktop values, passed through unchanged. */
enum {
    SKORRA_PD_NOSELECTION = 0x00000004,
    SKORRA_PD_NOPAGENUMS = 0x00000008,
    SKORRA_PD_COLLATE = 0x00000010,
    SKORRA_PD_RETURNDC = 0x00000100,
    SKORRA_PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000,
    SKORRA_PD_DISABLEPRINTTOFILE = 0x00080000,
    SKORRA_PD_HIDEPRINTTOFILE = 0x00100000,
    SKORRA_PD_NOCURRENTPAGE = 0x00800000
};

/* Size of the caller's name buffer: a name of at most 32 bytes and a NUL. */
enum { SKORRA_NAME_BUFFER = 33 };

/*
 * Shows the print dialog, without an owner window, starting on the system's
 * default printer with its default settings.
 * OK: writes the orientation (1 portrait, 2 landscape), the paper-size code
 * (A3 8, A4 9, A5 11, JIS B4 12, JIS B5 13, Letter 1, Legal 5, ...) and the
 * printer's name in CP932, cut to 32 bytes on a character boundary and
 * followed by a NUL, and returns -1. There is no device context on this
 * platform, so SKORRA_PD_RETURNDC changes nothing: the result is -1 too.
 * Cancel, or no dialog could be shown: returns 0 and writes nothing.
 */
SKORRA32_API int32_t Skorra(int32_t flags, char* name, int16_t* orientation, int16_t* paperSize);

#ifdef __cplusplus
}
#endif

#endif /* SKORRA32_H */
