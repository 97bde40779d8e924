// "Crea file XML" writes the file of an invoice as the archive holds it now: one never saved, changed
// since its save, or saved by another workstation since the window showed it, is saved first on the
// clerk's "Sì" with every check of "Salva" (and its merge), or nothing is written; so no number
// reaches the exchange system that the next invoice is proposed again, and no file carries what the
// archive does not hold. And the recipient code the file carries is one the exchange system takes in
// a file between private parties: 7 characters, never a public office's 6.
#include "InvoiceWindowTestSupport.h"

#include "core/common/DataFolder.h"
#include "core/common/Text.h"
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"
#include "core/storage/RecordFileMessages.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"
#include "support/core/XmlLint.h"
#include "support/ui/Stations.h"
#include "ui/widgets/FocusRules.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <utility>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using tavorin::testing::XmlLint;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kRecord = 21676;
const QString kSuccess = S("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");
const QString kAppended = S("La scheda corrente è stata inserita in archivio.");
const QString kWhy = S("\n\r\n\rIl file XML si crea soltanto di una fattura salvata in archivio così come è mostrata: "
                       "il numero inviato al Sistema di Interscambio resta registrato e non è proposto a "
                       "un'altra fattura.\n\r\n\rSi vuole salvare la fattura adesso?");
const QString kAskNew = S("Attenzione: la fattura non è ancora stata salvata in archivio.") + kWhy;
const QString kAskChanged = S("Attenzione: la fattura è stata modificata dopo l'ultimo salvataggio.") + kWhy;
const QString kAskChangedElsewhere =
    S("Attenzione: un'altra postazione ha modificato in archivio la fattura dopo che è stata mostrata in questa "
      "finestra.\n\r\n\rSalvandola, i dati cambiati dall'altra postazione e lasciati come erano in questa finestra "
      "restano quelli dell'archivio.")
    + kWhy;
const QString kCheckAgain = S("La fattura è stata salvata insieme alle modifiche dell'altra postazione, ora mostrate.\n\r"
                              "\n\rPrima di creare il file XML eseguire di nuovo \"Controlla dati inseriti\".");
const QString kNoCompanyName =
    S("Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
      "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.");

class XmlOfStoredInvoice : public InvoiceWindowOnFixedDay {
protected:
    void SetUp() override
    {
        InvoiceWindowOnFixedDay::SetUp();
        ASSERT_TRUE(m_out.isValid());
        open();
    }

    // "Nuovo", then the sample invoice typed under the number and date it proposed.
    void newInvoice()
    {
        press("cmdNuovo");
        click(QStringLiteral("optDenominazioneDitta"));
        for (const auto& [name, value] : tavorin::testing::SampleInvoiceTyped())
            if (QLatin1String(name) != QLatin1String("txtNumero") && QLatin1String(name) != QLatin1String("txtData"))
                setText(S(name), S(value));
        clickTab(QStringLiteral("03"));
        tavorin::testing::pickItem(control<ComboEdit>(QStringLiteral("txtPercIva01")), 0);
    }
    // "Controlla dati inseriti", which must complete: it is usable whether the invoice is stored or not.
    void dataCheck() { ASSERT_EQ(checkData(), (Boxes{{Kind::Information, kSuccess}})); }
    Boxes checkData()
    {
        clickTab(QStringLiteral("05"));
        forgetBoxes();
        press("btnControlloDati", Answer::Ok);
        const Boxes told = boxes();
        forgetBoxes();
        return told;
    }
    // "Crea file XML" with `answers` for its boxes, then, where `fileAsked`, a new file of the
    // test's folder for the file dialog. Gives the boxes it showed; the file dialog it asked for is
    // counted apart.
    Boxes createXml(std::initializer_list<Answer> answers, bool fileAsked)
    {
        using What = tavorin::testing::RecordingDialogs::What;
        const size_t before = platform.dialogs.shown().size();
        for (Answer a : answers)
            platform.dialogs.answer(a);
        if (fileAsked)
            platform.dialogs.answerFile(m_out.filePath(QStringLiteral("file%1.xml").arg(files().size() + 1)));
        click(QStringLiteral("btnCreaXML"));
        EXPECT_EQ(platform.dialogs.unusedAnswers(), 0u);
        Boxes shown;
        m_fileAsked = false;
        for (size_t i = before; i < platform.dialogs.shown().size(); ++i) {
            const auto& one = platform.dialogs.shown()[i];
            if (one.what == What::SaveFile)
                m_fileAsked = true;
            else
                shown.emplace_back(one.kind, one.text);
        }
        EXPECT_EQ(m_fileAsked, fileAsked);
        return shown;
    }

