#include "core/common/SharedTexts.h"

#include "core/common/Windows1252.h"

#include <algorithm>

namespace tavorin {

SharedTexts::SharedTexts(qsizetype chunk)
    : m_chunk(std::max<qsizetype>(chunk, 1))
{
}

QString SharedTexts::decode(QByteArrayView windows1252)
{
    const qsizetype length = windows1252.size();
    if (length == 0)
        return QString();
    // Each text is followed by its '\0'. The full buffer stays alive in the texts it gave.
    if (m_buffer.isNull() || m_used + length + 1 > m_buffer.size()) {
        m_buffer = QString(std::max(m_chunk, length + 1), Qt::Uninitialized);
        m_used = 0;
    }
    // The buffer's characters are reached through its data pointer, which never detaches: the
    // texts already handed out share the buffer, and the one written now lies past all of them.
    QString::DataPointer& whole = m_buffer.data_ptr();
    char16_t* text = whole.data() + m_used;
    DecodeWindows1252Into(windows1252.data(), length, reinterpret_cast<QChar*>(text));
    text[length] = u'\0';
    m_used += length + 1;
    QString::DataPointer part(whole.d_ptr(), text, length);
    part.ref();
    return QString(std::move(part));
}

} // namespace tavorin
