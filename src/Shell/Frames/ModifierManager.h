#pragma once

#include "src/sitelune_global.h"

#include <QObject>

// The modified state of a frame: set by the modified() signals of its sources, cleared when
// the frame saves.
class SITELUNE_EXPORT ModifierManager : public QObject
{
    Q_OBJECT
public:
    explicit ModifierManager(QObject *parent = nullptr);

    // The source must have a modified() signal.
    void connectModifiedSource(QObject *source);
    bool isModified() const { return mModified; }
    void setModified(bool modified);

signals:
    void modifiedChanged(bool modified);

private slots:
    void onSourceModified();

private:
    bool mModified = false;
};