    QString m_outPath() const { return m_out.path(); }
    // The file written `name` holds the stored fields of the archive's only invoice as the archive
    // holds them: its number, line 01 and its total.
    void expectFileHoldsTheArchive(const QString& name) const { expectFileHolds(name, archive()); }
    // The same of the archive's bytes `bytes` (as they were at some moment).
    void expectFileHolds(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_EQ(bytes.size(), kRecord);
        const InvoiceRecord stored(bytes);
        QFile file(QDir(m_out.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString() << ": " << file.errorString().toStdString();
        QHash<QString, QString> written; // the first value of each element that holds one
        QXmlStreamReader xml(&file);
        QString element; // the element whose value may come next
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: element = xml.name().toString(); break;
            case QXmlStreamReader::Characters:
                if (!element.isEmpty() && !written.contains(element))
                    written.insert(element, xml.text().toString());
                break;
            case QXmlStreamReader::EndElement: element.clear(); break;
            default: break;
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        const std::pair<const char*, const char*> texts[] = {{"Numero", "Numero"}, {"Descrizione", "DescBene01"}};
        for (const auto& [element, field] : texts)
            EXPECT_EQ(written.value(S(element)), stored.text(S(field))) << element;
        const std::pair<const char*, const char*> amounts[] = {{"Quantita", "Quant01"},
                                                               {"PrezzoUnitario", "PrezzoUni01"},
                                                               {"PrezzoTotale", "Imponibile01"},
                                                               {"ImportoTotaleDocumento", "lblTotFattura"}};
        for (const auto& [element, field] : amounts)
            EXPECT_EQ(written.value(S(element)), stored.text(S(field)).replace(QLatin1Char(','), QLatin1Char('.')))
                << element;
    }
    QStringList files() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }
    // The number each file written carries.
    QStringList numbersWritten() const
    {
        QStringList numbers;
        for (const QString& name : files()) {
            QFile f(QDir(m_out.path()).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("<Numero>([^<]*)</Numero>")).match(QString::fromUtf8(f.readAll()));
            numbers << (m.hasMatch() ? m.captured(1) : QStringLiteral("<none>"));
        }
        return numbers;
    }
    // The number of each stored invoice, in file order.
    QStringList numbersStored() const
    {
        QStringList numbers;
        const QByteArray bytes = archive();
        EXPECT_EQ(bytes.size() % kRecord, 0);
        for (qsizetype at = 0; at + kRecord <= bytes.size(); at += kRecord) {
            const int length = quint8(bytes[at + 51]);
            numbers << QString::fromLatin1(bytes.mid(at + 52, length));
        }
        return numbers;
    }

    bool m_fileAsked = false;

private:
    QTemporaryDir m_out;
};

// A new invoice never saved: "No" writes nothing and stores nothing; "Sì" stores it with the save's
// own box and then writes its file, and the next "Nuovo" proposes the next number.
TEST_F(XmlOfStoredInvoice, ANewInvoiceIsStoredOnYesBeforeItsFileIsWritten)
{
    newInvoice();
    const QString number = text("txtNumero");
    ASSERT_FALSE(number.isEmpty());
    dataCheck(); // usable before a save
    ASSERT_TRUE(control<QPushButton>("btnCreaXML")->isEnabled());

    EXPECT_EQ(createXml({Answer::No}, false), (Boxes{{Kind::Confirmation, kAskNew}}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(text("lblPosizione"), QString());

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Information, kAppended}}));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList{number});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    ASSERT_EQ(files().size(), 1);
    EXPECT_EQ(XmlLint(QDir(m_outPath()).filePath(files().front())), QString());

    // Stored as shown: written again without a question, and the archive as it was.
    const QByteArray stored = archive();
    EXPECT_EQ(createXml({}, true), Boxes{});
    EXPECT_EQ(archive(), stored);
    EXPECT_EQ(numbersWritten(), QStringList({number, number}));

    press("cmdNuovo");
    EXPECT_FALSE(text("txtNumero").isEmpty());
    EXPECT_NE(text("txtNumero"), number);
}

// The save that "Sì" runs belongs to the press of "Crea file XML": the field being typed took its
// exit rule once, at the press's door, and the save runs it no second time.
TEST_F(XmlOfStoredInvoice, TheSaveOnYesRunsTheExitRuleOfTheFieldBeingTypedNoSecondTime)
{
    newInvoice();
    dataCheck();
    auto exits = std::make_shared<int>(0);
    QWidget* field = control("txtProgressivo");
    OnFieldExit(field, [exits] { ++*exits; });
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Information, kAppended}}));
    EXPECT_EQ(*exits, 1);
    EXPECT_EQ(files().size(), 1);
}

