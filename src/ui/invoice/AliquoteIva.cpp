#include "ui/invoice/AliquoteIva.h"

#include "ui/widgets/Commands.h"

#include "core/common/DataFolder.h"
#include "core/storage/IniFile.h"
#include "core/common/RecordLayout.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"
#include "core/app/VatRates.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/windows/SettingsWrite.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Refusals.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {

QLabel* label(const QString& name, const QString& text, QWidget* parent, const QRect& geometry,
              const QColor& colour = Qt::black)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(theme::RateNoteFont());
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(colour)));
    return l;
}

} // namespace

TfrmAliquoteIva::TfrmAliquoteIva(QWidget* parent)
    : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmAliquoteIva"));
    setWindowTitle(QStringLiteral(" Impostazione aliquote IVA"));
    setFixedSize(647, 501);

    auto* icon = new QLabel(this);
    icon->setPixmap(DrawPicture(Picture::Percent, QSize(56, 56)));
    icon->setGeometry(40, 18, 56, 56);
    auto* heading = new QLabel(QStringLiteral("Aliquote IVA"), this);
    heading->setFont(theme::ToolTitleFont());
    heading->setStyleSheet(QStringLiteral("color: white;"));
    heading->setGeometry(110, 22, 480, 48);

    auto* card = new ShapeRect(QStringLiteral("sfoAliquote"), theme::PanelVeil, theme::PanelEdge,
                               this, 10);
    card->setGeometry(24, 92, 599, 332);

    label(QStringLiteral("lblIstruzioni01"),
          QStringLiteral("Indica tre diverse aliquote IVA da utilizzare in fase di compilazione delle fatture "
                         "elettroniche."),
          card, QRect(20, 12, 559, 44));

    for (int i = 0; i < 3; ++i) {
        const int y = 66 + i * 58;
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), card);
        number->setFont(theme::RateEntryFont());
        number->setGeometry(180, y, 40, 44);
        auto* edit = new LineEdit(QStringLiteral("txtIva") + LineSuffix(i + 1), card);
        edit->setFont(theme::RateEntryFont());
        edit->setAlignment(Qt::AlignCenter);
        edit->setGeometry(222, y, 150, 44);
        edit->setMaximumLength(5);
        edit->setText(DefaultVatRate(i));
        // The caption a question about the rate names it by.
        edit->setAccessibleName(QStringLiteral("Aliquota IVA n. %1").arg(i + 1));
        auto* percent = new QLabel(QStringLiteral("%"), card);
        percent->setFont(theme::RateEntryFont());
        percent->setGeometry(382, y, 40, 44);
        m_rates[i] = edit;
    }

    label(QStringLiteral("lblIstruzioni04"),
          QStringLiteral("Ciascuna aliquota deve essere espressa inserendo due decimali dopo la virgola (es. 22,00)."),
          card, QRect(20, 240, 559, 40), theme::Remark);
    label(QStringLiteral("lblIstruzioni02"),
          QStringLiteral("Non è necessario indicare nessun valore per i beni o servizi esenti da IVA."), card,
          QRect(20, 282, 559, 40));

    label(QStringLiteral("lblIstruzioni03"),
          QStringLiteral("Premi Applica e chiudi per confermare le impostazioni o Annulla per uscire senza salvare."),
          this, QRect(24, 430, 599, 22), theme::FootNote);

    m_apply = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    m_apply->setObjectName(QStringLiteral("btnApplica"));
    m_apply->setGeometry(148, 458, 170, 32);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_cancel->setGeometry(330, 458, 170, 32);

    // Enter goes round the three fields; the key filter lets through digits and the comma.
    EnterMovesFocusChain({m_rates[0], m_rates[1], m_rates[2], m_rates[0]});
    for (int i = 0; i < VatRateCount; ++i) {
        UseAmountKeyFilter(m_rates[i]);
        OnSettingFieldExit(m_rates[i], VatRateFieldExit, [this, i] { return openedRates()[size_t(i)]; });
    }

    OnClick(m_apply, this, [this] { return btnApplicaClick(); });
    CloseWindowClick(m_cancel, this);
}

