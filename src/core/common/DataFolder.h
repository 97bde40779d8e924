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
inline constexpr const char* XmlNames = "Nomi_File_XML.sdi"; // the invoice file names given
inline constexpr const char* Ddts = "Archivio_DDT.pro";
inline constexpr const char* Customers = "Clienti.pro";
inline constexpr const char* Articles = "Magazzino.pro";
inline constexpr const char* Logo = "Logo.bmp";
inline constexpr const char* Manual = "Guida.pdf";
inline constexpr const char* AlertSound = "Avviso.mp3";
// The exports and the card PDFs, written into the data folder.
inline constexpr const char* CustomerExport = "Clienti.xls";
inline constexpr const char* ArticleExport = "Magazzino.xls";
inline constexpr const char* DdtExport = "DDT.xls";
inline constexpr const char* InvoiceExport = "Riepilogo_Fatture.xls";
inline constexpr const char* DeadlineExport = "Scadenze_e_Appuntamenti.xls";
inline constexpr const char* ImminentDeadlineExport = "Scadenze_Imminenti.xls";
inline constexpr const char* DayDeadlineExport = "Scadenze_Giornaliere.xls";
inline constexpr const char* MonthDeadlineExport = "Scadenze_Mensili.xls";
inline constexpr const char* CustomerCard = "Cliente.pdf";
inline constexpr const char* ArticleCard = "Articolo.pdf";
// Every whole file the program writes into the data folder under a name of its own: the start-up
// clean-up knows the temporaries of these names (and of an invoice file saved there, by the name
// InvoiceXmlFileName gives it) from a file of the clerk's of the same shape. A new one is named here.
inline constexpr const char* WrittenWhole[] = {Settings, DdtSettings, Password, Logo,
                                               CustomerExport, ArticleExport, DdtExport, InvoiceExport,
                                               DeadlineExport, ImminentDeadlineExport, DayDeadlineExport,
                                               MonthDeadlineExport, CustomerCard, ArticleCard};
} // namespace files

} // namespace tavorin
