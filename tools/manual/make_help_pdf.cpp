// make_help_pdf: turns the user manual (Markdown, UTF-8) into the programs'
// help file, a PDF, with Qt's own text document and PDF writer. Pictures the
// manual names are taken from beside it and fitted to the page width.
//
//   make_help_pdf <manual.md> <help.pdf>
//
// The PDF is written whole under a temporary name and renamed when complete.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "make_help_pdf: %s\n", qPrintable(message));
    return 1;
}

// The first family of a list that the system has: the manual is Japanese.
QString JapaneseFamily() {
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "IPAexGothic"}) {
        const QString name = QString::fromLatin1(wanted);
        if (families.contains(name)) return name;
    }
    return {};
}

// The manual's title: its first heading.
QString TitleOf(const QString& markdown) {
    for (const QString& line : markdown.split(u'\n')) {
        if (line.startsWith(QStringLiteral("# "))) return line.mid(2).trimmed();
    }
    return QStringLiteral("AMBRIX");
}

// Pictures wider than the text column are scaled down to it.
void FitImages(QTextDocument& document, double columnWidth) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QImage picture = resource.value<QImage>();
            if (picture.isNull() || picture.width() <= columnWidth) continue;
            image.setWidth(columnWidth);
            image.setHeight(picture.height() * columnWidth / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A build step: no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return Fail(QStringLiteral("usage: make_help_pdf <manual.md> <help.pdf>"));

    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) return Fail(args[1] + QStringLiteral(": ") + in.errorString());
    const QString markdown = QString::fromUtf8(in.readAll());

    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)) return Fail(args[2] + QStringLiteral(": ") + out.errorString());
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Printing the document adds margins of 2 cm of its own (and the page
    // numbers in them): the sheet's own margins stay small.
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    pdf.setTitle(TitleOf(markdown));
    pdf.setCreator(QStringLiteral("AMBRIX"));

    QTextDocument document;
    const QString family = JapaneseFamily();
    if (family.isEmpty()) return Fail(QStringLiteral("no Japanese font is installed (fonts-ipafont-gothic)"));
    QFont font(family);
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } th, td { padding: 3px; }"));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // The pictures the manual names, from its own folder, are put into the
    // document once it has been read (reading starts it afresh); printing
    // works on a copy of it, which carries them along.
    const QDir folder = QFileInfo(args[1]).absoluteDir();
    static const QRegularExpression kPicture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    for (auto it = kPicture.globalMatch(markdown); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QImage picture(folder.filePath(name));
        if (picture.isNull()) return Fail(folder.filePath(name) + QStringLiteral(": the picture cannot be read"));
        document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
    // The text column in the document's own units (96 to the inch), as
    // printing lays it out: the sheet's printable width less its 2 cm
    // margins, and a little air.
    const double printable = pdf.pageLayout().paintRect(QPageLayout::Inch).width();
    FitImages(document, (printable - 2 * 2 / 2.54) * 96.0 * 0.97);
    document.print(&pdf);
    if (!out.commit()) return Fail(args[2] + QStringLiteral(": ") + out.errorString());
    return 0;
}