// "Sì" runs the very save of "Salva": a private customer without "Denominazione Ditta", which the
// data check takes and the save refuses, stores nothing and no file is written; "Nuovo" then may
// propose the same number again, since no file carries it.
TEST_F(XmlOfStoredInvoice, ASaveRefusedOnYesWritesNoFile)
{
    newInvoice();
    const QString number = text("txtNumero");
    clickTab(QStringLiteral("02"));
    click(QStringLiteral("chkCognomeCliente"));
    ASSERT_FALSE(checked(QStringLiteral("chkDenominazioneCliente")));
    setText(QStringLiteral("txtDenominazioneCliente"), QString());
    setText(QStringLiteral("txtCognomeCliente"), QStringLiteral("Bianchi"));
    setText(QStringLiteral("txtNomeCliente"), QStringLiteral("Anna"));
    dataCheck();

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, false),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Warning, kNoCompanyName}}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(focused(), QStringLiteral("txtDenominazioneCliente"));

    // Mended and asked again: stored, then written.
    setText(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("Anna Bianchi"));
    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Information, kAppended}}));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList{number});
}

// A stored invoice browsed to and changed: asked; "No" leaves the archive and the folder as they
// were; "Sì" stores the change over its record and writes the file of what was stored. Browsed to
// and left as it is, it is not asked about.
TEST_F(XmlOfStoredInvoice, AStoredInvoiceChangedIsStoredAgainBeforeItsFile)
{
    newInvoice();
    const QString number = text("txtNumero");
    dataCheck();
    press("cmdSalva", Answer::Ok);
    press("cmdNuovo");
    const QString next = text("txtNumero");
    press("cmdPrimo");
    ASSERT_EQ(text("txtNumero"), number);
    dataCheck();
    EXPECT_EQ(createXml({}, true), Boxes{}); // browsed as stored
    EXPECT_EQ(numbersWritten(), QStringList{number});

    const QByteArray before = archive();
    clickTab(QStringLiteral("03"));
    setText(QStringLiteral("txtDescBene01"), QStringLiteral("Trapano a batteria 18 V"));
    dataCheck();
    EXPECT_EQ(createXml({Answer::No}, false), (Boxes{{Kind::Confirmation, kAskChanged}}));
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(files().size(), 1);

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true).front(), (std::pair{Kind::Confirmation, kAskChanged}));
    EXPECT_EQ(archive().size(), kRecord); // over its own record
    EXPECT_TRUE(archive().contains("Trapano a batteria 18 V"));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList({number, number}));
    QFile second(QDir(m_outPath()).filePath(QStringLiteral("file2.xml")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(second.readAll().contains("Trapano a batteria 18 V"));

    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), next);
}

// Another workstation stored the number meanwhile: the save of "Sì" gives the invoice the next free
// number, and the file carries the number stored, not the one the window showed before.
TEST_F(XmlOfStoredInvoice, TheFileCarriesTheNumberTheSaveGave)
{
    newInvoice();
    const QString number = text("txtNumero");
    dataCheck();
    FormTexts other = tavorin::testing::SampleInvoiceTexts();
    other.set(QStringLiteral("txtNumero"), number);
    other.set(QStringLiteral("txtData"), text("txtData"));
    writeArchive(InvoiceRecordFromForm(other).bytes());

    // Asked, the number clash, the save's box, and the file name the other invoice's file holds.
    const Boxes told = createXml({Answer::Yes, Answer::Yes, Answer::Ok, Answer::Ok}, true);
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], (std::pair{Kind::Confirmation, kAskNew}));
    const QString given = text("txtNumero");
    EXPECT_NE(given, number);
    EXPECT_EQ(numbersStored(), QStringList({number, given}));
    EXPECT_EQ(numbersWritten(), QStringList{given});
}

