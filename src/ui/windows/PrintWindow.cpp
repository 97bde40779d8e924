/*
 * Builds a fixed-size confirmation window that prints the contents of another window through a
 * report. The caller's options supply the wording, the controls to read and the function that
 * turns their contents into report texts. Each time the program shows the window it is centred
 * over its owner and, where a logo is wanted, the logo is loaded again. Stampa then finds the
 * source window, reads its controls, fills the report held here, prints it and closes.
 */
#include "ui/windows/PrintWindow.h"

#include "ui/widgets/Commands.h"

#include "ui/widgets/WholeText.h"

#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Logo.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/DocumentReport.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/ReportOutput.h"
#include "ui/platform/TextFit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <stdexcept>

namespace tavorin {

namespace {


// The decorative figure beside the title: a printed sheet with its lines of text and a round badge,
// a tick or the number of the page printed.
artwork::Paint PrintedSheetPaint(const QString& badge)
{
    return [badge](QPainter& p, const QRectF& r) {
        // The coordinates below belong to a 51 by 81 design, the same size the constructor gives
        // the figure.
        artwork::Design design(p, r, QSizeF(51, 81));
        const QRectF sheet(4, 8, 43, 62);
        p.setPen(QPen(theme::picture::PrinterEdge, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(artwork::SheetPath(sheet, 10));
        p.setPen(QPen(theme::WindowTop, 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 7; ++i) {
            const qreal y = 24 + i * 6;
            // The seven lines run from y 24 to y 60, inside the sheet, which ends at 70. The third
            // and sixth (i = 2 and 5) stop at x 28 instead of 41, like the ends of paragraphs.
            p.drawLine(QPointF(10, y), QPointF(i % 3 == 2 ? 28 : 41, y));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(theme::picture::PrinterLight);
        // Centre (36, 70) and radius 9 cover x 27 to 45 and y 61 to 79, exactly the square the
        // badge text is centred in below.
        p.drawEllipse(QPointF(36, 70), 9, 9);
        if (badge.isEmpty()) {
            p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(32, 70), QPointF(35, 73));
            p.drawLine(QPointF(35, 73), QPointF(40.5, 66.5));
        } else {
            p.setPen(Qt::white);
            DrawWholeText(p, QRectF(27, 61, 18, 18), Qt::AlignCenter, badge, theme::PrinterBadgeFont());
        }
    };
}

} // namespace

PrintWindow::PrintWindow(Options options, report::Report document, QWidget* parent)
    : ModalWindow(parent)
    , m_options(std::move(options))
    , m_document(std::move(document))
{
    // The parameter has been moved from by now, so the title and all later settings are read from
    // m_options.
    setWindowTitle(QLatin1Char(' ') + m_options.title);
    setFixedSize(364, 287);

    auto* panel = new ShapeRect(QStringLiteral("shpSfondo"), Qt::white, QColor(), this);
    panel->setGeometry(18, 18, 326, 215);

    auto* title = new QLabel(m_options.title, this);
    title->setObjectName(QStringLiteral("lblTitolo"));
    title->setFont(m_options.titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Remark)));
    title->setGeometry(30, 28, 248, 26);
    FitLabelText(title);

    // Numbers are padded to two digits, so 1 gives lblInfo01. The label starts 2 pixels above the
    // y passed and is 20 high: y 56 covers 54 to 74.
    const auto addInfo = [this](int number, const QString& text, int x, int y, int width) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("lblInfo%1").arg(number, 2, 10, QLatin1Char('0')));
        label->setFont(theme::PrintInfoFont());
        label->setGeometry(x, y - 2, width, 20);
        return label;
    };
    // The lines stand as close as the window's room leaves them, a line's height apart; a block
    // whose widest line is wider than its room is drawn smaller, whole, all its lines alike.
    QList<QLabel*> above;
    // The fixed sentence takes lblInfo01, so the caller's lines start at lblInfo02. There is room
    // for two of them: a third would take the name lblInfo04, used again below, and cover y 108 to
    // 128, across the separator at 120.
    const QStringList about = QStringList{QStringLiteral("Questa operazione provvederà a")} + m_options.about;
    for (int i = 0; i < about.size(); ++i)
        above << addInfo(i + 1, about[i], 30, 56 + 18 * i, 248);
    FitLabelsAlike(above);
    FitLabelsAlike({addInfo(4, QStringLiteral("Premere il pulsante Stampa per"), 120, 140, 222),
                    addInfo(5, QStringLiteral("dare avvio alla stampa su carta"), 120, 156, 222),
                    addInfo(6, QStringLiteral("oppure premere Annulla per"), 120, 172, 222),
                    addInfo(7, QStringLiteral("annullare l'operazione."), 120, 188, 222)});

