// The archive of the transport-document window: numbering a new document, saving the document on
// screen and browsing the stored ones.
#include "ui/ddt/DDT.h"

#include "core/ddt/DdtArchive.h"
#include "ui/common/BrowsePress.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/LineEdit.h"
#include "ui/common/SavePress.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QLabel>

namespace tavorin {

void TfrmDDT::cmdNuovoClick()
{
    try {
        const NewDocumentNumber proposal = ProposeDdtNumber();
        m_start->setText(proposal.start);
        if (proposal.outcome == NewDocumentNumber::Outcome::ArchiveFailed) {
            ShowArchiveError(); // the window keeps everything it shows
            return;
        }
        ResetDdtForm();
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
        TakeFocus(header(QStringLiteral("txtCognome")));
    } catch (...) {
        ShowArchiveError();
    }
}

void TfrmDDT::cmdSalvaClick()
{
    try {
        // The field being edited applies its exit rule before anything is read; the container
        // takes the focus in place of the hidden btnFocus, which no hidden widget could.
        TakeFocus(m_container);
        const FormControls controls(this);
        if (const auto failure = FirstDdtSaveFailure(controls.read(DdtRecord::Controls()))) {
            platform::dialogs().warning(failure->message);
            switch (failure->section) {
            case DdtSection::Header:
                break;
            case DdtSection::Customer:
                showCustomerSection();
                break;
            case DdtSection::Goods:
                showGoodsSection();
                break;
            }
            TakeFocus(controls.find(failure->focus));
            return;
        }
        // The totals the record carries; a refused amount keeps what the window shows, which is
        // what is stored.
        btnCalcolaTotFatturaClick();
        const NumberedSave saved = SaveNumberedDocument(
            [&] { return SaveDdt(DdtRecordFromForm(controls.read(DdtRecord::Controls())), m_position->text()); },
            [this](const QString& number) { header(QStringLiteral("txtNumero"))->setText(number); },
            QStringLiteral("il DDT"));
        if (saved.refused || ShowSavePress(saved, [this](const QString& position) { m_position->setText(position); }))
            return;
    } catch (...) {
        // a record that cannot be built is told as the archive failure it leads to
    }
    ShowArchiveError();
}

void TfrmDDT::browse(BrowseButton button)
{
    try {
        // The record is read and decoded whole before anything is written: a press that fails
        // leaves the document and its position as they were.
        const DdtBrowse result = BrowseDdts(button, m_position->text());
        if (ShowBrowsePress(
                result, [this](const DdtBrowse& read) { FormControls(this).write(read.writes); },
                [this](const QString& position) { m_position->setText(position); }))
            return;
    } catch (...) {
    }
    ShowArchiveError();
}

} // namespace tavorin