// Invoice 00004, typed ahead of 00003, is saved and its file made; the clerk then corrects it to
// 00003. The number its file carried is the exchange system's: the correction is asked first,
// naming the file and its number; "Nuovo" never proposes 00004 again; and the corrected invoice's
// next file does not take the name the exchange system received with 00004.
TEST_F(XmlOfStoredInvoice, ANumberAFileCarriedIsNeverProposedAgain)
{
    for (int i = 0; i < 2; ++i) {
        newInvoice();
        press("cmdSalva", Answer::Ok);
    }
    ASSERT_EQ(numbersStored(), QStringList({S("00001"), S("00002")}));
    newInvoice();
    ASSERT_EQ(text("txtNumero"), S("00003"));
    setText(QStringLiteral("txtNumero"), S("00004"));
    dataCheck();
    press("cmdSalva", Answer::Ok);
    dataCheck();
    ASSERT_EQ(createXml({}, true), Boxes{});
    ASSERT_EQ(numbersWritten(), QStringList{S("00004")});
    const QString firstName = platform.dialogs.shown().back().file.fileName;
    ASSERT_TRUE(firstName.endsWith(S("_00004.xml"))) << firstName.toStdString();

    const QString question =
        S("Attenzione: di questa fattura è già stato creato il file XML %1 con il numero 00004 del %2.\n\r\n\r"
          "Il numero inviato al Sistema di Interscambio resta registrato: non è proposto a un'altra fattura, e un nuovo "
          "file di questa fattura avrà un nome diverso.\n\r\n\rSalvare la fattura con il numero 00003?")
            .arg(firstName, text("txtData"));
    setText(QStringLiteral("txtNumero"), S("00003"));
    forgetBoxes();
    press("cmdSalva", Answer::No);
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, question}}));
    EXPECT_EQ(numbersStored(), QStringList({S("00001"), S("00002"), S("00004")}));
    forgetBoxes();
    press("cmdSalva", {Answer::Yes, Answer::Ok});
    EXPECT_EQ(boxes().size(), 2u);
    ASSERT_EQ(numbersStored(), QStringList({S("00001"), S("00002"), S("00003")}));
    // Saved again with its number unchanged: nothing asked.
    forgetBoxes();
    press("cmdSalva", Answer::Ok);
    EXPECT_EQ(boxes().size(), 1u);

    // Its next file, the progressive left as the first file had it: another name, told, carrying 00003.
    dataCheck();
    setText(QStringLiteral("txtProgressivo"), RightStr(firstName.chopped(4), 5));
    const Boxes told = createXml({Answer::Ok}, true);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().second.contains(S("quando aveva il numero 00004"))) << told.front().second.toStdString();
    const QString secondName = platform.dialogs.shown().back().file.fileName;
    EXPECT_NE(secondName.toUpper(), firstName.toUpper());
    EXPECT_EQ(numbersWritten(), QStringList({S("00004"), S("00003")}));

    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), S("00005"));
}

// The register of names cannot be read at the moment the clerk saves a changed number: that is
// told, naming the register, and nothing is stored, though the save's own read a moment later would
// find it readable again. The number changes only once the clerk was asked about the file that
// carried the old one.
TEST_F(XmlOfStoredInvoice, AChangedNumberIsNotSavedUnaskedWhileTheRegisterCannotBeRead)
{
    newInvoice();
    dataCheck();
    press("cmdSalva", Answer::Ok);
    dataCheck();
    ASSERT_EQ(createXml({}, true), Boxes{});
    ASSERT_EQ(numbersWritten(), QStringList{S("00001")});
    setText(QStringLiteral("txtNumero"), S("00002"));
    forgetBoxes();
    int failed = 0;
    {
        const tavorin::testing::NestedPlan once([&](const filecalls::CallSite& site) {
            const bool reg = site.path && QFile::decodeName(site.path).endsWith(QLatin1String(files::XmlNames));
            if (!reg || failed > 0)
                return filecalls::Verdict{};
            ++failed;
            return filecalls::Verdict{EIO};
        });
        press("cmdSalva", {Answer::Ok, Answer::No});
    }
    EXPECT_EQ(failed, 1);
    const Boxes told = boxes();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().first, Kind::Confirmation);
    EXPECT_TRUE(told.front().second.contains(DataFolder::file(QLatin1String(files::XmlNames))))
        << told.front().second.toStdString();
    EXPECT_EQ(numbersStored(), QStringList{S("00001")});

    platform.dialogs.dropAnswers();
    forgetBoxes();
    press("cmdSalva", Answer::No);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().first, Kind::Confirmation);
    EXPECT_EQ(numbersStored(), QStringList{S("00001")});
}

// --- Another workstation's save ---------------------------------------------------------------

// Another workstation, a process of its own on the test's folder: its invoice window shows the first
// stored invoice at "browse", takes the typed fields, saves at "save" (its box answered), tells the
// boxes and "saved".
using InvoiceDesk = tavorin::testing::WindowStation;

TEST_F(InvoiceDesk, ChangesTheFirstInvoice)
{
    ASSERT_TRUE(open(std::make_unique<TfrmFattureXML>()));
    ASSERT_EQ(tavorin::testing::ReadTestLine(), "browse");
    click(QStringLiteral("cmdPrimo"));
    ASSERT_EQ(typedUntilCommand(), QStringLiteral("save"));
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    end(QStringLiteral("saved"));
}

