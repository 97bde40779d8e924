#pragma once
#include "ui/windows/SearchWindow.h"

class QLabel;

namespace tavorin {

// The article search: up to ten filters, then the articles found; a double-click loads one into
// the card when the caller's tag is "magazzino".
class TfrmTrovaMagazzino : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaMagazzino(QWidget* parent = nullptr);

    void btnCercaClick() { search(); }

protected:
    ArchiveLines findLines(const QStringList& filters) override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
};

} // namespace tavorin
