#include "support/ui/PlatformDoubles.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"

#include "DialogTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::StandInWindow;

namespace {

// The three windows that own attachments, as far as the dialog sees them.
class AttachmentDialog : public ::testing::Test {
protected:
    AttachmentDialog()
    {
        // The members are already built when this body runs, so kOld and the three windows can be
        // used here.
        for (StandInWindow* window : {&customers, &articles, &invoice})
            window->attachmentLabels(kOld);
    }

    // Takes the place of the caller: the tag goes into lblMemory and the texts into the fields
    // exactly as given, blanks included. Left out, shown gives three empty attachments.
    void open(const QString& tag, const Attachments& shown = {})
    {
        dialog = std::make_unique<TfrmAllegaCartella>(&customers.window);
        dialog->lblMemory->setText(tag);
        for (int i = 0; i < kAttachmentCount; ++i) {
            dialog->txtFile[i]->setText(shown[i].path);
            dialog->txtDesc[i]->setText(shown[i].description);
        }
        dialog->show();
        // The focus and keyboard checks need an active window. A failure here returns from open()
        // only; the calling test still goes on to its next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    std::array<bool, kAttachmentCount> apriEnabled() const
    {
        // The three indices are written out by hand, so this has to change together with
        // kAttachmentCount.
        return {dialog->btnApri[0]->isEnabled(), dialog->btnApri[1]->isEnabled(), dialog->btnApri[2]->isEnabled()};
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // All six texts are different and not empty, so a cleared, swapped or overwritten field cannot
    // pass for an untouched one.
    const Attachments kOld{{{QStringLiteral("old1"), QStringLiteral("d1")},
                            {QStringLiteral("old2"), QStringLiteral("d2")},
                            {QStringLiteral("old3"), QStringLiteral("d3")}}};

    PlatformDoubles doubles;
    StandInWindow customers{QStringLiteral("frmClienti")};
    StandInWindow articles{QStringLiteral("frmMagazzino")};
    StandInWindow invoice{QStringLiteral("frmFattureXML")};
    // Declared after the windows so that it is destroyed before them. The dialog is a child of
    // customers.window, and a Qt parent deletes its children: in the reverse order the dialog
    // would be deleted twice.
    std::unique_ptr<TfrmAllegaCartella> dialog;
};

// One case of the tag test: the text put into lblMemory and the name of the window expected to
// receive the attachments.
struct Apply {
    const char16_t* tag;
    const char* window; // null: nothing written, the dialog stays open
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Apply.
// Without it a failing case would be printed as raw bytes instead of its tag.
void PrintTo(const Apply& a, std::ostream* os) { *os << '"' << QString::fromUtf16(a.tag).toStdString() << '"'; }

class AttachmentApply : public AttachmentDialog, public ::testing::WithParamInterface<Apply> {};

} // namespace

TEST_P(AttachmentApply, WritesTheTrimmedPathsAndDescriptionsIntoTheWindowOfTheTag)
{
    const Apply& a = GetParam();
    // The first path has blanks at both ends, which must go; the third has one inside, which must
    // stay. The second has no path at all.
    open(QString::fromUtf16(a.tag),
         {{{QStringLiteral(" /home/ditta/contratto.pdf "), QString()},
           {QString(), QString()},
           {QStringLiteral("/tmp/listino 2019.xls"), QString()}}});
    // Typed through key events, so the descriptions must accept input from the user, unlike the
    // paths, which are set from code.
    QTest::keyClicks(dialog->txtDesc[0], QStringLiteral("  Contratto firmato  "));
    QTest::keyClicks(dialog->txtDesc[1], QStringLiteral("senza file"));
    click(dialog->btnApplica);

    // The second entry keeps its description although its path is empty: an attachment without a
    // file is written too, not skipped.
    const Attachments written{{{QStringLiteral("/home/ditta/contratto.pdf"), QStringLiteral("Contratto firmato")},
                               {QString(), QStringLiteral("senza file")},
                               {QStringLiteral("/tmp/listino 2019.xls"), QString()}}};
    for (const auto& [name, window] : {std::pair{"frmClienti", &customers}, std::pair{"frmMagazzino", &articles},
                                       std::pair{"frmFattureXML", &invoice}}) {
        SCOPED_TRACE(name);
        // With a null window this is false for all three names, so each must still hold kOld. For
        // "magazzino" only articles is expected to change.
        const bool target = a.window != nullptr && qstrcmp(a.window, name) == 0;
        EXPECT_EQ(window->attachments(), target ? written : kOld);
    }
    EXPECT_EQ(dialog->isVisible(), a.window == nullptr);
    // A tag that matches no window is passed over silently: no message is shown in that case
    // either.
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Tags, AttachmentApply, ::testing::Values(
    Apply{u"clienti", "frmClienti"},
    Apply{u"magazzino", "frmMagazzino"},
    Apply{u"fattureXML", "frmFattureXML"},
    // Trimmed, then compared with letter case counting.
    Apply{u"fattureXML ", "frmFattureXML"},
    Apply{u"fatturexml", nullptr},
    Apply{u"Clienti", nullptr},
    Apply{u"", nullptr}));

TEST_F(AttachmentDialog, TheCallerFillsTheFieldsTrimmedAndApriFollowsThePaths)
{
    // The name belongs to none of the tags, and the tag passed below is that of another window.
    // The fields must therefore come from the window handed over, not from the one the tag
    // selects.
    StandInWindow card{QStringLiteral("frmStandIn")};
    card.attachmentLabels({{{QStringLiteral(" /a/b.pdf "), QStringLiteral("  primo ")},
                            {QStringLiteral("   "), QStringLiteral("solo descrizione")},
                            {QStringLiteral("/c"), QString()}}});
    // The values are copied into locals while the dialog is open and compared after the call has
    // returned. The null start makes the parent check fail if the callback stops early.
    QWidget* parent = nullptr;
    Attachments shown;
    std::array<bool, kAttachmentCount> apri{};
    QString tag;
    tavorin::testing::WhileModal([&] { ShowAttachmentDialog(&card.window, QStringLiteral("magazzino")); },
                                 [&](QWidget* modal) {
                                     auto* opened = qobject_cast<TfrmAllegaCartella*>(modal);
                                     // Leaves the callback only, not the test.
                                     ASSERT_NE(opened, nullptr);
                                     parent = opened->parentWidget();
                                     tag = opened->lblMemory->text();
                                     for (int i = 0; i < kAttachmentCount; ++i) {
                                         shown[i] = {opened->txtFile[i]->text(), opened->txtDesc[i]->text()};
                                         apri[i] = opened->btnApri[i]->isEnabled();
                                     }
                                 });
    EXPECT_EQ(parent, &card.window);
    EXPECT_EQ(tag, QStringLiteral("magazzino"));
    EXPECT_EQ(shown, (Attachments{{{QStringLiteral("/a/b.pdf"), QStringLiteral("primo")},
                                   {QString(), QStringLiteral("solo descrizione")},
                                   {QStringLiteral("/c"), QString()}}}));
    // The second path was three blanks, which trim to nothing, so its Apri is disabled although a
    // description is present.
    EXPECT_EQ(apri, (std::array<bool, 3>{true, false, true}));
}

TEST_F(AttachmentDialog, WithoutAttachmentsEveryApriIsDisabled)
{
    open(QStringLiteral("clienti"));
    // The leading blank is part of the title.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Allega file"));
    EXPECT_EQ(dialog->size(), QSize(634, 534));
    EXPECT_EQ(apriEnabled(), (std::array<bool, 3>{false, false, false}));
    for (LineEdit* path : dialog->txtFile)
        EXPECT_TRUE(path->isReadOnly());
    // Each path and description under its caption, which also names it to a clerk asked about it.
    QStringList captions;
    // Picks the captions by their text, so other labels in the dialog do not matter. Their order
    // does, since the lists are compared element by element.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("file allegato")))
            captions << label->text();
    EXPECT_EQ(captions, (QStringList{QString::fromUtf8("Percorso 1° file allegato:"),
                                     QString::fromUtf8("Descrizione 1° file allegato:"),
                                     QString::fromUtf8("Percorso 2° file allegato:"),
                                     QString::fromUtf8("Descrizione 2° file allegato:"),
                                     QString::fromUtf8("Percorso 3° file allegato:"),
                                     QString::fromUtf8("Descrizione 3° file allegato:")}));
}

TEST_F(AttachmentDialog, SfogliaFillsOnlyItsOwnPath)
{
    open(QStringLiteral("clienti"), {{{}, {QString(), QStringLiteral("descrizione")}, {}}});
    doubles.dialogs.answerFile(QStringLiteral("/home/ditta/preventivo.odt"));
    click(dialog->btnSfoglia[1]);
    EXPECT_EQ(dialog->txtFile[1]->text(), QStringLiteral("/home/ditta/preventivo.odt"));
    EXPECT_EQ(dialog->txtDesc[1]->text(), QStringLiteral("descrizione"));
    EXPECT_EQ(apriEnabled(), (std::array<bool, 3>{false, true, false}));
    // The prompt of the first file dialog shown.
    EXPECT_EQ(doubles.dialogs.shown().at(0).text, QStringLiteral("Selezionare il file da allegare:"));

    // Cancelled: nothing changes.
    doubles.dialogs.answerFile(QString());
    click(dialog->btnSfoglia[1]);
    EXPECT_EQ(dialog->txtFile[1]->text(), QStringLiteral("/home/ditta/preventivo.odt"));
}

// A file dialog that breaks down is told by the error report; the path it would have replaced stays,
// so the attachment is not lost to it.
TEST_F(AttachmentDialog, AFailedFileDialogIsReportedAndKeepsThePath)
{
    open(QStringLiteral("clienti"), {{{}, {QStringLiteral("/home/ditta/contratto.pdf"), QStringLiteral("contratto")}, {}}});
    doubles.dialogs.failWith("La finestra di selezione non si è aperta");
    click(dialog->btnSfoglia[1]);
    // The report adds the full stop: the failure text was given without one.
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QString::fromUtf8("La finestra di selezione non si è aperta.")});
    EXPECT_EQ(dialog->txtFile[1]->text(), QStringLiteral("/home/ditta/contratto.pdf"));
    EXPECT_TRUE(dialog->btnApri[1]->isEnabled());
}

TEST_F(AttachmentDialog, ThePictureEmptiesThePathAndKeepsTheDescription)
{
    open(QStringLiteral("fattureXML"), {{{QStringLiteral("/a"), QStringLiteral("uno")},
                                         {QStringLiteral("/b"), QStringLiteral("due")},
                                         {QStringLiteral("/c"), QStringLiteral("tre")}}});
    // Only the path is cleared, and Apri follows at once, before anything is applied.
    click(dialog->imgCancella[2]);
    EXPECT_EQ(dialog->txtFile[2]->text(), QString());
    EXPECT_EQ(apriEnabled(), (std::array<bool, 3>{true, true, false}));

    click(dialog->btnApplica);
    // The emptied path reaches the window as an empty text with "tre" still beside it; the entries
    // before it do not move.
    EXPECT_EQ(invoice.attachments(), (Attachments{{{QStringLiteral("/a"), QStringLiteral("uno")},
                                                   {QStringLiteral("/b"), QStringLiteral("due")},
                                                   {QString(), QStringLiteral("tre")}}}));
}

TEST_F(AttachmentDialog, ApriHandsTheQuotedTrimmedPathToTheShell)
{
    open(QStringLiteral("clienti"), {{{}, {}, {QStringLiteral("  /home/ditta/foto ufficio.jpg "), QString()}}});
    click(dialog->btnApri[2]);
    // The quotes keep a path with a blank in it together as one argument. Trimming comes first, so
    // no blank is left just inside them.
    EXPECT_EQ(doubles.shell.opened, QStringList{QStringLiteral("\"/home/ditta/foto ufficio.jpg\"")});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AttachmentDialog, AnnullaWritesNothing)
{
    open(QStringLiteral("clienti"), {{{QStringLiteral("/nuovo"), QStringLiteral("nuovo")}, {}, {}}});
    click(dialog->btnAnnulla);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(customers.attachments(), kOld);
}

TEST_F(AttachmentDialog, FocusOrderAndEnter)
{
    // All three paths are filled because Tab skips disabled widgets: with an empty path its Apri
    // would be missing from the order.
    open(QStringLiteral("clienti"), {{{QStringLiteral("/a"), QString()},
                                      {QStringLiteral("/b"), QString()},
                                      {QStringLiteral("/c"), QString()}}});
    dialog->txtFile[0]->setFocus();
    QStringList order{dialog->focusWidget()->objectName()};
    // The starting field is already in the list, so 13 steps give the 14 names expected. Object
    // names count from 01, the arrays from 0.
    for (int step = 0; step < 13; ++step) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        order.append(dialog->focusWidget()->objectName());
    }
    EXPECT_EQ(order, QStringList({"txtFile01", "btnSfoglia01", "btnApri01", "txtDesc01", "txtFile02", "btnSfoglia02",
                                  "btnApri02", "txtDesc02", "txtFile03", "btnSfoglia03", "btnApri03", "txtDesc03",
                                  "btnApplica", "btnAnnulla"}));

