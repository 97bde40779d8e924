#pragma once
#include <QSize>
#include <QString>
#include <functional>

#include "core/app/CheckResult.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The layout and behaviour shared by the identifier checks: a heading picture, an instruction,
// one entry, "Controlla" and "Chiudi". "Controlla" shows the check's box (OK and Cancel, the answer
// ignored) and then either gives the focus back to the entry or closes the window. Enter in the
// entry moves the focus to "Controlla". The window opens centred on the screen with the entry
// focused.
class CheckDialog : public ModalWindow {
    Q_OBJECT
public:
    QLabel* imgLogo = nullptr;
    QLabel* lblTitolo = nullptr;
    QPushButton* btnControlla = nullptr;
    QPushButton* btnChiudi = nullptr;

    LineEdit* entry() const { return m_entry; }

protected:
    struct Layout {
        QString caption;
        QSize clientSize;
        QString title;
        QString entryName;
        int maximumLength = 0;
    };
    using Check = std::function<CheckResult(const QString& entry)>;

    CheckDialog(QWidget* parent, const Layout& layout, Check check);

    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnControllaClick();

    LineEdit* m_entry = nullptr;
    Check m_check;
};

} // namespace tavorin
