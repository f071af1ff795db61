// The report program's start procedure and its batch run.
#include "garvel_main.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLockFile>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <optional>

#include "chart/picture_save_queue.h"
#include "common_texts.h"
#include "default_job.h"
#include "file_utils.h"
#include "frmGarvel.h"
#include "frmOptions.h"
#include "frmPreView.h"
#include "host_bridge.h"
#include "list_options.h"
#include "listing_job.h"
#include "message_sink.h"
#include "output_run.h"
#include "page_printer.h"
#include "page_state.h"
#include "program_records.h"
#include "program_start.h"
#include "report_job_lock.h"
#include "report_texts.h"

namespace garvel {
namespace {

using ambrix::MessageButtons;
using ambrix::MessageIcon;

void Tell(const QString& text) { ambrix::ShowMessage(text, MessageIcon::Warning, MessageButtons::Ok); }

}  // namespace

QString CommandLineFromArguments(const QStringList& arguments, bool* ok) {
    if (ok != nullptr) *ok = true;
    if (arguments.isEmpty()) return {};
    const QStringList rest = arguments.mid(1);
    bool quote = false;
    for (const QString& a : rest) {
        if (a.contains(u'"')) {
            if (ok != nullptr) *ok = false;
            return {};
        }
        if (a.isEmpty() || a.contains(u' ')) quote = true;
    }
    // The token rules take a quoted argument before an unquoted one, so
    // either every argument is quoted or none is.
    QString line = arguments.first();
    for (const QString& a : rest) line += quote ? QStringLiteral(" \"") + a + u'"' : u' ' + a;
    return line;
}

StartMode StartModeOf(const QString& commandLine) {
    if (commandLine.isEmpty()) return StartMode::MainWindow;
    if (commandLine == u"-E") return StartMode::CommonConditions;
    return StartMode::Batch;
}

int BatchOutputRun(const QString& commandLine, ambrix::ListingEngine& engine, PagePrinter* printer) {
    const QString flag = commandLine.left(2);
    const QString arguments = commandLine.mid(3);
    const QString listFile = ambrix::CmdTokenGet(arguments, 1);
    if (listFile.isEmpty()) {
        Tell(text::kBatchUsage);
        return kExitBadCommandLine;
    }
    QString outputFile;
    if (flag == u"-F") {
        outputFile = ambrix::CmdTokenGet(arguments, 2);
        if (outputFile.isEmpty()) {
            Tell(text::kBatchUsage);
            return kExitBadCommandLine;
        }
        // Refused before the job runs: no page could be saved under it.
        if (!PageFileSupported(outputFile)) {
            Tell(text::UnsupportedExtension(PageFileExtension(outputFile)));
            return kExitBadCommandLine;
        }
        const QFileInfo output(outputFile);
        if (!output.absoluteDir().exists()) {
            Tell(text::OutputFolderMissing(QDir::toNativeSeparators(output.absolutePath())));
            return kExitBadCommandLine;
        }
        outputFile = output.absoluteFilePath();
    } else if (flag == u"-P") {
        // Refused before the job runs: no page could be printed.
        const PagePrinter& target = printer != nullptr ? *printer : ProgramPagePrinter();
        if (!target.Available()) {
            Tell(ambrix::text::kNoPrinterAvailable);
            return kExitOutputFailed;
        }
    }

    // Held until the last page is saved or printed: another job on this
    // work folder would delete these pages and write its own.
    const QString workFolder = ambrix::CurrentJob().workFolder;
    ReportJobLock pagesLock;
    if (pagesLock.Lock(workFolder, [&] { Tell(text::WaitingForOtherReportJob(workFolder)); }) !=
        ReportJobLock::Result::Held) {
        Tell(text::ReportJobLockFailed(ReportJobLockPath(workFolder)));
        return kExitJobFailed;
    }

    // The library names each damaged file as it reads it; the run counts
    // them for its exit code.
    const qsizetype damagedBefore = ambrix::DamagedFileNotices().size();
    const int pages = ambrix::ListingJobRun(QFileInfo(listFile).absoluteFilePath(), engine);
    if (pages < 0) return kExitJobFailed;
    if (pages == 0) return kExitNoPages;

    // Declared before the window, which holds it: the window is gone before
    // the queue ends.
    std::optional<ambrix::PictureSaveQueue> pictures;
    if (flag == u"-F") {
        const PageFormat format = PageFormatOf(PageFileExtension(outputFile));
        if (format == PageFormat::Bitmap || format == PageFormat::Jpeg) pictures.emplace();
    }
    PageState& state = Pages();
    state.pageFirst = 1;
    state.pageCurrent = 1;
    state.pageMax = pages;
    frmPreView preview;
    preview.SetActionMode(1);
    if (printer != nullptr) preview.SetPagePrinter(printer);
    if (pictures) preview.SetPictureQueue(&*pictures);

    int failures = 0;
    if (flag == u"-F" || flag == u"-P") {
        const bool save = flag == u"-F";
        const int keptZoom = preview.prvScopeLvl;
        if (save) {
            preview.PreViewScale(2);
            state.outputFileName = outputFile;
        }
        // The drawing side's own wall time, without its waits for a free
        // picture: set against the saving side's by the benchmark.
        std::chrono::steady_clock::duration drawing{};
        int drawn = 0;
        for (int page = state.pageFirst; page <= state.pageMax; ++page) {
            state.pageCurrent = page;
            const auto drawStart = std::chrono::steady_clock::now();
            const QString failed = preview.DataSet(save ? 0 : 2);
            drawing += std::chrono::steady_clock::now() - drawStart;
            ++drawn;
            if (!failed.isEmpty()) {
                Tell(text::BatchPageFailed(page, failed));
                ++failures;
            }
            if (save) QCoreApplication::processEvents();
        }
        if (save) preview.prvScopeLvl = keptZoom;
        if (pictures) {
            for (const ambrix::PictureSaveQueue::Failure& failure : pictures->Finish()) {
                Tell(text::BatchPageFailed(failure.page, failure.reason));
                ++failures;
            }
            if (qEnvironmentVariableIsSet("AMBRIX_PAGE_TIMES")) {
                const auto times = pictures->TimesSoFar();
                const auto ms = [](std::chrono::steady_clock::duration d) {
                    return std::chrono::duration<double, std::milli>(d).count();
                };
                std::fprintf(stderr, "page times: %d pages, drawing %.1f ms, saving %.1f ms\n", drawn,
                             ms(drawing - times.waited), ms(times.saving));
            }
        }
    }
    if (failures > 0) return kExitOutputFailed;
    return ambrix::DamagedFileNotices().size() > damagedBefore ? kExitDamagedFile : kExitDone;
}

std::unique_ptr<frmOptions> CommonConditionsAlone() {
    ambrix::ListOptRead(ListOpts());
    auto window = std::make_unique<frmOptions>();
    // The record holds no station sets and no texts (they are never read):
    // only the lines of the common conditions are written back.
    window->SetListOptionsWriter([] {
        return ambrix::ListOptWriteMessage(ambrix::ListOptCommonWrite(ListOpts(), QStringLiteral("List.opt")));
    });
    return window;
}

QString InstanceLockPath(const QString& programFolder) {
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha1);
    return QDir::temp().filePath(QStringLiteral("garvel-%1.lock").arg(QString::fromLatin1(key.toHex().left(16))));
}

