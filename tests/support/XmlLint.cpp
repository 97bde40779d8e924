/*
 * Runs the external xmllint program on one file and turns its outcome into a text, empty only when
 * the file is accepted.
 */
#include "support/XmlLint.h"

#include <QProcess>
#include <QStringList>

namespace tavorin::testing {

QString FatturaPaSchemaPath()
{
    return QStringLiteral(TAVORIN_SCHEMA_DIR "/Schema_del_file_xml_FatturaPA_versione_1.2.xsd");
}

QString XmlLint(const QString& file, bool withSchema)
{
    QStringList args{QStringLiteral("--noout")};
    if (withSchema)
        args << QStringLiteral("--schema") << FatturaPaSchemaPath();
    args << file;
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), args);
    // Also reached when xmllint cannot be started, so a missing tool never reads as an accepted
    // file.
    if (!lint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run");
    // A crash has no meaningful exit code, hence both conditions.
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(lint.readAllStandardError()) + QStringLiteral(" (exit ")
        + QString::number(lint.exitCode()) + QLatin1Char(')');
}

} // namespace tavorin::testing
