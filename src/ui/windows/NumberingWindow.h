#pragma once
#include "core/app/SettingsOnScreen.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/windows/Windows.h"

#include <array>

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;
struct NumberingStart;

// The numbering-start window of the invoices and of the transport documents: the first number of
// the automatic numbering, kept in a settings file. Its caller opens it as a new modal window with
// its caller tag in lblMemory; only under the setting's own tag does it read and write the file.
class NumberingWindow : public ModalWindow {
    Q_OBJECT
public:
    struct Texts {
        const char16_t* caption;              // the window's design caption
        std::array<const char16_t*, 3> intro; // the first three lines of the explanation
    };
    NumberingWindow(const NumberingStart& setting, const Texts& texts, QWidget* parent);

    QLabel* memory() const { return m_memory; } // lblMemory, the caller tag
    LineEdit* start() const { return m_start; } // txtInizio

protected:
    void showEvent(QShowEvent* event) override;

private:
    StoreOutcome btnApplicaClick();
    QString settingsPath() const;

    const NumberingStart& m_setting;
    QLabel* m_memory = nullptr;
    LineEdit* m_start = nullptr;
    SettingsTable m_table; // NumberingStartSettings
    SettingsOnScreen m_opened; // the start as the window took it from the file
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tavorin
