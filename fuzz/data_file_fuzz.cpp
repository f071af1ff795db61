// Monthly data file: the header and the records through the readers the
// programs call, and the file object the engine reads through.
#include <vector>

#include "fuzz_support.h"
#include "monthly_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("202304.01T", data, size);
    // Hour 0 of the next month comes from May's file: absent, so it is missing.
    DataKey key{};
    key.station = 1;
    key.kind = 1;
    key.startYear = 2023;
    key.startMonth = 4;
    key.startDay = 1 + static_cast<int16_t>(fuzz::Pick(data, size, 30));

    std::vector<int16_t> codes(tovrin::kMaxItems + 8);
    int16_t count = 0;
    ReadDBHeadA(codes.data(), &count, &key);
    std::vector<int32_t> items = {1, 4, 33, 38, 138, 1001};
    for (int i = 0; i < count && i < 4; ++i) items.push_back(codes[static_cast<size_t>(i)]);

    std::vector<int16_t> month(745 + 8);
    std::vector<int16_t> day(64);
    for (int32_t item : items) {
        ReadDB1MonthA(&key, item, month.data());
        ReadDSPDayA(day.data(), item, &key);
        int16_t value = 0;
        ReadDBTimeA(&value, item, &key, 5);
    }
    std::vector<int16_t> all(24 * (tovrin::kMaxItems + 8));
    int16_t allSize = 0;
    ReadDBAll1DayA(all.data(), &allSize, &key);
    std::vector<int16_t> record(tovrin::kMaxItems + 8);
    ReadDBRecA(record.data(), &key, 3);

    tovrin::DataFile file;
    if (file.Open(fuzz::Scratch() / "202304.01T", 30, false) == 0) {
        std::vector<unsigned char> bytes;
        file.ReadRecords(0, file.records(), bytes);
        tovrin::DataImage image;
        if (image.Load(file)) {
            tovrin::RecordBlock block = image.Block();
            for (int32_t item : items) {
                const tovrin::ItemColumns c = tovrin::LocateItem(item, image.count(), image.codes().data());
                for (int32_t r = 0; r < block.records; r += 7) block.ItemValue(r, c);
            }
        }
    }
    return 0;
}
