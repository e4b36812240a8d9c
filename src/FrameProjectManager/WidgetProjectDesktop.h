#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MessagesLocalization/DataLocalizer.h"

#include <QWidget>

// The project desktop's entries into the web-message editor.
class SITELUNE_EXPORT WidgetProjectDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetProjectDesktop(QWidget *parent = nullptr);

public slots:
    // The maker's translators edit the predefined messages.
    void openlocalizationManager();
    // The user customises the messages of the site's languages.
    void openlocalizationMessages();

private:
    void openLocalization(DataLocalizer::ModeLocalizer mode);
};
