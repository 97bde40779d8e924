#pragma once
#include "ui/windows/ArticleImportWindow.h"

namespace tavorin {

// The import of a warehouse article into a goods line of the transport-document window (frmDDT).
class TfrmImportaMagazzinoDDT : public ArticleImportWindow {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzinoDDT(QWidget* parent = nullptr);
};

} // namespace tavorin
