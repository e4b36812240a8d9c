/*
 * Writes choices directly into the caller's settings, without a signal to announce them.
 */
#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

#include <memory>

class PublicationSettings;

// Chooses and edits the server part of publication settings, alone.
class SITELUNE_EXPORT WidgetFtpPublication : public QWidget
{
    Q_OBJECT
public:
    WidgetFtpPublication(QWidget *parent, PublicationSettings *settings);
    ~WidgetFtpPublication() override;

public slots:
    void onSelectFtpSettings();
    void onEditFtpSettings();

private:
    struct Form;

    void updateLabels();

    std::unique_ptr<Form> mForm;
    // Not owned; must outlive the widget, whose slots read and write through it.
    PublicationSettings *mSettings;
};
