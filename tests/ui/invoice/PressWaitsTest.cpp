// The invoice window's commands meeting files another workstation holds: one wait per press, and
// what the clerk did meanwhile acted on only once the press is over, its boxes answered.
#include "InvoiceWindowTestSupport.h"

#include "core/storage/FileCalls.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/WaitingPassOver.h"
#include "ui/platform/Platform.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using tavorin::testing::RecordingDialogs;
using Answer = tavorin::Dialogs::Answer;

namespace {

class PressWaits : public InvoiceWindowOnFixedDay {};

// A box as the desktop shows it: modal, its own event loop running until it is answered, so that
// whatever was handed on to the window behind it would be acted on meanwhile. Tells when each box
// came up and when it was answered.
class ModalBoxes : public RecordingDialogs {
public:
    Answer box(Kind kind, const QString& text, Buttons buttons) override
    {
        log.append(QStringLiteral("up: ") + text);
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        log.append(QStringLiteral("answered: ") + text);
        return RecordingDialogs::box(kind, text, buttons);
    }
    QStringList log;
};

// Installs `boxes` in place of the test's recording doubles while it lives.
class BoxesInstalled {
public:
    explicit BoxesInstalled(Dialogs* boxes)
        : m_before(platform::setDialogs(boxes))
    {
    }
    ~BoxesInstalled() { platform::setDialogs(m_before); }
    BoxesInstalled(const BoxesInstalled&) = delete;
    BoxesInstalled& operator=(const BoxesInstalled&) = delete;

private:
    Dialogs* m_before;
};

void PostClick(QWidget* button)
{
    const QPoint at = button->rect().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
}

} // namespace

// "Nuovo" reads the settings and the archive, and another workstation holds both for half a
// minute: the press tells busy once, after one patience, not after one patience for each file.
// Counted, not timed: one wait spends the press's patience, and the other file, met once it is
// spent, is busy at once, with no wait of its own.
TEST_F(PressWaits, ANewInvoiceMeetingItsSettingsAndItsArchiveBothHeldTellsBusyOnceWithinOnePatience)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules \"Nuovo\" reads the held files at once";
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\n");
    open();
    press("cmdNuovo");
    fillMandatory();
    press("cmdSalva", Answer::Ok);
    ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));

    tavorin::testing::LockHeldElsewhere settings(settingsPath(), tavorin::testing::PastThePatience{});
    tavorin::testing::LockHeldElsewhere archive(archivePath(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(settings.held());
    ASSERT_TRUE(archive.held());
    const size_t boxes = platform.dialogs.shown().size();
    platform.dialogs.answer(Answer::Ok);
    tavorin::testing::WaitsCounted waits;
    click(QStringLiteral("cmdNuovo"));
    platform.dialogs.dropAnswers(); // a plain message takes no answer

    ASSERT_EQ(platform.dialogs.shown().size(), boxes + 1) << platform.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(platform.dialogs.shown().back().text.contains(QStringLiteral("occupato"), Qt::CaseInsensitive)
                || platform.dialogs.shown().back().text.contains(QStringLiteral("in uso"), Qt::CaseInsensitive))
        << platform.dialogs.shown().back().text.toStdString();
    EXPECT_GE(waits.begun(), 1) << "the press did not wait for the lock";
    EXPECT_EQ(waits.begun(), 1) << "each file waited a patience of its own";
    EXPECT_FALSE(waits.waiting());
    settings.letGo();
    archive.letGo();
}

// While the first "Salva" of a new invoice waits for another workstation's save, the clerk clicks
// "Salva" again and then "Nuovo". Neither acts behind the box that tells the first save stored the
// invoice: once it is answered, the second "Salva" stores the invoice again in its place (its own
// box), and then "Nuovo" empties the card for the next number.
TEST_F(PressWaits, ClicksDuringASaveWaitAreActedOnInTheirOrderOnlyOnceItsBoxIsAnswered)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    ModalBoxes boxes;
    const BoxesInstalled installed(&boxes);
    tavorin::testing::LockHeldElsewhere other(archivePath());
    ASSERT_TRUE(other.held());

    int pauses = 0;
    tavorin::testing::WaitingPassOver clicks([&](filecalls::Waiting step, int) {
        if (step == filecalls::Waiting::Pause && ++pauses == 1) {
            PostClick(control<QAbstractButton>("cmdSalva"));
            PostClick(control<QAbstractButton>("cmdNuovo"));
        }
    });
    boxes.answer(Answer::Ok);
    boxes.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    ASSERT_GE(pauses, 1) << "the save did not wait for the lock";
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("txtNumero") == QStringLiteral("00002"); }, 10000))
        << "the held \"Nuovo\" was never taken";
    clicks.remove();

    const QString appended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
    const QString overwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    EXPECT_EQ(boxes.log, (QStringList{QStringLiteral("up: ") + appended, QStringLiteral("answered: ") + appended,
                                      QStringLiteral("up: ") + overwritten, QStringLiteral("answered: ") + overwritten}));
    EXPECT_EQ(archive().size(), 21676); // one invoice, stored twice in its place
    EXPECT_EQ(text("lblPosizione"), QString());
}
