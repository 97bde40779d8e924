#pragma once
// The Qt implementations of the platform services (installed by default by Platform.cpp).
#include "ui/platform/AlertSound.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"

#include <QPointer>

class QMediaPlayer;
class QAudioOutput;

namespace tavorin {

class QtDialogs : public Dialogs {
public:
    Answer box(Kind kind, const QString& text, Buttons buttons) override;
    void message(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override;
    QString openFile(const FileOptions& options) override;
    QString saveFile(const FileOptions& options) override;
    bool print(QPrinter& printer) override;
    void preview(QPrinter& printer, const PaintPages& paint) override;
};

class QtShell : public Shell {
public:
    void open(const QString& text) override;
};

class QtAlertSound : public AlertSound {
public:
    QtAlertSound();
    ~QtAlertSound() override;
    bool load(const QString& path) override;
    bool isLoaded() const override { return m_loaded; }
    void play() override;
    void stop() override;

private:
    // Owned by the application object, so they go before it does.
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_output;
    bool m_loaded = false;
};

// The line breaks of the program's messages ("\r\n", "\n\r", a lone CR or LF), each as the one
// line break a label shows.
QString DisplayLineBreaks(const QString& text);

} // namespace tavorin
