#pragma once
#include <QString>

namespace tavorin {

// The folder that holds the record files, the settings files and the exports: the folder of the
// executable. Tests point it at a temporary folder from code.
class DataFolder {
public:
    static QString path();
    static QString file(const QString& name); // path() + "/" + name
    static QString file(const char* name) { return file(QString::fromLatin1(name)); } // files::...
    static QString settingsFile(); // file(files::Settings): the issuer, the seller and the VAT rates
    static void set(const QString& folder);   // an empty text returns to the executable's folder
};

// The names of the files beside the executable.
namespace files {
inline constexpr const char* Settings = "Zerorudezavi_Vadavirezov_A2D.ini";
inline constexpr const char* DdtSettings = "Impostazioni.ini";
inline constexpr const char* Password = "unins000.dll";
inline constexpr const char* Invoices = "Archivio_Fatture.sdi";
inline constexpr const char* Ddts = "Archivio_DDT.pro";
inline constexpr const char* Customers = "Clienti.pro";
inline constexpr const char* Articles = "Magazzino.pro";
inline constexpr const char* Logo = "Logo.bmp";
inline constexpr const char* Manual = "Guida.pdf";
inline constexpr const char* AlertSound = "Avviso.mp3";
} // namespace files

} // namespace tavorin
