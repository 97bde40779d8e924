/*
 * Turns short article descriptions into the bytes of an article file, by way of ArticleRecord, and
 * writes or reads such files through the common test file helpers.
 */
#pragma once
// Small article files for the tests of the windows that read Magazzino.pro.
#include "core/warehouse/ArticleRecord.h"
#include "support/core/TestFiles.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace tavorin::testing {

struct StoredArticle {
    QString code;
    QString description;
    QString price;
    QString rate;
    QString stock;
    // The defaults fit a stock of 10, since 10 times 3,10 is 31,00. Nothing recomputes them from
    // `stock`.
    QString cost = QStringLiteral("3,10");
    QString value = QStringLiteral("31,00");

    ArticleRecord record() const
    {
        ArticleRecord r;
        r.setText(QStringLiteral("Codice"), code);
        r.setText(QStringLiteral("Descrizione"), description);
        r.setText(QStringLiteral("Prezzo"), price);
        r.setText(QStringLiteral("PercIva"), rate);
        r.setText(QStringLiteral("Giacenza"), stock);
        r.setText(QStringLiteral("Costo"), cost);
        r.setText(QStringLiteral("Valore"), value);
        // The brand carries the code, so articles with different codes also differ here.
        r.setText(QStringLiteral("Marca"), QStringLiteral("Marca ") + code);
        r.setText(QStringLiteral("Note"), QStringLiteral("scaffale A"));
        return r;
    }
};

// Records follow one another in the order given, with nothing between them; an empty list gives an
// empty file.
inline QByteArray ArticleFileBytes(const std::vector<StoredArticle>& articles)
{
    QByteArray bytes;
    for (const StoredArticle& a : articles)
        bytes += a.record().bytes();
    return bytes;
}

inline void WriteArticleFile(const QString& path, const QByteArray& bytes) { WriteTestFile(path, bytes); }

inline QByteArray ReadFileBytes(const QString& path) { return ReadTestFile(path); }

} // namespace tavorin::testing
