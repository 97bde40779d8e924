/*
 * Plays one alert file through Qt Multimedia. Loading decides whether there is something to play,
 * and playing and stopping do nothing until a load has succeeded.
 */
#include "ui/platform/QtPlatform.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace tavorin {

// Both objects are children of the application object, which deletes them; the destructor here
// only stops playback.
QtAlertSound::QtAlertSound()
    : m_player(new QMediaPlayer(QCoreApplication::instance()))
    , m_output(new QAudioOutput(QCoreApplication::instance()))
{
    m_player->setAudioOutput(m_output);
    m_player->setLoops(1);
}

QtAlertSound::~QtAlertSound()
{
    if (m_player)
        m_player->stop();
}

bool QtAlertSound::load(const QString& path)
{
    const QFileInfo info(path);
    m_loaded = info.isFile() && info.isReadable() && m_player;
    if (!m_player)
        return false;
    // A failed load also clears the source, dropping the file loaded before.
    m_player->setSource(m_loaded ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl());
    return m_loaded;
}

void QtAlertSound::play()
{
    if (!m_loaded || !m_player)
        return;
    // Rewinds first, so an alert asked for while one still sounds starts again from the beginning.
    m_player->setPosition(0);
    m_player->play();
}

void QtAlertSound::stop()
{
    if (m_loaded && m_player)
        m_player->stop();
}

} // namespace tavorin
