#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "core/app/DocumentNumbering.h"
#include "core/app/StoredDocuments.h"
#include "core/app/NumberingStart.h"
#include "core/storage/RecordArchive.h"
#include "core/ddt/DdtRecord.h"

namespace tavorin {

struct SettingsTable;

// Archivio_DDT.pro in the data folder.
QString DdtArchivePath();

// The numbering start of the transport documents: Impostazioni.ini, "Numerazione DDT", "Inizio",
// under the numbering window's caller tag "ddt".
const NumberingStart& DdtNumberingStart();

// The number and date of a new document: the start plus the number of stored documents, written
// as a plain number ("124"), and today; a cut archive is met as `cut` chooses.
NewDocumentNumber ProposeDdtNumber(CutTail cut);

// The seller data of the transport document in the settings file ("Dati Venditore"): key and
// control, in the order they are read and written.
struct SellerKey {
    const char16_t* key;
    const char* control;
};
inline constexpr const char16_t* SellerSection = u"Dati Venditore";
inline constexpr SellerKey SellerKeys[] = {
    {u"Venditore", "txtVenditore"}, {u"Indirizzo", "txtIndirizzoVen"}, {u"Telefono", "txtTelVen"}};
// The seller's part of the settings (SettingsValues.h), each value as long as its field takes.
const SettingsTable& SellerSettings();

// Where a save that lacks a mandatory field sends the user.
enum class DdtSection {
    Header,   // the number, date and seller, always on screen: the section stays as it is
    Customer, // "Cliente e trasporto"
    Goods,    // "Beni e servizi", lines 1 to 10
};
struct DdtSaveFailure {
    QString message;
    DdtSection section;
    QString focus;
    bool operator==(const DdtSaveFailure&) const = default;
};
// The nine fields a transport document needs before it is saved, tested in order; a text of
// blanks is empty.
std::optional<DdtSaveFailure> FirstDdtSaveFailure(const FormTexts& form);

// The transport-document archive as the document window saves and browses it.
StoredDocuments DdtDocuments(const QString& path = DdtArchivePath());

} // namespace tavorin
