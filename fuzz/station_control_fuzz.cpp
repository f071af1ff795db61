// Station control file: every version (the short early form, the form
// without a title, the keyword form) through the reader and the export.
#include "control_record.h"
#include "fuzz_support.h"
#include "station_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("CONTROL.01", data, size);
    tovrin::ControlRecord record;
    if (tovrin::ReadStationControl(1, record) == 0) {
        // What was read must be writable again and read back alike.
        const std::string text = tovrin::FormatStationControl(record);
        fuzz::Put("CONTROL.02", text);
        tovrin::ControlRecord again;
        fuzz::Check(tovrin::ReadStationControl(2, again) == 0, "a formatted control file reads back");
    }
    StationRecord station{};
    // Buffers of exactly the sizes the export promises to respect.
    char name[21], shortName[21], further[21], phone[33], address[33], jurisdiction[9], code[10], p1[21],
        p2[21], p3[21];
    ReadStaDataA(1, &station, name, shortName, further, phone, address, jurisdiction, code, p1, p2, p3);
    return 0;
}
