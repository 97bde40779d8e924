// The name "Crea file XML" proposes: never one another invoice's file already has (the register of
// the names given, or the usual name of an invoice stored before it), the same each time it is
// asked for the same invoice, and reserved under the register's lock before a file is written.
#include "core/invoice/InvoiceXmlFileName.h"
#include "support/core/TestFiles.h"

#include "core/invoice/InvoiceRecord.h"
#include "core/common/Text.h"
#include "support/core/FaultInjection.h"
#include "support/core/SampleInvoice.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

struct Stored {
    const char* number;
    const char* date;
    const char* issuer = "01234567890";
};

// A name in the register: given to the invoice at `position`, numbered `number` then, when the
// archive held `archive` records.
struct Given {
    const char* progressive;
    const char* number;
    const char* position;
    const char* archive;
    const char* transmitter = "01234567890";
};

QByteArray RegisterBytes(const std::vector<Given>& register_)
{
    QByteArray bytes;
    for (const Given& g : register_) {
        Record record(XmlNameLayout());
        record.setText(QStringLiteral("Trasmittente"), QString::fromUtf8(g.transmitter));
        record.setText(QStringLiteral("Progressivo"), QString::fromUtf8(g.progressive));
        record.setText(QStringLiteral("Numero"), QString::fromUtf8(g.number));
        record.setText(QStringLiteral("Data"), QStringLiteral("10/01/2026"));
        record.setText(QStringLiteral("Posizione"), QString::fromUtf8(g.position));
        record.setText(QStringLiteral("Archivio"), QString::fromUtf8(g.archive));
        bytes += record.bytes();
    }
    return bytes;
}

QByteArray ArchiveBytes(const std::vector<Stored>& archive)
{
    QByteArray bytes;
    for (const Stored& s : archive) {
        FormTexts form = tavorin::testing::SampleInvoiceTexts();
        form.set(QStringLiteral("txtNumero"), QString::fromUtf8(s.number));
        form.set(QStringLiteral("txtData"), QString::fromUtf8(s.date));
        form.set(QStringLiteral("txtCodFiscDitta"), QString::fromUtf8(s.issuer));
        bytes += InvoiceRecordFromForm(form).bytes();
    }
    return bytes;
}

void Lay(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    ASSERT_TRUE(file.flush());
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

FormTexts Screen(const char* number, const char* progressive)
{
    FormTexts screen;
    screen.set(QStringLiteral("txtNumero"), QString::fromUtf8(number));
    screen.set(QStringLiteral("txtData"), QStringLiteral("02/01/2027"));
    screen.set(QStringLiteral("txtCodFiscTra"), QStringLiteral("01234567890"));
    screen.set(QStringLiteral("txtProgressivo"), QString::fromUtf8(progressive));
    return screen;
}

struct NameCase {
    const char* name;
    std::vector<Stored> archive;
    std::vector<Given> register_;
    const char* number;      // the invoice on screen
    const char* progressive; // its progressive, as section 05 or the clerk left it
    const char* position;    // "" for a new invoice
    const char* proposed;    // the progressive of the name proposed
    const char* heldBy;      // the number of the stored invoice holding the usual name, when it differs
};

const std::vector<Stored> kThree = {{"00001", "10/01/2026"}, {"00002", "11/01/2026"}, {"00003", "12/01/2026"}};
const std::vector<Stored> kFive = {{"00001", "10/01/2026"}, {"00002", "11/01/2026"}, {"00003", "12/01/2026"},
                                   {"00004", "13/01/2026"}, {"00005", "14/01/2026"}};

class ProposedXmlName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedXmlName, NoOtherStoredInvoiceGivesIt)
{
    const NameCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const QString names = dir.filePath(QStringLiteral("Nomi_File_XML.sdi"));
    Lay(path, ArchiveBytes(c.archive));
    Lay(names, RegisterBytes(c.register_));

