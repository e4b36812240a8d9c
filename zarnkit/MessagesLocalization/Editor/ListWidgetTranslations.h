/*
 * Declares a table that is addressed by message key rather than by row: rows are added, found and
 * selected by key, and a selection change is reported as a key, empty when nothing is selected.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QItemSelection>
#include <QPixmap>
#include <QTableWidget>

class DataLocalizer;

// Table of the message keys: source text, target text and completion per row.
class ZARNKIT_EXPORT ListWidgetTranslations : public QTableWidget
{
    Q_OBJECT
public:
    ListWidgetTranslations(QWidget *parent, DataLocalizer *data);

    void addLine(const QString &key);
    void clearAllRows();
    void updateLine(int row);
    QString currentSelectedKey() const;
    bool hasKey(const QString &key) const;
    void setCurrentSelectedKey(const QString &key);

signals:
    void selectionChanged(const QString &key);

public slots:
    void saveHeaderGeometry();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    void initTableWidget();
    void initColumnHeader();
    void restoreHeaderGeometry();

    DataLocalizer *mData = nullptr;
    // Loaded once in the constructor and used for the check mark of each finished row.
    QPixmap mCheckPixmap;
    bool mRestoringHeader = false;
};
