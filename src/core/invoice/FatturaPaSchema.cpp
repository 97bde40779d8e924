/*
 * Validates an invoice held in memory against an XSD schema with libxml2 and answers with one
 * text, empty on success. The schema path comes from the override folder or, failing that, the
 * executable's folder, and the parsed schema stays in a function-local static until another path
 * is asked for. Schema-parsing and validation errors go through one callback that keeps the first
 * message.
 */
#include "core/invoice/FatturaPaSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace tavorin {

namespace {

QString& overrideFolder()
{
    static QString folder;
    return folder;
}

// The registrations pass a QString's address as the context, which the cast relies on. Once that
// text is filled, later errors are dropped.
void keepFirst(void* report, xmlErrorPtr error)
{
    auto* text = static_cast<QString*>(report);
    if (text->isEmpty())
        *text = QString::fromUtf8(error && error->message ? error->message : "error").trimmed();
}

// The parsed schema of one folder, read once: parsing it costs far more than a validation.
class Schema {
public:
    // The path is the cache key, so a load that failed is not retried until another path has been
    // asked for. Asking for another path frees the schema that earlier callers obtained.
    static Schema& of(const QString& path)
    {
        static Schema schema;
        if (schema.m_path != path) {
            schema.release();
            schema.m_path = path;
            schema.load();
        }
        return schema;
    }
    xmlSchemaPtr get() const { return m_schema; }
    QString error() const { return m_error; }

private:
    ~Schema() { release(); }
    void release()
    {
        if (m_schema)
            xmlSchemaFree(m_schema);
        m_schema = nullptr;
        // keepFirst ignores new errors while an old text remains, so the text must be emptied
        // before each load.
        m_error.clear();
    }
    void load()
    {
        // The schema names the signature schema beside it, never a place on the network.
        const QByteArray file = QFile::encodeName(m_path);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(file.constData());
        if (parser) {
            xmlSchemaSetParserStructuredErrors(parser, keepFirst, &m_error);
            m_schema = xmlSchemaParse(parser);
            xmlSchemaFreeParserCtxt(parser);
        }
        if (!m_schema)
            m_error = QStringLiteral("the schema %1 cannot be read: %2").arg(m_path, m_error);
    }

    QString m_path;
    xmlSchemaPtr m_schema = nullptr;
    QString m_error;
};

} // namespace

QString FatturaPaSchemaFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetFatturaPaSchemaFolder(const QString& folder) { overrideFolder() = folder; }

QString FatturaPaSchemaErrors(const QByteArray& document)
{
    const Schema& schema = Schema::of(QDir(FatturaPaSchemaFolder()).filePath(QLatin1String(FatturaPaSchemaFile)));
    if (!schema.get())
        return schema.error();

    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return QStringLiteral("out of memory");
    xmlDocPtr doc = xmlCtxtReadMemory(parser, document.constData(), int(document.size()), "invoice.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QString report;
    if (!doc) {
        const xmlError* error = xmlCtxtGetLastError(parser);
        // The error belongs to the parser context, so its message is copied before the context is
        // freed.
        report = QString::fromUtf8(error && error->message ? error->message : "not well-formed").trimmed();
        xmlFreeParserCtxt(parser);
        return report.isEmpty() ? QStringLiteral("not well-formed") : report;
    }
    xmlFreeParserCtxt(parser);

    xmlSchemaValidCtxtPtr validation = xmlSchemaNewValidCtxt(schema.get());
    if (!validation) {
        xmlFreeDoc(doc);
        return QStringLiteral("out of memory");
    }
    xmlSchemaSetValidStructuredErrors(validation, keepFirst, &report);
    const int result = xmlSchemaValidateDoc(validation, doc);
    xmlSchemaFreeValidCtxt(validation);
    xmlFreeDoc(doc);
    // A positive result means an invalid document and a negative one an internal failure; both
    // refuse the document.
    if (result == 0)
        return QString();
    return report.isEmpty() ? QStringLiteral("not valid") : report;
}

} // namespace tavorin
