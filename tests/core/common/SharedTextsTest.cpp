// The texts of a stored record share one buffer; each must still behave as a QString of its own.
#include "core/common/SharedTexts.h"
#include "core/common/Windows1252.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace tavorin;

TEST(SharedTexts, EachTextStaysItsOwnWhenItsNeighboursChangeOrTheBufferIsGone)
{
    std::vector<QString> texts;
    {
        SharedTexts decoded(16); // a small buffer, so that the texts spread over several
        for (const char* stored : {"Rossi", "Forl\xEC", "", "\x80 100,00", "a text longer than one buffer"})
            texts.push_back(decoded.decode(QByteArrayView(stored)));
    }
    const QStringList expected = {QStringLiteral("Rossi"), QStringLiteral("Forlì"), QString(),
                                  QStringLiteral("€ 100,00"), QStringLiteral("a text longer than one buffer")};
    EXPECT_TRUE(texts[2].isNull());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], expected[qsizetype(i)]);
        EXPECT_EQ(texts[i].constData()[texts[i].size()], QChar(0)) << "ends as every QString does";
    }

    // Changing one text, in place or by growing it, leaves its neighbours in the buffer alone.
    texts[0].append(QStringLiteral(" Mario"));
    texts[1][0] = QLatin1Char('f');
    texts[3].chop(3);
    EXPECT_EQ(texts[0], QStringLiteral("Rossi Mario"));
    EXPECT_EQ(texts[1], QStringLiteral("forlì"));
    EXPECT_EQ(texts[3], QStringLiteral("€ 100"));
    EXPECT_EQ(texts[4], expected[4]);
    texts[0].clear();
    texts[1].append(QStringLiteral(" (FC)")); // now the last holder of its buffer
    EXPECT_EQ(texts[1], QStringLiteral("forlì (FC)"));
    EXPECT_EQ(texts[3], QStringLiteral("€ 100"));
}

TEST(Windows1252, PaddedDecodingGivesWhatTheByteByByteOneGives)
{
    // Every length around the sixteen bytes taken at once, with a byte of 0x80..0x9F at the start,
    // in the middle, at the end, past the end (where it must not count), and nowhere.
    QByteArray source(64 + Windows1252Padding, 'x');
    for (int length = 0; length <= 40; ++length) {
        for (const int high : {-1, 0, length / 2, length - 1, length}) {
            QByteArray bytes = source;
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char('A' + (i * 7 + length) % 26);
            if (high >= 0)
                bytes[high] = char(0x80 + (length + high) % 32);
            std::vector<QChar> padded(size_t(length + Windows1252Padding), QLatin1Char('#'));
            DecodeWindows1252IntoPadded(bytes.constData(), length, padded.data());
            SCOPED_TRACE(testing::Message() << "length " << length << ", high byte at " << high);
            EXPECT_EQ(QString(padded.data(), length), DecodeWindows1252(bytes.constData(), length));
        }
    }
}
