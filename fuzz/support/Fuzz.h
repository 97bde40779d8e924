#pragma once
// What every fuzz target shares: a property check that stops the run with the failing input, a
// reader that turns the fuzzer's bytes into values, the properties every record type must keep,
// a scratch data folder and the XML checks.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tavorin {
class RecordLayout;
}

namespace tavorin::fuzz {

// Prints what failed and aborts, which libFuzzer records as a finding (the input is kept).
[[noreturn]] void Fail(const char* file, int line, const char* condition, const QString& detail);

#define FUZZ_CHECK(condition, detail)                                                  \
    do {                                                                                \
        if (!(condition))                                                               \
            ::tavorin::fuzz::Fail(__FILE__, __LINE__, #condition, (detail));            \
    } while (0)

// The fuzzer's bytes read front to back. Past the end every value reads as zero or empty.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    size_t remaining() const { return m_size - m_pos; }
    uint8_t byte();
    uint32_t number(uint32_t max); // 0..max
    QByteArray bytes(size_t count);
    QByteArray rest();
    QString latin1(size_t maxLength);  // characters of codes 0..255, one byte each
    QString utf16(size_t maxLength);   // any UTF-16 units, two bytes each
    double real();                     // eight raw bytes: every double, NaN and infinities included

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The properties every record type keeps whatever bytes its file holds (bytes of another size are
// cut or zero-filled to the record size first, as a short read would be):
// - every text decodes within its width, with no blank at either end;
// - a flag reads as a value exactly when its text is "Sì" or "No";
// - a decoded text written into a fresh record reads back the same, and the bytes after it are zero.
// A new record type's fuzz target calls it with its layout.
void CheckRecordLayout(const RecordLayout& layout, const QByteArray& bytes);

// A folder of its own for the record, settings and password files of one run; the data folder
// points at it while the object lives, and it is emptied each time.
class ScratchDataFolder {
public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    QString file(const char* name) const;
    bool writeFile(const char* name, const QByteArray& bytes) const;
    // `bytes` and then `zeros` zero bytes, made a hole that costs no disk. False when the file
    // system refuses a file of that size, which is no reader's affair; a check fails when the
    // bytes themselves cannot be written.
    bool writeSparseFile(const char* name, const QByteArray& bytes, qint64 zeros) const;
    QByteArray readFile(const char* name) const;
};

// libxml2's verdict: empty when the document is well-formed (and, for the second, valid against
// the FatturaPA schema), its first report otherwise.
QString XmlWellFormedReport(const QByteArray& document);
QString FatturaPaSchemaReport(const QByteArray& document);

} // namespace tavorin::fuzz