    const FormTexts screen = Screen(c.number, c.progressive);
    const InvoiceXmlFileNameProposal proposal =
        ProposeInvoiceXmlFileName(screen, QString::fromUtf8(c.position), CutTail::LeftUntold, path, names);
    ASSERT_TRUE(proposal.read);
    EXPECT_EQ(proposal.progressive, QString::fromUtf8(c.proposed));
    EXPECT_EQ(proposal.name, QStringLiteral("IT01234567890_") + QString::fromUtf8(c.proposed) + QStringLiteral(".xml"));
    EXPECT_EQ(proposal.differs, c.heldBy != nullptr);
    if (c.heldBy) {
        EXPECT_EQ(proposal.heldByNumber, QString::fromUtf8(c.heldBy));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ProposedXmlName,
    ::testing::Values(
        NameCase{"anEmptyArchive", {}, {}, "00001", "00001", "", "00001", nullptr},
        NameCase{"aNewYearsFirst", {{"00001", "10/01/2026"}, {"00002", "11/01/2026"}}, {}, "00001", "00001", "", "A0001",
                 "00001"},
        // Last year's invoice shown again keeps its name: the one that came later gives way.
        NameCase{"lastYearsShownAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, {}, "00001", "00001", "1",
                 "00001", nullptr},
        NameCase{"thisYearsShownAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, {}, "00001", "00001", "2",
                 "A0001", "00001"},
        NameCase{"pastTheFiveDigits", {{"00003", "10/01/2026"}}, {}, "100003", "00003", "", "A0003", "00003"},
        // Each repeat takes the next letter; a progressive another invoice gives as usual is skipped.
        NameCase{"aThirdYear", {{"00001", "10/01/2025"}, {"00001", "10/01/2026"}}, {}, "00001", "00001", "", "B0001",
                 "00001"},
        NameCase{"aLetterNameTakenAsUsual", {{"00001", "10/01/2026"}, {"A0001", "11/01/2026"}}, {}, "00001", "00001", "",
                 "B0001", "00001"},
        // A name a later invoice has as its usual one is not taken from it either.
        NameCase{"aLaterInvoicesUsualName",
                 {{"00001", "10/01/2025"}, {"00001", "10/01/2026"}, {"A0001", "11/01/2026"}}, {}, "00001", "00001", "2",
                 "B0001", "00001"},
        // The name counts the issuer: another tax code's 00001 is another name.
        NameCase{"anotherIssuer", {{"00001", "10/01/2026", "09876543210"}}, {}, "00001", "00001", "", "00001", nullptr},
        // The name a repeat was given, typed back by the window, is its own.
        NameCase{"theGivenNameAskedAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, {}, "00001", "A0001", "2",
                 "A0001", nullptr},
        // Invoice 00002 sent with the progressive typed as 00003: the next invoice gives way, told
        // that invoice 00002 holds the name; asked again, it is offered the name it was given.
        NameCase{"typedAheadThenTheNext", kThree, {{"00003", "00002", "2", "2"}}, "00003", "00003", "3", "A0003",
                 "00002"},
        NameCase{"itsOwnNameOfferedAgain", kThree, {{"00003", "00002", "2", "2"}, {"A0003", "00003", "3", "3"}},
                 "00003", "00003", "3", "A0003", "00002"},
        // The register gives the holder: invoice 00004's file carried 00005, so 00005 is held by
        // 00004, and 00004 by none.
        NameCase{"heldByTheInvoiceThatWasGivenIt", kFive, {{"00005", "00004", "4", "3"}}, "00005", "00005", "5", "A0005",
                 "00004"},
        NameCase{"aUsualNameNeverGiven", kFive, {{"00005", "00004", "4", "3"}}, "100004", "00004", "", "00004", nullptr},
        // The holder named as the archive numbers it now: its file was sent as 00003, then a save
        // renumbered it 00004.
        NameCase{"heldByARenumberedInvoice", {{"00001", "10/01/2026"}, {"00002", "11/01/2026"}, {"00004", "12/01/2026"}},
                 {{"00003", "00003", "3", "2"}}, "00003", "00003", "", "A0003", "00004"},
        // An invoice stored after the register began holds no name until its file is made...
        NameCase{"storedAfterTheRegisterBegan", kThree, {{"X0001", "00001", "1", "1"}}, "100003", "00003", "", "00003",
                 nullptr},
        // ... one stored before it keeps its usual name, whatever name its file was made with since.
        NameCase{"storedBeforeTheRegisterBegan", kThree, {{"B0002", "00002", "2", "3"}}, "100002", "00002", "", "A0002",
                 "00002"},
        // A name goes with the number its file carried: invoice 3's file was sent as 00004, then
        // the invoice became 00003; the name is not offered again for 00003, inside the file the
        // exchange system would find 00003 under a name it received with 00004. Stored before the
        // register began, the invoice has the usual name of its number now.
        NameCase{"aNameStaysWithTheNumberItsFileCarried", kThree, {{"00004", "00004", "3", "3"}}, "00003", "00004", "3",
                 "00003", "00004"},
        NameCase{"aNameStaysWithTheNumberItsFileCarriedAfterTheRegisterBegan", kThree, {{"00004", "00004", "3", "2"}},
                 "00003", "00004", "3", "A0004", "00004"},
        NameCase{"itsOwnNameUnderItsOwnNumber", kThree, {{"00004", "00003", "3", "3"}}, "00003", "00004", "3", "00004",
                 nullptr}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ProposedXmlName, TheMessageSaysWhenTheNameWentWithThisInvoicesEarlierNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const QString names = dir.filePath(QStringLiteral("Nomi_File_XML.sdi"));
    Lay(path, ArchiveBytes(kThree));
    Lay(names, RegisterBytes({{"00004", "00004", "3", "2"}}));
    const FormTexts screen = Screen("00003", "00004");
    const InvoiceXmlFileNameProposal proposal =
        ProposeInvoiceXmlFileName(screen, QStringLiteral("3"), CutTail::LeftUntold, path, names);
    ASSERT_TRUE(proposal.heldByThis);
    EXPECT_EQ(InvoiceXmlFileNameChangedMessage(proposal, InvoiceXmlFileName(screen)),
              QStringLiteral("Attenzione: il nome di file IT01234567890_00004.xml è già stato dato al file XML di questa "
                             "fattura quando aveva il numero 00004 del 10/01/2026.\n\r\n\rIl Sistema di Interscambio "
                             "rifiuta un file con un nome già ricevuto: per questa fattura il progressivo invio diventa "
                             "A0004 e il nome di file proposto è IT01234567890_A0004.xml."));
}

// A register record that is no record the program writes is told as every archive's, and never
// read as a name: not as another invoice's, nor as the first record's count of the invoices stored
// before the register began.
struct DamagedRegister {
    const char* name;
    QByteArray (*bytes)();
    const char* number;   // the invoice on screen, with the same progressive as its number's last five
    const char* position; // "" for a new invoice
    const char* proposed;
};

QByteArray DamagedRecord(const char* field, const QByteArray& replacement)
{
    QByteArray record = RegisterBytes({{"00001", "00001", "1", "1"}});
    const FieldSpec& spec = XmlNameLayout().field(QString::fromUtf8(field));
    record.replace(spec.offset, replacement.size(), replacement);
    return record;
}

// The record with `field` holding `text` as the program writes a text: its length, then the text,
// then zeros to the field's width.
QByteArray RecordHolding(const char* field, const QByteArray& text)
{
    const FieldSpec& spec = XmlNameLayout().field(QString::fromUtf8(field));
    QByteArray written(1, char(text.size()));
    written += text;
    written += QByteArray(spec.width - text.size(), '\0');
    return DamagedRecord(field, written);
}

const DamagedRegister kDamaged[] = {
    // Its own name, with a position of letters, was told to be another invoice's.
    {"aPositionOfLetters", [] { return RegisterBytes({{"00001", "00001", "ab", "1"}}); }, "00001", "1", "00001"},
    {"allBytesSet", [] { return QByteArray(XmlNameRecordSize, char(0xFF)); }, "00001", "1", "00001"},
    {"randomBytes",
     [] {
         QByteArray bytes(XmlNameRecordSize, '\0');
         quint32 x = 2463534242u;
         for (char& b : bytes) {
             x ^= x << 13;
             x ^= x >> 17;
             x ^= x << 5;
             b = char(x);
         }
         return bytes;
     },
     "00001", "1", "00001"},
    {"aLengthPastItsField", [] { return DamagedRecord("Numero", QByteArray(1, char(40))); }, "00001", "1", "00001"},
    {"bytesAfterAText", [] { return DamagedRecord("Posizione", QByteArray("\x01" "1\x00x", 4)); }, "00001", "1", "00001"},
    {"aControlByteInANumber", [] { return RecordHolding("Numero", QByteArray("0000\x01", 5)); }, "00001", "1", "00001"},
    {"aBlankNumber", [] { return RecordHolding("Numero", QByteArray()); }, "00001", "1", "00001"},
    {"aDateThatDoesNotExist", [] { return RecordHolding("Data", QByteArray("31/02/2026")); }, "00001", "1", "00001"},
    // A first record whose count cannot be read counted every invoice as stored before the
    // register: invoice 3, stored after it, held its usual name 00003 from the new 100003.
    {"aFirstCountThatCannotBeRead",
     [] { return RegisterBytes({{"00001", "00001", "1", "x"}, {"X0002", "00002", "2", "2"}}); }, "100003", "", "00003"},
};

class DamagedRegisterRecord : public ::testing::TestWithParam<DamagedRegister> {};

TEST_P(DamagedRegisterRecord, IsToldAndGivesNoSecondName)
{
    const DamagedRegister& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const QString names = dir.filePath(QStringLiteral("Nomi_File_XML.sdi"));
    Lay(path, ArchiveBytes(kThree));
    const QByteArray damaged = c.bytes();
    Lay(names, damaged);
    const QString number = QString::fromUtf8(c.number);
    const FormTexts screen = Screen(c.number, RightStr(number, 5).toUtf8().constData());
    const InvoiceXmlFileNameProposal proposal =
        ProposeInvoiceXmlFileName(screen, QString::fromUtf8(c.position), CutTail::LeftUntold, path, names);
    ASSERT_TRUE(proposal.read);
    ASSERT_EQ(proposal.read.unreadable.size(), 1u);
    EXPECT_EQ(proposal.read.unreadable.front().path, names);
    EXPECT_EQ(proposal.read.unreadable.front().indexes, std::vector<qint64>{0});
    EXPECT_FALSE(proposal.differs) << proposal.heldByNumber.toStdString();
    EXPECT_EQ(proposal.progressive, QString::fromUtf8(c.proposed));

    // Reserved under the lock, the same name, added once; the damaged bytes kept as they were.
    FormTexts typed = screen;
    typed.set(QStringLiteral("txtProgressivo"), proposal.progressive);
    const XmlNameReservation reserved =
        ReserveInvoiceXmlFileName(typed, QString::fromUtf8(c.position), proposal, path, names);
    ASSERT_EQ(reserved.outcome, XmlNameReservation::Outcome::Reserved) << reserved.failure.reason.toStdString();
    EXPECT_EQ(Read(names).left(damaged.size()), damaged);
    // The name is this invoice's, and no other invoice's; this invoice has no other.
    const QString name = QStringLiteral("IT01234567890_") + QString::fromUtf8(c.proposed) + QStringLiteral(".xml");
    const qint64 own = *c.position ? QString::fromUtf8(c.position).toLongLong() : -1;
    const SentInvoiceNumbers sent = ReadSentInvoiceNumbers(CutTail::LeftUntold, names);
    bool given = false;
    for (const SentInvoiceNumber& record : sent.numbers) {
        if (record.name == name) {
            given = true;
            EXPECT_EQ(record.position, own) << record.number.toStdString();
        } else if (own > 0) {
            EXPECT_NE(record.position, own) << record.name.toStdString();
        }
    }
    EXPECT_TRUE(given);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRegisterRecord, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProposedXmlName, AnArchiveThatCannotBeReadProposesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FormTexts screen;
    screen.set(QStringLiteral("txtCodFiscTra"), QStringLiteral("01234567890"));
    screen.set(QStringLiteral("txtProgressivo"), QStringLiteral("00001"));
    // A folder in the archive's place cannot be read as a file.
    EXPECT_FALSE(ProposeInvoiceXmlFileName(screen, QString(), CutTail::LeftUntold, dir.path()).read);
}

// --- The reservation ----------------------------------------------------------------------------

class ReservedXmlName : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Lay(archive(), ArchiveBytes({kThree[0], kThree[1]}));
    }
    // Invoice 00003 saved: after the register began.
    void storeTheThird() const { Lay(archive(), ArchiveBytes(kThree)); }
    QString archive() const { return m_dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }
    QString names() const { return m_dir.filePath(QStringLiteral("Nomi_File_XML.sdi")); }
    InvoiceXmlFileNameProposal propose(const FormTexts& screen, const char* position) const
    {
        return ProposeInvoiceXmlFileName(screen, QString::fromUtf8(position), CutTail::LeftUntold, archive(), names());
    }
    // The proposal taken by the window (its progressive typed back) and reserved.
    XmlNameReservation reserve(FormTexts screen, const char* position, const InvoiceXmlFileNameProposal& proposal) const
    {
        screen.set(QStringLiteral("txtProgressivo"), proposal.progressive);
        return ReserveInvoiceXmlFileName(screen, QString::fromUtf8(position), proposal, archive(), names());
    }
    QTemporaryDir m_dir;
};

