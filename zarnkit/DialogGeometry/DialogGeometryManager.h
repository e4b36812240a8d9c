#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class Dialog;
class DialogGeometryFile;
class UserCustomPropertyDialog;

// Saves and restores the size, place, main splitter and custom data of one window in the
// shared "dialog_geometry.xml", under the window's class name followed by a suffix.
class ZARNKIT_EXPORT DialogGeometryManager
{
public:
    DialogGeometryManager();
    virtual ~DialogGeometryManager();
    Q_DISABLE_COPY(DialogGeometryManager)

    // Each enabling reads the file anew; the manager owns the data object from then on.
    void enableAutoSaveGeometry(Dialog *dialog, const QString &suffix);
    void enableAutoSaveGeometry(Dialog *dialog, UserCustomPropertyDialog *data, const QString &suffix);
    // Any window; no splitter is saved.
    void enableAutoSaveGeometry(QWidget *widget, UserCustomPropertyDialog *data, const QString &suffix);

    // True while the watched window lives.
    bool isEnabled() const;
    UserCustomPropertyDialog *data() const { return mData; }

    void restoreGeometry();
    void saveGeometry();

private:
    void enable(Dialog *dialog, QWidget *widget, UserCustomPropertyDialog *data, const QString &suffix);
    QWidget *window() const;
    QString key() const;
    static QString filepath();
    static void fixPositionAfterRestore(QWidget *window);

    QPointer<Dialog> mDialog;
    QPointer<QWidget> mWidget;
    QString mSuffix;
    DialogGeometryFile *mFile = nullptr;
    UserCustomPropertyDialog *mData = nullptr;
};
