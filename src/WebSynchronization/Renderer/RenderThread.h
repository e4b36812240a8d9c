#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QThread>

// Paints one element background and border into an image away from the GUI thread. The
// thread works only on its own copies of the records; its result reaches the GUI through the
// queued renderReady signal, which is not emitted once an interruption was requested.
class SITELUNE_EXPORT RenderThread : public QThread
{
    Q_OBJECT
public:
    explicit RenderThread(QObject *parent = nullptr);

public slots:
    // Copies the records (the border only when given) and starts with the caller's priority.
    void start(QSizeF size, ComponentBorder *border, BScreenDefinition::CodeBScreen codeScreen,
               ComponentBackground *background, QString pathResource);

signals:
    void renderReady(QImage pix);

protected:
    void run() override;

private:
    QImage mImage;
    ComponentBackground mBackground;
    ComponentBorder mBorder;
    QSizeF mSize;
    QString mPathResource;
    BScreenDefinition::CodeBScreen mCodeScreen = BScreenDefinition::BelowXs;
    bool mHasBorder = false;
};
