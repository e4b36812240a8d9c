#pragma once

#include "src/sitelune_global.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QListWidget;
class WebFont;

// One row of the web-font list: the font's name and its preview.
class SITELUNE_EXPORT RowWebFontDelegate : public QWidget
{
    Q_OBJECT
public:
    RowWebFontDelegate(QWidget *parent, WebFont *font, const int *rowHeight);

    WebFont *font() const { return mFont; }
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    QPixmap renderPix() const { return mPreview; }
    // Runs the font editor; on accept the font takes the edited copy, kept once the fonts (and
    // the styles a new name reaches) are written, else the user is told why and the font is as
    // it was. A new name carries to every use of the font; the pages that could not take it are
    // said.
    bool editFont();

public slots:
    void setRenderPix(QPixmap preview);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void warnNotRenamed(const QStringList &pageKeys, const QHash<QString, QString> &reasons);

    QPointer<WebFont> mFont;
    bool mSelected = false;
    QPixmap mPreview;
    QListWidget *mList;
};
