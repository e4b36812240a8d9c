#pragma once

#include <QGraphicsScene>

// The scene of the page being edited. One current screen holds for the whole program.
class PageLayoutScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PageLayoutScene(QObject *parent = nullptr);

    // The current screen code; -1 until a screen is first set.
    static int bScreen();

public slots:
    void setBScreen(int screen);

signals:
    void bscrenChanged();

private:
    static int sBScreen;
};
