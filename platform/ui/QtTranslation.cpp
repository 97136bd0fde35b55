/*
 * Picks the languages to try and installs Qt's own translation for the first that loads. The
 * translator is kept only once installed, so a null translator_ means that nothing was installed
 * and the file path is empty.
 */
#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace r10::ui {

std::vector<QLocale> formLanguages(const QLocale& workstation) {
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    // A workstation in European Portuguese gives that language and then the Brazilian one; a
    // German one gives the Brazilian one alone.
    if (workstation.language() == QLocale::Portuguese && workstation != brazilian)
        return {workstation, brazilian};
    return {brazilian};
}

QString qtTranslationsPath() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QtTranslation::QtTranslation(const std::vector<QLocale>& languages, const QString& directory) {
    auto translator = std::make_unique<QTranslator>();
    for (const QLocale& language : languages) {
        if (translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
            // Qt does not take ownership here, so translator_ must keep the translator alive while
            // it is installed.
            QCoreApplication::installTranslator(translator.get());
            translator_ = std::move(translator);
            return;
        }
    }
    qWarning("Qt's own dialogs stay in English: no qtbase translation for %s in %s",
             qUtf8Printable(languages.empty() ? QString() : languages.front().name()),
             qUtf8Printable(directory));
}

// The translator's destructor takes it out of the application.
QtTranslation::~QtTranslation() = default;

QString QtTranslation::filePath() const {
    return translator_ == nullptr ? QString() : translator_->filePath();
}

}  // namespace r10::ui
