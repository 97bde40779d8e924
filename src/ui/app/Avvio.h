#pragma once
#include "ui/widgets/Artwork.h"

#include <QWidget>
#include <vector>

namespace tavorin {

class DrawnPicture;

// The main menu: a picture and a bar for each area of the program, the manual, the about and
// credits windows, the maker's web site and the way out. It is drawn on a design of 1016 x 713
// that grows and shrinks with the window, which opens maximised.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 1016;
    static constexpr int DesignHeight = 713;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawnPicture* addPicture(const QString& name, const QRect& design, bool clickable, artwork::Paint paint);
    void placePictures();

    void areaClick(const QString& window);
    void imgGuidaClick();
    void imgInfoClick();
    void imgCreditiClick();
    void icoSitoClick();
    void imgEsciClick();

    std::vector<std::pair<DrawnPicture*, QRect>> m_pictures;
};

} // namespace tavorin
