/*
 * Creates the program's windows from one ordered table, files each in WindowRegistry under its
 * table name, and owns them until the program ends. The constructor first clears leftover
 * temporary files, then walks the table forwards; the destructor walks the list backwards. The
 * first entry serves as the main window. Ending the program goes through Terminate, whose effect
 * can be replaced by an action held in one shared place. A QApplication must exist before
 * TavorinApp is constructed, since Qt widgets cannot be made without one.
 */
#include "ui/app/TavorinApp.h"

#include "core/storage/AtomicFile.h"
#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceXmlFilePattern.h"

#include "ui/app/Avvio.h"
#include "ui/app/CambiaPassword.h"
#include "ui/app/Info.h"
#include "ui/app/Password.h"
#include "ui/app/Splash.h"
#include "ui/customers/Clienti.h"
#include "ui/customers/ExpClienti.h"
#include "ui/customers/Ricontatta.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ExpDDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/ddt/Numerazione.h"
#include "ui/ddt/StampaDDT_Fronte.h"
#include "ui/ddt/StampaDDT_Retro.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/deadlines/Confermati.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"
#include "ui/deadlines/NonConfermati.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/deadlines/TrovaScadenzario.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/Carta.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/Iban.h"
#include "ui/dialogs/ImpCondizioniPagamento.h"
#include "ui/dialogs/ImpDivisa.h"
#include "ui/dialogs/ImpEsenzioneIva.h"
#include "ui/dialogs/ImpModalitaPagamento.h"
#include "ui/dialogs/ImpPaese.h"
#include "ui/dialogs/ImpProvince.h"
#include "ui/dialogs/ImpRegimeFiscale.h"
#include "ui/dialogs/ImpSocioUnico.h"
#include "ui/dialogs/ImpStatoLiquidazione.h"
#include "ui/dialogs/ImpTipoDocumento.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/ExpFattureXML.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/Istruzioni.h"
#include "ui/invoice/MenuFattureXML.h"
#include "ui/invoice/MenuRiepCosti.h"
#include "ui/invoice/NumerazioneXML.h"
#include "ui/invoice/RiepCosti.h"
#include "ui/invoice/Sospese.h"
#include "ui/invoice/StampaFat.h"
#include "ui/invoice/Statistiche.h"
#include "ui/invoice/TrovaFattureXML.h"
#include "ui/warehouse/DatiPneumatici.h"
#include "ui/warehouse/ExpMagazzino.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/warehouse/MenuRiepilogo.h"
#include "ui/warehouse/Riepilogo.h"
#include "ui/warehouse/Sottoscorta.h"
#include "ui/warehouse/TrovaMagazzino.h"
#include "ui/warehouse/ValoreTotale.h"
#include "ui/windows/Guida.h"
#include "ui/windows/Logo.h"
#include "ui/windows/Windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace tavorin {

