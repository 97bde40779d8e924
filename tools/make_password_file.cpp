// Writes the password file that the installation puts beside the executable: the first-use
// password, enciphered as the login reads it.
#include "core/app/Crypt.h"
#include "core/storage/IniFile.h"
#include "core/storage/SettingsValues.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: make_password_file <file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // A fresh file each time: this is the file as installed, holding only the first-use password.
    QFile::remove(path);
    tavorin::IniFile file(path);
    // Through the one settings write, as the password change writes it: nothing was read before.
    const tavorin::SettingValue value{QStringLiteral("Valore"), QStringLiteral("txtPasswordNew"), {},
                                      tavorin::EncipherAccessValue(QString::fromLatin1(tavorin::FirstUsePassword)),
                                      true, true, {}, {}};
    if (!tavorin::WriteClerksSettings(file, QStringLiteral("Accesso"), {value})) {
        std::fprintf(stderr, "make_password_file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
