/*
 * Declares the dialog that owns the navigation state its slides rely on: the key map, the current
 * slide, and the error and abort flags. Subclasses fill it through the protected addSlide()
 * overloads, while slides and outside code steer it through the public slots.
 */
#pragma once

#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QPointer>

class Button;
class Label;
class QAbstractButton;
class QFrame;
class SlidingStackedWidget;
class WizardSlide;

// A fixed-size dialog leading through slides kept under integer keys: title, picture panel,
// the current slide, and a footer with Back, Next and Finish.
class WIDGETRY_EXPORT Wizard : public DialogBase
{
    Q_OBJECT

public:
    explicit Wizard(QWidget *parent = nullptr);

    // Enables Next exactly when the current slide is ready to go on.
    void refreshButtonNext();

    bool errorOccured() const { return mErrorOccured; }
    void setOperationAborted();
    bool operationAborted() const { return mOperationAborted; }

    void setPixmapBgLeftPanel(const QPixmap &pixmap);

    QAbstractButton *buttonNext() const;
    QAbstractButton *buttonPrevious() const;
    WizardSlide *currentSlide() const;
    QColor colorText1() const { return mColorText1; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void requestChangeIndex(int index, bool leftToRight = true);
    void onNext();
    void onPrevious();
    void done(int result) override;

protected:
    void addSlide(int key, WizardSlide *slide);
    void addSlide(WizardSlide *slide);
    void setCurrentWizardSlide(WizardSlide *slide, bool leftToRight = true);
    void updateFinishButton();
    bool canCloseWizardWithoutAnyQuestions() const;
    void setErrorOccured();
    void setSlideTitle(const QString &title);
    void hideFooter(bool visible);

private:
    // Lets the slide base class call the protected updateFinishButton() and setErrorOccured().
    // Friendship isn't inherited, so derived slides go through WizardSlide's own methods.
    friend class WizardSlide;

    void setupDesignedWidgets();
    void updateButtonsWizard();
    int currentKey() const;
    void paintPanel();

    QColor mPanelColor = Qt::red;
    Label *mSlideTitle = nullptr;
    QWidget *mPanel = nullptr;
    QFrame *mStackContainer = nullptr;
    SlidingStackedWidget *mStack = nullptr;
    QWidget *mFooter = nullptr;
    QPointer<Button> mFinishButton;
    QPixmap mPanelPixmap;
    // Keys are zero or more and sorted. Entries are never removed, so a slide has to outlive its
    // use here.
    QMap<int, WizardSlide *> mSlides;
    // Becomes null by itself if the slide is destroyed, hence the null checks before use.
    QPointer<WizardSlide> mCurrentSlide;
    QPointer<Button> mPreviousButton;
    QPointer<Button> mNextButton;
    QColor mColorText1 = QColor(QStringLiteral("#333333"));
    // Raised on a deliberate interruption and never reset.
    bool mOperationAborted = false;
    bool mErrorOccured = false;
};
