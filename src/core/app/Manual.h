#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavorin {

// The user manual: the main menu's help window shows it whole, the printed guide Guida.pdf is made
// from it, and the invoices area shows its invoice paragraphs as its own help.
QString ManualTitle();
QStringList ManualParagraphs();
// Paragraphs `first` to `last`, numbered from 1, both included.
QStringList ManualParagraphs(int first, int last);

// The paragraphs on electronic invoices, income summary and revenue chart: the help of the
// invoices sub-menu and of the invoice window, under their own title.
inline constexpr int InvoiceHelpFirstParagraph = 49;
inline constexpr int InvoiceHelpLastParagraph = 85;
QString InvoiceHelpTitle();
QStringList InvoiceHelpParagraphs();
// The paragraphs on transport documents: the help of the transport-document window.
inline constexpr int DdtHelpFirstParagraph = 39;
inline constexpr int DdtHelpLastParagraph = 48;
QString DdtHelpTitle();
QStringList DdtHelpParagraphs();

// The paragraphs on the warehouse: the help of the article window, and of the inventory menu and
// list.
QString ArticleHelpTitle();
QStringList ArticleHelpParagraphs();
QString InventoryHelpTitle();
QStringList InventoryHelpParagraphs();

// The areas of the manual, which head its chapters in the printed guide.
struct ManualChapter {
    QString title;
    int first;
    int last;
};
QList<ManualChapter> ManualChapters();

// A help window's text: the paragraphs joined by an empty line (CR LF CR LF).
QString HelpText(const QStringList& paragraphs);

} // namespace tavorin