    // Enter means nothing in the fields.
    for (LineEdit* field : {dialog->txtFile[1], dialog->txtDesc[1]}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->hasFocus());
    }
    // Had Enter pressed Applica, customers would now hold the new paths; had it pressed Annulla,
    // the dialog would be hidden.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(customers.attachments(), kOld);
}

// The three paths are read-only alike: the one that has the focus when the window opens is drawn
// on the same grey as the others, not as a field to type into.
TEST_F(AttachmentDialog, ThePathsAreDrawnAlikeWhicheverHasTheFocus)
{
    open(QStringLiteral("clienti"), {{{QStringLiteral("/home/ditta/contratto.pdf"), QString()},
                                      {QStringLiteral("/tmp/b.pdf"), QString()},
                                      {QString(), QString()}}});
    // Without the focus on a path the comparison below would prove nothing about how focus is
    // drawn.
    ASSERT_TRUE(dialog->txtFile[0]->hasFocus());
    const QImage picture = dialog->grab().toImage();
    for (int i = 0; i < kAttachmentCount; ++i) {
        // A point of the field's ground beyond any path shown.
        const QWidget* path = dialog->txtFile[i];
        // Eight pixels in from the right edge at half height, mapped to the dialog because the
        // picture covers the whole of it. Using the point directly as a pixel position assumes a
        // device pixel ratio of 1.
        const QPoint ground = path->mapTo(dialog.get(), QPoint(path->width() - 8, path->height() / 2));
        EXPECT_EQ(picture.pixelColor(ground), theme::ReadOnlyPathGround) << i;
    }
}
