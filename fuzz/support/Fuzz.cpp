/*
 * Turns a fuzzer's raw bytes into typed values and checks properties over them, ending the process
 * at the first one that fails. The readers of Input share one position that only moves forward, so
 * the order of calls in a target decides which bytes feed which value. The scratch folder objects
 * share one temporary directory and redirect the data folder to it while they live. The XML checks
 * collect libxml2's messages in one global text, which is cleared before each parse and again
 * before validation.
 */
#include "support/Fuzz.h"

#include "core/common/DataFolder.h"
#include "core/common/FixedText.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace tavorin::fuzz {

void Fail(const char* file, int line, const char* condition, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", file, line, condition,
                 detail.toUtf8().constData());
    // abort() need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

uint8_t Input::byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

// Takes one byte for each byte that max occupies, high byte first, so a small range uses little
// input and a max of 0 uses none. With max 500 two bytes are read: 0x01 0xF4 gives 500, and 0x01
// 0xF5 gives 501 % 501 = 0.
uint32_t Input::number(uint32_t max)
{
    uint32_t value = 0;
    for (uint32_t range = max; range > 0; range >>= 8)
        value = (value << 8) | byte();
    // For UINT32_MAX, max + 1 would wrap to 0 and the remainder would divide by zero; every value
    // is in range there anyway.
    return max == UINT32_MAX ? value : value % (max + 1);
}

QByteArray Input::bytes(size_t count)
{
    // The count is cut before the pointer is used, so a request past the end returns the bytes
    // left and m_pos never passes m_size.
    count = std::min(count, remaining());
    QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(count));
    m_pos += count;
    return out;
}

QByteArray Input::rest() { return bytes(remaining()); }

QString Input::latin1(size_t maxLength)
{
    const size_t length = number(uint32_t(maxLength));
    return QString::fromLatin1(bytes(length));
}

QString Input::utf16(size_t maxLength)
{
    const size_t length = number(uint32_t(maxLength));
    QString out;
    for (size_t i = 0; i < length && !atEnd(); ++i) {
        // The high byte is read in a statement of its own, because C++ does not fix which operand
        // of | is evaluated first. If the input ends after it, the low byte reads as 0.
        const uint16_t high = byte();
        out.append(QChar(char16_t((high << 8) | byte())));
    }
    return out;
}

double Input::real()
{
    // With fewer than eight bytes left the rest is zero-filled, so the copy below always has a
    // full double to read.
    const QByteArray raw = bytes(sizeof(double)).leftJustified(sizeof(double), '\0');
    double value;
    std::memcpy(&value, raw.constData(), sizeof value);
    return value;
}

namespace {

// Control characters count as blanks here too: anything up to code 0x20 at either end.
bool hasOuterBlank(const QString& text)
{
    return !text.isEmpty() && (text.front().unicode() <= 0x20 || text.back().unicode() <= 0x20);
}

} // namespace

void CheckRecordLayout(const RecordLayout& layout, const QByteArray& bytes)
{
    // left() cuts what is too long and leftJustified() fills what is too short, so the record gets
    // exactly layout.size() bytes.
    const Record stored(layout, bytes.left(layout.size()).leftJustified(layout.size(), '\0'));
    FUZZ_CHECK(stored.bytes().size() == layout.size(), QString::number(stored.bytes().size()));
    Record fresh(layout);
    for (const FieldSpec& field : layout.fields()) {
        const QString text = stored.text(field.name);
        FUZZ_CHECK(text.size() <= field.width, field.name + QStringLiteral(": ") + text);
        FUZZ_CHECK(!hasOuterBlank(text), field.name + QStringLiteral(": '") + text + QLatin1Char('\''));
        if (field.isFlag) {
            const std::optional<bool> flag = stored.flag(field.name);
            const bool yesOrNo = text == QStringLiteral("S\u00EC") || text == QStringLiteral("No");
            FUZZ_CHECK(flag.has_value() == yesOrNo, field.name + QStringLiteral(": ") + text);
            FUZZ_CHECK(!flag || *flag == (text != QStringLiteral("No")), field.name);
        }
        fresh.setText(field.name, text);
        FUZZ_CHECK(fresh.text(field.name) == text, field.name + QStringLiteral(": ") + text);
        // Taken after setText, since a write may move the record's buffer. A field is a length
        // byte followed by field.width bytes: for width 5 and text "AB", written[0] is 2 and
        // written[3] to written[5] must be zero.
        const char* written = fresh.bytes().constData() + field.offset;
        const int length = static_cast<unsigned char>(written[0]);
        FUZZ_CHECK(length == text.size(), field.name);
        for (int i = 1 + length; i <= field.width; ++i)
            FUZZ_CHECK(written[i] == 0, field.name + QStringLiteral(": a byte after the text is not zero"));
    }
}