TEST_F(ReservedXmlName, ANameReservedIsTheInvoicesOwnAndNoOtherIsProposedIt)
{
    // Invoice 00002 is sent as 00003.
    const FormTexts second = Screen("00002", "00003");
    const InvoiceXmlFileNameProposal typed = propose(second, "2");
    ASSERT_TRUE(typed.read);
    ASSERT_EQ(typed.progressive, QStringLiteral("00003"));
    ASSERT_EQ(reserve(second, "2", typed).outcome, XmlNameReservation::Outcome::Reserved);
    // The names the program gave the two invoices stored before the register began come first, as
    // their numbers are now, then the name reserved.
    QByteArray expected = RegisterBytes({{"00001", "00001", "1", "2"}, {"00002", "00002", "2", "2"}});
    expected.replace(XmlNameRecordSize, XmlNameRecordSize,
                     RegisterBytes({{"00002", "00002", "2", "2"}}).replace("10/01/2026", "11/01/2026"));
    expected += RegisterBytes({{"00003", "00002", "2", "2"}}).replace("10/01/2026", "02/01/2027");
    EXPECT_EQ(Read(names()), expected);

    // Invoice 00003, all defaults, gives way and keeps the name it is given.
    storeTheThird();
    const FormTexts third = Screen("00003", "00003");
    const InvoiceXmlFileNameProposal next = propose(third, "3");
    EXPECT_EQ(next.progressive, QStringLiteral("A0003"));
    EXPECT_EQ(next.heldByNumber, QStringLiteral("00002"));
    ASSERT_EQ(reserve(third, "3", next).outcome, XmlNameReservation::Outcome::Reserved);
    EXPECT_EQ(Read(names()).size(), 4 * XmlNameRecordSize);
    EXPECT_EQ(propose(third, "3").progressive, QStringLiteral("A0003"));
    // Made again, its own name is not added a second time.
    ASSERT_EQ(reserve(third, "3", next).outcome, XmlNameReservation::Outcome::Reserved);
    EXPECT_EQ(Read(names()).size(), 4 * XmlNameRecordSize);
    // Invoice 00002 asked again with its own typed name: no other holds it.
    const InvoiceXmlFileNameProposal again = propose(second, "2");
    EXPECT_EQ(again.progressive, QStringLiteral("00003"));
    EXPECT_FALSE(again.differs);
}