// What the clerk of the first workstation does once the other saved the invoice it shows.
enum class AfterOthersSave {
    No,            // "No" at the question: nothing written; then a browse shows the archive's
    Yes,           // "Sì": saved (the other's change merged in), then written
    YesOverOwnChange, // a change of its own too, then "Sì": both stored, then written
};

class XmlOfInvoiceChangedElsewhereMeanwhile : public XmlOfStoredInvoice {
protected:
    // The other workstation browses to the invoice, sets line 01's price to 70,00 and saves.
    void changedByAnotherWorkstation()
    {
        tavorin::testing::DrivenStation other(QStringLiteral("InvoiceDesk.ChangesTheFirstInvoice"), DataFolder::path(),
                                              "saved");
        ASSERT_TRUE(other.started());
        ASSERT_TRUE(other.expect("open", 30000)) << other.passedOver().toStdString();
        ASSERT_TRUE(other.send("browse"));
        ASSERT_TRUE(other.type("txtPrezzoUni01", QStringLiteral("70,00")));
        ASSERT_TRUE(other.send("save"));
        ASSERT_TRUE(other.finish());
        ASSERT_EQ(other.boxes().size(), 1) << other.boxes().join(QLatin1Char('\n')).toStdString();
    }
};

class XmlOfInvoiceChangedElsewhere : public XmlOfInvoiceChangedElsewhereMeanwhile,
                                     public ::testing::WithParamInterface<AfterOthersSave> {};

// The sample invoice (2 x 50,00, total 122,00) stored here; another workstation stores it at 70,00
// (total 170,80). "Controlla dati inseriti" completes; "Crea file XML" asks, and whatever the clerk
// answers, a file written holds what the archive holds, never the 50,00 the window showed.
TEST_P(XmlOfInvoiceChangedElsewhere, TheFileHoldsWhatTheArchiveHoldsNow)
{
    newInvoice();
    const QString number = text("txtNumero");
    dataCheck();
    press("cmdSalva", Answer::Ok);
    ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));
    changedByAnotherWorkstation();
    if (HasFatalFailure())
        return;
    const QByteArray theirs = archive();
    ASSERT_EQ(InvoiceRecord(theirs).text(QStringLiteral("PrezzoUni01")), QStringLiteral("70,00"));
    ASSERT_EQ(InvoiceRecord(theirs).text(QStringLiteral("lblTotFattura")), QStringLiteral("170,80"));
    ASSERT_EQ(text("txtPrezzoUni01"), QStringLiteral("50,00"));

    if (GetParam() == AfterOthersSave::YesOverOwnChange) {
        clickTab(QStringLiteral("04"));
        setText(QStringLiteral("txtCausale"), QStringLiteral("Saldo fornitura"));
    }
    dataCheck();
    switch (GetParam()) {
    case AfterOthersSave::No:
        EXPECT_EQ(createXml({Answer::No}, false), (Boxes{{Kind::Confirmation, kAskChangedElsewhere}}));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_EQ(archive(), theirs);
        // Shown again as the archive holds it: written without a question.
        press("cmdPrimo");
        EXPECT_EQ(text("txtPrezzoUni01"), QStringLiteral("70,00"));
        dataCheck();
        EXPECT_EQ(createXml({}, true), Boxes{});
        break;
    case AfterOthersSave::Yes:
    case AfterOthersSave::YesOverOwnChange: {
        // Saved, the other's change merged in and shown: the invoice on screen is another than the
        // data check ran over, so nothing is written until it is checked again.
        const Boxes told = createXml({Answer::Yes, Answer::Ok, Answer::Ok}, false);
        ASSERT_EQ(told.size(), 3u);
        EXPECT_EQ(told.front(), (std::pair{Kind::Confirmation, kAskChangedElsewhere}));
        EXPECT_EQ(told.back(), (std::pair{Kind::Information, kCheckAgain}));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_EQ(text("txtPrezzoUni01"), QStringLiteral("70,00")); // the other's change, merged in
        dataCheck();
        EXPECT_EQ(createXml({}, true), Boxes{});
        break;
    }
    }
    ASSERT_EQ(files().size(), 1);
    EXPECT_EQ(numbersWritten(), QStringList{number});
    EXPECT_EQ(archive().size(), kRecord);
    const InvoiceRecord stored(archive());
    EXPECT_EQ(stored.text(QStringLiteral("PrezzoUni01")), QStringLiteral("70,00"));
    EXPECT_EQ(stored.text(QStringLiteral("Causale")),
              GetParam() == AfterOthersSave::YesOverOwnChange ? QStringLiteral("Saldo fornitura") : QString());
    expectFileHoldsTheArchive(files().front());
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, XmlOfInvoiceChangedElsewhere,
                         ::testing::Values(AfterOthersSave::No, AfterOthersSave::Yes, AfterOthersSave::YesOverOwnChange),
                         [](const auto& info) {
                             switch (info.param) {
                             case AfterOthersSave::No: return std::string("NoThenShownAgain");
                             case AfterOthersSave::Yes: return std::string("Yes");
                             case AfterOthersSave::YesOverOwnChange: return std::string("YesOverAChangeOfItsOwn");
                             }
                             return std::string();
                         });

