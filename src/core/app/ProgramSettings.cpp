#include "core/app/ProgramSettings.h"

#include "core/storage/IniFile.h"

namespace tavorin {

const QStringList& KnownSettingsSections()
{
    // The issuer, the VAT rates, the invoice numbering and the seller, in the main settings file;
    // the transport documents' numbering in Impostazioni.ini.
    static const QStringList sections{QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquote IVA"),
                                      QStringLiteral("Numerazione Fatture"), QStringLiteral("Dati Venditore"),
                                      QStringLiteral("Numerazione DDT")};
    return sections;
}

bool ForeignSettingsFile(const IniFile& ini) { return ini.holdsNoneOf(KnownSettingsSections()); }

QString ForeignSettingsMessage(const QString& path)
{
    return QStringLiteral("Impossibile leggere il file \"%1\": non contiene impostazioni di questo programma. "
                          "Il file non viene usato né modificato")
        .arg(path);
}

} // namespace tavorin
