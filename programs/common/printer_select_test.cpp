// Applying the printer library's choice to the program's printer.
#include "printer_select.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common_test_support.h"
#include "common_texts.h"
#include "text_codec.h"

namespace ambrix {
namespace {

// What the fake printer library answers.
struct SkorraAnswer {
    // Anything but 0 counts as a confirmed dialog; 0 makes FakeSkorra return before it writes a
    // name, orientation or paper code.
    int32_t result = -1;
    QByteArray name;
    int16_t orientation = 1;
    int16_t paper = 9;
    // Stays 0 until FakeSkorra runs. The flags the tests pass are not 0, so this tells whether
    // PrinterSelect called the library at all.
    int32_t flagsSeen = 0;
} g_answer;

// SkorraFunction is a plain function pointer and carries no state, so the fake takes its answer
// from g_answer and leaves the flags there.
int32_t FakeSkorra(int32_t flags, char* name, int16_t* orientation, int16_t* paperSize) {
    g_answer.flagsSeen = flags;
    if (g_answer.result == 0) return 0;
    // The extra byte is the terminating NUL that QByteArray keeps behind its data. A test's name
    // may have 32 bytes at most: with the NUL it then fills the library's 33-byte buffer exactly.
    std::memcpy(name, g_answer.name.constData(), static_cast<size_t>(g_answer.name.size()) + 1);
    *orientation = g_answer.orientation;
    *paperSize = g_answer.paper;
    return g_answer.result;
}

class FakePrinter : public ProgramPrinter {
public:
    QString current = "Office";
    // The third name is longer than the 32 bytes the buffer can carry, so the dialog's answer can
    // only match it by its beginning.
    QStringList installed{"Office", "Plotter", QString(40, u'L')};
    QStringList used;
    QList<QPageLayout::Orientation> orientations;
    QList<QPageSize::PageSizeId> sizes;
    bool refuseSize = false;

    QString DeviceName() const override { return current; }
    QStringList InstalledPrinters() const override { return installed; }
    // Takes the name without looking it up in installed, so a wrong name passed on by
    // PrinterSelect shows up in used and current.
    bool UsePrinter(const QString& name) override {
        used.append(name);
        current = name;
        return true;
    }
    bool SetOrientation(QPageLayout::Orientation o) override {
        orientations.append(o);
        return true;
    }
    bool SetPaperSize(const QPageSize& size) override {
        if (refuseSize) return false;
        sizes.append(size.id());
        return true;
    }
};

TEST(PrinterSelect, CancelLeavesThePrinterAlone) {
    // g_answer outlives each test; without the reset, flagsSeen and the name would carry over from
    // the test before.
    g_answer = {};
    g_answer.result = 0;
    FakePrinter printer;
    EXPECT_EQ(PrinterSelect(kPrintRunFlags, printer, &FakeSkorra), kCancelErrNumber);
    EXPECT_EQ(g_answer.flagsSeen, 0xC000C);
    EXPECT_TRUE(printer.used.isEmpty());
    EXPECT_TRUE(printer.orientations.isEmpty());
    EXPECT_TRUE(printer.sizes.isEmpty());
}

TEST(PrinterSelect, WithoutAPrinterTheUserIsToldAndNoDialogShows) {
    g_answer = {};
    // The answer is a valid choice, so the cancel result below can only come from the empty
    // printer list.
    g_answer.result = 1;
    g_answer.name = "Office";
    FakePrinter printer;
    printer.installed.clear();
    printer.current.clear();
    ambrix::testing::RecordingSink sink;
    EXPECT_EQ(PrinterSelect(kPrintRunFlags, printer, &FakeSkorra), kCancelErrNumber);
    EXPECT_EQ(g_answer.flagsSeen, 0);  // the dialog never opened
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, text::kNoPrinterAvailable);
    EXPECT_EQ(sink.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(printer.orientations.isEmpty());
}

TEST(PrinterSelect, AppliesTheChoice) {
    struct Case {
        const char* why;
        QByteArray name;
        int16_t orientation, paper;
        QStringList wantUsed;
        QString wantCurrent;
        QList<QPageLayout::Orientation> wantOrientations;
        QList<QPageSize::PageSizeId> wantSizes;
    };
    // In the cut-name case the 32 letters equal none of the installed names, but the 40-letter
    // name begins with them, so UsePrinter must get all 40 letters. In the first case the name is
    // already the current printer, so used stays empty.
    const Case cases[] = {
        {"the same printer: only orientation and paper change",
         "Office",
         2,
         8,
         {},
         "Office",
         {QPageLayout::Landscape},
         {QPageSize::A3}},
        {"another installed printer becomes the program's printer",
         "Plotter",
         1,
         13,
         {"Plotter"},
         "Plotter",
         {QPageLayout::Portrait},
         {QPageSize::JisB5}},
        {"an unknown name keeps the current printer",
         "Gone",
         1,
         9,
         {},
         "Office",
         {QPageLayout::Portrait},
         {QPageSize::A4}},
        {"a name cut by the buffer finds the printer's full name",
         QByteArray(32, 'L'),
         1,
         9,
         {QString(40, u'L')},
         QString(40, u'L'),
         {QPageLayout::Portrait},
         {QPageSize::A4}},
        {"a paper code without a page size is skipped", "Office", 1, 256, {}, "Office", {QPageLayout::Portrait}, {}},
    };
    for (const Case& c : cases) {
        g_answer = {};
        g_answer.name = c.name;
        g_answer.orientation = c.orientation;
        g_answer.paper = c.paper;
        FakePrinter printer;
        // An unknown name or a paper code without a size still returns 0, and the orientation is
        // applied all the same.
        EXPECT_EQ(PrinterSelect(kPrintRunFlags, printer, &FakeSkorra), 0) << c.why;
        EXPECT_EQ(printer.used, c.wantUsed) << c.why;
        EXPECT_EQ(printer.current, c.wantCurrent) << c.why;
        EXPECT_EQ(printer.orientations, c.wantOrientations) << c.why;
        EXPECT_EQ(printer.sizes, c.wantSizes) << c.why;
    }
}

TEST(PrinterSelect, JapanesePrinterNamesMatchWhole) {
    g_answer = {};
    // The library answers in CP932 bytes. These seven characters take 14 bytes, well below 32, so
    // the name has to match as a whole after decoding.
    g_answer.name = ToCp932(u"経理部プリンタ");
    FakePrinter printer;
    printer.installed.append(QStringLiteral("経理部プリンタ"));
    EXPECT_EQ(PrinterSelect(kPrintRunFlags, printer, &FakeSkorra), 0);
    EXPECT_EQ(printer.current, QStringLiteral("経理部プリンタ"));
}

TEST(PrinterSelect, PaperSizeFactor) {
    const std::pair<int16_t, double> cases[] = {{8, 1.414},  {9, 1.0},  {11, 0.705}, {12, 1.224},
                                                {13, 0.867}, {70, 1.0}, {0, 1.0},    {-1, 1.0}};
    // The comparison allows no more than rounding in the last places, so A5 must give 0.705 and
    // not the computed 0.7071.
    for (auto [code, factor] : cases) EXPECT_DOUBLE_EQ(PaperSizeFactor(code), factor) << code;
}

}  // namespace
}  // namespace ambrix
