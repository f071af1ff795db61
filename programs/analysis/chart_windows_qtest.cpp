// The chart windows: captions by kind, the smallest size, the scroll bars,
// closing, saving the chart under the chosen name in the format of its
// extension, and printing one landscape page.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "chart/chart_output.h"
#include "chart_designs.h"
#include "chart_printer.h"
#include "chart_texts.h"
#include "common_test_support.h"
#include "common_texts.h"
#include "frmDayList.h"
#include "frmWind.h"
#include "period_charts.h"

namespace hollet {

using ambrix::testing::RecordingSink;

namespace {

// The page boxes of a PDF and their sizes in points.
QList<QSizeF> PdfPages(const QString& path) {
    // The file is scanned as raw bytes. Latin-1 turns each byte into one character, so the binary
    // parts of the PDF cannot upset the search. Only boxes that start at 0 0 match, and each match
    // adds one entry, which is why the print test can take the list's size as the number of pages.
    QList<QSizeF> pages;
    const QByteArray bytes = ambrix::testing::ReadBytes(path);
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    auto it = box.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext()) {
        const auto m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return pages;
}

}  // namespace

// Each slot whose name ends in _data fills the rows for the slot of the same name, which then runs
// once per row. The tests build their own windows, but two things outlive a window:
// ChosenFileName() is one static string for all chart windows, so every save test sets it before
// OutPut(0), and the chart printer is set globally, so the print tests clear it again.
class ChartWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Kinds 1 to 4 come from the base class, while 5 and above are up to the window. A kind
    // without a caption yields an empty string, and TitleSet then leaves the design's caption
    // standing.
    void captionsByKind_data() {
        QTest::addColumn<bool>("rose");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("change 1") << false << 1 << text::kDayGraphCaption;
        QTest::newRow("change 3") << false << 3 << text::kTimeGraphCaption;
        QTest::newRow("change 5") << false << 5 << text::kWeekGraphCaption;
        QTest::newRow("change 6 keeps its caption") << false << 6 << text::kDayListDesignCaption;
        QTest::newRow("rose 2") << true << 2 << text::kDayWindCaption;
        QTest::newRow("rose 4") << true << 4 << text::kTimeWindCaption;
        QTest::newRow("rose 5") << true << 5 << QStringLiteral("混合条件変化図");
        QTest::newRow("rose 6") << true << 6 << QStringLiteral("混合条件風配図");
        QTest::newRow("rose 9 keeps its caption") << true << 9 << text::kWindDesignCaption;
    }
    void captionsByKind() {
        QFETCH(bool, rose);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        std::unique_ptr<ChartWindow> w;
        if (rose)
            w = std::make_unique<frmWind>();
        else
            w = std::make_unique<frmDayList>();
        // The call goes through a base pointer, so the subclass's CaptionOf decides. The kind is
        // stored even when the caption stays, which is why Kind() is compared in every row.
        w->TitleSet(kind);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->Kind(), kind);
    }

    // The constructor runs the design's build function, so the items must exist before any data is
    // set. They are found by name, so a renamed item fails here; the loops pass the name as the
    // message to show which one.
    void designsHoldTheNamedItems() {
        frmDayList list;
        for (const char* name : {"ItemMark", "ItemName", "Title", "Label2", "Label1", "StaName", "Date"})
            QVERIFY2(list.Canvas().Label(QLatin1String(name)) != nullptr, name);
        for (const char* name : {"Plot1", "Plot5", "Noise", "WD", "XAxisLabel"})
            QVERIFY2(list.Canvas().Plot(QLatin1String(name)) != nullptr, name);
        QVERIFY(list.Canvas().Shapes("Shape5") != nullptr);
        QVERIFY(list.Canvas().Axis("AxisY") != nullptr && list.Canvas().Area("WD_Area") != nullptr);
        QVERIFY(list.Canvas().Legend("Hanrei") != nullptr && list.Canvas().Label("Hanrei2") != nullptr);
        QCOMPARE(list.Canvas().Label("Date")->text, QStringLiteral("1998/07/21～1998/07/21"));
        frmWind rose;
        for (const char* name : {"LabelW", "LabelN", "Label1", "Label3", "DataMax", "DataMin", "Calm", "NNW", "SSW"})
            QVERIFY2(rose.Canvas().Label(QLatin1String(name)) != nullptr, name);
        QVERIFY(rose.Canvas().Plot("Line8") != nullptr && rose.Canvas().Shapes("CircleMid") != nullptr);
        QCOMPARE(rose.Canvas().Label("Calm")->text, QStringLiteral("0"));
    }

    // The label of the outer ring and the direction labels around it do
    // not cover one another, even with the screen's enlarged text and a
    // long value.
    void theRingLabelLeavesTheDirectionsFree_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("80") << 80.0;
        QTest::newRow("1000") << 1000.0;
    }
    void theRingLabelLeavesTheDirectionsFree() {
        QFETCH(double, scale);
        frmWind w;
        ambrix::ChartCanvas& canvas = w.Canvas();
        WindRoseScaleSet(canvas, scale, 0.0);
        const QSize size = w.Chart().size();
        const double factor = w.Chart().textFactor();
        // The first zoom is 0.5 and the text factor its inverse, 2. Without enlarged text the test
        // would not cover the tight case.
        QVERIFY(factor > 1.0);
        // The pixels a label alone adds to the chart.
        const auto inkOf = [&](const char* name) {
            ambrix::ChartLabel* label = canvas.Label(QLatin1String(name));
            const QImage with = ambrix::ChartToImage(canvas, size, factor);
            // The label is hidden for the second picture and shown again afterwards, so the next
            // label is measured on the same full canvas.
            label->visible = false;
            const QImage without = ambrix::ChartToImage(canvas, size, factor);
            label->visible = true;
            QImage ink(size, QImage::Format_Mono);
            // A new QImage holds undefined pixels, so it is cleared before single bits are set.
            ink.fill(0);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (with.pixel(x, y) != without.pixel(x, y)) ink.setPixel(x, y, 1);
            return ink;
        };
        const QImage ring = inkOf("DataMax");
        int ringPixels = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) ringPixels += ring.pixelIndex(x, y);
        // An empty ring label would overlap nothing and let the loop below pass without proving
        // anything.
        QVERIFY(ringPixels > 20);
        for (const char* direction : {"N", "NNE", "NE", "ENE", "E"}) {
            // One-letter directions are stored with a prefix, so N is looked up as LabelN, while
            // NNE is used as it is. The temporary string lives until the whole statement ends,
            // long enough for inkOf to use its characters.
            const QImage other = inkOf(qstrlen(direction) == 1 ? (std::string("Label") + direction).c_str() : direction);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    QVERIFY2(!(ring.pixelIndex(x, y) && other.pixelIndex(x, y)), direction);
        }
    }

    void neverSmallerThanItsSmallestSize() {
        frmDayList w;
        w.show();
        // 4000 and 3000 twips are 266 and 200 pixels, both below the minimum, so the window must
        // stop at 5940 / 15 = 396 by 4980 / 15 = 332.
        w.resize(4000 / kTwipsPerPixel, 3000 / kTwipsPerPixel);
        QCOMPARE(w.size(), QSize(396, 332));  // 5940 x 4980 twips
    }

    void scrollBarsFollowTheChart() {
        frmDayList w;
        w.show();
        w.resize(500, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The constructor sized things before the layout had given the panel its real width. This
        // call compares again and can switch the bars back on, which PreView_ScrolBarSet alone
        // never does.
        w.PreView_WindowSet();
        // The chart (half an A4 sheet) is wider than this panel.
        QVERIFY(w.horizontalBar()->isEnabled());
        // The 4 is the scroll margin, 60 twips at 15 to a pixel. On A4 the chart is 561 pixels
        // wide: 297 mm are 16838 twips, half of that is 8419, divided by 15.
        const int range = w.Chart().width() - w.viewport()->width() + 4;
        QCOMPARE(w.horizontalBar()->maximum(), range);
        w.horizontalBar()->setValue(30);
        // The chart rests at an inset of 30 twips, 2 pixels, and moves left by the bar's value.
        QCOMPARE(w.Chart().x(), 2 - 30);
        // Made wide, the bar is not needed; it stays off when narrow again.
        w.resize(1300, 700);
        // The panel's resize event arrives through the layout, so the state is polled. The range
        // is then below zero, and PreView_ScrolBarSet disables the bar.
        QTRY_VERIFY(!w.horizontalBar()->isEnabled());
        w.resize(500, 400);
        // Nothing is expected to change here, so there is nothing to poll for; the wait lets the
        // resize be handled first. A disabled bar is skipped when ranges are set, so it stays off.
        QTest::qWait(20);
        QVERIFY(!w.horizontalBar()->isEnabled());
    }

    void closingReportsTheKindOnce() {
        frmWind w;
        w.TitleSet(4);
        // The spy must be connected before the End button closes the window. The signal carries
        // the kind held at that moment, 4, and a flag in the window keeps a second close from
        // sending it again.
        QSignalSpy closed(&w, &ChartWindow::chartClosed);
        w.show();
        w.button("End")->trigger();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), 4);
        w.close();
        QCOMPARE(closed.size(), 1);
    }

    // The names test how the extension is found: case must not matter, and the dot in the folder
    // name must not be taken for the start of the extension.
    void saveByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("capitals keep their name") << QStringLiteral("CHART.BMP") << QByteArray("bmp");
        QTest::newRow("jpeg in a folder with a dot") << QStringLiteral("data.2009/chart.jpg") << QByteArray("jpeg");
        QTest::newRow("metafile") << QStringLiteral("chart.Emf") << QByteArray("emf");
    }
    void saveByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        RecordingSink sink;
        QTemporaryDir dir;
        // Saving does not create folders, so the one used by the jpeg row is made first.
        QDir(dir.path()).mkpath(QStringLiteral("data.2009"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        frmDayList w;
        ChartWindow::ChosenFileName() = dir.filePath(name);
        QVERIFY(w.OutPut(0).isEmpty());
        QVERIFY(sink.shown.isEmpty());
        QVERIFY(QFileInfo::exists(dir.filePath(name)));
        // Exactly one file may appear, so a second copy under a name in small letters would be
        // noticed.
        QCOMPARE(QDir(QFileInfo(dir.filePath(name)).path()).entryList(QDir::Files).size(), 1);
        if (format == "emf") {
            const QByteArray bytes = ambrix::testing::ReadBytes(dir.filePath(name));
            // In an EMF header the signature follows the record type and size (8 bytes) and two
            // rectangles of 16 bytes each, hence offset 40.
            QCOMPARE(bytes.mid(40, 4), QByteArray(" EMF"));  // the header's signature
        } else {
            // A picture for print, whatever the window shows: at least 1600
            // pixels across, in the sheet's proportions.
            QImageReader reader(dir.filePath(name));
            QCOMPARE(reader.format(), format);
            QVERIFY(reader.size().width() >= 1600);
            QVERIFY(w.Chart().width() < 1600);
            // Width and height are rounded separately, so the proportion may be off by one pixel.
            QVERIFY(qAbs(reader.size().height() - reader.size().width() * kChartCanvasHeight / kChartCanvasWidth) <= 1);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void anUnknownExtensionIsRefused() {
        RecordingSink sink;
        QTemporaryDir dir;
        frmWind w;
        ChartWindow::ChosenFileName() = dir.filePath("x.gif");
        // For an unknown extension SaveChart warns and returns an empty string, so the message and
        // the empty folder are what tell the refusal.
        QVERIFY(w.OutPut(0).isEmpty());
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kUnsupportedExtension);
        QCOMPARE(sink.shown[0].icon, ambrix::MessageIcon::Warning);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void aFailedWriteIsReported() {
        RecordingSink sink;
        QTemporaryDir dir;
        frmDayList w;
        // The folder is never created, so the write must fail; the error is then both shown and
        // returned.
        ChartWindow::ChosenFileName() = dir.filePath("missing/chart.bmp");
        const QString error = w.OutPut(0);
        QVERIFY(!error.isEmpty());
        QCOMPARE(sink.shown.size(), 1);
        QVERIFY(sink.shown[0].text.startsWith(text::SaveFailed(QString())));
    }

    void printsOneLandscapePage_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSizeF>("points");
        // Sizes are in points with the long side first: 297 mm / 25.4 * 72 is about 842.
        QTest::newRow("A4") << int(QPageSize::A4) << QSizeF(842, 595);
        QTest::newRow("A3") << int(QPageSize::A3) << QSizeF(1191, 842);
    }
    void printsOneLandscapePage() {
        QFETCH(int, paper);
        QFETCH(QSizeF, points);
        RecordingSink sink;
        QTemporaryDir dir;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath("chart.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        // Starting in portrait shows that PrintChart itself turns the sheet.
        pdf.setPageOrientation(QPageLayout::Portrait);
        int dialogs = 0;
        // The lambda takes the place of the print dialog: it counts its calls and always accepts.
        QPrinterChartPrinter printer(pdf, [&] { return ++dialogs > 0; });
        SetChartPrinter(&printer);
        frmDayList w;
        const QString result = w.OutPut(1);
        // The printer is a local object, so it is unset before the first check, since a failing
        // QVERIFY leaves the function at once.
        SetChartPrinter(nullptr);
        QVERIFY2(result.isEmpty(), qPrintable(result));
        QCOMPARE(dialogs, 1);
        QCOMPARE(w.errNumber(), 0);
        QVERIFY(sink.shown.isEmpty());
        const QList<QSizeF> pages = PdfPages(dir.filePath("chart.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(qAbs(pages[0].width() - points.width()) < 1.5);
        QVERIFY(qAbs(pages[0].height() - points.height()) < 1.5);
    }

    void aCancelledPrintPrintsNothingAndSaysNothing() {
        RecordingSink sink;
        QTemporaryDir dir;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath("chart.pdf"));
        QPrinterChartPrinter printer(pdf, [] { return false; });
        SetChartPrinter(&printer);
        frmWind w;
        // A cancelled print returns an empty string just as a finished one does; only errNumber()
        // tells them apart. PrintChart leaves before BeginDocument, so no PDF is created.
        QVERIFY(w.OutPut(1).isEmpty());
        SetChartPrinter(nullptr);
        QCOMPARE(w.errNumber(), ambrix::kCancelErrNumber);
        QVERIFY(sink.shown.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("chart.pdf")));
    }
};

}  // namespace hollet

// The windows need an application object, which this main creates. The test class is declared in a
// .cpp, so its moc output has to be included here.
QTEST_MAIN(hollet::ChartWindowsTest)
#include "chart_windows_qtest.moc"
