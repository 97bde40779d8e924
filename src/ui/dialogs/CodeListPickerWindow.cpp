/*
 * Runs the pickers of the code lists on one shared window, whose looks and rows follow from the
 * CodeList value it is built with. ShowCodeListPicker creates the subclass for the list, stores
 * the caller's tag in a hidden label and runs the window modally. A pick then turns that tag and
 * the chosen line into writes to the caller's controls. The tag has to be set before exec, because
 * pickLine reads it while the window is running.
 */
#include "ui/dialogs/CodeListPickerWindow.h"

#include "ui/dialogs/CallerControls.h"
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
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

// Evaluated as an argument of the base constructor, before m_list exists, so it takes the picker
// data as a parameter.
ListWindow::Options optionsOf(const CodeListPicker& picker)
{
    ListWindow::Options o;
    o.kind = picker.className;
    o.findTextLifetime = FindTextLifetime::UntilExit;
    o.fontSize = picker.fontSize;
    o.itemWidth = picker.itemWidth;
    o.printTitle = picker.printTitle();
    o.findHint = QString::fromUtf8("Immettere una o più parole consecutive presenti nella voce in elenco da cercare "
                                   "e premere il pulsante Trova.");
    o.pickHint = QStringLiteral("Per richiamare i dati di una voce, selezionarla con un doppio clic.");
    o.banner = picker.printTitle();
    o.magnifier = true;
    return o;
}

} // namespace

CodeListPickerWindow::CodeListPickerWindow(CodeList codeList, QWidget* parent)
    : ListWindow(optionsOf(PickerOf(codeList)), parent)
    , m_list(codeList)
{
    const CodeListPicker& picker = PickerOf(codeList);
    setWindowTitle(picker.caption);
    list()->setAlternatingRowColors(true);

    lblMemory = HiddenLabel(listPage(), QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));
    // Locks the window at the size it has at this point, so anything that changes the size has to
    // come earlier.
    setFixedSize(size());
}

void CodeListPickerWindow::onShown()
{
    CentreOnScreen(this);
    ListWindow::onShown();
}

void CodeListPickerWindow::fillList()
{
    list()->addLines(CodeListRows(m_list));
}

void CodeListPickerWindow::pickLine(const std::optional<ListLine>& line)
{
    // A write that fails stops here: the picker stays open and the error boundary tells it.
    if (line) {
        // Every window the pick writes into, and every control, is found before the first write.
        std::vector<CallerWrites> windows;
        for (const PickAssignment& a : PickAssignments(m_list, lblMemory->text(), line->text)) {
            // Only the last entry is compared, so consecutive assignments to one window share an
            // entry: windows A, A, B give two entries, the first with two writes, while A, B, A
            // would give three.
            if (windows.empty() || windows.back().window != a.window)
                windows.push_back({.window = a.window, .writes = {}});
            windows.back().writes.push_back({.control = a.control, .text = a.value});
        }
        WriteCallerControls(windows);
    }
    // Also reached when no line was given: the window then closes with nothing written.
    close();
}

std::unique_ptr<CodeListPickerWindow> CreateCodeListPicker(CodeList list, QWidget* owner)
{
    // There is no default label, so a compiler that checks enum switches can warn when a new
    // CodeList value has no case; such a value would end at the null return.
    switch (list) {
    case CodeList::DocumentTypes:
        return std::make_unique<TfrmImpTipoDocumento>(owner);
    case CodeList::Currencies:
        return std::make_unique<TfrmImpDivisa>(owner);
    case CodeList::Provinces:
        return std::make_unique<TfrmImpProvince>(owner);
    case CodeList::TaxRegimes:
        return std::make_unique<TfrmImpRegimeFiscale>(owner);
    case CodeList::LiquidationStates:
        return std::make_unique<TfrmImpStatoLiquidazione>(owner);
    case CodeList::Countries:
        return std::make_unique<TfrmImpPaese>(owner);
    case CodeList::VatNatures:
        return std::make_unique<TfrmImpEsenzioneIva>(owner);
    case CodeList::PaymentTerms:
        return std::make_unique<TfrmImpCondizioniPagamento>(owner);
    case CodeList::PaymentMethods:
        return std::make_unique<TfrmImpModalitaPagamento>(owner);
    case CodeList::SoleShareholder:
        return std::make_unique<TfrmImpSocioUnico>(owner);
    }
    return nullptr;
}

void ShowCodeListPicker(QWidget* owner, CodeList list, const QString& tag)
{
    // The unique_ptr frees the picker when this function ends; a QObject deleted this way leaves
    // its parent's child list, so the parent does not delete it again.
    const std::unique_ptr<CodeListPickerWindow> picker = CreateCodeListPicker(list, owner);
    picker->lblMemory->setText(tag);
    picker->exec();
}

} // namespace tavorin
