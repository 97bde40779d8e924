/*
 * Puts a filter page in front of the inherited list page and swaps the two as a search runs. The
 * constructor lays out instructions, filter edits and buttons and hides the list. A mouse press on
 * the search button brings up the waiting line, and the click runs the search, which hands the
 * filter texts to the subclass and puts the lines it returns into the inherited list. The order of
 * the filters is shared by the layout, the Enter chain and the texts handed over. Showing the
 * window again returns to the filters.
 */
#include "ui/windows/SearchWindow.h"

#include "ui/widgets/Commands.h"

#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QFrame>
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
    QFont font = theme::InstructionFont();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The instructions, on a white strip beside their picture when the window has one.
void addInstructions(QWidget* filterPage, QVBoxLayout* page, const std::optional<Picture>& stripPicture)
{
    // Parent of the three lines: the filter page itself, or the white frame when there is a
    // picture.
    QWidget* strip = filterPage;
    auto* instructions = new QVBoxLayout;
    instructions->setSpacing(4);
    if (stripPicture) {
        strip = new QFrame(filterPage);
        strip->setObjectName(QStringLiteral("panIstruzioni"));
        strip->setStyleSheet(QStringLiteral("QFrame#panIstruzioni { background: white; border-radius: 4px; }"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(12);
        auto* picture = new DrawnPicture(QStringLiteral("imgIstruzioni"), PicturePaint(*stripPicture, 2),
                                         DrawnPicture::Role::Decoration, strip);
        picture->setFixedSize(56, 56);
        row->addWidget(picture);
        row->addLayout(instructions, 1);
        page->addWidget(strip);
    } else {
        page->addLayout(instructions);
    }
    instructions->addWidget(makeLine(strip,
                                     QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                                    "schede da trovare e premere il pulsante Cerca."),
                                     true));
    instructions->addWidget(makeLine(strip, QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    instructions->addWidget(makeLine(
        strip, QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));
    // Beside a picture the first line may need two.
    for (QLabel* line : strip->findChildren<QLabel*>())
        line->setWordWrap(stripPicture.has_value());
}

// The grey-to-white panel of the filters, its decorative pictures in a column at its left and the
// filters' `grid` beside them.
QWidget* decorationPanel(QWidget* filterPage, const QList<Picture>& decorations, QGridLayout* grid)
{
    auto* panel = new QFrame(filterPage);
    panel->setObjectName(QStringLiteral("panFiltri"));
    panel->setStyleSheet(QStringLiteral("QFrame#panFiltri { border-radius: 4px; background: "
                                        "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 white); }")
                             .arg(theme::Css(theme::FilterPanelTop)));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    for (int i = 0; i < decorations.size(); ++i) {
        // Numbered from one with two digits: index 0 gives imgDecorazione01, index 9
        // imgDecorazione10.
        auto* picture = new DrawnPicture(QStringLiteral("imgDecorazione%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                         PicturePaint(decorations[i], 6), DrawnPicture::Role::Decoration, panel);
        picture->setFixedSize(64, 64);
        picture->setStyleSheet(QStringLiteral("background: white;"));
        column->addWidget(picture);
    }
    column->addStretch(1);
    row->addLayout(column);
    row->addLayout(grid, 1);
    return panel;
}

// The filter edits in two columns, each under its caption, on the decoration panel when the window
// has pictures for it; Enter goes from each to the next and from the last back to the first.
QList<LineEdit*> addFilters(QWidget* filterPage, QVBoxLayout* page, const SearchWindow::SearchOptions& search)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(2);
    // Room for the focus frame, which stands a few pixels outside its edit.
    grid->setContentsMargins(6, 0, 6, 0);
    // The parent is settled before any caption or edit is created. The decoration panel takes the
    // still empty grid into its own row; without decorations the grid goes straight into the page
    // further down, so it is added to a layout just once.
    QWidget* panel = search.decorations.isEmpty() ? filterPage : decorationPanel(filterPage, search.decorations, grid);
    QList<LineEdit*> filters;
    for (int i = 0; i < search.filters.size(); ++i) {
        const SearchWindow::Filter& f = search.filters[i];
        // Two filters share a pair of grid rows, captions above edits. The filter at index 3 has
        // its caption in row 2, column 1, and its edit in row 3 of the same column.
        const int row = (i / 2) * 2;
        const int column = i % 2;
        auto* caption = makeLine(panel, f.caption);
        grid->addWidget(caption, row, column);
        auto* edit = new LineEdit(f.name, panel);
        edit->setFont(theme::SearchFilterFont());
        edit->setMinimumHeight(30);
        grid->addWidget(edit, row + 1, column);
        grid->setRowMinimumHeight(row + 1, 40);
        filters.append(edit);
    }
    if (panel == filterPage)
        page->addLayout(grid);
    else
        page->addWidget(panel);
    for (LineEdit* edit : filters)
        FocusFrameToggle(edit);
    QList<QWidget*> chain;
    for (LineEdit* edit : filters)
        chain.append(edit);
    if (!chain.isEmpty()) {
        // Repeating the first edit closes the ring: filters A, B, C give the chain A, B, C, A.
        // Without filters there is no front element to take, hence the check.
        chain.append(chain.front());
        EnterMovesFocusChain(chain);
    }
    return filters;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(theme::DialogButtonFont());
    button->setMinimumSize(150, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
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
    // The instructions must be added before the filters: without a picture, their word wrap
    // setting goes to every label found under the filter page, and captions already there would be
    // changed too.
    addInstructions(m_filterPage, page, search.stripPicture);
    page->addSpacing(10);
    m_filters = addFilters(m_filterPage, page, search);
    page->addStretch(1);

    m_waiting = makeLine(m_filterPage, SearchWaitingText, true);
    m_waiting->setObjectName(QStringLiteral("lblAttendere"));
    m_waiting->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Attention)));
    m_waiting->hide();
    setSearchWaitingLine(m_waiting);
    page->addWidget(m_waiting);

    auto* buttons = new QHBoxLayout;
    auto* cancel = makeButton(m_filterPage, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    m_searchButton = makeButton(m_filterPage, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_searchButton);
    page->addLayout(buttons);

    m_filterCount = HiddenLabel(this, QStringLiteral("lblConta"), QStringLiteral("0"));
    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    listPage()->hide();
    m_searchButton->installEventFilter(this);
    OnClick(m_searchButton, this, [this] { this->search(); });
    CloseWindowClick(cancel, this);
}

LineEdit* SearchWindow::filter(const QString& name) const
{
    // The match is on the exact object name, case included. A name that no filter carries gives
    // null, so callers must check the result.
    for (LineEdit* edit : m_filters)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}

QString SearchWindow::callerTag() const { return Trim(m_memory->text()); }

void SearchWindow::loadAndClose(const std::optional<ListLine>& line,
                                const std::function<void(const QString& tag, const ListLine& line)>& load)
{
    // The tag is read when the callback runs, not before. The callback holds references to this
    // method's arguments, so it must not outlive the call.
    pickAndClose(line, [&](const ListLine& picked) { load(callerTag(), picked); });
}

QStringList SearchWindow::filterTexts() const
{
    // Blank filters keep their place as blank texts, so a text's index is the index of its filter
    // in the search options; subclasses can rely on the position.
    QStringList texts;
    for (LineEdit* edit : m_filters)
        texts.append(edit->text());
    return texts;
}

void SearchWindow::search()
{
    const QStringList filters = filterTexts();
    // Only the count ignores blank filters: the texts "rossi", "  " and "" count as 1, yet all
    // three are handed on untrimmed.
    int filled = 0;
    for (const QString& f : filters)
        if (!Trim(f).isEmpty())
            ++filled;
    m_filterCount->setText(QString::number(filled));
    // Emptied before the read, so that a failed search cannot leave the lines of an earlier one in
    // the list.
    list()->clear();
    const bool read = readArchive([&](ArchiveReadOutcome& met) {
        const ArchiveLines found = findLines(filters);
        // The outcome is recorded before it is tested, so that a failed read reaches readArchive
        // as well.
        met.add(found.read);
        if (found.read)
            list()->addLines(found.lines);
        return found.read.read();
    });
    // An archive that could not be read leaves the filter page, its waiting line saying so, and
    // "Cerca" may be pressed again.
    if (!read)
        return;
    // The count line is optional, and calling an empty std::function would throw; without one the
    // line is set blank.
    setCountLine(m_countLine ? m_countLine(list()->count()) : QString());
    m_filterPage->hide();
    listPage()->show();
    findEdit()->clear();
    // Hiding the page that held the focus lets Qt move it elsewhere, so the find edit takes it
    // explicitly once its own page is shown.
    findEdit()->setFocus(Qt::OtherFocusReason);
}

// A window shown again may still stand on the list page of its last search, so the pages are
// swapped back after the base class has done its part. The filter texts are not cleared here.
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
    // The base class may refuse the close. The waiting line is hidden only after an accepted one,
    // so a window that stays open keeps it as it was.
    ListWindow::closeEvent(event);
    if (event->isAccepted())
        m_waiting->hide();
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The press comes before the click, which the button emits on release, so the waiting line is
    // up before the search starts. The event still goes on to the base class: swallowing it here
    // would keep the button from being clicked. A search started from the keyboard does not pass
    // this way.
    if (watched == m_searchButton && event->type() == QEvent::MouseButtonPress)
        showSearchWaiting();
    return ListWindow::eventFilter(watched, event);
}

} // namespace tavorin
