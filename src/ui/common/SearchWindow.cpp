/*
 * Runs a search over two pages that take turns in one window: a page of filter edits and the list
 * page that comes from ListWindow. A click on "Cerca" passes the texts of the edits to
 * findLines(); when lines come back they fill the list and the pages swap, while a failed read
 * leaves the filters in view. onShown() returns to the filters. The lookup runs inside the click
 * handler, so the waiting text is raised earlier, by the mouse press, and taken down when the
 * window closes.
 */
#include "ui/common/SearchWindow.h"

#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "ui/common/AppWindows.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

QLabel* makeLine(QWidget* parent, const QString& text, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setFont(LayoutFont("Verdana", 12, bold));
    return label;
}

} // namespace

SearchWindow::SearchWindow(const Options& options, const SearchOptions& search, QWidget* parent)
    : ListWindow(options, parent)
    , m_countLine(search.countLine)
{
    m_filterPage = new QWidget(this);
    m_filterPage->setObjectName(QStringLiteral("panAvvio"));
    windowLayout()->insertWidget(0, m_filterPage);

    auto* page = new QVBoxLayout(m_filterPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(4);
    page->addWidget(makeLine(m_filterPage,
                             QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                            "schede da trovare e premere il pulsante Cerca."),
                             true));
    page->addWidget(makeLine(m_filterPage, QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    page->addWidget(makeLine(m_filterPage,
                             QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));
    page->addSpacing(10);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < search.filters.size(); ++i) {
        const Filter& f = search.filters[i];
        // Fields stand two abreast, each caption one grid row above its edit. For i = 3 the row is
        // 2 and the column 1: the caption goes in row 2 and the edit in row 3, below the field
        // with i = 1.
        const int row = (i / 2) * 2;
        const int column = i % 2;
        auto* caption = makeLine(m_filterPage, f.caption);
        grid->addWidget(caption, row, column);
        auto* edit = new LineEdit(f.name, m_filterPage);
        edit->setFont(LayoutFont("Verdana", 15));
        edit->setMinimumHeight(30);
        grid->addWidget(edit, row + 1, column);
        grid->setRowMinimumHeight(row + 1, 40);
        m_filters.append(edit);
    }
    page->addLayout(grid);
    for (LineEdit* edit : m_filters)
        FocusFrameToggle(edit);
    QList<QWidget*> chain;
    for (LineEdit* edit : m_filters)
        chain.append(edit);
    // The first edit is added again at the end to close the ring: A, B becomes A, B, A, so Enter
    // in B leads back to A. front() needs a list that is not empty, hence the check.
    if (!chain.isEmpty()) {
        chain.append(chain.front());
        EnterMovesFocusChain(chain);
    }

    page->addStretch(1);
    m_waiting = makeLine(m_filterPage, QStringLiteral("Ricerca schede in corso. Attendere..."), true);
    m_waiting->setObjectName(QStringLiteral("lblAttendere"));
    m_waiting->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Attention)));
    m_waiting->hide();
    page->addWidget(m_waiting);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Chiudi"), m_filterPage);
    cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_searchButton = new QPushButton(QStringLiteral("Cerca"), m_filterPage);
    m_searchButton->setObjectName(QStringLiteral("btnCerca"));
    for (QPushButton* b : {cancel, m_searchButton}) {
        b->setFont(LayoutFont("Verdana", 12));
        b->setMinimumSize(150, 30);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_searchButton);
    page->addLayout(buttons);

    m_filterCount = HiddenLabel(this, QStringLiteral("lblConta"), QStringLiteral("0"));
    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    listPage()->hide();
    m_searchButton->installEventFilter(this);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchWindow::search);
    CloseWindowClick(cancel, this);
}

// Compares object names exactly, case included, and gives the first match; an unknown name yields
// nullptr, which the caller has to handle.
LineEdit* SearchWindow::filter(const QString& name) const
{
    for (LineEdit* edit : m_filters)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}

QString SearchWindow::callerTag() const { return Trim(m_memory->text()); }

// Without a line, `load` is skipped. An exception from it stops here, so that close() is reached
// in every case.
void SearchWindow::loadAndClose(const std::optional<QString>& line,
                                const std::function<void(const QString& tag, const QString& line)>& load)
{
    try {
        if (line)
            load(callerTag(), *line);
    } catch (...) {
    }
    close();
}

// The texts come untrimmed and in the order of the search options' filters, so findLines() can
// match them to the fields by position.
QStringList SearchWindow::filterTexts() const
{
    QStringList texts;
    for (LineEdit* edit : m_filters)
        texts.append(edit->text());
    return texts;
}

void SearchWindow::search()
{
    const QStringList filters = filterTexts();
    // Counts the fields that hold more than blanks; the texts handed to findLines() stay as typed.
    int filled = 0;
    for (const QString& f : filters)
        if (!Trim(f).isEmpty())
            ++filled;
    m_filterCount->setText(QString::number(filled));
    list()->clear();
    // An exception leaves this without a value, the same outcome as findLines() returning none. An
    // empty list is different: it counts as a successful search and opens the list page with no
    // lines.
    std::optional<QStringList> lines;
    try {
        lines = findLines(filters);
    } catch (...) {
    }
    if (!lines) {
        // The filter page stays, with its waiting text, and "Cerca" may be pressed again.
        platform::dialogs().message(ArchiveAccessMessage());
        return;
    }
    list()->addLines(*lines);
    // The count is taken from the list itself, so this has to follow addLines(). Without a count
    // function the line is blank.
    setCountLine(m_countLine ? m_countLine(list()->count()) : QString());
    m_filterPage->hide();
    listPage()->show();
    findEdit()->clear();
    findEdit()->setFocus(Qt::OtherFocusReason);
}

// The base class goes first, so that the choice of page and focus made here is the one that
// stands. The filter texts of the last search are not cleared here.
void SearchWindow::onShown()
{
    ListWindow::onShown();
    listPage()->hide();
    m_filterPage->show();
    if (!m_filters.isEmpty())
        m_filters.front()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::closeEvent(QCloseEvent* event)
{
    ListWindow::closeEvent(event);
    // The base class may refuse the close; the waiting text then stays as it was.
    if (event->isAccepted())
        m_waiting->hide();
}

// The press arrives before the click that starts the search, which leaves the window a chance to
// paint the waiting text before the lookup holds up the event loop. The event still goes on to the
// base class.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchButton && event->type() == QEvent::MouseButtonPress)
        m_waiting->show();
    return ListWindow::eventFilter(watched, event);
}

} // namespace tavorin
