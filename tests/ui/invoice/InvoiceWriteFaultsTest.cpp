// The invoice windows on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, of closing the window, of "Crea file XML", of the export and of the two settings
// windows fails in turn, and the shop's files are never half written nor the failure told as
// success.
#include "InvoiceWindowTestSupport.h"
#include "support/FaultInjection.h"

#include "core/common/Clock.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceXml.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/ExpFattureXML.h"
#include "ui/invoice/NumerazioneXML.h"

#include <QDir>
#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = Dialogs::Answer;

namespace {

const QStringList kXmlFailed = {QStringLiteral("Attenzione: il sistema non permette di creare il file XML.")};

const QString kOldXml = QStringLiteral("IT01234567890_00001.xml");

// The settings a shop keeps: the issuer, the three rates and where the numbering starts.
const QByteArray kSettings = "[Ditta Emittente]\r\n"
                             "Denominazione Ditta=Ferramenta Rossi & Figli S.r.l.\r\n"
                             "Cognome Titolare=Rossi\r\n"
                             "Nome Titolare=Mario\r\n"
                             "Partita Iva=01234567890\r\n"
                             "Codice Fiscale=01234567890\r\n"
                             "Regime Fiscale=RF01 - Regime Ordinario\r\n"
                             "Indirizzo Sede=Via Atenea 12\r\n"
                             "Comune Sede=Agrigento\r\n"
                             "Cap Sede=92100\r\n"
                             "Provincia Sede=AG - Agrigento\r\n"
                             "Telefono Preferenziale=0922123456\r\n"
                             "Email Preferenziale=info@rossi.example.it\r\n"
                             "Ufficio Rea=\r\n"
                             "Numero Rea=\r\n"
                             "Capitale Sociale=\r\n"
                             "Socio Unico=\r\n"
                             "Stato Liquidazione=\r\n"
                             "Inserimento Xml=Affermativo\r\n"
                             "[Aliquote IVA]\r\n"
                             "Aliquota 1=22,00\r\n"
                             "Aliquota 2=10,00\r\n"
                             "Aliquota 3=4,00\r\n"
                             "[Numerazione Fatture]\r\n"
                             "Inizio=120\r\n";

// What the clerk types into a new invoice beyond what the settings give, complete enough for the
// data check that enables "Crea file XML".
const std::pair<const char*, const char*> kInvoice[] = {
    {"txtDenominazioneCliente", "Bianchi Costruzioni S.p.A."},
    {"txtIdCodiceCliente", "09876543210"},
    {"txtPecDest", "bianchi@pec.example.it"},
    {"txtIndirizzoCliente", "Via Libertà 100"},
    {"txtComuneCliente", "Palermo"},
    {"txtCapCliente", "90143"},
    {"txtQuant01", "2,00"},
    {"txtDescBene01", "Trapano a percussione 800 W"},
    {"txtPrezzoUni01", "50,00"},
    {"txtPercIva01", "22,00"},
};

QByteArray StoredInvoice(const char* number, const char* customer)
{
    FormTexts form;
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtNumero"), QString::fromLatin1(number));
    form.set(QStringLiteral("txtData"), QStringLiteral("04/03/2024"));
    form.set(QStringLiteral("txtDivisa"), QStringLiteral("EUR - Euro"));
    form.set(QStringLiteral("txtDenominazioneCliente"), QString::fromLatin1(customer));
    form.set(QStringLiteral("lblTotFattura"), QStringLiteral("122,00"));
    return InvoiceRecordFromForm(form).bytes();
}

class InvoiceWriteFaults : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    }
    void TearDown() override
    {
        window.reset();
        Clock::setFixed(QDateTime());
        InvoiceWindowTest::TearDown();
    }

    // The folder as a shop has it: two invoices, the settings, an old export and an old invoice file.
    void layFolder()
    {
        EmptyFolder(DataFolder::path());
        lay(QStringLiteral("Archivio_Fatture.sdi"), StoredInvoice("00120", "Verdi Spa") + StoredInvoice("00121", "Neri Srl"));
        lay(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"), kSettings);
        lay(QStringLiteral("Riepilogo_Fatture.xls"), "old export");
        lay(kOldXml, "<old invoice/>");
    }
    void lay(const QString& name, const QByteArray& bytes) { LayFile(DataFolder::file(name), bytes); }
    // The invoice window as the clerk finds it each time: shown (which reads the settings), with a
    // new invoice numbered and typed in.
    void showNewInvoice()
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
        for (const auto& [field, value] : kInvoice)
            setText(QLatin1String(field), QString::fromUtf8(value));
    }
    Told press(const QString& button, std::initializer_list<Answer> answers, const QStringList& success,
               const QStringList& failure)
    {
        return Press(platform.dialogs, control<QAbstractButton>(button), answers, success, failure);
    }
    WriteScenario invoiceSave(const QString& position)
    {
        return {DataFolder::path(),
                [this, position] {
                    layFolder();
                    showNewInvoice();
                    setText(QStringLiteral("lblPosizione"), position);
                },
                [this] { return press(QStringLiteral("cmdSalva"), {Answer::Ok}, messages::CardSaved, messages::ArchiveError); }};
    }
    // A settings window that writes on "Applica e chiudi": it says nothing when it succeeds, and
    // closes either way.
    Told apply(QWidget* settings)
    {
        return ClosesSilently(platform.dialogs, settings, [settings] {
            settings->findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
        });
    }
};

