// The transport-document windows on a full disk, with an I/O error and in a read-only folder:
// every file call of a save, of closing the window, of the export and of the numbering window
// fails in turn, and the shop's files are never half written nor the failure told as success.
#include "DdtWindowTest.h"
#include "support/core/FormWrites.h"
#include "support/ui/RecordWindowWriteFaults.h"

#include "core/ddt/DdtRecord.h"
#include "ui/ddt/ExpDDT.h"
#include "ui/ddt/Numerazione.h"
#include "ui/widgets/LineEdit.h"

#include <QDir>
#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;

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
    const FormTexts form =
        FormOf({{"txtNumero", number}, {"txtData", "04/03/2024"}, {"txtCognome", customer}, {"txtCausale", "Vendita"}});
    return DdtRecordFromForm(form).bytes();
}

} // namespace

class DdtWriteFaults : public DdtWindow {
protected:
    // Two documents, the settings, the numbering start and an old export; the window as the clerk
    // finds it each time: shown (which reads the settings), with a new document numbered and typed in.
    RecordWindow record()
    {
        return {.folder = DataFolder::path(),
                .files = {{"Archivio_DDT.pro", StoredDdt("25", "Verdi") + StoredDdt("26", "Neri")},
                          {"Zerorudezavi_Vadavirezov_A2D.ini", kSettings},
                          {"Impostazioni.ini", "[Numerazione DDT]\r\nInizio=25\r\n"},
                          {"DDT.xls", "old export"}},
                .open =
                    [this] {
                        OpenOrShowAgain(window, [this] { open(); });
                        click(QStringLiteral("cmdNuovo"));
                        fillMandatory();
                    },
                .window = [this] { return window.get(); },
                .file = QStringLiteral("Archivio_DDT.pro"),
                .exports = {{"ExpDDT", [] { return std::make_unique<TfrmExpDDT>(); }}}};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DdtWriteFaults, RecordWindowWriteFaults, DdtWriteFaults);

namespace {

TEST_F(DdtWriteFaults, ClosingTheWindowKeepsEverySettingOrTellsWhyNot)
{
    RunWithEveryFault(WindowCloseScenario(platform.dialogs, record(), QStringLiteral("txtTelVen"), QStringLiteral("02 5678")));
    // Answered "Sì" when it fails: the window closes, the settings as they were.
    RunWithEveryFault(Fault::IoError, WindowCloseScenario(platform.dialogs, record(), QStringLiteral("txtTelVen"),
                                                          QStringLiteral("02 5678"), true));
}

TEST_F(DdtWriteFaults, TheNumberingStartIsStoredOrTheFailureIsTold)
{
    const auto open = [this] {
        LayFolder(DataFolder::path(), record().files);
        return std::make_unique<TfrmNumerazione>();
    };
    RunWithEveryFault(NumberingScenario(platform.dialogs, DataFolder::path(), open, QStringLiteral("ddt"), QStringLiteral("40")));
}

} // namespace
