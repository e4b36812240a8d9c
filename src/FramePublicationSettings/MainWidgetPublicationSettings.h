#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class WidgetPublicationSettings;

// Holds the publication settings widget of the open project and saves its edits, telling the
// website refresher what they invalidate.
class SITELUNE_EXPORT MainWidgetPublicationSettings : public QWidget
{
    Q_OBJECT
public:
    explicit MainWidgetPublicationSettings(QWidget *parent = nullptr);

    WidgetPublicationSettings *widgetSettings() const { return mWidget; }
    // Drops the current edits and loads the stored settings of the open project.
    void reload();

public slots:
    void testConnexion();
    [[nodiscard]] bool save();

private:
    QPointer<QVBoxLayout> mLayout;
    QPointer<WidgetPublicationSettings> mWidget;
};
