// The invoice archive of the invoice window: saving the invoice on screen, browsing the stored
// invoices and numbering a new one.
#include "ui/invoice/FattureXML.h"

#include "core/common/RecordFileMessages.h"
#include "core/ddt/DdtLists.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceSaveChecks.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/LineEdit.h"
#include "ui/common/SavePress.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace tavorin {

void TfrmFattureXML::buildArchiveCommands()
{
    const auto bind = [this](const char* name, const std::function<void()>& handler) {
        auto* button = m_container->findChild<QAbstractButton*>(QLatin1String(name));
        connect(button, &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    };
    bind("cmdNuovo", [this] { cmdNuovoClick(); });
    bind("cmdSalva", [this] { cmdSalvaClick(); });
    bind("cmdPrimo", [this] { browse(BrowseButton::First); });
    bind("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    bind("cmdAvanti", [this] { browse(BrowseButton::Next); });
    bind("cmdUltimo", [this] { browse(BrowseButton::Last); });
}

void TfrmFattureXML::cmdSalvaClick()
{
    QLabel* position = m_labels.value(QStringLiteral("lblPosizione"));
    try {
        // The field being edited applies its exit rule before anything is read; the container
        // takes the focus in place of the hidden btnFocus, which no hidden widget could.
        TakeFocus(m_container);
        const FormControls controls(this);
        if (const auto failure = FirstSaveCheckFailure(controls.read(InvoiceRecord::Controls()), openSection())) {
            platform::dialogs().warning(failure->message);
            ShowSection(failure->section);
            if (failure->goodsPage > 0)
                m_goods->showGoodsPage(failure->goodsPage);
            TakeFocus(controls.find(failure->focus));
            return;
        }
        // The totals the record carries; a refused amount keeps what the window shows, which is
        // what is stored.
        btnCalcolaTotFatturaClick();
        const NumberedSave saved = SaveNumberedDocument(
            [&] { return SaveInvoice(InvoiceRecordFromForm(controls.read(InvoiceRecord::Controls())), position->text()); },
            [this](const QString& number) { header(QStringLiteral("txtNumero"))->setText(number); },
            QStringLiteral("la fattura"));
        if (saved.refused || ShowSavePress(saved, [position](const QString& text) { position->setText(text); }))
            return;
    } catch (...) {
        // a record that cannot be built is told as the archive failure it leads to
    }
    ShowArchiveError();
}

void TfrmFattureXML::browse(BrowseButton button)
{
    emptySummary(); // the summary belongs to the invoice it was computed for
    QLabel* position = m_labels.value(QStringLiteral("lblPosizione"));
    try {
        // The record is read and decoded whole before anything is written: a press that fails
        // leaves the card and its position as they were.
        const BrowseResult result = BrowseInvoices(button, position->text());
        switch (result.outcome) {
        case BrowseResult::Outcome::Loaded:
            showStoredInvoice(result.writes, result.position.value());
            return;
        case BrowseResult::Outcome::Stay:
            return;
        case BrowseResult::Outcome::EmptyArchive:
            if (result.position)
                position->setText(*result.position);
            platform::dialogs().information(EmptyArchiveMessage());
            return;
        case BrowseResult::Outcome::Failed:
            break;
        }
    } catch (...) {
    }
    ShowArchiveError();
}

void TfrmFattureXML::showStoredInvoice(const std::vector<FormWrite>& writes, const QString& position)
{
    FormControls(this).write(writes);
    m_storedIssuer = issuerTexts();
    m_labels.value(QStringLiteral("lblPosizione"))->setText(position);
    m_createXmlButton->setEnabled(false); // another invoice needs its own data check
}

void TfrmFattureXML::LoadStoredInvoice(const InvoiceRecord& record, qint64 position)
{
    // Decoded whole before anything is written, as a browse does.
    const std::vector<FormWrite> writes = InvoiceFormWrites(record);
    emptySummary(); // the summary belongs to the invoice it was computed for
    showStoredInvoice(writes, QString::number(position));
}

void TfrmFattureXML::ImportDdtGoods(const DdtRecord& record)
{
    FormControls(this).write(DdtGoodsWrites(record));
    m_createXmlButton->setEnabled(false); // other lines need their own data check
}

void TfrmFattureXML::cmdNuovoClick()
{
    try {
        const NewDocumentNumber proposal = ProposeInvoiceNumber();
        m_labels.value(QStringLiteral("lblInizio"))->setText(proposal.start);
        if (proposal.outcome == NewDocumentNumber::Outcome::ArchiveFailed) {
            ShowArchiveError(); // the window keeps everything it shows
            return;
        }
        ResetInvoiceForm();
        m_createXmlButton->setEnabled(false); // a new invoice needs its own data check
        if (proposal.outcome == NewDocumentNumber::Outcome::SettingsUnreadable) {
            ReportFailure(proposal.error); // cleared, but no number from a start that could not be read
            return;
        }
        if (proposal.outcome == NewDocumentNumber::Outcome::StartInvalid) {
            ShowArchiveError(); // cleared, but without number and date
            return;
        }
        if (proposal.outcome == NewDocumentNumber::Outcome::StartTooLarge) {
            platform::dialogs().warning(proposal.error); // no number that would be stored cut
            return;
        }
        header(QStringLiteral("txtNumero"))->setText(proposal.number);
        header(QStringLiteral("txtData"))->setText(proposal.date);
        TakeFocus(header(QStringLiteral("txtDenominazioneDitta")));
    } catch (...) {
        ShowArchiveError();
    }
}

} // namespace tavorin
