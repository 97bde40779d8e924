#pragma once
#include "ui/windows/NumberingWindow.h"

namespace tavorin {

// The first number of the automatic numbering of the transport documents, kept in
// Impostazioni.ini. The transport-document window opens it as a new modal window with the caller
// tag "ddt" in lblMemory and its own caption.
class TfrmNumerazione : public NumberingWindow {
    Q_OBJECT
public:
    explicit TfrmNumerazione(QWidget* parent = nullptr);
};

} // namespace tavorin
