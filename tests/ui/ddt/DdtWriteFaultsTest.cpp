// The transport-document windows on a full disk, with an I/O error and in a read-only folder:
// every file call of a save, of closing the window, of the export and of the numbering window
// fails in turn, and the shop's files are never half written nor the failure told as success.
#include "DdtWindowTest.h"
#include "support/FaultInjection.h"

#include "core/ddt/DdtRecord.h"
#include "ui/common/LineEdit.h"
#include "ui/ddt/ExpDDT.h"
#include "ui/ddt/Numerazione.h"

#include <QDir>
#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = Dialogs::Answer;

namespace {


// The settings a shop keeps beside the seller: the issuer of its invoices and the three rates.
const QByteArray kSettings = "[Ditta Emittente]\r\n"
                             "Denominazione Ditta=Ferramenta Rossi & Figli S.r.l.\r\n"
                             "Partita Iva=01234567890\r\n"
                             "Inserimento Xml=Affermativo\r\n"
                             "[Aliquote IVA]\r\n"
                             "Aliquota 1=22,00\r\n"
                             "Aliquota 2=10,00\r\n"
                             "Aliquota 3=4,00\r\n"
                             "[Dati Venditore]\r\n"
                             "Venditore=Ditta Bianchi\r\n"
                             "Indirizzo=Via Roma 1\r\n"
                             "Telefono=02 1234\r\n";

QByteArray StoredDdt(const char* number, const char* customer)
{
    FormTexts form;
    form.set(QStringLiteral("txtNumero"), QString::fromLatin1(number));
    form.set(QStringLiteral("txtData"), QStringLiteral("04/03/2024"));
    form.set(QStringLiteral("txtCognome"), QString::fromLatin1(customer));
    form.set(QStringLiteral("txtCausale"), QStringLiteral("Vendita"));
    return DdtRecordFromForm(form).bytes();
}

class DdtWriteFaults : public DdtWindow {
protected:
    // The folder as a shop has it: two documents, the settings, the numbering start and an old export.
    void layFolder()
    {
        EmptyFolder(DataFolder::path());
        writeFile(QStringLiteral("Archivio_DDT.pro"), StoredDdt("25", "Verdi") + StoredDdt("26", "Neri"));
        writeFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"), kSettings);
        writeFile(QStringLiteral("Impostazioni.ini"), "[Numerazione DDT]\r\nInizio=25\r\n");
        writeFile(QStringLiteral("DDT.xls"), "old export");
    }
    // The window as the clerk finds it each time: shown (which reads the settings), with a new
    // document numbered and typed in.
    void showNewDocument()
    {
        platform.dialogs.dropAnswers();
        if (!window) {
            open();
        } else if (!window->isVisible()) {
            // Shown again after closing; active, so that the clerk's keys land as typed.
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        click(QStringLiteral("cmdNuovo"));
        fillMandatory();
    }
    WriteScenario documentSave(const QString& position)
    {
        return {DataFolder::path(),
                [this, position] {
                    layFolder();
                    showNewDocument();
                    setText(QStringLiteral("lblPosizione"), position);
                },
                [this] {
                    const size_t from = platform.dialogs.shown().size();
                    platform.dialogs.answer(Answer::Ok);
                    click(QStringLiteral("cmdSalva"));
                    platform.dialogs.dropAnswers();
                    return ToldBy(platform.dialogs, from, messages::CardSaved, messages::ArchiveError);
                }};
    }
};

TEST_F(DdtWriteFaults, ANewDocumentIsAppendedWholeOrNotAtAll) { RunWithEveryFault(documentSave(QString())); }

TEST_F(DdtWriteFaults, AStoredDocumentIsRewrittenWholeOrLeftAsItWas)
{
    RunWithEveryFault(documentSave(QStringLiteral("2")));
}

TEST_F(DdtWriteFaults, ASavedDocumentIsOnTheDiskBeforeItIsConfirmed)
{
    for (const QString& position : {QString(), QStringLiteral("2")})
        SurvivesAPowerCut(documentSave(position), QStringLiteral("Archivio_DDT.pro"));
}

TEST_F(DdtWriteFaults, ClosingTheWindowKeepsEverySettingOrTellsWhyNot)
{
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [this] {
                                        layFolder();
                                        showNewDocument();
                                        setText(QStringLiteral("txtTelVen"), QStringLiteral("02 5678"));
                                    },
                                    [this] {
                                        return ClosesSilently(platform.dialogs, window.get(), [this] { window->close(); });
                                    }});
}

TEST_F(DdtWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    std::unique_ptr<TfrmExpDDT> exporter;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        exporter = std::make_unique<TfrmExpDDT>();
                                        exporter->show();
                                    },
                                    [&] {
                                        const Told told = PressExport(platform.dialogs, exporter.get());
                                        exporter.reset();
                                        return told;
                                    }});
}

TEST_F(DdtWriteFaults, TheNumberingStartIsStoredOrTheFailureIsTold)
{
    std::unique_ptr<TfrmNumerazione> numbering;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        numbering = std::make_unique<TfrmNumerazione>();
                                        numbering->memory()->setText(QStringLiteral("ddt"));
                                        numbering->show();
                                        numbering->start()->setText(QStringLiteral("40"));
                                    },
                                    [&] {
                                        return ClosesSilently(platform.dialogs, numbering.get(), [&] {
                                            numbering->findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
                                        });
                                    }});
}

} // namespace
