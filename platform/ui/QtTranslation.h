// Qt's own texts (the print dialog, page set-up, the standard buttons) in the language of the plug-in's
// forms. The forms speak Portuguese whatever the workstation's language, so Qt's dialogs follow them
// rather than the workstation.
#pragma once

#include <memory>
#include <vector>

#include <QLocale>
#include <QString>

class QTranslator;

namespace r10::ui {

// The languages tried for Qt's texts, in order: the workstation's own when it is a Portuguese one, then
// Brazilian Portuguese.
std::vector<QLocale> formLanguages(const QLocale& workstation);

// Where Qt's installation keeps its translations.
QString qtTranslationsPath();

// Qt's base translation ("qtbase_<language>.qm") installed in the running application for as long as the
// object lives.
class QtTranslation {
public:
    // Installs the translation from `directory` for the first of `languages` that has a file there, each
    // tried as Qt tries a locale ("qtbase_pt_BR", then "qtbase_pt"). Without any file Qt keeps its English
    // texts and nothing is installed: a warning says so, nothing fails.
    QtTranslation(const std::vector<QLocale>& languages, const QString& directory);
    // Removes the translation it installed.
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // The file installed; empty when none was.
    QString filePath() const;

private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace r10::ui
