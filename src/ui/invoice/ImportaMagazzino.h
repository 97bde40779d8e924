#pragma once
#include "ui/windows/ArticleImportWindow.h"

namespace tavorin {

// The import of a warehouse article into a goods line of the invoice window (frmFattureXML).
class TfrmImportaMagazzino : public ArticleImportWindow {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzino(QWidget* parent = nullptr);
};

} // namespace tavorin