TEST_F(InvoiceWriteFaults, ANewInvoiceIsAppendedWholeOrNotAtAll) { RunWithEveryFault(invoiceSave(QString())); }

TEST_F(InvoiceWriteFaults, AStoredInvoiceIsRewrittenWholeOrLeftAsItWas)
{
    RunWithEveryFault(invoiceSave(QStringLiteral("2")));
}

TEST_F(InvoiceWriteFaults, ASavedInvoiceIsOnTheDiskBeforeItIsConfirmed)
{
    for (const QString& position : {QString(), QStringLiteral("2")})
        SurvivesAPowerCut(invoiceSave(position), QStringLiteral("Archivio_Fatture.sdi"));
}

TEST_F(InvoiceWriteFaults, ClosingTheWindowKeepsEverySettingOrTellsWhyNot)
{
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [this] {
                                        layFolder();
                                        showNewInvoice();
                                        setText(QStringLiteral("txtTelefonoDitta"), QStringLiteral("0922654321"));
                                    },
                                    [this] {
                                        return ClosesSilently(platform.dialogs, window.get(), [this] { window->close(); });
                                    }});
}

TEST_F(InvoiceWriteFaults, TheXmlFileReplacesTheOldOneWholeOrLeavesIt)
{
    const QString path = DataFolder::file(kOldXml);
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [this] {
                                        layFolder();
                                        showNewInvoice();
                                        clickTab(QStringLiteral("05"));
                                        platform.dialogs.answer(Answer::Ok); // the check's notice
                                        click(QStringLiteral("btnControlloDati"));
                                        platform.dialogs.dropAnswers();
                                        ASSERT_TRUE(control<QPushButton>(QStringLiteral("btnCreaXML"))->isEnabled());
                                    },
                                    [this, path] {
                                        const size_t from = platform.dialogs.shown().size();
                                        platform.dialogs.answerFile(path);
                                        platform.dialogs.answer(Answer::Ok);
                                        click(QStringLiteral("btnCreaXML"));
                                        platform.dialogs.dropAnswers();
                                        // Success is silent: no box, and the file is there.
                                        return ToldSilently(platform.dialogs, from, kXmlFailed, QFile::exists(path));
                                    }});
}

TEST_F(InvoiceWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    std::unique_ptr<TfrmExpFattureXML> exporter;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        exporter = std::make_unique<TfrmExpFattureXML>();
                                        exporter->show();
                                        exporter->startDate()->setText(QStringLiteral("01/03/2024"));
                                        exporter->endDate()->setText(QStringLiteral("31/03/2024"));
                                        exporter->findChild<QPushButton*>(QStringLiteral("btnAvanti"))->click();
                                    },
                                    [&] {
                                        const Told told = PressExport(platform.dialogs, exporter.get());
                                        exporter.reset();
                                        return told;
                                    }});
}

TEST_F(InvoiceWriteFaults, TheVatRatesAreStoredWithEveryOtherSettingOrTheFailureIsTold)
{
    std::unique_ptr<TfrmAliquoteIva> rates;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        rates = std::make_unique<TfrmAliquoteIva>();
                                        rates->show();
                                        rates->rate(2)->setText(QStringLiteral("5,00"));
                                    },
                                    [&] { return apply(rates.get()); }});
}

TEST_F(InvoiceWriteFaults, TheInvoiceNumberingStartIsStoredWithEveryOtherSettingOrTheFailureIsTold)
{
    std::unique_ptr<TfrmNumerazioneXML> numbering;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        numbering = std::make_unique<TfrmNumerazioneXML>();
                                        numbering->memory()->setText(QStringLiteral("fatture"));
                                        numbering->show();
                                        numbering->start()->setText(QStringLiteral("250"));
                                    },
                                    [&] { return apply(numbering.get()); }});
}

} // namespace
