#pragma once
#include <QByteArray>
#include <QString>

namespace tavorin {

// The document properties of a PDF the program writes.
struct PdfProperties {
    QString title;
    QString creator;
    QString subject; // none when empty
    QString author;  // none when empty
};

// Qt's PDF writer knows only a title and a creator. The other document properties are added as PDF
// readers take them: an update appended to the file that replaces its information dictionary with
// all of `properties`, the pages untouched. Without a subject and an author, and for bytes not laid
// out as Qt writes them, the PDF comes back unchanged.
QByteArray WithPdfDocumentInfo(const QByteArray& pdf, const PdfProperties& properties);

} // namespace tavorin
