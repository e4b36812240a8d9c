/*
 * Fills the widgets from a private copy of the settings and, on OK, reads them back into that copy
 * before handing it over whole. Cancelling therefore leaves the settings as they were.
 */
#include "HtaccessEdition.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

HtaccessEdition::HtaccessEdition(QWidget *parent, Htaccess *settings)
    : Dialog(parent)
    , mSettings(settings)
{
    setWindowTitle(tr("Htaccess Edition"));
    enableAutoSaveGeometry(QString());
    // Without settings the copy keeps its defaults: empty text and both boxes unchecked.
    if (mSettings)
        mCopy.copyFrom(mSettings);

    auto *layout = new QVBoxLayout(this);
    mValueEditor = new QPlainTextEdit(this);
    mValueEditor->setPlaceholderText(QStringLiteral("Options -Indexes"));
    mValueEditor->setPlainText(mCopy.value());
    layout->addWidget(mValueEditor);

    mEcwidCheck = new QCheckBox(tr("Activate Ecwid rewriting"), this);
    mEcwidCheck->setChecked(mCopy.ecwidRewriting());
    layout->addWidget(mEcwidCheck);

    auto *infos = new QLabel(tr("Optimization htaccess infos"), this);
    infos->setWordWrap(true);
    layout->addWidget(infos);

    mCacheCheck = new QCheckBox(tr("Activate cache server optimisations"), this);
    mCacheCheck->setChecked(mCopy.cacheServerOptimization());
    layout->addWidget(mCacheCheck);

    addDialogBox_OkCancel(layout);
    setMinimumSize(500, 400);
}

void HtaccessEdition::accept()
{
    mCopy.setValue(mValueEditor->toPlainText());
    mCopy.setEcwidRewriting(mEcwidCheck->isChecked());
    mCopy.setCacheServerOptimization(mCacheCheck->isChecked());
    // Written before the base class accepts, so that whoever reacts to the acceptance finds the
    // new values. The enabled flag has no widget here.
    if (mSettings)
        mSettings->copyFrom(&mCopy);
    Dialog::accept();
}
