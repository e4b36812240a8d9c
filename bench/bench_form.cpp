// Contact forms: 1 000 forms of 10 fields (a heading, six line edits, a list, a check box and a
// message) labelled in two languages, with reCAPTCHA; prints how fast their HTML and CSS are
// written in both languages, and how fast their PHP handlers are written to disk.

#include "BenchComponents.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Form/FormCheckBoxObjectItem.h"
#include "src/Components/Form/FormComboBoxObjectItem.h"
#include "src/Components/Form/FormLabelObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormTextAreaObjectItem.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The exit code depends on this count: main() returns 0 only when as many handlers report
// themselves written.
const int formCount = 1000;
// fill(), the HTML pass and the handlers all take this one list, so the labels exist in exactly
// the languages that are written.
const QStringList languages = {QStringLiteral("fr"), QStringLiteral("en")};

// Makes a field and labels it once per language: number 3 gives "Field 3 (fr)" and "Field 3 (en)".
// The new field has no owner yet, so the caller has to hand it on, as fill() does with
// appendItem().
template <typename Field>
Field *labelled(int number)
{
    auto *field = new Field;
    for (const QString &lang : languages) {
        // The cast is unchecked: a type used as Field must keep localized data that derives from
        // LocalizedFormCommonItemData.
        static_cast<LocalizedFormCommonItemData *>(field->getLangData(lang, true))
            ->setLabel(QStringLiteral("Field %1 (%2)").arg(number).arg(lang));
    }
    return field;
}

// Fills one form in a fixed order. The counter is raised before each use, so the heading is field
// 1, the line edits 2 to 7, the list 8, the check box 9 and the message 10. Adding a field here
// also means changing the "10 fields" in the printed text.
void fill(DataCompContactForm *form)
{
    FormularyObject *items = form->form();
    int number = 0;
    items->appendItem(labelled<FormLabelObjectItem>(++number));
    const QStringList kinds = {QStringLiteral("firstname"), QStringLiteral("lastname"), QStringLiteral("mail"),
                               QStringLiteral("phone"), QStringLiteral("address"), QString()};
    // Five line edits get a named kind and the sixth an empty one, so a line without a kind is
    // written too.
    for (const QString &kind : kinds) {
        auto *line = labelled<FormLineEditObjectItem>(++number);
        line->setTypeField(kind);
        line->setMandatory(true);
        items->appendItem(line);
    }
    auto *list = labelled<FormComboBoxObjectItem>(++number);
    // labelled() has already set the label of each language; this second round adds the choices to
    // the localized data, which for a list has the more derived type.
    for (const QString &lang : languages) {
        static_cast<LocalizedFormComboBoxItemData *>(list->getLangData(lang, true))
            ->setValues(QStringLiteral("One|1, Two|2, Three|3, Four|4"));
    }
    items->appendItem(list);
    items->appendItem(labelled<FormCheckBoxObjectItem>(++number));
    items->appendItem(labelled<FormTextAreaObjectItem>(++number));
    items->setTitleMail(QStringLiteral("Contact"));
    // Both recipients go into one key, separated by a comma.
    items->email()->setKey(QStringLiteral("owner@example.test, second@example.test"));
    items->setUseRecaptcha(true);
    items->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
    items->setRecaptchaSecretKey(QStringLiteral("6Lc-secret"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Project project;
    // The vector holds pointers, so a form stays at its address while the vector grows. Declared
    // after the project, the forms are also destroyed before it.
    std::vector<std::unique_ptr<DataCompContactForm>> forms;
    for (int i = 0; i < formCount; ++i) {
        forms.push_back(std::make_unique<DataCompContactForm>());
        fill(forms.back().get());
    }

    // One context serves both measurements. The forms are complete by now, so building them is not
    // part of either time.
    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    QElapsedTimer timer;
    timer.start();
    const qint64 characters = BenchComponents::writeAll(run, languages, QStringLiteral("pages/contact.xml"), forms);
    const double htmlMs = timer.nsecsElapsed() / 1e6;

    // The handlers go to a temporary folder, which is deleted when main() ends. Making it and
    // setting the output path come before the clock restarts.
    QTemporaryDir output;
    run.setLocalPublicationSettings(true, output.path() + QStringLiteral("/"));
    int written = 0;
    timer.restart();
    for (const auto &form : forms) {
        // The handler is constructed inside the timed loop on purpose: the printed figure says
        // that the copy of the form is included.
        EntityFormulary handler(form.get(), languages);
        written += handler.synchronize(&run) ? 1 : 0;
    }
    const double handlerMs = timer.nsecsElapsed() / 1e6;

    std::printf("%d forms of 10 fields in %d languages\n", formCount, int(languages.size()));
    // Milliseconds are turned into seconds before dividing: 1000 forms in 500 ms make 2000 forms a
    // second.
    std::printf("HTML and CSS: %.1f ms in all, %.0f forms a second (both languages), %lld characters\n", htmlMs,
                formCount / (htmlMs / 1000.0), characters);
    std::printf("PHP handlers: %d files in %.1f ms, %.0f files a second (copy of the form included)\n", written,
                handlerMs, written / (handlerMs / 1000.0));
    return written == formCount ? 0 : 1;
}