    auto* figure = new DrawnPicture(QStringLiteral("imgLogo01"), PrintedSheetPaint(m_options.sheetBadge),
                                    DrawnPicture::Role::Decoration, this);
    figure->setGeometry(280, 31, 51, 81);

    auto* separator = new ShapeRect(QStringLiteral("shpSepara"), theme::WindowTop, QColor(), this);
    separator->setGeometry(26, 120, 311, 4);

    auto* printer = new DrawnPicture(QStringLiteral("imgSezione04"), PicturePaint(Picture::Print, 4),
                                     DrawnPicture::Role::Decoration, this);
    printer->setGeometry(30, 140, 82, 72);

    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_cancel->setGeometry(18, 243, 137, 28);
    m_print = new QPushButton(QStringLiteral("Stampa"), this);
    m_print->setObjectName(QStringLiteral("btnStampa"));
    m_print->setGeometry(208, 243, 137, 28);
    for (QPushButton* button : {m_cancel, m_print}) {
        button->setFont(theme::DialogButtonFont());
        button->setCursor(Qt::PointingHandCursor);
    }
    setTabOrder(m_cancel, m_print);

    // m_logoPicture is created only under this option, so whatever uses it must test the same
    // option first, as showEvent does before calling FormShow.
    if (m_options.withLogo) {
        // The logo the print takes and the placeholder that stands in for a missing or damaged one.
        m_logoPicture = new QLabel(this);
        m_logoPicture->setObjectName(QStringLiteral("imgLogo"));
        m_logoPicture->setFixedSize(297, 184);
        m_logoPicture->hide();
        auto* placeholder = new QLabel(this);
        placeholder->setObjectName(QStringLiteral("imgTemp"));
        placeholder->setFixedSize(297, 184);
        placeholder->setPixmap(QPixmap::fromImage(DefaultLogoPicture()));
        placeholder->hide();
    }

    OnClick(m_print, this, [this] { btnStampaClick(); });
    CloseWindowClick(m_cancel, this);
}

void PrintWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; it must neither move the window nor reload the logo.
    if (event->spontaneous())
        return;
    if (QWidget* owner = parentWidget())
        CentreOver(this, owner->window());
    if (m_options.withLogo)
        FormShow();
}

void PrintWindow::FormShow()
{
    // The image is kept in a member because the report is given a pointer to it; the hidden label
    // only receives a pixmap copy.
    m_logo = CompanyLogo();
    m_logoPicture->setPixmap(QPixmap::fromImage(m_logo));
}

void PrintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), theme::WindowTop, Qt::white);
}

// The window it prints: its start-up instance, or the window that opened this one.
QWidget* PrintWindow::printedWindow() const
{
    // The registered window named by the options wins over the owner. With neither, the result is
    // null and the caller must check for it.
    if (QWidget* source = WindowRegistry::find(m_options.source))
        return source;
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void PrintWindow::btnStampaClick()
{
    QWidget* source = printedWindow();
    // Throwing here ends the click before the report is touched or the window closed.
    if (!source)
        throw std::logic_error("Finestra da stampare non disponibile");
    // The controls are read at the press, not when the window opens, so the report takes what they
    // hold at that moment. Without the logo option the report gets a null pointer instead of an
    // empty image.
    const FormTexts form = FormControls(source).read(m_options.controls());
    report::FillDocumentReport(m_document, m_options.texts(form), m_options.withLogo ? &m_logo : nullptr);
    // Cancelled or without a printer, nothing is printed and the window closes all the same; an
    // error ends the click here and leaves the window open.
    report::Print(m_document);
    close();
}

} // namespace tavorin