// Last year's 00001 and this year's 00001 were stored before the register began: this year's was
// named A0001. Once a file is made, those names are the register's; last year's invoice renumbered
// since moves no name: A0001 stays this year's 00001's, and a new invoice wishing 00001 is given
// neither.
TEST_F(ReservedXmlName, ANameCountedBeforeTheRegisterStaysHeldWhateverNumberIsCorrected)
{
    const std::vector<Stored> before = {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}, {"00002", "03/01/2027"}};
    Lay(archive(), ArchiveBytes(before));
    const FormTexts third = Screen("00002", "00002");
    const InvoiceXmlFileNameProposal mine = propose(third, "3");
    ASSERT_EQ(mine.progressive, QStringLiteral("00002"));
    ASSERT_EQ(reserve(third, "3", mine).outcome, XmlNameReservation::Outcome::Reserved);
    const FormTexts fourth = Screen("100001", "00001");
    ASSERT_EQ(propose(fourth, "").progressive, QStringLiteral("B0001"));

    Lay(archive(), ArchiveBytes({{"00009", "10/01/2026"}, before[1], before[2]}));
    const InvoiceXmlFileNameProposal now = propose(fourth, "");
    EXPECT_EQ(now.progressive, QStringLiteral("B0001"));
    EXPECT_TRUE(now.differs);
}

