/*
 * Builds a dialog with a title, a picture panel, a stack of slides and a footer, and moves between
 * the slides by key. Back, Next and requested jumps look a slide up in the key map and end in
 * setCurrentWizardSlide(), which makes it current, refreshes the footer and calls the slide's
 * hooks. Button states are read from the current slide, so they need a refresh whenever its
 * neighbours, readiness or final flag change. The error and abort flags stay set once raised; both
 * make canCloseWizardWithoutAnyQuestions() true, and an error also forces the Finish button.
 */
#include "Wizard.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/SlidingStackedWidget/SlidingStackedWidget.h"
#include "WizardSlide.h"
#include "WizardSlideError.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

Wizard::Wizard(QWidget *parent)
    : DialogBase(parent)
{
    // Has to come first, since everything below uses the widgets it creates.
    setupDesignedWidgets();
    setFixedSize(700, 450);
    layout()->setSpacing(20);

    mStackContainer->setFrameShape(QFrame::NoFrame);
    // The selector matches the object name given in setupDesignedWidgets(), so the two must change
    // together. Selecting by name keeps the white background from spreading to child widgets.
    mStackContainer->setStyleSheet(QStringLiteral("QFrame#frame_stack_container{background-color:white;}"));
    // The panel is a plain QWidget, so its picture is painted from eventFilter().
    mPanel->installEventFilter(this);

    mPreviousButton->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgWizardBack));
    mNextButton->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgWizardNext));
    mFinishButton->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgWizardDone));
    connect(mFinishButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(mPreviousButton, &QAbstractButton::clicked, this, &Wizard::onPrevious);
    connect(mNextButton, &QAbstractButton::clicked, this, &Wizard::onNext);
    mFinishButton->hide();
    mSlideTitle->setText(QString());
}

