#pragma once
// The FatturaPA schema check that the tests run on the XML files the program writes.
#include <QString>

namespace tavorin::testing {

// The tax agency's schema of the electronic invoice.
QString FatturaPaSchemaPath();

// xmllint's verdict on a file: empty when accepted, its report otherwise. Without the schema it
// checks only that the file is well-formed.
QString XmlLint(const QString& file, bool withSchema = true);

} // namespace tavorin::testing