// An invoice stored before the register began whose issuer, number or date no register record can
// hold (no name the program could have made a file with) is not written into the register when it
// is completed: every later read finds only records it can read.
TEST_F(ReservedXmlName, AnInvoiceNoRecordCouldHoldIsNotWrittenIntoTheRegister)
{
    const Stored cases[] = {
        {"00001", "10/01/2026", ""},               // no issuer
        {"00001", "10/01/2026", "012-345"},        // an issuer of other characters than letters and digits
        {"00001", "31/02/2026"},                   // a date that does not exist
    };
    for (const Stored& odd : cases) {
        SCOPED_TRACE(std::string(odd.issuer) + " " + odd.date);
        QFile::remove(names());
        Lay(archive(), ArchiveBytes({odd, kThree[1], kThree[2]}));
        const FormTexts third = Screen("00003", "00003");
        const InvoiceXmlFileNameProposal mine = propose(third, "3");
        ASSERT_EQ(reserve(third, "3", mine).outcome, XmlNameReservation::Outcome::Reserved);
        EXPECT_EQ(Read(names()).size(), 2 * XmlNameRecordSize); // invoice 2's usual name and the third's
        const InvoiceXmlFileNameProposal again = propose(Screen("00004", "00004"), "");
        EXPECT_TRUE(again.read);
        EXPECT_TRUE(again.read.unreadable.empty());
    }
}

