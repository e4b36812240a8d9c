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
// page uses the style. Every change is saved at once.
class SITELUNE_EXPORT StyleManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StyleManagerWidget(QWidget *parent);
    ~StyleManagerWidget() override;

    // Runs the style editor; on accept the style takes the edits, a new one joins the manager,
    // and the manager saves. False when cancelled.
    static bool editStyle(bool isNew, QWidget *parent, TextStyle *style, RowStyleDelegate *row = nullptr);
    // Saves the styles; when their file cannot be written, the user is told which. The styles
    // stay as edited, and the next save stores them.
    static bool saveStyles(QWidget *parent, TextStyleManager *manager);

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
