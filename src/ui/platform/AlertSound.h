#pragma once
#include <QString>

namespace tavorin {

// The player of the alert sound: an MP3 file loaded by name and played once.
class AlertSound {
public:
    virtual ~AlertSound() = default;
    // Sets the file to play; true when a medium is then loaded (the file exists and is readable).
    virtual bool load(const QString& path) = 0;
    virtual bool isLoaded() const = 0;
    // Plays the loaded sound once, from its start.
    virtual void play() = 0;
    virtual void stop() = 0;
};

} // namespace tavorin
