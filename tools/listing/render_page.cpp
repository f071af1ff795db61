// render_page: draws one report page file into a PNG picture with the
// report program's page renderer, as the preview shows the page.
//
//   render_page <page file> <png file> [width in pixels, default 2800]
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "chart/chart_canvas.h"
#include "chart/chart_output.h"
#include "draw_page.h"
#include "page_renderer.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: render_page <page file> <png file> [width]\n");
        return 2;
    }
    // A picture needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int width = argc == 4 ? std::atoi(argv[3]) : 2800;
    if (width < 100 || width > 20000) {
        std::fprintf(stderr, "render_page: a width from 100 to 20000 pixels\n");
        return 2;
    }
    garvel::DrawPage page;
    if (!garvel::ReadDrawPage(QString::fromLocal8Bit(argv[1]), page)) {
        std::fprintf(stderr, "render_page: cannot read the page file %s\n", argv[1]);
        return 1;
    }
    ambrix::ChartCanvas canvas;
    garvel::BuildPageDesign(canvas);
    garvel::SetPageOrientation(canvas, page.header.orientation);
    if (!garvel::DrawPageRecords(canvas, page))
        std::fprintf(stderr, "render_page: the page stops at line %d\n", page.errorLine);
    const QSize size(width, static_cast<int>(width * canvas.height / canvas.width + 0.5));
    const QString error =
        ambrix::SaveImageFile(ambrix::ChartToImage(canvas, size), QString::fromLocal8Bit(argv[2]), "PNG");
    if (!error.isEmpty()) {
        std::fprintf(stderr, "render_page: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
