// The article card on paper: the print and the PDF file Articolo.pdf, from the card as it stands on
// screen.
#include "ui/warehouse/Magazzino.h"

#include "core/common/DataFolder.h"
#include "core/common/Text.h"
#include "ui/platform/CardReport.h"
#include "ui/platform/ReportOutput.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/FormControls.h"

namespace tavorin {

report::Report TfrmMagazzino::ArticleCardReport() const
{
    struct Row {
        const char* caption;
        const char* control;
    };
    static const Row rows[] = {
        {"Codice articolo:", "txtCodice"},
        {"Tipologia:", "txtTipologia"},
        {"Marca:", "txtMarca"},
        {"Modello:", "txtModello"},
        {"Descrizione in fattura:", "txtDescrizione"},
        {"Accessori:", "txtAccessori"},
        {"Fornitore:", "txtFornitore"},
        {"Telefono preferenziale:", "txtRecapiti"},
        {"Data acquisto:", "txtData"},
        {"Documento acquisto:", "txtDocumento"},
        {"Modalità ordine merce:", "txtOrdine"},
        {"Giacenza:", "txtGiacenza"},
        {"Costo:", "txtCosto"},
        {"Valore (costo x giacenza):", "txtValore"},
        {"Preavviso sottoscorta:", "txtSottoscorta"},
        {"Prezzo:", "txtPrezzo"},
        {"Aliquota IVA:", "txtPercIva"},
        {"Prezzo con IVA:", "txtPrezzo_con_Iva"},
        {"Collocazione in magazzino:", "txtCollocazione"},
        {"Altezza:", "memConsumo"},
        {"Larghezza:", "memAderenza"},
        {"Lunghezza:", "memRumore"},
        {"Scadenza:", "memOnde"},
        {"Note:", "txtNote"},
    };
    std::vector<QString> controls;
    for (const Row& row : rows)
        controls.push_back(QLatin1String(row.control));
    const FormTexts texts = FormControls(const_cast<TfrmMagazzino*>(this)).read(controls);
    std::vector<std::pair<QString, QString>> filled;
    for (const Row& row : rows) {
        QString value = Trim(texts.get(QLatin1String(row.control)));
        if (QLatin1String(row.control) == QLatin1String("txtSottoscorta"))
            value += QStringLiteral(" pezzi rimasti");
        filled.emplace_back(QString::fromUtf8(row.caption), value);
    }
    report::Report card = report::CardReport();
    card.object(QStringLiteral("imgLogo")).setPicture(MarkImage(QSize(340, 260)));
    report::FillCardReport(card, QStringLiteral("SCHEDA ARTICOLO"), filled);
    return card;
}

// The article card has no preview: it goes straight to the print dialog.
void TfrmMagazzino::cmdStampaClick() { report::Print(ArticleCardReport()); }

// A file that cannot be written is reported by the error boundary, and nothing is asked.
void TfrmMagazzino::cmdPDFClick() { report::ExportCardPdf(ArticleCardReport(), QString::fromLatin1(files::ArticleCard)); }

} // namespace tavorin
