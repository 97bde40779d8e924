#include "ui/dialogs/CodeListPickerWindow.h"

#include "ui/common/AppWindows.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Theme.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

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
    return o;
}

// The banner over the list: the list's name in white capitals on a blue band.
QPixmap bannerPicture(const QString& title, const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, theme::picture::BannerTop);
    band.setColorAt(1, theme::picture::BannerBottom);
    p.setBrush(band);
    p.setPen(QPen(theme::picture::BannerEdge, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(size.height() * 2 / 5);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(16, 0), QSize(size.width() - 32, size.height())), Qt::AlignVCenter | Qt::AlignLeft,
               title.toUpper());
    return picture;
}

// A magnifying glass on white, the sign of the find row.
QPixmap magnifierPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = size.height() * 0.30;
    const QPointF centre(size.width() / 2.0 - radius * 0.35, size.height() / 2.0 - radius * 0.35);
    const QPointF handleStart = centre + QPointF(radius * 0.72, radius * 0.72);
    const QPointF handleEnd = centre + QPointF(radius * 1.75, radius * 1.75);
    p.setPen(QPen(theme::picture::MagnifierHandle, radius * 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleStart, handleEnd);
    QRadialGradient glass(centre, radius);
    glass.setColorAt(0, theme::picture::MagnifierGlassCentre);
    glass.setColorAt(1, theme::picture::MagnifierGlassEdge);
    p.setBrush(glass);
    p.setPen(QPen(theme::picture::MagnifierRim, radius * 0.22));
    p.drawEllipse(centre, radius, radius);
    return picture;
}

// The layout that holds `widget` among those of `layout`.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* inner = qobject_cast<QBoxLayout*>(layout->itemAt(i)->layout())) {
            if (inner->indexOf(widget) >= 0)
                return inner;
        }
    }
    return nullptr;
}

} // namespace

CodeListPickerWindow::CodeListPickerWindow(CodeList codeList, QWidget* parent)
    : ListWindow(optionsOf(PickerOf(codeList)), parent)
    , m_list(codeList)
{
    const CodeListPicker& picker = PickerOf(codeList);
    setWindowTitle(picker.caption);
    list()->setAlternatingRowColors(true);

    auto* page = qobject_cast<QBoxLayout*>(listPage()->layout());
    auto* banner = new QLabel(listPage());
    banner->setObjectName(QStringLiteral("imgLogo"));
    banner->setFixedHeight(53);
    banner->setPixmap(bannerPicture(picker.printTitle(), QSize(834, 53)));
    page->insertWidget(0, banner);

    auto* lens = new QLabel(listPage());
    lens->setObjectName(QStringLiteral("imgLente"));
    lens->setFixedSize(81, 57);
    lens->setAlignment(Qt::AlignCenter);
    lens->setPixmap(magnifierPicture(QSize(64, 41)));
    lens->setStyleSheet(QStringLiteral("background: white;"));
    if (QBoxLayout* findRow = layoutHolding(page, findEdit())) {
        findRow->insertWidget(0, lens);
        findRow->insertSpacing(1, 16);
        findRow->setContentsMargins(0, 0, 10, 0);
    }

    // Room for the shaded backgrounds of the find row and of the list.
    const int listAt = page->indexOf(list());
    page->insertSpacing(listAt + 1, 8);
    page->insertSpacing(listAt, 12);

    for (const char* name : {"lblRigo01", "lblRigo02"}) {
        if (auto* line = listPage()->findChild<QLabel*>(QLatin1String(name)))
            line->setStyleSheet(QStringLiteral("color: white;"));
    }

    lblMemory = HiddenLabel(listPage(), QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));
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

void CodeListPickerWindow::pickLine(const std::optional<QString>& line)
{
    try {
        if (line) {
            for (const PickAssignment& write : PickAssignments(m_list, lblMemory->text(), *line))
                WriteControlText(write.window, write.control, write.value);
        }
    } catch (...) {
        // A pick that fails writes nothing more; the picker still closes.
    }
    close();
}

// The window and the backgrounds of the find row and of the list shade from black to white.
void CodeListPickerWindow::paintEvent(QPaintEvent* event)
{
    ListWindow::paintEvent(event);
    QPainter p(this);
    PaintVerticalGradient(p, rect(), Qt::black, Qt::white);
    const auto onWindow = [this](const QRect& area) {
        return QRect(listPage()->mapTo(this, area.topLeft()), area.size());
    };
    const QRect listArea = onWindow(list()->geometry()).adjusted(-8, -8, 8, 8);
    QRect findRow = onWindow(findEdit()->geometry().united(findButton()->geometry())).adjusted(-8, 0, 8, 0);
    if (auto* lens = listPage()->findChild<QLabel*>(QStringLiteral("imgLente"))) {
        const QRect frame = onWindow(lens->geometry());
        findRow = QRect(QPoint(frame.right() + 8, frame.top()), QPoint(listArea.right(), frame.bottom()));
    }
    for (const QRect& area : {findRow, listArea})
        PaintVerticalGradient(p, area, Qt::black, Qt::white, 4);
}

std::unique_ptr<CodeListPickerWindow> CreateCodeListPicker(CodeList list, QWidget* owner)
{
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
    const std::unique_ptr<CodeListPickerWindow> picker = CreateCodeListPicker(list, owner);
    picker->lblMemory->setText(tag);
    picker->exec();
}

} // namespace tavorin
