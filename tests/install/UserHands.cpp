// A user's hands for the installed program. The install test loads this Qt input plugin into the
// real executable (QT_QPA_GENERIC_PLUGINS=tavorinhands:<session>), so that the program, unchanged
// and started from its install folder, is worked through its windows as a user works it: keys
// typed into its entries, clicks on its buttons, its message boxes answered with OK. Each line the
// hands print tells what the program showed; the program ends with 0 once the session has gone as
// a user expects, with 1 at the first thing that did not.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Long enough for the sanitizer build on a busy machine; a session takes a second or two.
constexpr int WaitMs = 60000;

const char* const FirstUsePassword = "prugnolavorosa";
const char* const ChosenPassword = "bottegarossi";

void say(const QString& line)
{
    std::printf("hands: %s\n", qPrintable(line));
    std::fflush(stdout);
}

struct Failed {
    QString what;
};

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

QWidget* shownWindow(const char* name)
{
    if (!QTest::qWaitFor([name] { QWidget* w = window(name); return w && w->isVisible(); }, WaitMs))
        throw Failed{QStringLiteral("%1 did not show").arg(QLatin1String(name))};
    return window(name);
}

template <typename Control = QWidget>
Control* control(const char* windowName, const char* name)
{
    Control* c = shownWindow(windowName)->findChild<Control*>(QLatin1String(name));
    if (!c)
        throw Failed{QStringLiteral("%1 has no %2").arg(QLatin1String(windowName), QLatin1String(name))};
    return c;
}

void type(const char* windowName, const char* entry, const char* text)
{
    QTest::keyClicks(control(windowName, entry), QString::fromUtf8(text));
}

// Clicks and answers with OK every message box the click brings up, saying what each one said.
void click(const char* windowName, const char* name)
{
    QWidget* target = control(windowName, name);
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty())
            return;
        say(QStringLiteral("box \"%1\"").arg(box->text()));
        box->buttons().first()->click();
    });
    answering.start();
    QTest::mouseClick(target, Qt::LeftButton);
}

void logIn(const char* password)
{
    type("frmPassword", "txtPassword", password);
    QTest::keyClick(control("frmPassword", "txtPassword"), Qt::Key_Return);
    if (!QTest::qWaitFor([] { QWidget* w = window("frmAvvio"); return w && w->isVisible(); }, WaitMs))
        throw Failed{QStringLiteral("the password \"%1\" was refused").arg(QLatin1String(password))};
    say(QStringLiteral("logged in with \"%1\"").arg(QLatin1String(password)));
}

void leave()
{
    click("frmClienti", "cmdEsci");
    click("frmAvvio", "imgEsci");
}

// The first session on a new install: the first-use password is changed, the new one logs in and
// a customer is saved.
void firstSession()
{
    click("frmPassword", "btnCambiaPassword");
    type("frmCambiaPassword", "txtPasswordOld", FirstUsePassword);
    type("frmCambiaPassword", "txtPasswordNew", ChosenPassword);
    type("frmCambiaPassword", "txtConferma", ChosenPassword);
    click("frmCambiaPassword", "cmdOK");
    logIn(ChosenPassword);
    click("frmAvvio", "btnClienti");
    type("frmClienti", "txtCognome", "Rossi");
    type("frmClienti", "txtNome", "Anna");
    click("frmClienti", "cmdSalva");
    leave();
}

// A later session: the chosen password logs in and the customer is there.
void laterSession()
{
    logIn(ChosenPassword);
    click("frmAvvio", "btnClienti");
    click("frmClienti", "cmdPrimo");
    say(QStringLiteral("first customer \"%1 %2\"")
            .arg(control<QLineEdit>("frmClienti", "txtCognome")->text(),
                 control<QLineEdit>("frmClienti", "txtNome")->text()));
    leave();
}

void run(const QString& session)
{
    try {
        if (session == QLatin1String("first"))
            firstSession();
        else if (session == QLatin1String("later"))
            laterSession();
        else
            throw Failed{QStringLiteral("no session \"%1\"").arg(session)};
    } catch (const Failed& failed) {
        say(QStringLiteral("FAILED: %1").arg(failed.what));
        QCoreApplication::exit(1);
    }
}

class UserHands : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "UserHands.json")
public:
    QObject* create(const QString&, const QString& session) override
    {
        // Made while the application is being built: the session starts once its loop runs.
        auto* hands = new QObject;
        QTimer::singleShot(0, hands, [session] { run(session); });
        // A program that never ends is a failure too, not a test left hanging.
        QTimer::singleShot(3 * WaitMs, hands, [] {
            say(QStringLiteral("FAILED: the program did not end"));
            std::_Exit(1);
        });
        return hands;
    }
};

} // namespace

#include "UserHands.moc"
