#pragma once

#include "src/sitelune_global.h"

#include <QObject>

// Modification tracker of a form: the form calls setModified() after every change, and the
// frame around it listens to modified().
class SITELUNE_EXPORT ControlSynchronizer : public QObject
{
    Q_OBJECT
public:
    explicit ControlSynchronizer(QObject *parent = nullptr);

public slots:
    void setModified();

signals:
    void modified();
};
