#include "ui/windows/NumberingWindow.h"

#include "ui/widgets/Commands.h"

#include "core/common/DataFolder.h"
#include "core/storage/IniFile.h"
#include "core/app/NumberingStart.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/windows/SettingsWrite.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/Refusals.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

NumberingWindow::NumberingWindow(const NumberingStart& setting, const Texts& texts, QWidget* parent)
    : ModalWindow(parent)
    , m_setting(setting)
    , m_table(NumberingStartSettings(setting))
{
    setWindowTitle(QString::fromUtf16(texts.caption));
    setFixedSize(420, 307);

    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    auto* group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    group->setObjectName(QStringLiteral("grpNumerazione"));
    group->setGeometry(20, 14, 380, 78);
    group->setFont(theme::NumberingGroupFont());

    m_start = new LineEdit(QStringLiteral("txtInizio"), group);
    m_start->setFont(theme::NumberingEntryFont());
    m_start->setAlignment(Qt::AlignCenter);
    m_start->setGeometry(130, 32, 120, 28);
    m_start->setMaximumLength(5);
    m_start->setText(QStringLiteral("1"));
    // The caption a question about the start names it by: the group's, around the field.
    m_start->setAccessibleName(group->title());
    FocusFrameToggle(m_start);

    const char16_t* rows[] = {
        texts.intro[0],
        texts.intro[1],
        texts.intro[2],
        u"Attenzione: per sfruttare la numerazione",
        u"automatica bisogna premere il pulsante",
        u"Nuovo prima di compilare il documento.",
    };
    for (int i = 0; i < 6; ++i) {
        auto* row = new QLabel(QString::fromUtf16(rows[i]), this);
        row->setObjectName(QStringLiteral("lblRigo0%1").arg(i + 1));
        row->setFont(theme::NumberingNoteFont());
        row->setAlignment(Qt::AlignCenter);
        row->setGeometry(10, 104 + i * 22 + (i >= 3 ? 8 : 0), 400, 20);
        if (i >= 3)
            row->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::NumberingWarning)));
    }

    m_apply = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    m_apply->setObjectName(QStringLiteral("btnApplica"));
    m_apply->setGeometry(40, 258, 160, 32);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_cancel->setGeometry(220, 258, 160, 32);

    EnterMovesFocus(m_start, m_apply);
    UseDigitKeyFilter(m_start);
    OnSettingFieldExit(m_start, NumberingStartFieldExit,
                       [this] { return m_opened.baseline().opened.get(m_start->objectName()); });

    OnClick(m_apply, this, [this] { return btnApplicaClick(); });
    CloseWindowClick(m_cancel, this);
}

QString NumberingWindow::settingsPath() const { return DataFolder::file(QString::fromLatin1(m_setting.file)); }

void NumberingWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (auto* owner = parentWidget())
        CentreOver(this, owner->window());
    const IniFile ini(settingsPath());
    // A file that cannot be read is told, and its first-start "1" is not shown for the real start;
    // nor is a start that is no whole number, which is told.
    m_start->clear();
    if (SettingsReadableOrTold(ini)) {
        if (const std::optional<SettingProblem> problem = NumberingStartProblem(m_setting, ini, m_memory->text()))
            TellSettingProblems(ini, {*problem});
        else
            m_start->setText(NumberingStartToShow(m_setting, ini, m_memory->text()));
    }
    FormTexts shown;
    shown.set(m_start->objectName(), m_start->text());
    m_opened.open(m_table, ini, shown);
    m_start->setFocus(Qt::OtherFocusReason);
}

StoreOutcome NumberingWindow::btnApplicaClick()
{
    // Whatever writes nothing leaves the window with the start typed, a close asked meanwhile
    // dropped (StoreOutcome::Nothing).
    // The start being typed took its exit rule at the door; one that could not be read was told and
    // the press stopped there.
    // A start put there otherwise than by typing (no exit rule read it) is told too, never stored.
    if (!NumbersReadable({m_start}))
        return StoreOutcome::Nothing;
    // A start whose numbers the archive could not hold is refused; the window stays open with it.
    if (const std::optional<Refusal> refused = NumberingStartTooLarge(m_setting, m_start->text())) {
        TellRefusal(this, *refused);
        return StoreOutcome::Nothing;
    }
    IniFile ini(settingsPath());
    // Only a start the clerk changed is written, into the file as it is now: an untouched window
    // leaves another workstation's start in place, and one another workstation changed too is the
    // clerk's choice. Unless the clerk chooses to close without it, a failed write leaves the window
    // open with the start typed, so that the clerk can try again.
    const SettingsWrite written = WriteSettingsAsking(this, [&](const std::vector<FieldChoice>& choices) {
        return StoreNumberingStart(m_setting, ini, m_memory->text(), m_opened, m_start->text(), choices);
    });
    if (!written.ok && !SettingsWriteLetsClose(ini.failure()))
        return StoreOutcome::Nothing;
    close();
    return written.ok ? StoreOutcome::Done : StoreOutcome::Nothing;
}

} // namespace tavorin
