// Windows-1252 both ways: every byte decodes and encodes back to itself, and every character
// encodes to one byte, "?" for one the code page cannot hold.
#include "support/Fuzz.h"

#include "core/common/Windows1252.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const QByteArray bytes = in.bytes(in.number(4096));
    const QString decoded = DecodeWindows1252(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size(), QString::number(decoded.size()));
    FUZZ_CHECK(decoded == DecodeWindows1252(bytes.constData(), int(bytes.size())), QStringLiteral("decoders differ"));
    FUZZ_CHECK(EncodeWindows1252(decoded) == bytes, QStringLiteral("bytes do not come back"));
    for (QChar c : decoded)
        FUZZ_CHECK(IsWindows1252(c), QString::number(c.unicode(), 16));

    const QString text = in.utf16(2048);
    const QByteArray encoded = EncodeWindows1252(text);
    FUZZ_CHECK(encoded.size() == text.size(), QString::number(encoded.size()));
    const QString back = DecodeWindows1252(encoded);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar expected = IsWindows1252(text[i]) ? text[i] : QLatin1Char('?');
        FUZZ_CHECK(back[i] == expected, QStringLiteral("U+%1 at %2").arg(text[i].unicode(), 4, 16, QLatin1Char('0')).arg(i));
    }
    return 0;
}
