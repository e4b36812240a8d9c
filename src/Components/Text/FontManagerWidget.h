#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class RowWebFontDelegate;
class WebFont;
class WebFontManager;
struct ManagerListForm;

// The project's web fonts with their previews: add, modify and delete; deleting a font resets
// the styles that used it. Every change is saved at once, or not made.
class SITELUNE_EXPORT FontManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontManagerWidget(QWidget *parent);
    ~FontManagerWidget() override;

    bool isListEmpty() const { return mEmpty; }
    static QString emptyMessage();
    // Tells the user that the web fonts could not be saved, and why.
    static void warnNotSaved(QWidget *parent, const QString &error);
    QWidget *deleteButton() const;
    QWidget *modifyButton() const;
    QListWidget *listWidget() const;

public slots:
    void onAdd();
    void onDelete();
    void onModify();
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    RowWebFontDelegate *addRow(WebFont *font);
    RowWebFontDelegate *currentRow() const;
    void setEmpty(bool empty);

    ManagerListForm *mForm;
    QPointer<WebFontManager> mManager;
    int mRowHeight = 80;
    bool mEmpty = true;
};
