/*
 * Holds the page editor's screen, view mode and window bytes between runs; the setters store what
 * they get unchecked, and sync() passes the four fields to the settings context.
 */
#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QByteArray>

// State of the page editor kept between runs.
class SITELUNE_EXPORT EditorUserSettings : public Serializable
{
public:
    EditorUserSettings();
    ~EditorUserSettings() override;

    void sync() override;

    int screen() const { return mScreen; }
    void setScreen(int screen) { mScreen = screen; }
    bool explodedView() const { return mExplodedView; }
    void setExplodedView(bool exploded) { mExplodedView = exploded; }
    QByteArray winGeometry() const { return mWinGeometry; }
    void setWinGeometry(const QByteArray &geometry) { mWinGeometry = geometry; }
    QByteArray winState() const { return mWinState; }
    void setWinState(const QByteArray &state) { mWinState = state; }

private:
    // The lg screen of the grid.
    int mScreen = 3;
    bool mExplodedView = true;
    // Both byte arrays stay empty until they are set or loaded, so readers must expect that.
    QByteArray mWinGeometry;
    QByteArray mWinState;
};
