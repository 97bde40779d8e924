#pragma once
#include "ui/windows/Windows.h"

class QLabel;
class QPlainTextEdit;

namespace tavorin {

class LinkText;

// The help window: a topic's title and its text, and a link to the printed manual.
class TfrmGuida : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    QLabel* lblTitolo() const { return m_title; }
    QPlainTextEdit* txtGuida() const { return m_text; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lnkWebClick();

    QLabel* m_title = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

// Opens a new help window owned by `owner` with a title and a text (paragraphs separated by an
// empty line), modally, and frees it when it closes.
void OpenHelpWindow(QWidget* owner, const QString& title, const QString& text);

} // namespace tavorin
