#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

class QWidget;

// A window's own view settings, saved with its geometry by DialogGeometryManager, which owns
// the object once it is handed over.
class ZARNKIT_EXPORT UserCustomPropertyDialog : public Serializable
{
public:
    UserCustomPropertyDialog();
    UserCustomPropertyDialog(const UserCustomPropertyDialog &other);
    UserCustomPropertyDialog &operator=(const UserCustomPropertyDialog &other);
    ~UserCustomPropertyDialog() override;

    // Applies the data to the window.
    virtual void restoreGeometry(QWidget *window) = 0;
    // Takes the window's current state into the data.
    virtual void saveGeometry(QWidget *window) = 0;
};