int GarvelMain(int argc, char** argv) {
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    bool ok = true;
    // A batch run never needs a display.
    if (StartModeOf(CommandLineFromArguments(raw, &ok)) == StartMode::Batch || !ok) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    QCoreApplication::setApplicationName(QStringLiteral("Garvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    ambrix::QtTranslationsLoad();

    // The arguments Qt left (it takes its own, such as -platform).
    const QString commandLine = CommandLineFromArguments(app.arguments().mid(1), &ok);
    const StartMode mode = ok ? StartModeOf(commandLine) : StartMode::Batch;

    ambrix::StderrMessageSink console;
    // Without a screen nobody could answer a message box.
    if (mode == StartMode::Batch || (mode == StartMode::CommonConditions && QGuiApplication::platformName() == u"offscreen"))
        ambrix::SetMessageSink(&console);
    const bool started = ambrix::ProgramStart();
    // Held for the life of the program: a copy started later finds it taken.
    QLockFile instance(InstanceLockPath(ambrix::ProgramFolder()));
    instance.setStaleLockTime(0);
    PrevInstance() = !instance.tryLock(0);

    switch (mode) {
    case StartMode::MainWindow: {
        frmGarvel window;
        if (!window.Load()) return window.exitCode();
        window.show();
        return app.exec();
    }
    case StartMode::CommonConditions: {
        std::unique_ptr<frmOptions> window = CommonConditionsAlone();
        if (!window->Show()) {
            ambrix::SetMessageSink(nullptr);
            return 1;
        }
        return app.exec();
    }
    case StartMode::Batch:
        break;
    }
    if (!ok) {
        Tell(text::kBatchQuote);
        return kExitBadCommandLine;
    }
    if (!started) return kExitStartFailed;
    const int code = BatchOutputRun(commandLine, ambrix::LibraryListingEngine());
    ambrix::SetMessageSink(nullptr);
    return code;
}

}  // namespace garvel
