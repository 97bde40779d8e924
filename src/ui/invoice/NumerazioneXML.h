#pragma once
#include "ui/common/Windows.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The first number of the automatic invoice numbering, kept in the settings file. The invoice
// window opens it as a new modal window with the caller tag "fatture" in lblMemory.
class TfrmNumerazioneXML : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmNumerazioneXML(QWidget* parent = nullptr);

    QLabel* memory() const { return m_memory; } // lblMemory, the caller tag
    LineEdit* start() const { return m_start; } // txtInizio

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnApplicaClick();

    QLabel* m_memory = nullptr;
    LineEdit* m_start = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tavorin
