// The customer archive of the customer window: a new card, saving, duplicating and browsing.
#include "ui/customers/Clienti.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/customers/CustomerRecord.h"
#include "ui/common/BrowsePress.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/FocusRules.h"
#include "ui/common/LineEdit.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QAbstractButton>
#include <QLabel>
#include <stdexcept>

namespace tavorin {

namespace {

void showArchiveError() { platform::dialogs().error(ArchiveAccessMessage()); }

} // namespace

void TfrmClienti::bindArchiveCommands()
{
    const auto bind = [this](const char* name, const std::function<void()>& handler) {
        auto* button = m_container->findChild<QAbstractButton*>(QLatin1String(name));
        Q_ASSERT(button);
        connect(button, &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    };
    bind("cmdNuovo", [this] { cmdNuovoClick(); });
    bind("cmdSalva", [this] { cmdSalvaClick(); });
    bind("cmdDuplica", [this] { cmdDuplicaClick(); });
    bind("cmdPrimo", [this] { browse(BrowseButton::First); });
    bind("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    bind("cmdAvanti", [this] { browse(BrowseButton::Next); });
    bind("cmdUltimo", [this] { browse(BrowseButton::Last); });
}

void TfrmClienti::cmdNuovoClick()
{
    ClearCustomerCard();
    province(QStringLiteral("txtProvRes"))->setSelectedIndex(-1);
    province(QStringLiteral("txtProvNasc"))->setSelectedIndex(-1);
    TakeFocus(field(QStringLiteral("txtCognome")));
}

void TfrmClienti::cmdSalvaClick()
{
    const std::pair<const char*, const char16_t*> required[] = {
        {"txtCognome", u"Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."},
        {"txtNome", u"Attenzione: per salvare la scheda è necessario indicare il nome del cliente."},
    };
    for (const auto& [control, warning] : required) {
        if (fieldText(QLatin1String(control)).isEmpty()) {
            platform::dialogs().warning(QString::fromUtf16(warning));
            TakeFocus(field(QLatin1String(control)));
            return;
        }
    }
    try {
        // The toolbar takes no focus: the field being edited still holds it and has not applied its
        // exit rule, so what it shows is what is stored.
        const SaveResult saved =
            SaveRecordAt(CustomerArchivePath(), StoreCustomerCard().bytes(), m_position->text());
        if (!saved.ok)
            throw std::runtime_error(saved.error.toStdString());
        m_position->setText(saved.position);
        platform::dialogs().information(saved.appended ? RecordAppendedMessage() : RecordOverwrittenMessage());
    } catch (...) {
        showArchiveError();
    }
}

void TfrmClienti::cmdDuplicaClick()
{
    if (Trim(m_position->text()).isEmpty()) {
        platform::dialogs().warning(QStringLiteral(
            "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio."));
        return;
    }
    for (QLabel* label : std::as_const(m_labels))
        label->setText(QString());
    m_position->setText(QString());
    if (!TouchRecordFile(CustomerArchivePath(), CustomerRecordSize)) {
        showArchiveError();
        return;
    }
    TakeFocus(field(QStringLiteral("txtCognome")));
    platform::dialogs().information(
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));
}

void TfrmClienti::browse(BrowseButton button)
{
    try {
        // The record is read whole before anything is written: a press that fails leaves the card
        // and its position as they were.
        const BrowseRead result = BrowseRecords(button, m_position->text(), CustomerArchivePath(), CustomerRecordSize);
        if (ShowBrowsePress(
                result, [this](const BrowseRead& read) { LoadCustomerCard(CustomerRecord(read.record)); },
                [this](const QString& position) { m_position->setText(position); }))
            return;
    } catch (...) {
    }
    showArchiveError();
}

} // namespace tavorin
