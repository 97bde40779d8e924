#include "ui/warehouse/TrovaMagazzino.h"

#include "core/common/ListRules.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/app/AppWindows.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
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

const char16_t* const Captions[] = {u"Codice articolo:", u"Tipologia:", u"Marca:",
                                    u"Modello:",         u"Descrizione:", u"Accessori:",
                                    u"Fornitore:",       u"Estremi documento di acquisto:",
                                    u"Collocazione in magazzino:", u"Note:"};

QLabel* line(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(LayoutFont("Verdana", 12));
    return label;
}

} // namespace

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* parent)
    : ArticleListWindow(
          [] {
              Options o = ArticleListOptions(QStringLiteral("TfrmTrovaMagazzino"));
              o.countName = QStringLiteral("lblTrovate");
              o.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
              return o;
          }(),
          ArticleSearchLine, parent)
{
    setObjectName(QStringLiteral("frmTrovaMagazzino"));
    setWindowTitle(QStringLiteral(" Trova articoli in magazzino"));

    m_filterPage = new QWidget(this);
    m_filterPage->setObjectName(QStringLiteral("panAvvio"));
    auto* page = new QVBoxLayout(m_filterPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(line(m_filterPage, QStringLiteral("lblIstruzioni01"),
                         QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                        "schede da trovare e premere il pulsante Cerca.")));
    page->addWidget(line(m_filterPage, QStringLiteral("lblIstruzioni02"),
                         QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    page->addWidget(line(m_filterPage, QStringLiteral("lblIstruzioni03"),
                         QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));

    auto* fields = new QWidget(m_filterPage);
    fields->setObjectName(QStringLiteral("panFiltri"));
    auto* grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    const QStringList controls = ArticleSearchFilterControls();
    for (int i = 0; i < controls.size(); ++i) {
        auto* caption = line(fields, QStringLiteral("lbl") + controls[i].mid(3), QString::fromUtf16(Captions[i]));
        auto* edit = new LineEdit(controls[i], fields);
        edit->setFont(LayoutFont("Verdana", 13));
        edit->setMinimumHeight(26);
        grid->addWidget(caption, (i / 2) * 2, i % 2);
        grid->addWidget(edit, (i / 2) * 2 + 1, i % 2);
        m_filters << edit;
    }
    page->addWidget(fields);
    page->addStretch(1);

    m_wait = line(m_filterPage, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."));
    m_wait->setStyleSheet(QStringLiteral("color: #DC143C;"));
    m_wait->hide();
    page->addWidget(m_wait);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("Chiudi"), m_filterPage);
    close->setObjectName(QStringLiteral("btnAnnulla"));
    close->setMinimumSize(150, 30);
    m_search = new QPushButton(QStringLiteral("Cerca"), m_filterPage);
    m_search->setObjectName(QStringLiteral("btnCerca"));
    m_search->setMinimumSize(150, 30);
    buttons->addWidget(close);
    buttons->addStretch(1);
    buttons->addWidget(m_search);
    page->addLayout(buttons);
    windowLayout()->insertWidget(0, m_filterPage);

    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("lblConta"));
    m_count->hide();
    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->hide();
    setCountLine(QStringLiteral("Il presente elenco contiene 0 schede."));

    // Fields hidden behind their own frame once the layout placed them.
    for (LineEdit* edit : m_filters)
        FocusFrameToggle(edit);
    QList<QWidget*> chain(m_filters.cbegin(), m_filters.cend());
    chain << m_filters.first();
    EnterMovesFocusChain(chain);

    m_search->installEventFilter(this);
    connect(m_search, &QPushButton::clicked, this, [this] { guarded([this] { btnCercaClick(); }); });
    CloseWindowClick(close, this);
    listPage()->hide();
}

bool TfrmTrovaMagazzino::eventFilter(QObject* watched, QEvent* event)
{
    // The notice shows as soon as the button goes down, so that it stands while the search runs.
    if (watched == m_search && event->type() == QEvent::MouseButtonPress)
        m_wait->show();
    return ArticleListWindow::eventFilter(watched, event);
}

void TfrmTrovaMagazzino::onShown()
{
    CentreOnScreen(this);
    forgetFindText();
    list()->selectLine(0);
    findEdit()->clear();
    m_filterPage->show();
    listPage()->hide();
    m_filters.first()->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaMagazzino::btnCercaClick()
{
    QStringList typed;
    for (LineEdit* edit : m_filters)
        typed << edit->text();
    const SearchRule rule(typed);
    m_count->setText(QString::number(rule.filledFilters()));
    list()->clear();
    QStringList lines;
    const bool read = ForEachArticle([&](const ArticleRecord& article) {
        if (rule.matches(ArticleSearchFields(article)))
            lines << ArticleSearchLine(article);
    });
    list()->addLines(lines);
    if (!read) {
        platform::dialogs().message(ArchiveAccessMessage());
        return;
    }
    setCountLine(ListCountLine(list()->lineCount()));
    listPage()->show();
    m_filterPage->hide();
    findEdit()->clear();
    findEdit()->setFocus(Qt::OtherFocusReason);
}

bool TfrmTrovaMagazzino::loadsIntoCard() const { return Trim(m_memory->text()) == QStringLiteral("magazzino"); }

void TfrmTrovaMagazzino::closeEvent(QCloseEvent* event)
{
    ArticleListWindow::closeEvent(event);
    if (event->isAccepted())
        m_wait->hide();
}

} // namespace tavorin
