#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class RowStyleDelegate;
class TextStyle;
class TextStyleManager;
struct ManagerListForm;

// The project's text styles with their previews: add, modify, and delete after a check that no
// page uses the style. Every change is saved at once, or not made.
class SITELUNE_EXPORT StyleManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StyleManagerWidget(QWidget *parent);
    ~StyleManagerWidget() override;

    // Runs the style editor; on accept the style takes the edits and a new one joins the
    // manager, kept once the styles are written. False when cancelled, or when the styles could
    // not be written: the user is told why, and the style is as it was (a new one is left out).
    static bool editStyle(bool isNew, QWidget *parent, TextStyle *style, RowStyleDelegate *row = nullptr);
    // Tells the user that the styles could not be saved, and why.
    static void warnNotSaved(QWidget *parent, const QString &error);

    bool isListEmpty() const { return mEmpty; }
    static QString emptyMessage();
    QWidget *addButton() const;
    QWidget *deleteButton() const;
    QWidget *modifyButton() const;
    QListWidget *listWidget() const;

signals:
    void requestClosingForShowhingUsage();

public slots:
    void onAdd();
    void onDelete();
    void onModify();
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void reloadItems();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    RowStyleDelegate *addRow(TextStyle *style);
    RowStyleDelegate *currentRow() const;
    void setEmpty(bool empty);

    ManagerListForm *mForm;
    QPointer<TextStyleManager> mManager;
    int mRowHeight = 80;
    bool mEmpty = true;
};
