#include "ui/platform/QtPlatform.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace tavorin {

QtAlertSound::QtAlertSound()
    : m_player(std::make_unique<QMediaPlayer>())
    , m_output(std::make_unique<QAudioOutput>())
{
    m_player->setAudioOutput(m_output.get());
    m_player->setLoops(1);
}

QtAlertSound::~QtAlertSound()
{
    m_player->stop();
}

bool QtAlertSound::load(const QString& path)
{
    const QFileInfo info(path);
    m_loaded = info.isFile() && info.isReadable();
    m_player->setSource(m_loaded ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl());
    return m_loaded;
}

void QtAlertSound::play()
{
    if (!m_loaded)
        return;
    m_player->setPosition(0);
    m_player->play();
}

void QtAlertSound::stop()
{
    if (m_loaded)
        m_player->stop();
}

} // namespace tavorin
