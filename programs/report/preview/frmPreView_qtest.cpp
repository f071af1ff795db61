// The preview window: zoom and page box, scroll bar ranges, panning, page
// stepping, saving pages as pictures (and to the table export) and printing
// pages with their orientations.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "draw_page.h"
#include "emf_test_support.h"
#include "frmPreView.h"
#include "message_sink.h"
#include "page_printer.h"
#include "page_state.h"
#include "page_table_export.h"
#include "text_codec.h"

using namespace garvel;

namespace {

// Builds a page file as the renderer reads it: header lines, a dashed separator, then the body,
// all in code page 932. The orientation uses the numbers of PaperOrientation, 0 for landscape and
// 1 for portrait. The body is added after the arg calls, so a percent sign in it is left alone.
QByteArray PageFile(int orientation, const QString& body) {
    const QString size = orientation == 0 ? QStringLiteral("206.0,72.8") : QStringLiteral("148.0,104.0");
    return ambrix::ToCp932(QStringLiteral("== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o\r\n"
                                          "*ListingName        ,1,5,0\r\n"
                                          "*SizeMode           ,0,%1\r\n"
                                          "*Orientation        ,%2\r\n"
                                          "*ExportType         ,0\r\n"
                                          "----------\r\n")
                               .arg(size)
                               .arg(orientation) +
                           body);
}

// Answers every message box and keeps its text.
class RecordingSink : public ambrix::MessageSink {
public:
    // Answering at once keeps a test from waiting on a dialog that nobody would close.
    ambrix::MessageAnswer Show(const ambrix::MessageRequest& request) override {
        texts << request.text;
        return ambrix::MessageAnswer::Ok;
    }
    QStringList texts;
};

// A printer that puts every document as one page of a single PDF file, so
// that a run's pages and their orientations can be read back.
class PdfPagePrinter : public PagePrinter {
public:
    // The resolution is set before any painting starts, and PaperRect and UnitsPerMm are worked
    // out from it: 150 dots an inch are about 5.9 units to a millimetre.
    explicit PdfPagePrinter(const QString& path) : writer_(path) { writer_.setResolution(150); }

    QString DeviceName() const override { return name; }
    // Takes over the name, so that the next page of a run finds its own printer and does not
    // switch again.
    bool UsePrinter(const QString& printer) override {
        used << printer;
        name = printer;
        return true;
    }
    int16_t PaperCode() const override { return paper; }
    int16_t OptionValue() const override { return option; }
    // The setters only record. BeginDocument takes the last orientation, so SetOrientation has to
    // be called at least once before it.
    void SetOrientation(int o) override { orientations << o; }
    void SetPaperCode(int16_t code) override { papers << code; }
    void SetOptionValue(int16_t value) override { options << value; }
    QPainter* BeginDocument() override {
        if (refuse) return nullptr;
        // The layout is set before the page is started, since a PDF writer applies a new layout to
        // the pages that follow and not to the one already open.
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          orientations.last() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape,
                                          QMarginsF()));
        // The painter stays active between documents. The first one opens the file and each later
        // one adds a page to it, which is how a whole run ends up in one PDF.
        if (painter_.isActive()) {
            writer_.newPage();
        } else if (!painter_.begin(&writer_)) {
            return nullptr;
        }
        return &painter_;
    }
    QRectF PaperRect() const override { return writer_.pageLayout().fullRectPixels(writer_.resolution()); }
    double UnitsPerMm() const override { return writer_.resolution() / 25.4; }
    // Leaves the painter running for the next document; Finish must be called before the file is
    // read.
    bool EndDocument() override {
        ++documents;
        return true;
    }
    void Finish() {
        if (painter_.isActive()) painter_.end();
    }

    // The starting values are the ones the print tests expect to find again; paper code 9 is A4.
    QString name = QStringLiteral("Office Printer");
    int16_t paper = 9;
    int16_t option = 1;
    // Makes BeginDocument fail, for the path where the printer cannot start.
    bool refuse = false;
    QList<int> orientations;
    QList<int> papers;
    QList<int> options;
    QStringList used;
    int documents = 0;

