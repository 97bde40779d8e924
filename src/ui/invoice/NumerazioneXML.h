#pragma once
#include "ui/windows/NumberingWindow.h"

namespace tavorin {

// The first number of the automatic invoice numbering, kept in the settings file. The invoice
// window opens it as a new modal window with the caller tag "fatture" in lblMemory.
class TfrmNumerazioneXML : public NumberingWindow {
    Q_OBJECT
public:
    explicit TfrmNumerazioneXML(QWidget* parent = nullptr);
};

} // namespace tavorin