// Another workstation reserves the name between this one's proposal and its reservation: nothing
// is added for this one, which is told the name proposed now.
TEST_F(ReservedXmlName, ANameAnotherWorkstationReservedMeanwhileIsTaken)
{
    Lay(names(), RegisterBytes({{"X0001", "00001", "1", "1"}})); // invoices 00002 and 00003 came later
    storeTheThird();
    const FormTexts third = Screen("00003", "00003");
    const InvoiceXmlFileNameProposal mine = propose(third, "3");
    ASSERT_EQ(mine.progressive, QStringLiteral("00003"));
    const FormTexts second = Screen("00002", "00003");
    ASSERT_EQ(reserve(second, "2", propose(second, "2")).outcome, XmlNameReservation::Outcome::Reserved);
    const QByteArray before = Read(names());

    const XmlNameReservation reserved = reserve(third, "3", mine);
    EXPECT_EQ(reserved.outcome, XmlNameReservation::Outcome::Taken);
    EXPECT_EQ(reserved.taken.progressive, QStringLiteral("A0003"));
    EXPECT_EQ(reserved.taken.heldByNumber, QStringLiteral("00002"));
    EXPECT_EQ(Read(names()), before);
}

// Another workstation (a process of its own) holds the register's lock past a writer's patience:
// the reservation tells the register busy and adds nothing. The holder keeps a local disk's rules
// (the reservation could read the register under its lock), so only the lock keeps the name out.
TEST_F(ReservedXmlName, ARegisterAnotherWorkstationHoldsIsBusyAndNothingIsAdded)
{
    Lay(names(), RegisterBytes({{"X0001", "00001", "1", "1"}}));
    storeTheThird();
    const QByteArray before = Read(names());
    const FormTexts third = Screen("00003", "00003");
    const InvoiceXmlFileNameProposal mine = propose(third, "3");
    ASSERT_EQ(mine.progressive, QStringLiteral("00003"));
    QProcess other;
    other.start(QStringLiteral("flock"), {QStringLiteral("-x"), names(), QStringLiteral("-c"), QStringLiteral("echo held; read line")});
    ASSERT_TRUE(other.waitForStarted(30000)) << other.errorString().toStdString();
    while (!other.canReadLine())
        ASSERT_TRUE(other.waitForReadyRead(30000)) << "the other workstation never held the register";
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("held"));
    // It holds until told: the reservation waits only to be told busy.
    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
    const XmlNameReservation reserved = reserve(third, "3", mine);
    other.write("\n");
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(reserved.outcome, XmlNameReservation::Outcome::Failed);
    EXPECT_TRUE(reserved.failure.busy) << reserved.failure.reason.toStdString();
    EXPECT_EQ(Read(names()), before);
}

// Every file call of a reservation failing in turn, and a power cut: the register holds the name
// whole and the reservation says so, or it is as it was and the failure is told.
TEST_F(ReservedXmlName, AReservationIsWrittenWholeOrNotAtAll)
{
    storeTheThird();
    const QByteArray register_ = RegisterBytes({{"00003", "00002", "2", "2"}});
    const FormTexts third = Screen("00003", "00003");
    Lay(names(), register_);
    const InvoiceXmlFileNameProposal mine = propose(third, "3");
    ASSERT_EQ(mine.progressive, QStringLiteral("A0003"));
    const QByteArray archiveBytes = ArchiveBytes(kThree);
    tavorin::testing::RunWithEveryFault(tavorin::testing::WriteScenario{
        m_dir.path(),
        [&] {
            tavorin::testing::LayFolder(m_dir.path(), {{QStringLiteral("Archivio_Fatture.sdi"), archiveBytes},
                                                       {QStringLiteral("Nomi_File_XML.sdi"), register_}});
        },
        [&] {
            return reserve(third, "3", mine).outcome == XmlNameReservation::Outcome::Reserved
                ? tavorin::testing::Told::Success
                : tavorin::testing::Told::Failure;
        }});
}

} // namespace
