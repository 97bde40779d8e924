/*
 * Ties the transport-document record to what the window needs around it: the archive's path, the
 * seller's settings, the proposed number, the checks before a save and the description by which
 * stored documents are browsed and merged. Widths and field positions come from DdtHeaderFields()
 * and DdtRecord::Layout(), so a change in the record's table reaches the settings limits and the
 * numbering from there. The tables are built on first use and kept for the life of the program.
 * FirstDdtSaveFailure looks at the form's texts alone and belongs before a record is made from
 * them.
 */
#include "core/ddt/DdtArchive.h"

#include "core/common/DataFolder.h"
#include "core/storage/IniFile.h"
#include "core/common/LineTotals.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"

#include <array>

namespace tavorin {

namespace {

// Passed as the number format to the numbering and to the stored documents alike, so a number is
// proposed and looked up in the same written form: 124 gives "124", without leading zeros or a
// year.
QString plainNumber(qint64 number) { return QString::number(number); }

// One mandatory edit: the control to test and focus, the message shown when it is blank, and the
// section to open so that the control can be reached.
struct MandatoryField {
    const char* control;
    const char* message; // UTF-8
    DdtSection section;
};

// Appended directly to a Goods message, hence the blank at its start. It goes through
// QLatin1String, so it has to stay plain ASCII, unlike the messages, which are decoded as UTF-8.
const char kLineOne[] = " nella prima linea relativa ai beni e servizi forniti.";

// The order is the order of testing: with both the number and the surname blank, the number is
// reported. Goods messages stop before their end because kLineOne completes them.
constexpr std::array<MandatoryField, 9> kMandatory{{
    {"txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al DDT.", DdtSection::Header},
    {"txtData", "Attenzione: è obbligatorio indicare la data di emissione del DDT.", DdtSection::Header},
    {"txtVenditore", "Attenzione: è obbligatorio indicare il venditore.", DdtSection::Header},
    {"txtCognome", "Attenzione: è obbligatorio indicare il cognome del cliente.", DdtSection::Customer},
    {"txtNome", "Attenzione: è obbligatorio indicare il nome del cliente.", DdtSection::Customer},
    {"txtCausale", "Attenzione: è obbligatorio indicare la causale del DDT.", DdtSection::Customer},
    {"txtQuant01", "Attenzione: è obbligatorio compilare il campo della quantità", DdtSection::Goods},
    {"txtDescBene01", "Attenzione: è obbligatorio compilare il campo della descrizione", DdtSection::Goods},
    {"txtPrezzoUni01", "Attenzione: è obbligatorio compilare il campo del prezzo unitario", DdtSection::Goods},
}};

} // namespace

QString DdtArchivePath() { return DataFolder::file(QLatin1String(files::Ddts)); }

const SettingsTable& SellerSettings()
{
    static const SettingsTable table = [] {
        SettingsTable t{QString::fromUtf16(SellerSection), {}};
        // The widths are looked up by control name instead of being written again. The three
        // seller controls are each found with 120; a key whose control is no header edit would
        // keep the width 0.
        for (const SellerKey& key : SellerKeys) {
            int width = 0;
            for (const DdtHeaderField& field : DdtHeaderFields())
                if (qstrcmp(field.control, key.control) == 0)
                    width = field.width;
            t.keys.push_back({.key = QString::fromUtf16(key.key), .control = QLatin1String(key.control), .maxLength = width});
        }
        return t;
    }();
    return table;
}

const NumberingStart& DdtNumberingStart()
{
    // The width is that of the stored field "Numero", 30 characters, so the start is measured
    // against what a record can hold.
    static const NumberingStart start{u"ddt", files::DdtSettings, "Numerazione DDT", "Inizio",
                                      DdtRecord::Layout().field(QStringLiteral("Numero")).width, plainNumber};
    return start;
}

NewDocumentNumber ProposeDdtNumber(CutTail cut)
{
    const NumberingStart& start = DdtNumberingStart();
    // The file, section, key and width come from DdtNumberingStart(), so a proposal reads the same
    // entry that the numbering start describes. The field specs are passed by address, which holds
    // because the layout is a static that outlives the call.
    return ProposeDocumentNumber({DataFolder::file(QLatin1String(start.file)), QLatin1String(start.section),
                                  QLatin1String(start.key), DdtArchivePath(), DdtRecordSize, plainNumber,
                                  start.numberWidth, cut,
                                  {&DdtRecord::Layout().field(QStringLiteral("Numero")),
                                   &DdtRecord::Layout().field(QStringLiteral("Data")), plainNumber}});
}

std::optional<DdtSaveFailure> FirstDdtSaveFailure(const FormTexts& form)
{
    for (const MandatoryField& field : kMandatory) {
        const QString control = QLatin1String(field.control);
        // The text is trimmed for the test alone; the form is left as typed. The first blank field
        // ends the search, so one message is given at a time.
        if (!Trim(form.get(control)).isEmpty())
            continue;
        QString message = QString::fromUtf8(field.message);
        if (field.section == DdtSection::Goods)
            message += QLatin1String(kLineOne);
        return DdtSaveFailure{message, field.section, control};
    }
    // The amounts as their exit rule completed them are stored as shown, or the document is not saved.
    for (const DdtHeaderField& field : DdtHeaderFields()) {
        const QString control = QLatin1String(field.control);
        // Reached once the nine mandatory fields are filled. Other rules pass over this test; the
        // Money fields are txtPrezzo, txtAcconto and txtSaldo, each 15 characters wide.
        if (field.rule != DdtFieldRule::Money || AmountKeptAsShown(form.get(control), field.width))
            continue;
        const QString caption = CaptionInSentence(QString::fromUtf16(field.caption));
        return DdtSaveFailure{ValueTooLargeMessage(QStringLiteral("il campo \"%1\"").arg(caption)),
                              field.inDocumentPanel ? DdtSection::Header : DdtSection::Customer, control};
    }
    return std::nullopt;
}

StoredDocuments DdtDocuments(const QString& path)
{
    // The consignee is every field the customer picker writes, the seller and the destination
    // their blocks: a record mixed from two saves would name one that neither side entered.
    static const std::vector<MergeGroup> groups{
        {QStringLiteral("Venditore"),
         {QStringLiteral("Venditore"), QStringLiteral("IndirizzoVen"), QStringLiteral("TelVen")},
         {}},
        {QStringLiteral("Destinatario"),
         {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Ditta"), QStringLiteral("Recapito"),
          QStringLiteral("IndirizzoRes"), QStringLiteral("ProvRes"), QStringLiteral("ComuneRes"),
          QStringLiteral("CapRes"), QStringLiteral("CodFisc")},
         {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Ditta"), QStringLiteral("ComuneRes")}},
        {QStringLiteral("Luogo di destinazione"),
         {QStringLiteral("Luogo"), QStringLiteral("Interno"), QStringLiteral("Piano"), QStringLiteral("Scala")},
         {}},
    };
    // The function wraps the raw bytes in a DdtRecord, which cuts or zero-fills them to the
    // record's size, before decoding them into window texts.
    return {path, &DdtRecord::Layout(), plainNumber,
            [](const QByteArray& record) { return DdtFormWrites(DdtRecord(record)); }, groups};
}

} // namespace tavorin