void Wizard::setupDesignedWidgets()
{
    setObjectName(QStringLiteral("Wizard"));
    resize(689, 477);
    setWindowTitle(QString());

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("verticalLayout_2"));

    mSlideTitle = new Label(this);
    mSlideTitle->setObjectName(QStringLiteral("label_slide_title"));
    mSlideTitle->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    mSlideTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mainLayout->addWidget(mSlideTitle);

    auto *middle = new QHBoxLayout;
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(0);
    mPanel = new QWidget(this);
    mPanel->setObjectName(QStringLiteral("widget_panel"));
    mPanel->setMinimumSize(200, 0);
    mPanel->setMaximumSize(150, 16777215);
    middle->addWidget(mPanel);
    mStackContainer = new QFrame(this);
    mStackContainer->setObjectName(QStringLiteral("frame_stack_container"));
    mStackContainer->setFrameShape(QFrame::StyledPanel);
    mStackContainer->setFrameShadow(QFrame::Raised);
    auto *stackLayout = new QVBoxLayout(mStackContainer);
    stackLayout->setObjectName(QStringLiteral("verticalLayout"));
    mStack = new SlidingStackedWidget(mStackContainer);
    mStack->setObjectName(QStringLiteral("mainStackedWidget"));
    stackLayout->addWidget(mStack);
    middle->addWidget(mStackContainer);
    mainLayout->addLayout(middle);

    mFooter = new QWidget(this);
    mFooter->setObjectName(QStringLiteral("footerWidget"));
    mFooter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *footerLayout = new QHBoxLayout(mFooter);
    footerLayout->setObjectName(QStringLiteral("horizontalLayout"));
    footerLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer pushes the buttons to the right edge.
    footerLayout->addItem(new QSpacerItem(506, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mPreviousButton = new Button(mFooter);
    mPreviousButton->setObjectName(QStringLiteral("previousButton"));
    footerLayout->addWidget(mPreviousButton);
    mNextButton = new Button(mFooter);
    mNextButton->setObjectName(QStringLiteral("nextButton"));
    footerLayout->addWidget(mNextButton);
    mFinishButton = new Button(mFooter);
    mFinishButton->setObjectName(QStringLiteral("finishButton"));
    footerLayout->addWidget(mFinishButton);
    mainLayout->addWidget(mFooter);

    mStack->setCurrentIndex(-1);
}

// Ignores a null slide and refuses a duplicate or negative key, leaving the refused slide
// untouched. Negative keys are reserved for "no neighbour" in the slides. The first accepted slide
// becomes current, whatever its key.
void Wizard::addSlide(int key, WizardSlide *slide)
{
    if (!slide)
        return;
    if (mSlides.contains(key)) {
        SLLOG(LogProgrammingError) << QStringLiteral("Wizard - stack index already existing");
        return;
    }
    if (key < 0) {
        SLLOG(LogProgrammingError) << QStringLiteral("Wizard - negative stack index");
        return;
    }
    mSlides.insert(key, slide);
    // Set before the slide can become current, because its onSlideShow() may already need the
    // wizard.
    slide->setParentWizard(this);
    mStack->addWidget(slide);
    if (!mCurrentSlide)
        setCurrentWizardSlide(slide);
    updateButtonsWizard();
}

void Wizard::addSlide(WizardSlide *slide)
{
    // The map is sorted, so lastKey() is the highest key: after keys 0 and 5 the new slide gets 6.
    // The empty map is handled apart because it has no last key.
    const int key = mSlides.isEmpty() ? 0 : mSlides.lastKey() + 1;
    addSlide(key, slide);
    updateButtonsWizard();
}

// The slide is made current before aboutToShow(), so handlers already see it in currentSlide() and
// can still change its flags before the buttons are worked out.
void Wizard::setCurrentWizardSlide(WizardSlide *slide, bool leftToRight)
{
    Q_UNUSED(leftToRight)
    if (!slide)
        return;
    mCurrentSlide = slide;
    emit slide->aboutToShow();
    updateFinishButton();
    mStack->setCurrentWidget(slide);
    // Undoes any disabling done on the previous slide; updateButtonsWizard() then sets Next again
    // from the slide's readiness and has the last word on its visibility.
    mPreviousButton->setEnabled(true);
    mNextButton->setEnabled(true);
    updateButtonsWizard();
    // Runs last, so a slide that calls setFinalSlide() here gets Finish shown and Next hidden
    // without a later refresh overriding it.
    slide->onSlideShow();
}

// Searches by value, as slides don't know their own key. Gives 0 when the current slide isn't in
// the map.
int Wizard::currentKey() const
{
    for (auto it = mSlides.cbegin(); it != mSlides.cend(); ++it) {
        if (it.value() == mCurrentSlide)
            return it.key();
    }
    return 0;
}

void Wizard::onNext()
{
    if (!mCurrentSlide)
        return;
    const int next = mCurrentSlide->idNextSlide();
    // Without an explicit next key the following number is tried: from key 2 that is 3. A gap in
    // the keys gives a null slide and nothing happens.
    const int target = next >= 0 ? next : currentKey() + 1;
    WizardSlide *slide = mSlides.value(target);
    if (!slide)
        return;
    // Checked here too, because onNext() can be reached without the Next button, for example from
    // a slide's own button.
    if (!mCurrentSlide->readyToGoNext())
        return;
    // The slide being left is still the current one during this hook.
    mCurrentSlide->onSlideGoNext();
    setCurrentWizardSlide(slide);
}

// Going back asks neither readyToGoNext() nor calls a leaving hook. From key 0 the fallback is -1,
// which is never in the map, so the call does nothing.
void Wizard::onPrevious()
{
    if (!mCurrentSlide)
        return;
    const int previous = mCurrentSlide->idPreviousSlide();
    const int target = previous >= 0 ? previous : currentKey() - 1;
    if (WizardSlide *slide = mSlides.value(target))
        setCurrentWizardSlide(slide, false);
}

// Jumps straight to a key, skipping the readiness check and onSlideGoNext(); an unknown key is
// ignored.
void Wizard::requestChangeIndex(int index, bool leftToRight)
{
    if (WizardSlide *slide = mSlides.value(index))
        setCurrentWizardSlide(slide, leftToRight);
}

// Only explicit neighbour keys make Back and Next visible; the plus or minus one fallback of
// onNext() and onPrevious() does not.
void Wizard::updateButtonsWizard()
{
    if (!mCurrentSlide)
        return;
    mPreviousButton->setVisible(mCurrentSlide->idPreviousSlide() >= 0);
    mNextButton->setVisible(mCurrentSlide->idNextSlide() >= 0);
    mNextButton->setEnabled(mCurrentSlide->readyToGoNext());
}

void Wizard::updateFinishButton()
{
    if (!mCurrentSlide)
        return;
    // After this the button keeps its new text, even on later slides.
    if (qobject_cast<WizardSlideError *>(mCurrentSlide) || mErrorOccured)
        mFinishButton->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgClose));
    const bool show = mCurrentSlide->isFinishSlide() || mErrorOccured;
    mFinishButton->setVisible(show);
    mNextButton->setVisible(!show);
}