namespace {

// Gives each window class a plain function with the signature that StartupWindow::create expects,
// so the table can hold constructors as function pointers. No parent is passed, and the caller
// takes over the new window.
template <typename Window>
QWidget* make()
{
    return new Window;
}

// The order matters: the first window is the main window, and windows made later may look up
// the ones made before them.
const StartupWindow Table[] = {
    {"frmPassword", make<TfrmPassword>},
    {"frmAvvio", make<TfrmAvvio>},
    {"frmCambiaPassword", make<TfrmCambiaPassword>},
    {"frmCarta", make<TfrmCarta>},
    {"frmCodFisc", make<TfrmCodFisc>},
    {"frmGuida", make<TfrmGuida>},
    {"frmIban", make<TfrmIban>},
    {"frmInfo", make<TfrmInfo>},
    {"frmLogo", make<TfrmLogo>},
    {"frmPartitaIva", make<TfrmPartitaIva>},
    {"frmSplash", make<TfrmSplash>},
    {"frmDDT", make<TfrmDDT>},
    {"frmNumerazione", make<TfrmNumerazione>},
    {"frmCalendario", make<TfrmCalendario>},
    {"frmImpEsenzioneIva", make<TfrmImpEsenzioneIva>},
    {"frmTrovaDDT", make<TfrmTrovaDDT>},
    {"frmExpDDT", make<TfrmExpDDT>},
    {"frmImportaMagazzinoDDT", make<TfrmImportaMagazzinoDDT>},
    {"frmTrovaClienti", make<TfrmTrovaClienti>},
    {"frmStampaDDT_Retro", make<TfrmStampaDDT_Retro>},
    {"frmStampaDDT_Fronte", make<TfrmStampaDDT_Fronte>},
    {"frmMenuFattureXML", make<TfrmMenuFattureXML>},
    {"frmAliquoteIva", make<TfrmAliquoteIva>},
    {"frmMenuRiepCosti", make<TfrmMenuRiepCosti>},
    {"frmRiepCosti", make<TfrmRiepCosti>},
    {"frmStatistiche", make<TfrmStatistiche>},
    {"frmFattureXML", make<TfrmFattureXML>},
    {"frmImpTipoDocumento", make<TfrmImpTipoDocumento>},
    {"frmImpDivisa", make<TfrmImpDivisa>},
    {"frmImpProvince", make<TfrmImpProvince>},
    {"frmImpRegimeFiscale", make<TfrmImpRegimeFiscale>},
    {"frmImpStatoLiquidazione", make<TfrmImpStatoLiquidazione>},
    {"frmImpPaese", make<TfrmImpPaese>},
    {"frmNumerazioneXML", make<TfrmNumerazioneXML>},
    {"frmAllegaCartella", make<TfrmAllegaCartella>},
    {"frmIstruzioni", make<TfrmIstruzioni>},
    {"frmImportaMagazzino", make<TfrmImportaMagazzino>},
    {"frmTrovaFattureXML", make<TfrmTrovaFattureXML>},
    {"frmSospese", make<TfrmSospese>},
    {"frmStampaFat", make<TfrmStampaFat>},
    {"frmExpFattureXML", make<TfrmExpFattureXML>},
    {"frmImpCondizioniPagamento", make<TfrmImpCondizioniPagamento>},
    {"frmImpModalitaPagamento", make<TfrmImpModalitaPagamento>},
    {"frmImpSocioUnico", make<TfrmImpSocioUnico>},
    {"frmClienti", make<TfrmClienti>},
    {"frmRicontatta", make<TfrmRicontatta>},
    {"frmExpClienti", make<TfrmExpClienti>},
    {"frmMagazzino", make<TfrmMagazzino>},
    {"frmGiacenza", make<TfrmGiacenza>},
    {"frmSottoscorta", make<TfrmSottoscorta>},
    {"frmExpMagazzino", make<TfrmExpMagazzino>},
    {"frmTrovaMagazzino", make<TfrmTrovaMagazzino>},
    {"frmDatiPneumatici", make<TfrmDatiPneumatici>},
    {"frmValoreTotale", make<TfrmValoreTotale>},
    {"frmMenuRiepilogo", make<TfrmMenuRiepilogo>},
    {"frmRiepilogo", make<TfrmRiepilogo>},
    {"frmScadenzario", make<TfrmScadenzario>},
    {"frmTrovaScadenzario", make<TfrmTrovaScadenzario>},
    {"frmExpScadenzario", make<TfrmExpScadenzario>},
    {"frmDaConfermare", make<TfrmDaConfermare>},
    {"frmConfermati", make<TfrmConfermati>},
    {"frmNonConfermati", make<TfrmNonConfermati>},
    {"frmExpImminenti", make<TfrmExpImminenti>},
    {"frmExpGiornaliere", make<TfrmExpGiornaliere>},
    {"frmExpMensili", make<TfrmExpMensili>},
};

// The one place where the replacement action is kept, shared by Terminate and SetTerminateAction.
// As a static inside the function it is built on first use, so it does not depend on the order in
// which other globals are initialised.
std::function<void()>& terminateAction()
{
    static std::function<void()> action;
    return action;
}

} // namespace

// The span looks straight at the static table: nothing is copied, and it stays valid for as long
// as the program runs.
std::span<const StartupWindow> StartupTable() { return Table; }

TavorinApp::TavorinApp()
{
    // What a write cut short by a crash or a power cut left in the data folder: only this
    // program's own temporary files, and only those no workstation can still be writing. An
    // invoice's file saved there is the program's too.
    SetOwnWholeFileNames(IsInvoiceXmlFileName);
    // The invoice name rule has to be set before this call, or the clean-up would run without
    // knowing those files as the program's own.
    RemoveStaleTemporaryFiles();
    // Each window is created, named, registered and stored before the next one is made. That is
    // what lets a later constructor find an earlier window by name; a lookup of a window further
    // down the table comes too early at this point. A new entry therefore belongs below the
    // windows its constructor looks up.
    for (const StartupWindow& line : Table) {
        const QString name = QString::fromLatin1(line.name);
        QWidget* window = line.create();
        window->setObjectName(name);
        WindowRegistry::add(name, window);
        // From here the unique_ptr in the list owns the window; the registry is given the bare
        // pointer.
        m_windows.emplace_back(name, window);
    }
}

// The loop is written out because a vector does not promise the order in which it destroys its
// elements.
TavorinApp::~TavorinApp()
{
    // Latest first: a window may still reach the ones made before it while it goes.
    while (!m_windows.empty()) {
        // The name leaves the registry before pop_back deletes the window, so no lookup by name
        // can return a window that is being destroyed.
        WindowRegistry::remove(m_windows.back().first);
        m_windows.pop_back();
    }
}

// The list is filled in table order, so its front is frmPassword. The pointer is only lent: the
// list goes on owning the window.
QWidget* TavorinApp::mainWindow() const { return m_windows.empty() ? nullptr : m_windows.front().second.get(); }

void TavorinApp::showMainWindow()
{
    if (QWidget* window = mainWindow())
        window->show();
}

// May return to its caller. QCoreApplication::exit only tells the event loop to stop, so code
// after a call to Terminate still runs.
void Terminate()
{
    // An empty std::function tests as false, which selects the real ending.
    if (terminateAction())
        terminateAction()();
    else
        QCoreApplication::exit(0);
}

// Replaces whatever action was set before. Terminate reads the action at each call, so the change
// counts from the next one.
void SetTerminateAction(std::function<void()> action) { terminateAction() = std::move(action); }

} // namespace tavorin
