// Qt's own texts follow the forms' Portuguese, from the translations Qt's installation keeps.
#include "platform/ui/QtTranslation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace r10::ui {
namespace {

// Builds a new box on each call, so the text comes from the translators installed at that moment.
QString cancelButtonText() {
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

struct LanguagesCase {
    const char* name;
    QLocale workstation;
    QStringList tried;  // the locales' names, in order
};

void PrintTo(const LanguagesCase& c, std::ostream* out) {
    *out << c.name;
}

class FormLanguages : public testing::TestWithParam<LanguagesCase> {};

// Only the order of the locales is checked here, by name; whether a translation file exists for
// them plays no part.
TEST_P(FormLanguages, WorkstationPortugueseFirstThenBrazilian) {
    QStringList tried;
    for (const QLocale& language : formLanguages(GetParam().workstation))
        tried.append(language.name());
    EXPECT_EQ(tried, GetParam().tried);
}

// A Portuguese workstation puts its own locale first and pt_BR closes the list. When the
// workstation is pt_BR itself the name appears once, not twice. The C locale and English add
// nothing, which leaves pt_BR alone.
const LanguagesCase languagesCases[] = {
    {"Brazil", QLocale(QLocale::Portuguese, QLocale::Brazil), {"pt_BR"}},
    {"Portugal", QLocale(QLocale::Portuguese, QLocale::Portugal), {"pt_PT", "pt_BR"}},
    {"CLocale", QLocale::c(), {"pt_BR"}},
    {"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), {"pt_BR"}},
};

INSTANTIATE_TEST_SUITE_P(Workstations, FormLanguages, testing::ValuesIn(languagesCases),
                         [](const testing::TestParamInfo<LanguagesCase>& param) { return param.param.name; });

TEST(QtTranslation, QtDialogsSpeakPortugueseWhileItLives) {
    // Guards the test: with a translator already installed the texts below would prove nothing.
    ASSERT_EQ(cancelButtonText(), QStringLiteral("Cancel"));
    {
        // The translation lasts as long as this object, so it needs a name; an unnamed temporary
        // would be gone before the checks.
        const QtTranslation translation(formLanguages(QLocale::c()), qtTranslationsPath());
        EXPECT_TRUE(translation.filePath().endsWith(QStringLiteral("qtbase_pt_BR.qm")))
            << translation.filePath().toStdString();
        EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancelar"));
        // Looks up a text by its context directly, without opening a print dialog.
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    }
    // Back to English once the object has left its scope, so the tests that follow start
    // untranslated.
    EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancel"));
}

// Qt's installation has no file for European Portuguese: the Brazilian one stands in.
TEST(QtTranslation, PortugueseWithoutAFileFallsBackToBrazilian) {
    // The languages tried are pt_PT and then pt_BR; filePath() tells which one was found.
    const QtTranslation translation(formLanguages(QLocale(QLocale::Portuguese, QLocale::Portugal)),
                                    qtTranslationsPath());
    EXPECT_TRUE(translation.filePath().endsWith(QStringLiteral("qtbase_pt_BR.qm")));
    EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancelar"));
}

TEST(QtTranslation, MissingFileLeavesQtInEnglishAndFailsNothing) {
    // An existing directory without translation files, so the search runs and finds nothing.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QtTranslation translation(formLanguages(QLocale::c()), empty.path());
    // An empty path is how a caller can tell that no file was loaded, as the constructor does not
    // throw.
    EXPECT_TRUE(translation.filePath().isEmpty());
    EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace r10::ui
