#pragma once

#include "src/sitelune_global.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QListWidget;
class TextStyle;

// One row of the style list: the style's name, font and size, a colour swatch and its preview.
class SITELUNE_EXPORT RowStyleDelegate : public QWidget
{
    Q_OBJECT
public:
    RowStyleDelegate(QWidget *parent, TextStyle *style, const int *rowHeight);

    TextStyle *style() const { return mStyle; }
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    QPixmap renderPix() const { return mPreview; }
    static QSize previewSize() { return QSize(800, 50); }
    // Tall enough for one line of the style's sample, and never less than previewSize().
    static QSize previewSize(const TextStyle *style);
    // The name above and the sample under it, neither cut; at least the list's row height.
    static int heightFor(const TextStyle *style, int rowHeight);
    // "Name (Font, 14px)".
    QString headerText() const;

signals:
    void doubleClicked();

public slots:
    void setRenderPix(QPixmap preview);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<TextStyle> mStyle;
    bool mSelected = false;
    QPixmap mPreview;
    QListWidget *mList;
};
