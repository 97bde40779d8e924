/*
 * Lists the stock for the type typed in the inventory menu, with its total value under the list.
 * The constructor builds the header, the total label and the help picture; fillList() then asks
 * for the inventory and writes the type title, the lines, the total and the count line. Printing
 * reads those labels and the list back, so a printout repeats what the window holds and computes
 * nothing anew. An accepted close also hides the waiting label of the inventory menu.
 */
#include "ui/warehouse/Riepilogo.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "core/app/ListRules.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/warehouse/ArticleListWindow.h"
#include "ui/warehouse/MenuRiepilogo.h"
#include "ui/warehouse/ValoreTotale.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/Guida.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavorin {

TfrmRiepilogo::TfrmRiepilogo(QWidget* parent)
    : ListWindow(
          [] {
              Options o;
              o.kind = QStringLiteral("TfrmRiepilogo");
              o.countName = QStringLiteral("panInfo");
              o.closeName = QStringLiteral("btnEsci");
              o.closeText = QStringLiteral("Esci");
              o.printText = QStringLiteral("Stampa inventario");
              o.emptyFindNotice = EmptyFindNotice::Information;
              o.enterMovesToFind = false;
              o.frame = Frame::Normal;
              return o;
          }(),
          parent)
{
    setObjectName(QStringLiteral("frmRiepilogo"));
    setWindowTitle(QStringLiteral(" Tavorin - Inventario Merce"));
    setWindowState(Qt::WindowMaximized);

    auto* header = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Tipologia selezionata:"), this);
    caption->setObjectName(QStringLiteral("lblTipologia"));
    caption->setFont(theme::InventoryCaptionFont());
    m_type = new QLabel(AllArticlesTitle, this);
    m_type->setObjectName(QStringLiteral("titTipologia"));
    m_type->setFont(theme::InventoryTypeFont());
    m_type->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
    auto* help = new DrawnPicture(QStringLiteral("imgGuida"), PicturePaint(Picture::Help, 4),
                                  DrawnPicture::Role::Clickable, this);
    help->setFixedSize(40, 40);
    header->addWidget(caption);
    header->addWidget(m_type, 1);
    header->addWidget(help);
    // Index 0 puts the header above whatever the base class has already placed in the window's
    // layout.
    windowLayout()->insertLayout(0, header);

    m_total = AddInventoryTotal(extraLayout(), listPage(), QStringLiteral("infValore"), QStringLiteral("Valore totale:"));
    addFigure(m_total);
    setCountLine(InventoryCountLine(0));

    OnClick(help, this, [this] { OpenHelpWindow(this, InventoryHelpTitle(), HelpText(InventoryHelpParagraphs())); });
}

void TfrmRiepilogo::onShown()
{
    list()->selectLine(0);
    ListWindow::onShown();
}

void TfrmRiepilogo::fillList()
{
    // Zero goes in first, so that a fill which stops at the failed read below does not leave the
    // total of an earlier fill on show.
    m_total->setText(QStringLiteral("0,00"));
    const ArticleTotalList inventory = InventoryOfType(InventoryTypeTyped(), CutTail::SetAside);
    // The title is optional: without one the label keeps its text, which is AllArticlesTitle until
    // a fill replaces it.
    if (inventory.typeTitle)
        m_type->setText(*inventory.typeTitle);
    // This runs before the early return and takes the read flag along, so a failed read is passed
    // on too.
    addArchiveLines(inventory.lines, inventory.read);
    if (!inventory.read)
        return;
    m_total->setText(InventoryTotalText(inventory.sum));
    setCountLine(InventoryCountLine(list()->lineCount()));
}

QString TfrmRiepilogo::printTitle() const
{
    return QStringLiteral("Inventario merce - Tipologia: ") + Trim(m_type->text());
}

QStringList TfrmRiepilogo::printLines() const
{
    return list()->lines() << QStringLiteral("--------------------------")
                           << QStringLiteral("VALORE TOTALE: ") + Trim(m_total->text());
}

void TfrmRiepilogo::closeEvent(QCloseEvent* event)
{
    // The base class decides first. If it refuses the close, the window stays open and the waiting
    // label must not change.
    ListWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The menu is looked up by name and may be absent, hence the test.
    if (auto* menu = WindowRegistry::get<TfrmMenuRiepilogo>(QStringLiteral("frmMenuRiepilogo")))
        menu->lblAttendere()->hide();
}

} // namespace tavorin