// The clerk's dialogs, through which `meanwhile` runs while the path of the file is asked for (the
// first time only): what another workstation does while the clerk picks a folder.
class PathTakesAWhile : public Dialogs {
public:
    PathTakesAWhile(tavorin::testing::RecordingDialogs& clerk, std::function<void()> meanwhile)
        : m_clerk(clerk)
        , m_meanwhile(std::move(meanwhile))
        , m_before(platform::setDialogs(this))
    {
    }
    ~PathTakesAWhile() override { platform::setDialogs(m_before); }
    Q_DISABLE_COPY(PathTakesAWhile)

    Answer box(Kind kind, const QString& text, Buttons buttons) override { return m_clerk.box(kind, text, buttons); }
    void message(const QString& text) override { m_clerk.message(text); }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override
    {
        return m_clerk.input(caption, prompt, initial);
    }
    QString openFile(const FileOptions& options) override { return m_clerk.openFile(options); }
    QString saveFile(const FileOptions& options) override
    {
        if (const std::function<void()> meanwhile = std::exchange(m_meanwhile, nullptr))
            meanwhile();
        return m_clerk.saveFile(options);
    }
    bool print(QPrinter& printer) override { return m_clerk.print(printer); }
    void preview(QPrinter& printer, const PaintPages& paint) override { m_clerk.preview(printer, paint); }

private:
    tavorin::testing::RecordingDialogs& m_clerk;
    std::function<void()> m_meanwhile;
    Dialogs* m_before;
};

// The archive is looked at again once the path is chosen: another workstation that saved the invoice
// while the clerk picked the folder is asked about, and "No" writes nothing.
TEST_F(XmlOfInvoiceChangedElsewhereMeanwhile, WhileThePathIsChosenIsAskedAbout)
{
    newInvoice();
    dataCheck();
    press("cmdSalva", Answer::Ok);
    dataCheck();
    const size_t before = platform.dialogs.texts().size();
    {
        const PathTakesAWhile clerk(platform.dialogs, [this] { changedByAnotherWorkstation(); });
        platform.dialogs.answerFile(QDir(m_outPath()).filePath(QStringLiteral("file1.xml")));
        platform.dialogs.answer(Answer::No);
        click(QStringLiteral("btnCreaXML"));
    }
    EXPECT_EQ(platform.dialogs.unusedAnswers(), 0u);
    EXPECT_EQ(platform.dialogs.texts().mid(qsizetype(before)), QStringList{kAskChangedElsewhere});
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(InvoiceRecord(archive()).text(QStringLiteral("PrezzoUni01")), QStringLiteral("70,00"));
}

// Another workstation saves the invoice at one step of "Crea file XML" after the last comparison:
// once the comparison passed, once the names' register is being reserved, once the file is being
// written. The file always holds the invoice as the archive held it at the moment the file was
// written (read again as it is renamed into place); the other workstation's save waits for that
// moment to be over, and is then stored.
enum class SavedElsewhereAt { AfterTheComparison, DuringTheNamesReservation, DuringTheWrite };

class XmlWhileAnotherSaves : public XmlOfInvoiceChangedElsewhereMeanwhile,
                             public ::testing::WithParamInterface<SavedElsewhereAt> {};

