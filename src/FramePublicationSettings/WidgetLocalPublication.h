#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

class LocalPublicationSettings;
class QLabel;

// Chooses the folder of a local publication, alone.
class SITELUNE_EXPORT WidgetLocalPublication : public QWidget
{
    Q_OBJECT
public:
    WidgetLocalPublication(QWidget *parent, LocalPublicationSettings *settings);

    // What a folder chosen in onEditLocalFolder() does.
    void setChosenFolder(const QString &folder);

public slots:
    void onEditLocalFolder();

private:
    void updateLabel();

    LocalPublicationSettings *mSettings;
    QLabel *mFolder;
};