private:
    // Declared before the painter on purpose: members are destroyed in reverse order, so the
    // painter goes while its device still exists.
    QPdfWriter writer_;
    QPainter painter_;
};

// Page sizes of a PDF, from the media box of each page object.
QList<QSizeF> PdfPageSizes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, which the callers' check on the number of pages then
    // catches.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns each byte into one character, so the compressed streams in the file cannot
    // upset the search.
    const QString pdf = QString::fromLatin1(file.readAll());
    QList<QSizeF> sizes;
    // The word boundary keeps the "/Pages" tree node out, and the class without ">" keeps a match
    // inside one page's dictionary. The sizes are in points, 72 to the inch.
    static const QRegularExpression page(
        QStringLiteral("/Type /Page\\b[^>]*?/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = page.globalMatch(pdf); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// Records each call as "page file extension target" and reports success with an empty string, so a
// test can compare the arguments as text.
class TableExporter : public PageTableExporter {
public:
    QString ExportPage(int page, const QString& pageFile, const QString& ext, const QString& target) override {
        calls << QStringLiteral("%1 %2 %3 %4").arg(page).arg(QFileInfo(pageFile).fileName(), ext, target);
        return {};
    }
    QStringList calls;
};

}  // namespace

// The window reads the global Pages(), so the tests share state through it. init resets that
// state, and each test then writes its pages before it builds the window.
class PreviewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dirs_;
    RecordingSink sink_;

    const QTemporaryDir& dir() const { return *dirs_; }
    QString Path(const QString& name) const { return dirs_->filePath(name); }
    // Writes one page file for each orientation, numbered from 1. Each page carries its own "Page
    // n" text, by which the tests tell which one was drawn, and a rectangle for the metafile test
    // to find.
    void WritePages(const QList<int>& orientations) {
        for (int i = 0; i < orientations.size(); ++i) {
            QFile f(DrawPagePath(dir().path(), i + 1));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(PageFile(orientations[i], QStringLiteral("TX,10.0,10.0,0,0,Page %1\r\n"
                                                             "RE,4, 20.0,20.0, 60.0,20.0, 60.0,40.0, 20.0,40.0,2,8\r\n")
                                                  .arg(i + 1)));
        }
        // Must be done before a preview is constructed if the slider is to cover these pages.
        Pages().pageMax = static_cast<int>(orientations.size());
    }
    // A preview sized so that its viewport is exactly w x h pixels.
    static void SetViewport(frmPreView& preview, int w, int h) {
        // Resizes the viewport itself, past the layout, so the resize event goes straight to the
        // preview's event filter. The window must be shown first, as a hidden widget gets its
        // resize event only when it is shown.
        preview.viewport()->resize(w, h);
        QCOMPARE(preview.viewport()->size(), QSize(w, h));
    }

private slots:
    // Runs before each test: a new folder, so no output of an earlier test can be taken for this
    // one's, a default page state, an empty message list and no table exporter.
    void init() {
        dirs_ = std::make_unique<QTemporaryDir>();
        Pages() = PageState{};
        sink_.texts.clear();
        ambrix::SetMessageSink(&sink_);
        SetPageTableExporter(nullptr);
    }
    // Takes the test's sink out again after each test.
    void cleanup() { ambrix::SetMessageSink(nullptr); }

    // Starts at level 0 and triggers the button three times: up to 1, up to 2, then back to 0.
    void zoomCyclesThroughThreeLevels() {
        frmPreView preview;
        preview.show();
        QAction* scope = preview.button(QStringLiteral("Scope"));
        QVERIFY(scope);
        QCOMPARE(scope->text(), QStringLiteral("拡大縮小"));
        struct Step {
            int level, width, height, rate;
        };
        // 9975 x 7005 twips at 15 twips a pixel, doubled at each level.
        const Step steps[] = {{1, 1330, 934, 110}, {2, 2660, 1868, 220}, {0, 665, 467, 55}};
        QCOMPARE(preview.picture()->size(), QSize(665, 467));
        for (const Step& s : steps) {
            scope->trigger();
            QCOMPARE(preview.prvScopeLvl, s.level);
            QCOMPARE(preview.picture()->size(), QSize(s.width, s.height));
            QCOMPARE(preview.screenFontRate(), s.rate);
            // The chart must follow the picture, which the event filter does on the picture's
            // resize.
            QCOMPARE(preview.PageChart().size(), preview.picture()->size());
        }
        // A portrait page turns the box; a level out of range is level 0.
        preview.PaperOrientation(1);
        QCOMPARE(preview.printerOrientation(), 1);
        // Still at level 0, so the sides are those of the landscape page exchanged.
        QCOMPARE(preview.picture()->size(), QSize(467, 665));
        preview.PreViewScale(7);
        QCOMPARE(preview.prvScopeLvl, 0);
    }

    // The viewport sizes are chosen around the edges of the rule: larger than the picture, exactly
    // its width, and much smaller.
    void scrollBarsFollowPictureAndViewport() {
        frmPreView preview;
        preview.show();
        // Viewport larger than the picture: nothing to scroll.
        SetViewport(preview, 700, 500);
        // 700 pixels are 10500 twips against 9975, and 500 are 7500 against 7005, so the page fits
        // both ways.
        QVERIFY(!preview.horizontalBar()->isEnabled());
        QVERIFY(!preview.verticalBar()->isEnabled());
        // Exactly the picture's width: enabled with the margin alone as range.
        SetViewport(preview, 665, 400);
        QVERIFY(preview.horizontalBar()->isEnabled());
        QCOMPARE(preview.horizontalBar()->maximum(), 60);
        QVERIFY(preview.verticalBar()->isEnabled());
        // Comes to 7005 - 6000 + 60 = 1065.
        QCOMPARE(preview.verticalBar()->maximum(), 7005 - 400 * 15 + 60);
        // Level 2: the ranges outgrow 16 bits.
        preview.PreViewScale(2);
        // Comes to 29985, and a fiftieth of it, 599.7, rounds to a step of 600.
        QCOMPARE(preview.horizontalBar()->maximum(), 39900 - 665 * 15 + 60);
        QCOMPARE(preview.horizontalBar()->singleStep(), qRound((39900 - 665 * 15 + 60) / 50.0));

        // A resize keeps the relative position.
        QScrollBar* h = preview.horizontalBar();
        h->setValue(h->maximum() / 2);
        // The picture's place is the value in pixels, negated: 14992 twips round to 999.
        QCOMPARE(preview.picture()->x(), -qRound(h->value() / 15.0));
        SetViewport(preview, 500, 400);
        QCOMPARE(h->maximum(), 39900 - 500 * 15 + 60);
        // The position is kept as a ratio and rounded, so it can miss the middle by one: 14992 /
        // 29985 of 32460 is 16229, while half is 16230.
        QVERIFY(qAbs(h->value() - h->maximum() / 2) <= 1);
    }

    // Checks that the page follows the pointer exactly over several moves, that a move out of
    // range is ignored, and that releasing the button ends the drag.
    void draggingPansWithinTheRanges() {
        frmPreView preview;
        preview.show();
        SetViewport(preview, 600, 400);
        // The ranges are now 30960 across and 22080 down, so 3000 leaves room to pan either way.
        preview.PreViewScale(2);
        QScrollBar* h = preview.horizontalBar();
        QScrollBar* v = preview.verticalBar();
        // A multiple of 15, so the picture lies on a whole pixel and the values below come out
        // exact.
        h->setValue(3000);
        v->setValue(3000);
        QWidget* chart = &preview.PageChart();
        // One event each, at the pointer's place on the chart as it then
        // lies: the chart moves with the drag.
        QPoint pointer = chart->mapToGlobal(QPoint(400, 300));
        // The local position is worked out anew for each event, because the chart has moved under
        // the pointer since the last one. sendEvent returns after the event is handled, so the
        // bars can be checked straight away.
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            const QPointF local = chart->mapFromGlobal(pointer);
            QMouseEvent event(type, local, QPointF(pointer), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(chart, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        pointer += QPoint(-10, 20);
        send(QEvent::MouseMove, Qt::LeftButton);
        // Left by 10 pixels shows more to the right; down by 20 shows more above.
        QCOMPARE(h->value(), 3000 + 150);
        QCOMPARE(v->value(), 3000 - 300);
        send(QEvent::MouseMove, Qt::LeftButton);  // the pointer has not moved: nor does the page
        QCOMPARE(h->value(), 3000 + 150);
        pointer += QPoint(-20, 0);
        send(QEvent::MouseMove, Qt::LeftButton);
        // The pointer is now 30 pixels left of its start: 30 * 15 = 450 in all, not 450 on top of
        // the first 150.
        QCOMPARE(h->value(), 3000 + 450);
        // A move past the start of the range leaves that bar where it was.
        pointer += QPoint(0, 1000);
        send(QEvent::MouseMove, Qt::LeftButton);
        // 1000 pixels down would ask for 2700 - 15000, which is below the minimum, so the bar
        // keeps 2700.
        QCOMPARE(v->value(), 3000 - 300);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        pointer += QPoint(50, 50);
        send(QEvent::MouseMove, Qt::NoButton);  // no longer dragging
        QCOMPARE(h->value(), 3000 + 450);
    }

    // Covers the three ways to change the page, with the button states that keep the page number
    // inside the report.
    void sliderAndPageButtons() {
        WritePages({0, 1, 0});
        // The window reads the page count only when it is built, so the count is changed before
        // each of the two windows.
        Pages().pageMax = 1;
        frmPreView single;
        QVERIFY(!single.slider()->isEnabled());

        Pages().pageMax = 3;
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        QVERIFY(preview.slider()->isEnabled());
        QCOMPARE(preview.slider()->maximum(), 3);
        QCOMPARE(preview.pageCountLabel()->text(), QStringLiteral("3"));
        // Draws page 1. The constructor sets up the controls but draws no page.
        preview.DataSet(1);
        QCOMPARE(preview.PageChart().canvas().Plot("P_Text")->Label(0).text, QStringLiteral("Page 1"));

        QAction* next = preview.button(QStringLiteral("A_Page"));
        QAction* back = preview.button(QStringLiteral("B_Page"));
        // Drawing a page leaves the buttons as the constructor set them, both disabled.
        QVERIFY(!next->isEnabled() && !back->isEnabled());
        next->setEnabled(true);  // as the run does when it has more than one page
        next->trigger();
        QCOMPARE(Pages().pageCurrent, 2);
        QCOMPARE(preview.shownPageLabel()->text(), QStringLiteral("2"));
        // Stepping also moves the slider, without the page being stepped or drawn a second time by
        // its signal.
        QCOMPARE(preview.slider()->value(), 2);
        QCOMPARE(preview.printerOrientation(), 1);  // page 2 is portrait
        QCOMPARE(preview.PageChart().canvas().Plot("P_Text")->Label(0).text, QStringLiteral("Page 2"));
        next->trigger();
        // Page 3 is the last, so the button that led here is now disabled.
        QVERIFY(!next->isEnabled());
        QVERIFY(back->isEnabled());
        back->trigger();
        back->trigger();
        // Two steps back from page 3 reach page 1, and the buttons have changed places.
        QCOMPARE(Pages().pageCurrent, 1);
        QVERIFY(!back->isEnabled());
        QVERIFY(next->isEnabled());
        // The slider jumps to a page.
        preview.slider()->setValue(3);
        // A value set by code takes the same path as a released handle: valueChanged leads to
        // OnSlider, which draws the page and sets both buttons.
        QCOMPARE(Pages().pageCurrent, 3);
        QCOMPARE(preview.PageChart().canvas().Plot("P_Text")->Label(0).text, QStringLiteral("Page 3"));
        QVERIFY(!next->isEnabled());
    }

    void titleAndOpenFlag() {
        frmPreView preview;
        // Listens from before the window is shown, so the flag of its first resize is caught as
        // well.
        QSignalSpy flags(&preview, &frmPreView::previewFlagChanged);
        preview.TitleSet(1);
        QCOMPARE(preview.windowTitle(), QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ - 描画中"));
        // An unknown state changes nothing, so the busy caption stays.
        preview.TitleSet(5);
        QCOMPARE(preview.windowTitle(), QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ - 描画中"));
        preview.TitleSet(0);
        QCOMPARE(preview.windowTitle(), QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
        preview.show();
        preview.resize(400, 300);  // below the minimum: held at 7725 x 6390 twips
        // The minimum in pixels: 7725 / 15 = 515 and 6390 / 15 = 426.
        QCOMPARE(preview.size(), QSize(515, 426));
        QVERIFY(!flags.isEmpty());
        QCOMPARE(flags.last().at(0).toInt(), 1);
        preview.button(QStringLiteral("End"))->trigger();
        // The "End" button closes the window, and closeEvent sends 0 as the last flag.
        QCOMPARE(flags.last().at(0).toInt(), 0);
    }

    // Plays the part of an output run: it sets the current page and calls DataSet once for each,
    // in three formats and at the largest zoom.
    void batchSaveWritesOneFilePerPage() {
        WritePages({0, 1, 0});
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetActionMode(1);
        // The level holds for the whole run, as turning the page box for a portrait page does not
        // touch it.
        preview.PreViewScale(2);
        Pages().outputFileName = Path(QStringLiteral("day.emf"));
        for (int page = 1; page <= 3; ++page) {
            Pages().pageCurrent = page;
            QCOMPARE(preview.DataSet(0), QString());
        }
        // The files carry the page number with four digits, from day0001.emf to day0003.emf.
        for (int page = 1; page <= 3; ++page) {
            QFile emf(Path(QStringLiteral("day%1.emf").arg(page, 4, 10, QLatin1Char('0'))));
            QVERIFY2(emf.open(QIODevice::ReadOnly), qPrintable(emf.fileName()));
            // An enhanced metafile has the signature " EMF" at byte 40 of its header, so 44 bytes
            // are enough to tell that one was written.
            const QByteArray head = emf.read(44);
            QCOMPARE(head.mid(40, 4), QByteArray(" EMF"));
        }
        // A page file that is missing is reported, not saved as the page before.
        Pages().pageCurrent = 4;
        // Only three page files exist, so drawing page 4 fails and the save stops before a file is
        // made.
        QVERIFY(!preview.DataSet(0).isEmpty());
        QVERIFY(!QFile::exists(Path(QStringLiteral("day0004.emf"))));

        // Bitmaps at the page box of the zoom level, portrait page 2 upright.
        Pages().outputFileName = Path(QStringLiteral("Day.BMP"));
        Pages().pageCurrent = 2;
        QCOMPARE(preview.DataSet(0), QString());
        // 7005 * 4 / 15 = 1868 wide and 9975 * 4 / 15 = 2660 high. The file is looked for with a
        // small ".bmp" though the name was given in capitals.
        QCOMPARE(QImage(Path(QStringLiteral("Day0002.bmp"))).size(), QSize(1868, 2660));
        Pages().outputFileName = Path(QStringLiteral("day.jpg"));
        Pages().pageCurrent = 1;
        QCOMPARE(preview.DataSet(0), QString());
        const QImage jpeg(Path(QStringLiteral("day0001.jpg")));
        QCOMPARE(jpeg.size(), QSize(2660, 1868));
        // Failures in a batch come back as DataSet's result, so even the missing page raised no
        // message box.
        QVERIFY(sink_.texts.isEmpty());
    }

    void interactiveSaveKeepsTheChosenName() {
        WritePages({0});
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        // Needed here: outside batch mode DataSet 0 saves what the canvas holds and draws nothing
        // itself.
        preview.DataSet(1);
        Pages().outputFileName = Path(QStringLiteral("shown.bmp"));
        QCOMPARE(preview.DataSet(0), QString());
        // No page number is added to the name, and at zoom level 0 the picture is the plain page
        // box in pixels.
        QCOMPARE(QImage(Path(QStringLiteral("shown.bmp"))).size(), QSize(665, 467));
    }

    void unsupportedAndTableExtensions() {
        WritePages({0});
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetActionMode(1);
        Pages().outputFileName = Path(QStringLiteral("day.txt"));
        // Empty although nothing was saved, because the user has already been told by the message
        // box.
        QCOMPARE(preview.DataSet(0), QString());
        QCOMPARE(sink_.texts, QStringList{QStringLiteral("対応フォーマット以外の拡張子(.txt)が指定されました\n"
                                                         "ファイル名の指定をやり直してください")});
        // The refusal comes before any file is made, with or without a page number in its name.
        QVERIFY(QDir(dir().path()).entryList({QStringLiteral("day*")}).isEmpty());

        // Table formats without the table export are refused alike.
        Pages().outputFileName = Path(QStringLiteral("day.csv"));
        preview.DataSet(0);
        QVERIFY(sink_.texts.last().contains(QStringLiteral("(.csv)")));

        TableExporter exporter;
        SetPageTableExporter(&exporter);
        // One name has its extension in capitals, to show that the exporter is handed it in small
        // letters.
        for (const char* name : {"day.csv", "day.xlsx", "day.HTM"}) {
            Pages().outputFileName = Path(QLatin1String(name));
            QCOMPARE(preview.DataSet(0), QString());
        }
        // Each entry shows what the exporter is given: the page number, the page file it reads,
        // the extension, and the target with the page number already in it.
        QCOMPARE(exporter.calls, (QStringList{
                                     QStringLiteral("1 lbp00001 .csv ") + Path(QStringLiteral("day0001.csv")),
                                     QStringLiteral("1 lbp00001 .xlsx ") + Path(QStringLiteral("day0001.xlsx")),
                                     QStringLiteral("1 lbp00001 .htm ") + Path(QStringLiteral("day0001.htm")),
                                 }));
        // The two messages are those of the refused names; the exported ones added none.
        QCOMPARE(sink_.texts.size(), 2);
    }

    void failedSaveNamesTheFile() {
        WritePages({0});
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetActionMode(1);
        // The folder does not exist, so the page is drawn but its file cannot be written.
        const QString missing = Path(QStringLiteral("no-such-folder/day.bmp"));
        Pages().outputFileName = missing;
        const QString error = preview.DataSet(0);
        // The message must name the numbered file that failed and not the name given for the run.
        QVERIFY2(error.contains(Path(QStringLiteral("no-such-folder/day0001.bmp"))), qPrintable(error));
        QVERIFY(error.startsWith(QStringLiteral("ファイルを保存できません")));
    }

    // The saved ".emf" is read back record by record by a reader of its own
    // (not the writer's library): whole, and holding the page's text and box.
    void emfIsAWholeMetafileOfThePage() {
        WritePages({0});
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetActionMode(1);
        Pages().outputFileName = Path(QStringLiteral("day.emf"));
        QCOMPARE(preview.DataSet(0), QString());
        QFile file(Path(QStringLiteral("day0001.emf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray emf = file.readAll();
        // An empty string means that the reader found no fault in the records.
        QCOMPARE(ambrix::testing::EmfFault(emf), QString());
        QVERIFY2(ambrix::testing::EmfTexts(emf).contains(QStringLiteral("Page 1")),
                 qPrintable(ambrix::testing::EmfTexts(emf).join(u'|')));
        int boxes = 0;
        // In a polygon record the number of points follows 8 bytes of type and size and 16 bytes
        // of bounds, hence the offset of 24. Four points make a box.
        for (const ambrix::testing::EmfRecord& r : ambrix::testing::EmfRecords(emf))
            if ((r.type == ambrix::testing::kEmrPolygon || r.type == ambrix::testing::kEmrPolygon16) &&
                ambrix::testing::EmfU32(emf, r.offset + 24) == 4)
                ++boxes;
        // The page's box among the four-cornered polygons the page draws.
        QVERIFY2(boxes >= 1, qPrintable(QString::number(boxes)));
        // A landscape page: the header's frame is wider than high.
        const auto frameWidth = static_cast<int32_t>(ambrix::testing::EmfU32(emf, 32) - ambrix::testing::EmfU32(emf, 24));
        // The header keeps the frame as left, top, right and bottom from byte 24 on, four bytes
        // each, so the width is the value at 32 less the one at 24.
        const auto frameHeight = static_cast<int32_t>(ambrix::testing::EmfU32(emf, 36) - ambrix::testing::EmfU32(emf, 28));
        QVERIFY2(frameWidth > frameHeight && frameHeight > 0, qPrintable(QStringLiteral("%1 x %2").arg(frameWidth).arg(frameHeight)));
    }

    // Prints a landscape, a portrait and a landscape page, and changes the printer in between to
    // show that the run holds on to the settings of its first page.
    void batchPrintTurnsEachPage() {
        WritePages({0, 1, 0});
        const QString pdfPath = Path(QStringLiteral("printed.pdf"));
        PdfPagePrinter printer(pdfPath);
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetPagePrinter(&printer);
        preview.SetActionMode(1);
        for (int page = 1; page <= 3; ++page) {
            Pages().pageCurrent = page;
            if (page == 2) {
                // The user's printer changes under the run: the run keeps its own.
                printer.name = QStringLiteral("Other");
                printer.paper = 8;
                printer.option = 0;
            }
            QCOMPARE(preview.DataSet(2), QString());
        }
        // Closes the PDF, which has to be complete before its page sizes are read.
        printer.Finish();
        QCOMPARE(preview.printedPages(), 3);
        QCOMPARE(printer.documents, 3);
        // 2 is landscape and 1 portrait for the printer, set anew for each page from its own page
        // file.
        QCOMPARE(printer.orientations, (QList<int>{2, 1, 2}));
        // Paper and option stay at the first page's values, because later pages take them from
        // Pages() and not from the printer.
        QCOMPARE(printer.papers, (QList<int>{9, 9, 9}));
        QCOMPARE(printer.options, (QList<int>{1, 1, 1}));
        // One switch only: page 2 finds "Other" and goes back to the run's printer, and page 3
        // then finds the right name already there.
        QCOMPARE(printer.used, (QStringList{QStringLiteral("Office Printer")}));
        QCOMPARE(Pages().prnDeviceName, QStringLiteral("Office Printer"));

        const QList<QSizeF> sizes = PdfPageSizes(pdfPath);
        QCOMPARE(sizes.size(), 3);
        // The PDF itself shows the turn, so the orientation reached the output and not just the
        // setter.
        QVERIFY(sizes[0].width() > sizes[0].height());
        QVERIFY(sizes[1].width() < sizes[1].height());
        QVERIFY(sizes[2].width() > sizes[2].height());

        // A new run starts from the printer as it then is.
        preview.SetActionMode(1);
        // With the count at 0 the next page printed will read the printer's name, paper and option
        // again.
        QCOMPARE(preview.printedPages(), 0);
    }

    // Runs the real QPrinter class with PDF output, so the paper code and factor come from its A3
    // setting and no printer is needed.
    void printOnTheProgramsPrinterClass() {
        WritePages({1});
        QPrinter qprinter(QPrinter::HighResolution);
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(Path(QStringLiteral("one.pdf")));
        qprinter.setPageSize(QPageSize(QPageSize::A3));
        QPrinterPagePrinter printer(qprinter);
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetPagePrinter(&printer);
        preview.DataSet(1);  // interactive: the shown page is printed
        QCOMPARE(preview.DataSet(2), QString());
        // A3 has paper code 8, and its sides are about 1.414 times those of A4.
        QCOMPARE(Pages().prnPaperSize, int16_t(8));
        QCOMPARE(Pages().prnPaperFactor, 1.414);
        const QList<QSizeF> sizes = PdfPageSizes(Path(QStringLiteral("one.pdf")));
        QCOMPARE(sizes.size(), 1);
        QVERIFY(sizes[0].width() < sizes[0].height());  // portrait A3
        // In points A3 is about 1191 high and A4 about 842, so this limit tells the two apart.
        QVERIFY(sizes[0].height() > 1100);
    }

    // The page can be drawn but the printer refuses to start, so the error must come from
    // BeginDocument's nullptr.
    void failedPrintNamesThePrinter() {
        WritePages({0});
        PdfPagePrinter printer(Path(QStringLiteral("never.pdf")));
        printer.refuse = true;
        frmPreView preview;
        preview.SetPageFolder(dir().path());
        preview.SetPagePrinter(&printer);
        preview.SetActionMode(1);
        const QString error = preview.DataSet(2);
        // The printer's name was read before the failure, which lets the message say which printer
        // it was.
        QVERIFY2(error.contains(QStringLiteral("Office Printer")), qPrintable(error));
    }
};

// Supplies a main with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc file comes in below because the test class with its Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(PreviewTest)
#include "frmPreView_qtest.moc"