namespace {

// Created on first use and kept for the whole process, so successive runs reuse one directory
// instead of making a new one each time.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

// Files left by the previous run are deleted before the data folder is pointed here, so no input
// sees another's files. The directory is shared: a second object made while one lives would delete
// the first one's files.
ScratchDataFolder::ScratchDataFolder()
{
    QDir folder(scratch().path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
    DataFolder::set(scratch().path());
}

ScratchDataFolder::~ScratchDataFolder() { DataFolder::set(QString()); }

QString ScratchDataFolder::file(const char* name) const { return scratch().path() + QLatin1Char('/') + QString::fromUtf8(name); }

bool ScratchDataFolder::writeFile(const char* name, const QByteArray& bytes) const
{
    QFile out(file(name));
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

bool ScratchDataFolder::writeSparseFile(const char* name, const QByteArray& bytes, qint64 zeros) const
{
    FUZZ_CHECK(writeFile(name, bytes), QStringLiteral("scratch file"));
    // Growing the file by resize avoids writing the zeros out; with zeros at 0 or below the file
    // stays as written.
    return zeros <= 0 || QFile::resize(file(name), bytes.size() + zeros);
}

QByteArray ScratchDataFolder::readFile(const char* name) const
{
    QFile in(file(name));
    // A file that cannot be opened gives the same empty array as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

namespace {

// The first message since the last clear. Both callbacks leave it alone once it is set, because
// later messages are often only consequences of the first.
QString g_report;

void collect(void*, const char* format, ...)
{
    if (!g_report.isEmpty())
        return;
    va_list args;
    va_start(args, format);
    char buffer[512];
    // Bounded by the buffer: a longer message is cut to 511 bytes and its terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    g_report = QString::fromUtf8(buffer);
}

void collectStructured(void*, xmlErrorPtr error)
{
    if (g_report.isEmpty())
        g_report = QString::fromUtf8(error && error->message ? error->message : "error");
}

// Parses the schema once for the process. Without it no document could be judged, so a failure to
// load aborts rather than passing as a verdict.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    Schema()
    {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(TAVORIN_SCHEMA_DIR "/Schema_del_file_xml_FatturaPA_versione_1.2.xsd");
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (!schema) {
            std::fprintf(stderr, "the FatturaPA schema cannot be read\n");
            std::abort();
        }
    }
};

// Returns a document the caller must free, or null with g_report filled.
xmlDocPtr parse(const QByteArray& document)
{
    g_report.clear();
    xmlSetGenericErrorFunc(nullptr, collect);
    xmlSetStructuredErrorFunc(nullptr, collectStructured);
    xmlDocPtr doc = xmlReadMemory(document.constData(), int(document.size()), "document.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOWARNING);
    // Callers take an empty report as success, so a failed parse must never leave it empty.
    if (!doc && g_report.isEmpty())
        g_report = QStringLiteral("not well-formed");
    return doc;
}

} // namespace

QString XmlWellFormedReport(const QByteArray& document)
{
    xmlDocPtr doc = parse(document);
    xmlFreeDoc(doc);
    return doc ? QString() : g_report;
}

QString FatturaPaSchemaReport(const QByteArray& document)
{
    // Built on the first call only, and before parse, which then clears whatever loading may have
    // reported.
    static Schema schema;
    xmlDocPtr doc = parse(document);
    if (!doc)
        return g_report;
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema.schema);
    // A document can parse and still have left a message; it must not stand in for the first
    // validation error.
    g_report.clear();
    xmlSchemaSetValidStructuredErrors(context, collectStructured, nullptr);
    const int result = xmlSchemaValidateDoc(context, doc);
    xmlSchemaFreeValidCtxt(context);
    xmlFreeDoc(doc);
    if (result == 0)
        return QString();
    // A nonzero result covers both an invalid document and an internal failure of the validator;
    // the fixed text keeps either from reading as valid.
    return g_report.isEmpty() ? QStringLiteral("not valid") : g_report;
}

} // namespace tavorin::fuzz