TEST_P(XmlWhileAnotherSaves, TheFileIsTheArchivesAtTheMomentItIsWritten)
{
    newInvoice();
    dataCheck();
    press("cmdSalva", Answer::Ok);
    dataCheck();
    const QString out = QDir(m_outPath()).filePath(QStringLiteral("file1.xml"));
    const QByteArray outName = QFile::encodeName(out);
    const QByteArray outFolder = QFile::encodeName(m_outPath());
    std::unique_ptr<tavorin::testing::DrivenStation> other;
    QByteArray archiveAtTheWrite;
    bool armed = false; // once the clerk chose the path: the proposal before reads the register too
    bool registerOpened = false;
    bool writing = false;
    bool othersTurn = false;
    bool waited = false;
    {
        const tavorin::testing::NestedPlan steps([&](const filecalls::CallSite& site) {
            const QByteArray path = site.path ? QByteArray(site.path) : QByteArray();
            if (!armed)
                return filecalls::Verdict{};
            if (path.endsWith("Nomi_File_XML.sdi") && site.call != filecalls::Call::Stat)
                registerOpened = true;
            if ((site.call == filecalls::Call::Create || site.call == filecalls::Call::OpenToWrite)
                && path.startsWith(outFolder))
                writing = true;
            bool now = false;
            switch (GetParam()) {
            case SavedElsewhereAt::AfterTheComparison: now = registerOpened; break;
            case SavedElsewhereAt::DuringTheNamesReservation:
                now = registerOpened && site.call == filecalls::Call::Lock && (site.operation & LOCK_EX);
                break;
            case SavedElsewhereAt::DuringTheWrite: now = writing && site.call == filecalls::Call::Write; break;
            }
            if (now && !othersTurn) {
                othersTurn = true;
                other = std::make_unique<tavorin::testing::DrivenStation>(
                    QStringLiteral("InvoiceDesk.ChangesTheFirstInvoice"), DataFolder::path(), "saved");
                if (other->started() && other->expect("open", 60000) && other->send("browse")
                    && other->type("txtPrezzoUni01", QStringLiteral("70,00")) && other->send("save"))
                    waited = other->waitsForLock(QStringLiteral("Archivio_Fatture.sdi"), 60000);
            }
            if (site.call == filecalls::Call::Rename && site.to && QByteArray(site.to) == outName) {
                // On a share whose locks bar every other open (SMB), the archive this desk holds is
                // read on the server's side of the share, as it stands there.
                QString archivePath = DataFolder::file(QLatin1String(files::Invoices));
                if (const QByteArray server = qgetenv("TAVORIN_SHARE_SERVER"); !server.isEmpty())
                    archivePath = QDir(QString::fromLocal8Bit(server)).filePath(QDir(QDir::tempPath()).relativeFilePath(archivePath));
                QFile archiveFile(archivePath);
                if (archiveFile.open(QIODevice::ReadOnly))
                    archiveAtTheWrite = archiveFile.readAll();
            }
            return filecalls::Verdict{};
        });
        const PathTakesAWhile clerk(platform.dialogs, [&] { armed = true; });
        platform.dialogs.answerFile(out);
        click(QStringLiteral("btnCreaXML"));
    }
    EXPECT_EQ(platform.dialogs.unusedAnswers(), 0u);
    ASSERT_TRUE(othersTurn);
    ASSERT_TRUE(other);
    ASSERT_EQ(files(), QStringList{QStringLiteral("file1.xml")});
    expectFileHolds(QStringLiteral("file1.xml"), archiveAtTheWrite);
    EXPECT_EQ(InvoiceRecord(archiveAtTheWrite).text(QStringLiteral("PrezzoUni01")), QStringLiteral("50,00"))
        << "another workstation's save fell between the comparison and the write";
    ASSERT_TRUE(waited) << "the other workstation's save did not wait for the file to be written: "
                        << other->passedOver().toStdString();
    ASSERT_TRUE(other->finish()) << other->passedOver().toStdString();
    // Stored once the file was written, or told busy where the write outlasted its patience: never
    // stored in between.
    const QString after = InvoiceRecord(archive()).text(QStringLiteral("PrezzoUni01"));
    EXPECT_TRUE(after == QStringLiteral("70,00") || after == QStringLiteral("50,00")) << after.toStdString();
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, XmlWhileAnotherSaves,
                         ::testing::Values(SavedElsewhereAt::AfterTheComparison,
                                           SavedElsewhereAt::DuringTheNamesReservation, SavedElsewhereAt::DuringTheWrite),
                         [](const auto& info) {
                             switch (info.param) {
                             case SavedElsewhereAt::AfterTheComparison: return std::string("AfterTheComparison");
                             case SavedElsewhereAt::DuringTheNamesReservation: return std::string("DuringTheNamesReservation");
                             case SavedElsewhereAt::DuringTheWrite: return std::string("DuringTheWrite");
                             }
                             return std::string();
                         });

// A text the record keeps shorter than the window shows it is no text stored: a reason of 230
// characters, where the record keeps 200, is asked about after every save, and never written.
TEST_F(XmlOfStoredInvoice, AFileIsNeverWrittenOfATextTheArchiveKeepsCut)
{
    newInvoice();
    dataCheck();
    press("cmdSalva", Answer::Ok);
    // A text the data check takes (an e-mail past its field it refuses itself), so that the
    // comparison with the archive is what stands before the file.
    const QString reason = QStringLiteral("Fornitura ") + QString(220, QLatin1Char('a'));
    ASSERT_GT(reason.size(), 200);
    setText(QStringLiteral("txtCausale"), reason);
    ASSERT_EQ(text("txtCausale"), reason) << "the field took less than the test means to show";
    press("cmdSalva", Answer::Ok);
    forgetBoxes();
    const Boxes told = createXml({Answer::No}, false);
    EXPECT_EQ(told, (Boxes{{Kind::Confirmation, kAskChanged}}));
    EXPECT_TRUE(files().isEmpty());
}

