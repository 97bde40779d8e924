/*
 * Builds a modal window around a list of text lines, with a find row above it, optional hint and
 * count labels, and close and print buttons below. When the program shows the window, onShown
 * empties the list and has fillList load it again; an accepted close empties it too. The find
 * button moves the selection through FindNextLine, using the selected line and a text remembered
 * under the options' kind. A double-click hands the selected line to pickLine, and print passes
 * title and lines to the list report.
 */
#include "ui/common/ListWindow.h"

#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/ListReport.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tavorin {

const QString ListWindow::EmptyFindText =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

namespace {

QFont verdana(int points, bool bold = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// An invalid colour, the default, sets no style sheet, so the label keeps the text colour it would
// have anyway.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour = QColor())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(verdana(9));
    if (colour.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(verdana(9));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(150, 30);
    return button;
}

} // namespace

ListWindow::Options ListWindow::Options::Loading(const QString& kind, const QString& printTitle)
{
    Options o;
    o.kind = kind;
    o.printTitle = printTitle;
    o.pickHint = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
    return o;
}

// Starts from Loading, so kind, print title and double-click hint are the same; naming the count
// label is what makes the constructor create it.
ListWindow::Options ListWindow::Options::Search(const QString& kind, const QString& printTitle)
{
    Options o = Loading(kind, printTitle);
    o.countName = QStringLiteral("lblTrovate");
    return o;
}

// The base is built before m_options, so it takes the frame from the argument, not from the
// member.
ListWindow::ListWindow(const Options& options, QWidget* parent)
    : ModalWindow(parent, options.frame)
    , m_options(options)
{
    Q_ASSERT(!options.kind.isEmpty());
    resize(862, 560);

    m_windowLayout = new QVBoxLayout(this);
    m_windowLayout->setContentsMargins(14, 14, 14, 14);

    m_listPage = new QWidget(this);
    m_listPage->setObjectName(QStringLiteral("panContainer"));
    m_windowLayout->addWidget(m_listPage);

    auto* page = new QVBoxLayout(m_listPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo01"), options.findHint));
    page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo02"), options.findAgainHint));

    auto* findRow = new QHBoxLayout;
    m_findEdit = new LineEdit(QStringLiteral("txtTrova"), m_listPage);
    m_findEdit->setFont(verdana(12, true));
    m_findButton = makeButton(m_listPage, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    // Replaces the minimum width of 150 that makeButton set; the minimum height of 30 stays.
    m_findButton->setMinimumWidth(105);
    findRow->addWidget(m_findEdit, 1);
    findRow->addWidget(m_findButton);
    page->addLayout(findRow);

    m_list = new ListBox(options.listName, m_listPage, options.order);
    m_list->setFontSize(options.fontSize);
    m_list->setItemWidth(options.itemWidth);
    page->addWidget(m_list, 1);

    if (!options.pickHint.isEmpty())
        page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo03"), options.pickHint, theme::Attention));
    if (!options.countName.isEmpty()) {
        m_countLabel = makeLabel(m_listPage, options.countName, QString(), theme::Tally);
        m_countLabel->setFont(verdana(9, true));
        page->addWidget(m_countLabel);
    }
    m_extraLayout = new QVBoxLayout;
    page->addLayout(m_extraLayout);

    auto* buttons = new QHBoxLayout;
    m_closeButton = makeButton(m_listPage, options.closeName, options.closeText);
    m_printButton = makeButton(m_listPage, QStringLiteral("btnStampa"), options.printText);
    buttons->addWidget(m_closeButton);
    buttons->addStretch(1);
    buttons->addWidget(m_printButton);
    page->addLayout(buttons);

    // Tab runs through find field, list, print, find and close, which differs from the order on
    // screen.
    setTabOrder(m_findEdit, m_list);
    setTabOrder(m_list, m_printButton);
    setTabOrder(m_printButton, m_findButton);
    setTabOrder(m_findButton, m_closeButton);

    if (options.enterMovesToFind)
        EnterMovesFocus(m_findEdit, m_findButton);
    else
        IgnoreEnter(m_findEdit);

    connect(m_findButton, &QPushButton::clicked, this, &ListWindow::find);
    connect(m_printButton, &QPushButton::clicked, this, &ListWindow::printList);
    CloseWindowClick(m_closeButton, this);
    connect(m_list, &ListBox::doubleClicked, this, [this] {
        guarded([this] {
            // With no line selected (-1), pickLine gets nullopt rather than an empty text, which
            // could be mistaken for a line.
            const int row = m_list->selectedLine();
            pickLine(row >= 0 ? std::optional<QString>(m_list->selectedText()) : std::nullopt);
        });
    });
}

// Without a count name in the options there is no label, and the call does nothing.
void ListWindow::setCountLine(const QString& text)
{
    if (m_countLabel)
        m_countLabel->setText(text);
}

void ListWindow::find()
{
    try {
        // With no lines to search, the notice is the whole result: selection and remembered text
        // stay as they were.
        if (m_list->count() == 0) {
            if (m_options.emptyFindNotice == EmptyFindNotice::Information)
                platform::dialogs().information(EmptyFindText);
            else
                platform::dialogs().message(EmptyFindText);
            return;
        }
        QString& remembered = FindMemory::text(m_options.kind);
        m_list->selectLine(FindNextLine(m_list->lines(), m_list->selectedLine(), m_findEdit->text(), remembered));
    } catch (...) {
        // A failed find changes nothing and says nothing.
    }
}

void ListWindow::printList()
{
    guarded([this] { print(); });
}

void ListWindow::print() { report::PrintListReport(printTitle(), printLines()); }

void ListWindow::forgetFindText() { FindMemory::forget(m_options.kind); }

// The list is cleared before fillList, so a window shown again does not pile new lines upon old
// ones. Under WhileShown the remembered find text goes first, so no earlier showing affects the
// next find.
void ListWindow::onShown()
{
    if (m_options.findTextLifetime == FindTextLifetime::WhileShown)
        forgetFindText();
    m_findEdit->clear();
    m_list->clear();
    fillList();
    m_findEdit->setFocus(Qt::OtherFocusReason);
}

void ListWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; refilling then would drop the user's selection and typed text.
    if (!event->spontaneous())
        guarded([this] { onShown(); });
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // The base handles the event first, since a handler may refuse the close; the lines must then
    // stay, as the window remains open.
    ModalWindow::closeEvent(event);
    if (event->isAccepted())
        m_list->clear();
}

} // namespace tavorin