void Wizard::refreshButtonNext()
{
    if (mCurrentSlide)
        mNextButton->setEnabled(mCurrentSlide->readyToGoNext());
}

bool Wizard::canCloseWizardWithoutAnyQuestions() const
{
    const bool finalSlide = mCurrentSlide && mCurrentSlide->isFinishSlide();
    return finalSlide || mErrorOccured || mOperationAborted;
}

// With no current slide only the flag is stored, and the next slide shown picks it up.
void Wizard::setErrorOccured()
{
    mErrorOccured = true;
    updateFinishButton();
}

void Wizard::setOperationAborted()
{
    mOperationAborted = true;
}

void Wizard::setPixmapBgLeftPanel(const QPixmap &pixmap)
{
    mPanelPixmap = pixmap;
    // The width limit is large so that the height of 400 decides: a 300x600 picture gives a
    // 200x400 panel.
    mPanel->setFixedSize(pixmap.size().scaled(10000, 400, Qt::KeepAspectRatio));
    setFixedHeight(minimumSizeHint().height());
    resize(770, height());
}

void Wizard::setSlideTitle(const QString &title)
{
    QFont font = mSlideTitle->font();
    font.setPixelSize(18);
    font.setWeight(QFont::ExtraLight);
    mSlideTitle->setFont(font);
    mSlideTitle->setText(title);
    setWindowTitle(title);
}

void Wizard::hideFooter(bool visible)
{
    mFooter->setVisible(visible);
}

WizardSlide *Wizard::currentSlide() const
{
    return mCurrentSlide;
}

QAbstractButton *Wizard::buttonNext() const
{
    return mNextButton;
}

QAbstractButton *Wizard::buttonPrevious() const
{
    return mPreviousButton;
}

void Wizard::done(int result)
{
    DialogBase::done(result);
}

bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mPanel && event->type() == QEvent::Paint) {
        // QPainter may draw on a widget only during its paint event. Returning true then stops the
        // panel's own painting from running.
        paintPanel();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void Wizard::paintPanel()
{
    QPainter painter(mPanel);
    const QRect target = mPanel->rect();
    // The colour shows when there is no picture and through its transparent parts.
    painter.fillRect(target, mPanelColor);
    if (mPanelPixmap.isNull())
        return;
    // Crop the picture to the panel's proportions, centred, then scale it to fill the panel.
    QRect source(QPoint(0, 0), target.size().scaled(mPanelPixmap.size(), Qt::KeepAspectRatio));
    // For a 200x400 panel and a 600x600 picture the source is 300x600, moved to x = 150, so both
    // sides lose the same amount.
    source.moveCenter(mPanelPixmap.rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, mPanelPixmap, source);
}