// The archive is read again at "Crea file XML": held by another workstation longer than a reader
// waits (a share whose locks refuse the read), it is told as busy, as every read is, and nothing is
// asked or written.
TEST_F(XmlOfStoredInvoice, AnArchiveInUseIsToldAndNoFileIsWritten)
{
    newInvoice();
    dataCheck();
    press("cmdSalva", Answer::Ok);
    dataCheck();
    Boxes told;
    {
        // Held for good: the reads wait only to be told busy.
        const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
        const tavorin::testing::NestedPlan held([](const filecalls::CallSite& site) {
            return site.call == filecalls::Call::Read ? filecalls::Verdict{EAGAIN} : filecalls::Verdict{};
        });
        told = createXml({}, false);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().second.startsWith(BusyArchiveHeadText())) << told.front().second.toStdString();
    EXPECT_TRUE(files().isEmpty());
}

// --- The recipient code ---------------------------------------------------------------------------

struct RecipientCase {
    const char* name;
    const char* code; // typed with "Inserisci in XML" ticked; none: left blank, the PEC ticked
    bool refused;
    const char* written; // what the file carries
};

const RecipientCase kRecipients[] = {
    {"PublicOfficeOfSix", "UFK2LT", true, nullptr},
    {"PrivateOfSeven", "ABC1234", false, "<CodiceDestinatario>ABC1234</CodiceDestinatario>"},
    {"SevenZeros", "0000000", false, "<CodiceDestinatario>0000000</CodiceDestinatario>"},
    {"AbroadSevenX", "XXXXXXX", false, "<CodiceDestinatario>XXXXXXX</CodiceDestinatario>"},
    {"BlankWithPec", nullptr, false,
     "<CodiceDestinatario>0000000</CodiceDestinatario><PECDestinatario>bianchi@pec.example.it</PECDestinatario>"},
};

const QString kPublicOffice =
    S("Attenzione: il campo \"Codice Destinatario (attribuito da SdI)\" del cliente deve essere composto da 7 "
      "lettere maiuscole o cifre.\n\r\n\rUn codice di 6 caratteri è quello di un ufficio della Pubblica "
      "Amministrazione: le fatture alla Pubblica Amministrazione (formato FPA12) non si creano con questo "
      "programma.");

class RecipientCode : public XmlOfStoredInvoice, public ::testing::WithParamInterface<RecipientCase> {};

// What "Controlla dati" says of the code, and what "Crea file XML" writes of the stored invoice: a
// public office's code is refused by both, even once the invoice is stored.
TEST_P(RecipientCode, TheCheckAndTheFile)
{
    const RecipientCase& c = GetParam();
    newInvoice();
    clickTab(QStringLiteral("02"));
    if (c.code) {
        click(QStringLiteral("chkCodiceDest"));
        setText(QStringLiteral("txtCodiceDest"), S(c.code));
    }
    ASSERT_EQ(checked(QStringLiteral("chkCodiceDest")), c.code != nullptr);
    const Boxes told = checkData();
    const QString focusAfterCheck = focused();
    press("cmdSalva", Answer::Ok);
    ASSERT_EQ(numbersStored().size(), 1);
    if (c.refused) {
        EXPECT_EQ(told, (Boxes{{Kind::Warning, kPublicOffice}}));
        EXPECT_EQ(focusAfterCheck, QStringLiteral("txtCodiceDest"));
        EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
        control<QPushButton>("btnCreaXML")->setEnabled(true); // as a check before the code was typed left it
        EXPECT_EQ(createXml({Answer::Ok}, false), (Boxes{{Kind::Warning, kPublicOffice}}));
        EXPECT_TRUE(files().isEmpty());
        return;
    }
    EXPECT_EQ(told, (Boxes{{Kind::Information, kSuccess}}));
    EXPECT_EQ(text("txtCodiceDest"), c.code ? S(c.code) : QStringLiteral("0000000"));
    EXPECT_EQ(createXml({}, true), Boxes{});
    ASSERT_EQ(files().size(), 1);
    const QString path = QDir(m_outPath()).filePath(files().front());
    EXPECT_EQ(XmlLint(path), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(QByteArray(c.written))) << c.written;
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, RecipientCode, ::testing::ValuesIn(kRecipients),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
