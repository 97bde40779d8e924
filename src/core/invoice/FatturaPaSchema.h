#pragma once
#include <QByteArray>
#include <QString>

namespace tavorin {

// The tax agency's schema of the electronic invoice (FatturaPA 1.2), shipped beside the executable
// with the XML-signature schema it imports. libxml2 validates a document against it: the invoice
// writer's last guard, so that no file the exchange system refuses is ever written.

inline constexpr const char* FatturaPaSchemaFile = "Schema_del_file_xml_FatturaPA_versione_1.2.xsd";
inline constexpr const char* XmlSignatureSchemaFile = "xmldsig-core-schema.xsd";

// The folder that holds the two schema files: the executable's folder, unless a program that runs
// from elsewhere (a fuzz target) names another. An empty text returns to the executable's folder.
QString FatturaPaSchemaFolder();
void SetFatturaPaSchemaFolder(const QString& folder);

// Empty when the document is well-formed and valid against the schema; otherwise libxml2's first
// report. A schema that cannot be read refuses every document, with a report that says so.
QString FatturaPaSchemaErrors(const QByteArray& document);

} // namespace tavorin
