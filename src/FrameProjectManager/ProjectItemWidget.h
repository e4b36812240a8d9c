#pragma once

#include "src/sitelune_global.h"

#include "ProjectStatistics.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class ButtonSlrc;
class ProjectExplorerWidget;
class QLabel;
class QPainter;

// One tile of the project list: the project's name, its date and size, and, while the tile is
// selected, buttons that open, rename and remove the project. The list computes the statistics
// in the background; until they arrive the tile shows the name alone.
class SITELUNE_EXPORT ProjectItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TileHeight = 52;

    ProjectItemWidget(ProjectExplorerWidget *list, const QString &projectName);

    QString projectName() const { return mProjectName; }
    void setProjectName(const QString &name);
    const ProjectStatistics &statistics() const { return mStatistics; }
    bool hasStatistics() const { return mHasStatistics; }
    void setStatistics(const ProjectStatistics &statistics);

    bool isSelected() const { return mSelected; }
    bool isHovered() const { return mHovered; }
    // Selecting makes the tile the list's current one; deselecting the current tile leaves the
    // list without one.
    void setSelected(bool selected);

    // The name, cut after 33 characters.
    QString displayName() const;
    QString labelText() const;
    void updateText();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateButtons();

    ProjectExplorerWidget *mList;
    QString mProjectName;
    ProjectStatistics mStatistics;
    bool mHasStatistics = false;
    bool mHovered = false;
    bool mSelected = false;
    QPointer<QLabel> mLabel;
    ButtonSlrc *mOpen;
    ButtonSlrc *mRename;
    ButtonSlrc *mDelete;
};

// The band of a project tile or of the empty list: the rectangle filled with the colour and,
// with the icon, a white smiley near its right edge.
SITELUNE_EXPORT void drawProjectBand(QPainter *painter, const QRect &rect, const QColor &color, bool withIcon);

// Puts the title (bold) and the subtitle (italic, when not empty) as white rich text into the
// label, placed over the rectangle without its first 50 pixels.
SITELUNE_EXPORT void layoutProjectLabel(const QRect &rect, const QString &title, const QString &subtitle,
                                        QLabel *label);
