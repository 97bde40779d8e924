#pragma once
#include <QByteArray>
#include <QString>

namespace tavorin {

// Writes a whole file through a temporary file that replaces the old one only when every byte is
// written: a failure leaves the old file whole and no partial file behind.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace tavorin
