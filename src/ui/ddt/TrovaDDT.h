#pragma once
#include "ui/common/SearchWindow.h"

namespace tavorin {

// The transport-document search: ten filters over the stored documents, the list of those found,
// and a double-clicked document loaded whole into the transport-document window (caller tag
// "ddt") or its goods lines and totals taken over by the invoice window (caller tag "fattureXML").
class TfrmTrovaDDT : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaDDT(QWidget* parent = nullptr);


protected:
    std::optional<QStringList> findLines(const QStringList& filters) override;
    void pickLine(const std::optional<QString>& line) override;

private:
};

// Opens the search owned by `owner` with the caller tag `tag`, modally.
void ShowDdtSearch(QWidget* owner, const QString& tag);

} // namespace tavorin
