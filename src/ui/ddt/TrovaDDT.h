#pragma once
#include "ui/windows/SearchWindow.h"

namespace tavorin {

class DdtRecord;

// The window that takes over the goods lines and totals of a document chosen in the search under
// the caller tag "fattureXML" (the invoice window, registered as frmFattureXML). The search hands it
// the stored document and knows nothing else of it; the taker turns it into its own lines.
class DdtGoodsTaker {
public:
    virtual void ImportDdtGoods(const DdtRecord& record) = 0;

protected:
    virtual ~DdtGoodsTaker() = default;
};

// The transport-document search: ten filters over the stored documents, the list of those found,
// and a double-clicked document loaded whole into the transport-document window (caller tag
// "ddt") or its goods lines and totals taken over by the invoice window (caller tag "fattureXML").
class TfrmTrovaDDT : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaDDT(QWidget* parent = nullptr);


protected:
    ArchiveLines findLines(const QStringList& filters) override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
};

// Opens the search owned by `owner` with the caller tag `tag`, modally.
void ShowDdtSearch(QWidget* owner, const QString& tag);

} // namespace tavorin
