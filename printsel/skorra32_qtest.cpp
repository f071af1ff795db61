// Skorra with a dialog that the test answers, and once with the real dialog.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QtTest>
#include <cstring>

#include "print_dialog.h"
#include "skorra32.h"
#include "text_codec.h"

namespace {

// Stands in for the dialog so that Skorra can be called without a window or a user. SkorraTest
// registers one instance before each test, sets its answer, calls Skorra and then compares what
// the caller's buffers received. The flags of each call are kept, so a test can also tell whether
// Skorra got as far as asking for a choice.
class ScriptedDialog : public skorra::PrintDialogRunner {
public:
    // Empty plays Cancel: Skorra then returns 0 before it touches an output.
    std::optional<skorra::PrinterChoice> answer;
    QList<int32_t> flagsSeen;
    std::optional<skorra::PrinterChoice> Run(int32_t flags) override {
        flagsSeen.append(flags);
        return answer;
    }
};

// 0x80000 + 0x40000 + 0x8 + 0x4: no printing to file, copies and collation left to the device
// settings, no page range, no selection.
constexpr int32_t kGarvelFlags = 0xC000C;

}  // namespace

class SkorraTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row. Only the pointer is stored, so
    // dialog_ has to outlive the registration.
    void init() { skorra::SetPrintDialogRunner(&dialog_); }
    // Runs after a failed test too. The fresh ScriptedDialog drops the answer and the recorded
    // flags, which the next test's flagsSeen check relies on.
    void cleanup() {
        skorra::SetPrintDialogRunner(nullptr);
        dialog_ = ScriptedDialog();
    }

    void cancelLeavesEveryOutputUntouched() {
        dialog_.answer.reset();
        char name[SKORRA_NAME_BUFFER];
        std::memset(name, ' ', sizeof name);
        // Neither value is an orientation or a paper code that Skorra can write, so any write
        // would show.
        int16_t orientation = 77, paper = 88;
        QCOMPARE(Skorra(kGarvelFlags, name, &orientation, &paper), 0);
        // Compared by explicit length, because an untouched buffer holds no NUL to stop at.
        QCOMPARE(QByteArray(name, sizeof name), QByteArray(SKORRA_NAME_BUFFER, ' '));
        QCOMPARE(orientation, int16_t(77));
        QCOMPARE(paper, int16_t(88));
        // Exactly one entry: the dialog was asked once, and the flags reached it unchanged.
        QCOMPARE(dialog_.flagsSeen, QList<int32_t>{kGarvelFlags});
    }

    void confirmWritesTheChoice_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("orientation");
        // Orientation and page size travel as plain ints and are cast back to their Qt enums when
        // the answer is built.
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int32_t>("flags");
        QTest::addColumn<QByteArray>("wantName");
        QTest::addColumn<int>("wantOrientation");
        QTest::addColumn<int>("wantPaper");
        // The seven papers the report program scales for, and both orientations.
        QTest::newRow("A4 portrait") << "LBP-1" << int(QPageLayout::Portrait) << int(QPageSize::A4) << kGarvelFlags
                                     << QByteArray("LBP-1") << 1 << 9;
        QTest::newRow("A3 landscape") << "LBP-1" << int(QPageLayout::Landscape) << int(QPageSize::A3) << kGarvelFlags
                                      << QByteArray("LBP-1") << 2 << 8;
        QTest::newRow("A5") << "p" << int(QPageLayout::Portrait) << int(QPageSize::A5) << 0 << QByteArray("p") << 1
                            << 11;
        QTest::newRow("JIS B4") << "p" << int(QPageLayout::Portrait) << int(QPageSize::JisB4) << 0 << QByteArray("p")
                                << 1 << 12;
        QTest::newRow("JIS B5") << "p" << int(QPageLayout::Portrait) << int(QPageSize::JisB5) << 0 << QByteArray("p")
                                << 1 << 13;
        QTest::newRow("Letter") << "p" << int(QPageLayout::Portrait) << int(QPageSize::Letter) << 0 << QByteArray("p")
                                << 1 << 1;
        QTest::newRow("Legal") << "p" << int(QPageLayout::Portrait) << int(QPageSize::Legal) << 0 << QByteArray("p")
                               << 1 << 5;
        // Custom is not in kPaperCodes, so PaperCodeOf falls through to kPaperCustom, 256.
        QTest::newRow("custom paper") << "p" << int(QPageLayout::Portrait) << int(QPageSize::Custom) << 0
                                      << QByteArray("p") << 1 << 256;
        // No device context exists here: asking for one still gives -1.
        QTest::newRow("return dc") << "p" << int(QPageLayout::Portrait) << int(QPageSize::A4)
                                   << int32_t(SKORRA_PD_RETURNDC) << QByteArray("p") << 1 << 9;
        // 32 bytes fill the buffer; a longer name is cut to 32.
        QTest::newRow("32 characters") << QString(32, u'x') << int(QPageLayout::Portrait) << int(QPageSize::A4) << 0
                                       << QByteArray(32, 'x') << 1 << 9;
        // The loop in Skorra stops at 32 characters, since 32 + 1 bytes exceeds SKORRA_NAME_BUFFER
        // - 1.
        QTest::newRow("40 characters") << QString(40, u'y') << int(QPageLayout::Portrait) << int(QPageSize::A4) << 0
                                       << QByteArray(32, 'y') << 1 << 9;
        // A double-byte character that would straddle byte 32 is left out.
        QTest::newRow("cut on a character")
            << QString(31, u'z') + QString::fromUtf8("表示") << int(QPageLayout::Portrait) << int(QPageSize::A4) << 0
            << QByteArray(31, 'z') << 1 << 9;
        // Seven double-byte characters take 14 bytes, so the name arrives whole.
        QTest::newRow("Japanese name") << QString::fromUtf8("事務所プリンタ") << int(QPageLayout::Portrait)
                                       << int(QPageSize::A4) << 0 << ambrix::ToCp932(u"事務所プリンタ") << 1 << 9;
    }

    void confirmWritesTheChoice() {
        QFETCH(QString, device);
        QFETCH(int, orientation);
        QFETCH(int, pageSize);
        QFETCH(int32_t, flags);
        QFETCH(QByteArray, wantName);
        QFETCH(int, wantOrientation);
        QFETCH(int, wantPaper);
        dialog_.answer =
            skorra::PrinterChoice{device, QPageLayout::Orientation(orientation), QPageSize::PageSizeId(pageSize)};
        // Larger than the 33 bytes Skorra may use: with a 32-byte name the NUL lands in name[32],
        // and name[33] to name[39] must still hold '#'.
        char name[40];
        std::memset(name, '#', sizeof name);
        int16_t outOrientation = 0, outPaper = 0;
        QCOMPARE(Skorra(flags, name, &outOrientation, &outPaper), -1);
        QCOMPARE(QByteArray(name), wantName);
        // Nothing is written past the NUL.
        for (size_t i = static_cast<size_t>(wantName.size()) + 1; i < sizeof name; ++i) QCOMPARE(name[i], '#');
        QCOMPARE(int(outOrientation), wantOrientation);
        QCOMPARE(int(outPaper), wantPaper);
    }

    void nullBuffersAreRefused() {
        // An answer that would confirm, so that a 0 can only come from the null check and not from
        // a Cancel.
        dialog_.answer = skorra::PrinterChoice{};
        int16_t o = 0, p = 0;
        char name[SKORRA_NAME_BUFFER];
        QCOMPARE(Skorra(0, nullptr, &o, &p), 0);
        QCOMPARE(Skorra(0, name, nullptr, &p), 0);
        QCOMPARE(Skorra(0, name, &o, nullptr), 0);
        // The pointers are checked before the dialog is asked, so the user never confirms a choice
        // that could not be returned.
        QVERIFY(dialog_.flagsSeen.isEmpty());
    }

    // The real dialog, closed by a timer: Cancel writes nothing; OK reports
    // the dialog's printer; a second call starts again from the defaults,
    // whatever the first one chose.
    void realDialogStartsFreshEachTime() {
        // Undoes what init() registered, so that CurrentPrintDialogRunner() returns the Qt dialog.
        skorra::SetPrintDialogRunner(nullptr);
        enum class Close { Cancel, Accept, AcceptLandscape };
        // Must be called before Skorra, which blocks in the dialog's exec(). The timer fires
        // inside that nested event loop, when the print dialog is the active modal widget.
        auto closeWith = [](Close how) {
            QTimer::singleShot(50, [how] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                if (how == Close::Cancel) return dialog->reject();
                if (how == Close::AcceptLandscape) dialog->printer()->setPageOrientation(QPageLayout::Landscape);
                dialog->accept();
            });
        };
        char name[SKORRA_NAME_BUFFER];
        std::memset(name, ' ', sizeof name);
        int16_t orientation = 5, paper = 6;
        closeWith(Close::Cancel);
        // Flags of 0 leave printing to file enabled, so Run shows the dialog even on a machine
        // without printers.
        QCOMPARE(Skorra(0, name, &orientation, &paper), 0);
        QCOMPARE(orientation, int16_t(5));
        QCOMPARE(paper, int16_t(6));
        QCOMPARE(QByteArray(name, sizeof name), QByteArray(SKORRA_NAME_BUFFER, ' '));

        closeWith(Close::AcceptLandscape);
        QCOMPARE(Skorra(0, name, &orientation, &paper), -1);
        QCOMPARE(orientation, int16_t(2));
        // Kept for comparison instead of a fixed code, because the default paper depends on the
        // machine.
        const int16_t firstPaper = paper;
        closeWith(Close::Accept);
        // Zero is neither an orientation nor a paper code, so the values checked below must come
        // from this call.
        orientation = paper = 0;
        QCOMPARE(Skorra(0, name, &orientation, &paper), -1);
        // Portrait again: Run makes a new QPrinter for each call, so the landscape set before does
        // not carry over.
        QCOMPARE(orientation, int16_t(1));
        QCOMPARE(paper, firstPaper);
    }

private:
    ScriptedDialog dialog_;
};

// Supplies the application object. Run returns nullopt unless it is a QApplication, so the
// real-dialog test depends on a widget application here.
QTEST_MAIN(SkorraTest)
#include "skorra32_qtest.moc"
