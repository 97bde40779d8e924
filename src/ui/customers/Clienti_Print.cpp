// The customer card on paper (print, preview and the PDF file Cliente.pdf), from the card as it
// stands on screen.
#include "ui/customers/Clienti.h"

#include "ui/platform/CardReport.h"
#include "ui/widgets/Pictures.h"

namespace tavorin {

// Builds a new report at each call from the trimmed field texts, without reading the archive.
// Printing, preview and PDF share it, so a change to the rows shows in all three.
report::Report TfrmClienti::CustomerCardReport() const
{
    // The names passed to t must be control names of the card, as they are looked up at run time
    // and the compiler cannot catch a misspelled one.
    const auto t = [this](const char* control) { return fieldText(QLatin1String(control)); };
    // Captions are read as UTF-8, so accented letters may be written directly in the rows.
    const auto row = [](const char* caption, const QString& value) { return std::pair{QString::fromUtf8(caption), value}; };
    // Shared by the payment card and the identity document. A document issued 01/02/2020 and
    // expiring 01/02/2030 prints as "01/02/2020  -  Scadenza: 01/02/2030"; with both dates empty
    // the label still prints.
    const QString expiry = QStringLiteral("  -  Scadenza: ");
    report::Report card = report::CardReport();
    card.object(QStringLiteral("imgLogo")).setPicture(MarkImage(QSize(340, 260)));
    // The rows print in the order listed, which is not that of the card. Some join two fields with
    // a space: "Roma" and "RM" give "Roma RM". The sex, the postcode, the recontact flag and the
    // attachments have no row.
    report::FillCardReport(card, QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
                           {
                               row("Cognome e nome:", t("txtCognome") + QLatin1Char(' ') + t("txtNome")),
                               row("Data di nascita:", t("txtDataNasc")),
                               row("Comune di nascita:", t("txtComuneNasc") + QLatin1Char(' ') + t("txtProvNasc")),
                               row("Codice Destinatario:", t("txtCodiceDest")),
                               row("Telefono preferenziale:", t("txtRecapito")),
                               row("Indirizzo di residenza:", t("txtIndirizzoRes")),
                               row("Comune di residenza:", t("txtComuneRes") + QLatin1Char(' ') + t("txtProvRes")),
                               row("Denominazione Ditta:", t("txtDitta")),
                               row("Tel. casa:", t("txtTelCasa")),
                               row("Tel. ufficio:", t("txtTelUff")),
                               row("Tel. cellulare:", t("txtTelCel")),
                               row("Indirizzo PEC:", t("txtPec")),
                               row("E-mail:", t("txtEmail")),
                               row("Codice fiscale:", t("txtCodFisc")),
                               row("Partita IVA:", t("txtPartitaIva")),
                               row("Carta di credito:", QStringLiteral("N. ") + t("txtCarta") + expiry + t("txtScadeCarta")),
                               row("IBAN:", t("txtIban")),
                               row("Tipo documento:", t("txtTipoPat")),
                               row("Numero documento:", t("txtNumPat")),
                               row("Ente di rilascio:", t("txtEnteRil")),
                               row("Data di rilascio:", t("txtDataRil") + expiry + t("txtDataSca")),
                               row("Prodotti e servizi:", t("txtConducente")),
                               row("Questioni in sospeso:", t("txtQuestioni")),
                               row("Note:", t("txtNote")),
                           });
    return card;
}

} // namespace tavorin
