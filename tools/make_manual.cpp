// Writes the printed user guide (Guida.pdf) from the manual's text: a title page, then the
// numbered paragraphs under the heading of their area, on A4 pages.
#include "core/app/Manual.h"

#include "core/storage/AtomicFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

QString html()
{
    const QStringList paragraphs = tavorin::ManualParagraphs();
    QString out;
    // The title page: the first block's top margin is not laid out, so an empty block makes the room.
    out += QStringLiteral(
        "<html><body>"
        "<p style=\"margin-top: 0px; margin-bottom: 420px\">&nbsp;</p>"
        "<p style=\"font-size: 34pt; font-weight: bold; color: #1F3F66\" align=\"center\">Tavorin - Guida</p>"
        "<p style=\"margin-top: 24px; font-size: 16pt; color: #444444\" align=\"center\">%1</p>"
        "<p style=\"margin-top: 48px; font-size: 11pt; color: #666666\" align=\"center\">"
        "Fatture elettroniche, documenti di trasporto, clienti, magazzino e scadenze</p>")
               .arg(tavorin::ManualTitle().toHtmlEscaped());

    bool firstChapter = true;
    for (const tavorin::ManualChapter& chapter : tavorin::ManualChapters()) {
        // The first chapter opens the second page; the others follow on.
        out += QStringLiteral("<h2 style=\"%1margin-top: 22px; margin-bottom: 12px; font-size: 16pt; color: #1F3F66\">"
                              "%2</h2>")
                   .arg(firstChapter ? QStringLiteral("page-break-before: always; ") : QString(),
                        chapter.title.toHtmlEscaped());
        firstChapter = false;
        // A borderless table keeps every number in a column of its own, so the text of a paragraph
        // lines up under its first line.
        out += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">");
        for (int number = chapter.first; number <= chapter.last; ++number)
            out += QStringLiteral("<tr><td width=\"34\" style=\"padding-bottom: 9px\"><b>%1.</b></td>"
                                  "<td style=\"padding-bottom: 9px\">%2</td></tr>")
                       .arg(number)
                       .arg(paragraphs.at(number - 1).toHtmlEscaped());
        out += QStringLiteral("</table>");
    }
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: make_manual <file>\n");
        return 2;
    }
    // Runs at build time, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;default.warning=false");
    QGuiApplication app(argc, argv);

    const QString path = QString::fromLocal8Bit(argv[1]);
    // A build stopped half-way never leaves a cut manual where the last whole one was.
    tavorin::WholeFileDevice file(path);
    if (!file.open(tavorin::WholeFileDevice::WriteOnly)) {
        std::fprintf(stderr, "make_manual: %s\n", qPrintable(file.failure().reason));
        return 1;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Tavorin - Guida"));
        writer.setCreator(QStringLiteral("Tavorin"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

        QTextDocument document;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(11);
        document.setDefaultFont(font);
        document.setHtml(html());
        // Without a page size of its own the document is laid out on the writer's pages with margins
        // of 2 cm and numbered at the foot of each page.
        document.print(&writer);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "make_manual: %s\n", qPrintable(file.failure().reason));
        return 1;
    }
    return 0;
}
