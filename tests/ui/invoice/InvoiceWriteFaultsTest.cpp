// The invoice windows on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, of closing the window, of "Crea file XML", of the export and of the two settings
// windows fails in turn, and the shop's files are never half written nor the failure told as
// success.
#include "core/storage/RecordFileMessages.h"
#include "InvoiceWindowTestSupport.h"
#include "support/core/FormWrites.h"
#include "support/core/SampleInvoice.h"
#include "support/ui/RecordWindowWriteFaults.h"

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

const QStringList kXmlFailed = {QStringLiteral("Attenzione: il sistema non permette di creare il file XML."), messages::Unconfirmed};

const QString kOldXml = QStringLiteral("IT01234567890_00001.xml");

// The settings a shop keeps: the issuer, the three rates and where the numbering starts.
const QByteArray kSettings = "[Ditta Emittente]\r\n"
                             "Denominazione Ditta=Ferramenta Rossi & Figli S.r.l.\r\n"
                             "Cognome Titolare=Rossi\r\n"
                             "Nome Titolare=Mario\r\n"
                             "Partita Iva=01234567897\r\n"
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

// What the clerk types into a new invoice beyond what the settings give (the sample's customer and
// goods line), complete enough for the data check that enables "Crea file XML".
std::vector<std::pair<const char*, const char*>> Invoice()
{
    std::vector<std::pair<const char*, const char*>> typed = tavorin::testing::SampleCustomer();
    typed.insert(typed.end(), tavorin::testing::SampleGoodsLine().begin(), tavorin::testing::SampleGoodsLine().end());
    return typed;
}
const std::vector<std::pair<const char*, const char*>> kInvoice = Invoice();

QByteArray StoredInvoice(const char* number, const char* customer)
{
    return InvoiceRecordFromForm(FormOf({{"txtTipoDocumento", "TD01 - Fattura"},
                                         {"txtNumero", number},
                                         {"txtData", "04/03/2024"},
                                         {"txtDivisa", "EUR - Euro"},
                                         {"txtDenominazioneCliente", customer},
                                         {"lblTotFattura", "122,00"}}))
        .bytes();
}

} // namespace

class InvoiceWriteFaults : public InvoiceWindowOnFixedDay {
protected:

    // Two invoices, the settings, an old export and an old invoice file; the invoice window as the
    // clerk finds it each time: shown (which reads the settings), with a new invoice numbered and
    // typed in.
    RecordWindow record()
    {
        return {.folder = DataFolder::path(),
                .files = {{"Archivio_Fatture.sdi", StoredInvoice("00120", "Verdi Spa") + StoredInvoice("00121", "Neri Srl")},
                          {"Zerorudezavi_Vadavirezov_A2D.ini", kSettings},
                          {"Riepilogo_Fatture.xls", "old export"},
                          {kOldXml, "<old invoice/>"}},
                .open =
                    [this] {
                        OpenOrShowAgain(window, [this] { open(); });
                        click(QStringLiteral("cmdNuovo"));
                    },
                .window = [this] { return window.get(); },
                .fields = kInvoice,
                .file = QStringLiteral("Archivio_Fatture.sdi"),
                .exports = {{"ExpFattureXML", [this] { return marchExport(); }}}};
    }
    void layFolder() { LayFolder(DataFolder::path(), record().files); }
    // The export window with March's invoices listed.
    std::unique_ptr<TfrmExpFattureXML> marchExport()
    {
        auto exporter = std::make_unique<TfrmExpFattureXML>();
        exporter->show();
        exporter->startDate()->setText(QStringLiteral("01/03/2024"));
        exporter->endDate()->setText(QStringLiteral("31/03/2024"));
        exporter->findChild<QPushButton*>(QStringLiteral("btnAvanti"))->click();
        return exporter;
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(InvoiceWriteFaults, RecordWindowWriteFaults, InvoiceWriteFaults);

namespace {

TEST_F(InvoiceWriteFaults, ClosingTheWindowKeepsEverySettingOrTellsWhyNot)
{
    RunWithEveryFault(
        WindowCloseScenario(platform.dialogs, record(), QStringLiteral("txtTelefonoDitta"), QStringLiteral("0922654321")));
}

// The same close answered "Sì" when it fails: the window closes, the settings as they were.
TEST_F(InvoiceWriteFaults, ClosingTheWindowWhoseSettingsCannotBeWrittenClosesOnSi)
{
    RunWithEveryFault(Fault::IoError, WindowCloseScenario(platform.dialogs, record(), QStringLiteral("txtTelefonoDitta"),
                                                          QStringLiteral("0922654321"), true));
}

TEST_F(InvoiceWriteFaults, TheXmlFileReplacesTheOldOneWholeOrLeavesIt)
{
    const QString path = DataFolder::file(kOldXml);
    WriteScenario scenario{DataFolder::path(),
                                    [this] {
                                        OpenRecord(platform.dialogs, record());
                                        // The register of names is there already: the faults of its
                                        // own making are its own scenario's.
                                        writeDataFile(files::XmlNames, QByteArray());
                                        clickTab(QStringLiteral("05"));
                                        platform.dialogs.answer(Answer::Ok); // the check's notice
                                        click(QStringLiteral("btnControlloDati"));
                                        platform.dialogs.answer(Answer::Ok); // the file is of a stored invoice
                                        click(QStringLiteral("cmdSalva"));
                                        platform.dialogs.dropAnswers();
                                        ASSERT_FALSE(text(QStringLiteral("lblPosizione")).isEmpty());
                                        ASSERT_TRUE(control<QPushButton>(QStringLiteral("btnCreaXML"))->isEnabled());
                                    },
                                    [this, path] {
                                        const size_t from = platform.dialogs.shown().size();
                                        platform.dialogs.answerFile(path);
                                        platform.dialogs.answer(Answer::Ok);
                                        click(QStringLiteral("btnCreaXML"));
                                        platform.dialogs.dropAnswers();
                                        // Success is silent: no box, and the file is there.
                                        // The archive the name is checked against may fail first.
                                        return ToldSilently(platform.dialogs, from,
                                                            kXmlFailed + messages::ArchiveError,
                                                            QFile::exists(path));
                                    }};
    // A name reserved stays the invoice's own whether its file was then written or not (offered to
    // it again, never to another): the file alone is weighed here, the register by its own scenario.
    scenario.normalize = [](FolderState state) {
        state.files.erase(QString::fromLatin1(files::XmlNames));
        return state;
    };
    RunWithEveryFault(scenario);
}

TEST_F(InvoiceWriteFaults, TheVatRatesAreStoredWithEveryOtherSettingOrTheFailureIsTold)
{
    RunWithEveryFault(SettingsScenario(platform.dialogs, DataFolder::path(), [this] {
        layFolder();
        auto rates = std::make_unique<TfrmAliquoteIva>();
        rates->show();
        rates->rate(2)->setText(QStringLiteral("5,00"));
        return rates;
    }));
}

TEST_F(InvoiceWriteFaults, TheInvoiceNumberingStartIsStoredWithEveryOtherSettingOrTheFailureIsTold)
{
    const auto open = [this] {
        layFolder();
        return std::make_unique<TfrmNumerazioneXML>();
    };
    RunWithEveryFault(
        NumberingScenario(platform.dialogs, DataFolder::path(), open, QStringLiteral("fatture"), QStringLiteral("250")));
}

} // namespace