void TfrmAliquoteIva::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    const IniFile ini(DataFolder::settingsFile());
    // A file that cannot be read is told, and the default rates are not shown for the real ones; a
    // rate that is no number from 0 to 100 is told and not shown.
    std::vector<SettingProblem> problems;
    const VatRates rates = SettingsReadableOrTold(ini) ? ReadConfiguredVatRates(ini, &problems) : VatRates{};
    TellSettingProblems(ini, problems);
    for (int i = 0; i < VatRateCount; ++i)
        m_rates[i]->setText(rates[i]);
    m_opened.open(VatRateSettings(), ini, VatRateTexts(shownRates()));
}

std::array<QString, 3> TfrmAliquoteIva::shownRates() const
{
    return {m_rates[0]->text(), m_rates[1]->text(), m_rates[2]->text()};
}

std::array<QString, 3> TfrmAliquoteIva::openedRates() const { return VatRatesOf(m_opened.baseline().opened); }

void TfrmAliquoteIva::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), Qt::black, Qt::white);
}

void TfrmAliquoteIva::tellEqualRates(const VatRates& rates, const std::vector<int>& elsewhere)
{
    const VatRates opened = openedRates();
    const std::vector<int> equal = EqualVatRates(rates, opened);
    // The focus goes where the clerk typed the repeated rate, when one of them changed.
    int focus = equal.back();
    for (int i : equal)
        if (Trim(m_rates[size_t(i)]->text()) != Trim(opened[size_t(i)]))
            focus = i;
    TellRefusal(this, {EqualVatRatesMessage(rates, equal, elsewhere), m_rates[size_t(focus)]->objectName()});
}

StoreOutcome TfrmAliquoteIva::btnApplicaClick()
{
    // Whatever writes nothing leaves the window with the rates typed, a close asked meanwhile
    // dropped (StoreOutcome::Nothing).
    // The rate being typed took its exit rule at the door ("4" is stored as "4,00"); one that could
    // not be read was told and the press stopped there.
    // A rate put there otherwise than by typing (no exit rule read it) is told too, never stored.
    if (!NumbersReadable({m_rates[0], m_rates[1], m_rates[2]}))
        return StoreOutcome::Nothing;
    // Two equal rates are told and nothing is written: the clerk mends one of them or cancels, and
    // the file keeps what it holds. A rate the window could not show and the clerk left blank is not
    // compared: the file keeps what it holds there.
    const VatRates typed = shownRates();
    const std::optional<VatRates> toStore = VatRatesToStore(typed, openedRates());
    if (!toStore) {
        tellEqualRates(typed, {});
        return StoreOutcome::Nothing;
    }
    IniFile ini(DataFolder::settingsFile());
    // Only the rates the clerk changed, into the file as it is now: a rate another workstation
    // wrote meanwhile stays, and one it changed too is the clerk's choice.
    const SettingsWrite written = WriteSettingsAsking(this, [&](const std::vector<FieldChoice>& choices) {
        return WriteChangedVatRates(ini, m_opened, *toStore, choices);
    });
    if (written.refused) {
        // Beside another workstation's rates, two would be equal: nothing is written, and the window
        // shows the file's rates beside the clerk's, for the clerk to mend one or leave.
        // What they are now counts as taken from the file (`ini` holds the file as the write met it).
        const VatRates merged = MergedVatRates(written.merged);
        std::vector<int> elsewhere;
        for (int i = 0; i < VatRateCount; ++i) {
            if (written.merged[size_t(i)].clerks)
                continue;
            if (Trim(merged[size_t(i)]) != Trim(m_rates[size_t(i)]->text()))
                elsewhere.push_back(i);
            m_rates[size_t(i)]->setText(merged[size_t(i)]);
        }
        m_opened.renew(ini, VatRateTexts(typed), VatRateTexts(shownRates()));
        tellEqualRates(merged, elsewhere);
        return StoreOutcome::Nothing;
    }
    // Unless the clerk chooses to close without them, a failed write leaves the window open with
    // the rates typed, so that the clerk can try again.
    if (!written.ok && !SettingsWriteLetsClose(ini.failure()))
        return StoreOutcome::Nothing;
    close();
    return written.ok ? StoreOutcome::Done : StoreOutcome::Nothing;
}

} // namespace tavorin
