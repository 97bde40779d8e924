#pragma once
#include "ui/windows/SearchWindow.h"

namespace tavorin {

// The invoice search: ten filters over the stored invoices, the list of those found, and the load
// of a double-clicked invoice into the invoice window, for the caller tag "fattureXML".
class TfrmTrovaFattureXML : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaFattureXML(QWidget* parent = nullptr);


    static const QString CallerTag; // "fattureXML"

protected:
    ArchiveLines findLines(const QStringList& filters) override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
};

} // namespace tavorin
