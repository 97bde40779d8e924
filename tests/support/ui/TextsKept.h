#pragma once
// The cases of a save over a text its record would not keep, and what the clerk is told of each,
// shared by the document windows' tests.
#include <QString>
#include <ostream>

namespace tavorin::testing {

struct NotKept {
    const char* name;
    const char* control;
    QString shown;
    QString told;
};

inline void PrintTo(const NotKept& c, std::ostream* os) { *os << c.name; }

inline QString TooLong(const char* caption, int width, int shown)
{
    return QStringLiteral("Attenzione: il campo \"%1\" può contenere al massimo %2 caratteri, il testo indicato ne ha "
                          "%3.\n\r\n\rAccorciare il testo prima di salvare.")
        .arg(QLatin1String(caption))
        .arg(width)
        .arg(shown);
}

inline QString NotInCodePage(const char* caption, const QString& character)
{
    return QStringLiteral("Attenzione: il campo \"%1\" contiene il carattere \"%2\", che l'archivio non può "
                          "registrare.\n\r\n\rSostituire il carattere prima di salvare.")
        .arg(QLatin1String(caption), character);
}

} // namespace tavorin::testing
