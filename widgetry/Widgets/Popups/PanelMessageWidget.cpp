/*
 * Lays a transparent panel over a widget and paints a message on it while active. The panel is a
 * child of the covered widget, and an event filter on that widget keeps the sizes equal.
 * setActive() stores the state and calls update(), which restacks, repaints and starts a timer for
 * one more size adjustment.
 */
#include "PanelMessageWidget.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QPainter>

namespace {

// Follows the covered widget's size.
class PanelMessageEventFilter : public QObject
{
public:
    explicit PanelMessageEventFilter(PanelMessageWidget *panel)
        : QObject(panel)
        , mPanel(panel)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            mPanel->updateSize();
        return QObject::eventFilter(watched, event);
    }

private:
    PanelMessageWidget *mPanel;
};

} // namespace

PanelMessageWidget::PanelMessageWidget(QWidget *covered)
    : QWidget(covered)
    , mCovered(covered)
{
    // Clicks pass through to the covered widget, even while the message shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mResizeTimer.setSingleShot(true);
    mResizeTimer.setInterval(800);
    connect(&mResizeTimer, &QTimer::timeout, this, &PanelMessageWidget::updateSize);
    if (mCovered)
        mCovered->installEventFilter(new PanelMessageEventFilter(this));
}

void PanelMessageWidget::setActive(bool active, const QString &message)
{
    mActive = active;
    if (active)
        mMessage = message;
    update();
}

bool PanelMessageWidget::isActive() const
{
    return mActive;
}

void PanelMessageWidget::applyResizeEvent(const QSize &size)
{
    Q_UNUSED(size)
    rearrangeWidgets();
    updateSize();
}

// Hides QWidget::update(), which is not virtual: a call through a QWidget pointer only repaints.
// Each call here restarts the 800 ms wait.
void PanelMessageWidget::update()
{
    rearrangeWidgets();
    QWidget::update();
    mResizeTimer.start();
}

void PanelMessageWidget::updateSize()
{
    if (mCovered)
        resize(mCovered->size());
}

void PanelMessageWidget::rearrangeWidgets()
{
    if (!mActive || !mCovered)
        return;
    const QList<QWidget *> widgets = mCovered->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // The search also returns nested widgets, but stackUnder() acts only on siblings, so just
        // the direct children move below the panel.
        if (widget != this)
            widget->stackUnder(this);
    }
}

void PanelMessageWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!mActive || !mCovered)
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, mMessage, mCovered->rect());
}
