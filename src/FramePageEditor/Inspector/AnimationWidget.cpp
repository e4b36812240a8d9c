/*
 * Fills two linked lists from an XML resource filtered by the bundled style sheet, and copies the
 * choice into the bound animation record. loadCatalogue runs once in the constructor; setAnimation
 * then shows a record without writing to it, and fillKeys rebuilds the second list for the current
 * group. With a record bound, user actions go through writeTo and end with modified. The record is
 * held by a QPointer, so it reads as null once the object is deleted.
 */
#include "AnimationWidget.h"

#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "zarncommon/Files/FileUtils.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QXmlQuery>
#include <QXmlResultItems>

AnimationWidget::AnimationWidget(QWidget *parent)
    : QWidget(parent)
    , mGroupBox(new QGroupBox(tr("Animation at loading"), this))
    , mGroups(new QComboBox(mGroupBox))
    , mKeys(new QComboBox(mGroupBox))
{
    mGroupBox->setCheckable(true);
    mGroupBox->setChecked(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mGroupBox);
    auto *inner = new QVBoxLayout(mGroupBox);
    inner->addWidget(mGroups);
    inner->addSpacing(10);
    inner->addWidget(mKeys);
    inner->addSpacing(15);

    loadCatalogue();
    for (const QString &label : qAsConst(mGroupLabels))
        mGroups->addItem(label, label);

    connect(mGroupBox, &QGroupBox::toggled, this, &AnimationWidget::onToggled);
    connect(mGroups, QOverload<int>::of(&QComboBox::activated), this, &AnimationWidget::onGroupAnimationChange);
    connect(mKeys, QOverload<int>::of(&QComboBox::activated), this, &AnimationWidget::onKeyAnimationChange);
}

// The resource names every effect in groups; only the entrance effects that the delivered
// style sheet defines are offered.
void AnimationWidget::loadCatalogue()
{
    const QString css = QString::fromUtf8(FileUtils::readFileContent(
        AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll) + QStringLiteral("sl_animate/")
            + animateCssFileName(),
        false));
    QFile resource(QStringLiteral(":/animations/list_animations.xml"));
    if (!resource.open(QIODevice::ReadOnly))
        return;
    QXmlQuery query;
    // The open device is bound to the variable that doc() reads, so it must stay open and alive
    // until the evaluation is over.
    query.bindVariable(QStringLiteral("doc_anims"), &resource);
    query.setQuery(QStringLiteral("doc($doc_anims)/html/body/select/optgroup"));
    QXmlResultItems groups;
    query.evaluateTo(&groups);
    for (QXmlItem group = groups.next(); !group.isNull(); group = groups.next()) {
        // The sub-queries share the first query's name pool because the items set as their focus
        // carry names from it.
        QXmlQuery groupQuery(query.namePool());
        groupQuery.setFocus(group);
        groupQuery.setQuery(QStringLiteral("./fn:data(@label)"));
        // The atomised value is untyped: read as text, it needs no cast to xs:string.
        QString label;
        groupQuery.evaluateTo(&label);
        label = label.simplified();

        QXmlQuery optionsQuery(query.namePool());
        optionsQuery.setFocus(group);
        optionsQuery.setQuery(QStringLiteral("./option"));
        QXmlResultItems options;
        optionsQuery.evaluateTo(&options);
        for (QXmlItem option = options.next(); !option.isNull(); option = options.next()) {
            QXmlQuery valueQuery(query.namePool());
            valueQuery.setFocus(option);
            valueQuery.setQuery(QStringLiteral("./fn:data(@value)"));
            QString value;
            valueQuery.evaluateTo(&value);
            value = value.simplified();
            // Exits would hide the element once it has come in.
            if (value.isEmpty() || value.contains(QLatin1String("Out"), Qt::CaseInsensitive) || !css.contains(value))
                continue;
            // A name such as bounceOut has been dropped by now, and bounceIn gets here only if the
            // style sheet text contains it. An empty style sheet text therefore leaves the
            // catalogue empty.
            mCatalogue.insert(label, value);
        }
        // A group whose effects were all dropped is not offered. The labels are kept apart from
        // the map because the map sorts its keys.
        if (mCatalogue.contains(label) && !mGroupLabels.contains(label))
            mGroupLabels << label;
    }
}

void AnimationWidget::fillKeys()
{
    const QString group = mGroups->currentData().toString();
    const QSignalBlocker blocker(mKeys);
    mKeys->clear();
    // values() returns the latest insertion first, so the list shows a group's effects in the
    // reverse of their order in the resource.
    const QStringList names = mCatalogue.values(group);
    for (const QString &name : names)
        mKeys->addItem(name, name);
}

void AnimationWidget::setAnimation(AnimationProperty *animation)
{
    mAnimation = animation;
    {
        // Without the blocker, toggled could run writeTo on the new record while the lists still
        // show the previous one, storing the wrong name.
        const QSignalBlocker blocker(mGroupBox);
        mGroupBox->setChecked(animation && animation->isEnabled());
    }
    const QString key = animation ? animation->name() : QString();
    QString group;
    const QStringList labels = mCatalogue.uniqueKeys();
    for (const QString &label : labels) {
        if (mCatalogue.values(label).contains(key))
            group = label;
    }
    {
        const QSignalBlocker blocker(mGroups);
        mGroups->setCurrentIndex(mGroups->findData(group));
    }
    fillKeys();
    const QSignalBlocker blocker(mKeys);
    // Adding to an empty combo box selects its first entry. findData gives -1 for a name not in
    // the list, which clears that selection, so writeTo keeps the stored name.
    mKeys->setCurrentIndex(mKeys->findData(key));
}

void AnimationWidget::writeTo()
{
    if (!mAnimation)
        return;
    mAnimation->setEnabled(mGroupBox->isChecked());
    // A name the catalogue does not offer (another version of the library, a hand edit)
    // stays until the user picks an effect.
    if (mKeys->currentIndex() >= 0)
        mAnimation->setName(mKeys->currentData().toString());
}

void AnimationWidget::onToggled(bool b)
{
    if (mAnimation) {
        mAnimation->setEnabled(b);
        writeTo();
    }
    emit modified();
}

void AnimationWidget::onModify()
{
    writeTo();
    emit modified();
}

void AnimationWidget::onGroupAnimationChange()
{
    fillKeys();
    // Selecting in code does not emit activated, so the new first effect has to be stored by the
    // writeTo call below.
    mKeys->setCurrentIndex(mKeys->count() > 0 ? 0 : -1);
    emit valueChanged();
    writeTo();
    emit modified();
}

void AnimationWidget::onKeyAnimationChange()
{
    if (!mAnimation)
        return;
    // A directly connected receiver of valueChanged still finds the old name in the record; the
    // new one is there when modified follows.
    emit valueChanged();
    writeTo();
    emit modified();
}
